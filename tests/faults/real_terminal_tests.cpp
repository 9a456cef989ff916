// The four programs where users run them: windows of any size that change
// under them, a shell that stops them and brings them back, every signal
// that ends a process, outputs that block, locales that are not installed,
// answers piped in while a terminal is there, terminals without cursor
// addressing, and answers far longer than any question needs under a
// memory limit.
#include "tests/support/program_tests.hpp"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include "platform/system/ending_signals.hpp"
#include "platform/text/cp866.hpp"
#include "tests/faults/programs.hpp"
#include "tests/faults/terminal_steps.hpp"
#include "tests/harness/screen.hpp"

namespace faults {
namespace {

// The digit lines a run prints, from a run on pipes with the same answers.
std::vector<std::string> digit_lines(const Program& program, const std::vector<std::string>& answers) {
    TempDir dir;
    const auto result = PipeRun::run(Command{program.path, {}, dir.path(), {}}, input_of(answers));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < result.out.size()) {
        std::size_t end = result.out.find('\n', start);
        if (end == std::string::npos) end = result.out.size();
        std::string line = result.out.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.find_first_not_of("0123456789", first) == std::string::npos)
            lines.push_back(line.substr(first));
        start = end + 1;
    }
    return lines;
}

// Every row the terminal has shown, scrolled off or not: what a session
// wrote, replayed on a window of the same width and of many rows.
std::vector<std::string> scrollback(const PtySession& session, int cols) {
    sarnic::harness::Screen tall(4000, cols, true);
    tall.feed(session.transcript());
    std::vector<std::string> rows = tall.text();
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

// Whether the digit lines stand in the rows in order, each wrapped at `cols`.
::testing::AssertionResult shows_lines(const std::vector<std::string>& rows, const std::vector<std::string>& lines,
                                       std::size_t cols) {
    std::vector<std::string> wanted;
    for (const std::string& line : lines)
        for (std::size_t at = 0; at < line.size(); at += cols) wanted.push_back(line.substr(at, cols));
    std::vector<std::string> trimmed;
    for (const std::string& row : rows) {
        const std::size_t first = row.find_first_not_of(' ');
        trimmed.push_back(first == std::string::npos ? "" : row.substr(first));
    }
    if (wanted.empty()) return ::testing::AssertionFailure() << "no digit line to look for";
    const auto at = std::search(trimmed.begin(), trimmed.end(), wanted.begin(), wanted.end());
    if (at != trimmed.end()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure()
                   << "the " << wanted.size() << " rows of digits are not shown in order; the rows:\n";
    for (const std::string& row : rows) failure << "|" << row << "|\n";
    return failure;
}

// A long run per program, and the answers that end it.
struct LongRun {
    const Program* program;
    std::vector<std::string> answers;  // the file-name answer last
    std::string key;                   // what ends the final wait, if any
};
const LongRun long_runs[] = {
    {&sarnic1, {"300", "4", "75", "e.txt"}, ""},
    {&sarnic2, {"300", "4", "75", "e.txt"}, "x"},
    {&sarnic3, {"300", "9", "e.txt"}, ""},
    {&sarnic4, {"38", "2", "30", "e.txt"}, "\r"},
};

// Whether the program waits in one of the system calls `numbers` (the
// first field of /proc/PID/syscall).
bool in_system_call(const PtySession& session, std::initializer_list<long> numbers) {
    std::ifstream call("/proc/" + std::to_string(session.pid()) + "/syscall");
    long current = -1;
    return call >> current && std::find(numbers.begin(), numbers.end(), current) != numbers.end();
}

// Waits for the program to wait in one of the system calls `numbers`.
::testing::AssertionResult wait_in_system_call(PtySession& session, std::initializer_list<long> numbers) {
    return session.wait_until([&] { return in_system_call(session, numbers); });
}

// Whether signal `sig` is pending for the program (/proc/PID/status).
bool pending(const PtySession& session, int sig) {
    std::ifstream status("/proc/" + std::to_string(session.pid()) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("SigPnd:") && !line.starts_with("ShdPnd:")) continue;
        if ((std::stoull(line.substr(7), nullptr, 16) >> (sig - 1) & 1) != 0) return true;
    }
    return false;
}

// Waits until the program has taken `sig` and is back in its wait for a key:
// once the signal has left the pending set, the next wait seen is after its
// handler.
::testing::AssertionResult handled_back_in_key_wait(PtySession& session, int sig) {
    return session.wait_until([&] { return !pending(session, sig) && in_system_call(session, {SYS_ppoll}); });
}

// Runs a long run in a window of the given size; checks that every digit
// line reached the terminal, wrapped at its width.
void expect_every_digit_in(const LongRun& run, int rows, int cols) {
    const Program& p = *run.program;
    SCOPED_TRACE(p.name);
    TempDir dir;
    PtyOptions options;
    options.rows = rows;
    options.cols = cols;
    PtySession session(Command{p.path, {}, dir.path(), {}}, options);
    ASSERT_TRUE(answer(session, p, run.answers));
    if (!run.key.empty()) {
        ASSERT_TRUE(session.wait_asleep());
        session.send(run.key);
    }
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
    EXPECT_TRUE(shows_lines(scrollback(session, cols), digit_lines(p, run.answers), static_cast<std::size_t>(cols)));
    EXPECT_TRUE(same_modes(session.initial_modes(), session.modes()));
}

TEST(RealTerminal, EveryDigitReachesAWindowOf80x25) {
    for (const LongRun& run : long_runs) expect_every_digit_in(run, 25, 80);
}

TEST(RealTerminal, EveryDigitReachesAWindowOf60x20) {
    for (const LongRun& run : long_runs) expect_every_digit_in(run, 20, 60);
}

TEST(RealTerminal, ShrinkingAndGrowingTheWindowDuringAnAnswerRedrawsTheScreen) {
    for (const Program* p : {&sarnic2, &sarnic4}) {
        SCOPED_TRACE(p->name);
        // The screen of a session that was never resized is the one wanted.
        auto typed = [&](PtySession& session, bool resize) {
            ASSERT_TRUE(answer(session, *p, {p->answers[0]}));
            ASSERT_TRUE(session.wait_for(on_screen(p->prompts[1])));
            const std::size_t typed_from = session.transcript().size();
            session.send("4");
            ASSERT_TRUE(session.wait_for_bytes("4", typed_from));
            if (resize) {
                session.resize(10, 40);
                ASSERT_TRUE(handled_back_in_key_wait(session, SIGWINCH));
                session.resize(25, 80);
                ASSERT_TRUE(handled_back_in_key_wait(session, SIGWINCH));
            }
        };
        TempDir dir;
        PtySession still(Command{p->path, {}, dir.path(), {}});
        typed(still, false);
        PtySession resized(Command{p->path, {}, dir.path(), {}});
        typed(resized, true);
        EXPECT_EQ(resized.text(), still.text()) << resized.dump();
        EXPECT_EQ(resized.cursor(), still.cursor());
    }
}

// The screen after a whole short run, waiting for its final key, and after a
// first answer typed in a window too small for the screen: once the window
// is 80 x 25 again it is the screen of a session that always had 80 x 25.
TEST(RealTerminal, ResizesAtTheFinalWaitAndFromASmallWindowRedrawTheScreen) {
    struct Size {
        int rows;
        int cols;
    };
    const struct {
        const char* stage;
        bool whole_run;           // to the final wait, or the first answer only
        Size start;               // the window at the start
        std::vector<Size> sizes;  // the resizes after the answers, in order
    } cases[] = {
        {"final wait", true, {25, 80}, {{10, 40}, {25, 80}}},
        {"final wait", true, {25, 80}, {{24, 80}, {30, 100}, {25, 80}}},
        {"dialogue", false, {20, 60}, {{25, 80}}},
    };
    for (const Program* p : {&sarnic2, &sarnic4}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(p->name) + ", " + c.stage + ", " + std::to_string(c.sizes.size()) + " resizes");
            const std::vector<std::string> answers =
                c.whole_run ? short_run(*p, "") : std::vector<std::string>{p->answers[0]};
            // The last digit line, or the next question, shows before the
            // wait for a key.
            const std::string shown_last = c.whole_run ? digit_lines(*p, answers).back() : on_screen(p->prompts[1]);
            auto run_to_the_stage = [&](PtySession& session) {
                ASSERT_TRUE(answer(session, *p, answers));
                ASSERT_TRUE(session.wait_for(shown_last));
                ASSERT_TRUE(wait_in_system_call(session, {SYS_ppoll}));
            };
            TempDir dir;
            PtySession still(Command{p->path, {}, dir.path(), {}});
            run_to_the_stage(still);
            PtyOptions options;
            options.rows = c.start.rows;
            options.cols = c.start.cols;
            PtySession resized(Command{p->path, {}, dir.path(), {}}, options);
            run_to_the_stage(resized);
            for (const Size& size : c.sizes) {
                resized.resize(size.rows, size.cols);
                ASSERT_TRUE(handled_back_in_key_wait(resized, SIGWINCH));
            }
            EXPECT_EQ(resized.text(), still.text()) << resized.dump();
            EXPECT_EQ(resized.cursor(), still.cursor());
        }
    }
}

// sarnic1's lines of 100 digits in a window of 60 columns: the terminal
// wraps them at 60 and the program adds no row break at column 80.
TEST(RealTerminal, LongLinesWrapOnlyAtTheEdgeOfANarrowWindow) {
    expect_every_digit_in({&sarnic1, {"300", "4", "100", "e.txt"}, ""}, 20, 60);
}

// Stops the program in the middle of its second answer and brings it back
// with fg: it then takes the rest of the answer and runs on as before.
void stop_and_fg_in_an_answer(const Program& p) {
    SCOPED_TRACE(p.name);
    TempDir dir;
    PtyOptions options;
    options.job_control = true;
    PtySession session(Command{p.path, {}, dir.path(), {}}, options);
    const std::vector<std::string> answers = short_run(p, "e.txt");
    ASSERT_TRUE(answer(session, p, {answers[0]}));
    ASSERT_TRUE(session.wait_for(on_screen(p.prompts[1])));
    const std::size_t typed_from = session.transcript().size();
    session.send(answers[1].substr(0, 1));
    ASSERT_TRUE(session.wait_for_bytes(answers[1].substr(0, 1), typed_from));
    ASSERT_TRUE(session.stop(SIGTSTP));
    EXPECT_TRUE(same_modes(session.initial_modes(), session.modes_at_stop()));
    session.resume();
    // Back in the read of the answer once the continue signal is handled.
    ASSERT_TRUE(
        session.wait_until([&] { return !pending(session, SIGCONT) && sarnic::harness::asleep(session.pid()); }));
    session.send(answers[1].substr(1) + "\r");
    std::vector<std::string> rest(answers.begin() + 2, answers.end());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        ASSERT_TRUE(session.wait_for(on_screen(p.prompts.at(i + 2))));
        session.send(rest[i] + "\r");
    }
    if (p.echoes) {  // sarnic2 and sarnic4 wait for a key at the end
        ASSERT_TRUE(session.wait_asleep());
        session.send("\r");
    }
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
    const std::string file = &p == &sarnic2 ? "E.TXT" : "e.txt";
    EXPECT_EQ(dir.read(file), file_lines(p, p.file_lines.size()));
    EXPECT_TRUE(same_modes(session.initial_modes(), session.modes()));
}

TEST(RealTerminal, StopAndFgInTheMiddleOfAnAnswerOnALineDialogue) {
    for (const Program* p : {&sarnic1, &sarnic3}) stop_and_fg_in_an_answer(*p);
}

TEST(RealTerminal, StopAndFgInTheMiddleOfAnAnswerOnAKeyDialogue) {
    for (const Program* p : {&sarnic2, &sarnic4}) stop_and_fg_in_an_answer(*p);
}

// Started in the background ("sarnic2 &"), the job stops at its first change
// of the terminal's modes (TTOU). Ended from there as a shell's kill does
// (the signal, then CONT), it ends by that signal and leaves the modes to the
// foreground.
TEST(RealTerminal, JobStoppedInTheBackgroundEndsByTermAndHup) {
    for (const Program* p : {&sarnic2, &sarnic4}) {
        for (const int sig : {SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(p->name) + ", " + strsignal(sig));
            TempDir dir;
            PtyOptions options;
            options.job_control = true;
            options.in_background = true;
            PtySession session(Command{p->path, {}, dir.path(), {}}, options);
            ASSERT_TRUE(session.wait_stopped());
            EXPECT_EQ(session.stop_signal(), SIGTTOU);
            session.send_signal_to_group(sig);
            session.resume_in_background();
            EXPECT_EQ(session.wait_exit(5s), ExitStatus::killed_by(sig));
            EXPECT_TRUE(same_modes(session.initial_modes(), session.modes()));
        }
    }
}

// The program alone in its session (a multiplexer's window, an emulator's
// -e, ssh -t): TSTP makes it give the terminal back, but the system drops
// the stop of an orphaned process group. Key mode is back at once, and the
// run goes on as if nothing had come: an answer under way, the final wait.
TEST(RealTerminal, StopTheSystemDropsGivesKeyModeBackAtOnce) {
    for (const Program* p : {&sarnic2, &sarnic4}) {
        for (const bool at_final_wait : {false, true}) {
            SCOPED_TRACE(std::string(p->name) + (at_final_wait ? ", the final wait" : ", the second question"));
            TempDir dir;
            PtySession session(Command{p->path, {}, dir.path(), {}});
            const std::vector<std::string> answers = short_run(*p, "e.txt");
            const std::size_t before = at_final_wait ? answers.size() : 1;
            ASSERT_TRUE(answer(session, *p, {answers.begin(), answers.begin() + static_cast<long>(before)}));
            ASSERT_TRUE(wait_in_system_call(session, {SYS_ppoll}));
            const termios key_mode = session.modes();
            session.send_signal(SIGTSTP);
            ASSERT_TRUE(handled_back_in_key_wait(session, SIGTSTP));
            ASSERT_TRUE(same_modes(key_mode, session.modes()));
            for (std::size_t i = before; i < answers.size(); ++i) {
                ASSERT_TRUE(session.wait_for(on_screen(p->prompts.at(i))));
                session.send(answers[i] + "\r");
            }
            ASSERT_TRUE(session.wait_asleep());
            session.send("\r");
            EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
            const std::string file = p == &sarnic2 ? "E.TXT" : "e.txt";
            EXPECT_EQ(dir.read(file), file_lines(*p, p->file_lines.size()));
            EXPECT_TRUE(same_modes(session.initial_modes(), session.modes()));
        }
    }
}

// Every signal that ends a process by default, sent during the dialogue:
// the process ends by it, the terminal has its modes of before the start.
void ending_signal_restores_the_modes(const Program& p) {
    std::vector<int> signals(platform::ending_signals().begin(), platform::ending_signals().end());
    signals.push_back(SIGRTMIN + 1);
    // The real-time signals the C library keeps for itself (32 and 33).
    for (int s = 32; s < SIGRTMIN; ++s) signals.push_back(s);
    for (const int sig : signals) {
        // INT is sarnic2's and sarnic4's break key; XFSZ is ignored, so that a
        // write beyond a size limit fails and is reported.
        if (sig == SIGINT || sig == SIGXFSZ) continue;
        SCOPED_TRACE(std::string(p.name) + ", signal " + std::to_string(sig) + " " + strsignal(sig));
        TempDir dir;
        Command command{p.path, {}, dir.path(), {}};
        command.limits = {{RLIMIT_CORE, 0}};
        // A sanitizer build would take the fault signals for its own reports.
        command.env = {{"ASAN_OPTIONS", "handle_segv=0:handle_sigbus=0:handle_sigfpe=0"}};
        PtySession session(command);
        ASSERT_TRUE(answer(session, p, {p.answers[0]}));
        ASSERT_TRUE(session.wait_for(on_screen(p.prompts[1])));
        ASSERT_TRUE(session.wait_asleep());  // in the read of the answer
        session.send_signal(sig);
        EXPECT_EQ(session.wait_exit(), ExitStatus::killed_by(sig));
        EXPECT_TRUE(same_modes(session.initial_modes(), session.modes()));
    }
}

TEST(RealTerminal, EveryEndingSignalEndsALineDialogueByItself) {
    for (const Program* p : {&sarnic1, &sarnic3}) ending_signal_restores_the_modes(*p);
}

TEST(RealTerminal, EveryEndingSignalRestoresTheModesOfAKeyDialogue) {
    for (const Program* p : {&sarnic2, &sarnic4}) ending_signal_restores_the_modes(*p);
}

// Ctrl-C while the program waits: it ends with `status`, showing `shown`,
// and the terminal has its modes of before the start.
void expect_ctrl_c_ends_the_wait(PtySession& session, const ExitStatus& status, const std::string& shown) {
    session.send("\x03");
    EXPECT_EQ(session.wait_exit(), status);
    if (!shown.empty()) {
        EXPECT_TRUE(session.screen().contains(shown)) << session.dump();
    }
    EXPECT_TRUE(same_modes(session.initial_modes(), session.modes()));
}

// The output file is a FIFO that no one reads: the open waits until Ctrl-C.
void ctrl_c_while_opening_a_fifo(const Program& p, const ExitStatus& status, const std::string& shown) {
    SCOPED_TRACE(p.name);
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "FIFO").c_str(), 0600), 0);
    PtySession session(Command{p.path, {}, dir.path(), {}});
    ASSERT_TRUE(answer(session, p, short_run(p, "FIFO")));
    ASSERT_TRUE(wait_in_system_call(session, {SYS_openat})) << session.dump();
    expect_ctrl_c_ends_the_wait(session, status, shown);
}

// sarnic3 creates its file new, so an existing FIFO is an error at once.
TEST(RealTerminal, CtrlCEndsALineDialogueWaitingToOpenAFifo) {
    ctrl_c_while_opening_a_fifo(sarnic1, ExitStatus::killed_by(SIGINT), "");
}

TEST(RealTerminal, BreakEndsAKeyDialogueWaitingToOpenAFifo) {
    ctrl_c_while_opening_a_fifo(sarnic2, ExitStatus::exited(0), "");
    ctrl_c_while_opening_a_fifo(sarnic4, ExitStatus::exited(255), "^C");
}

// The output file is a terminal whose output is stopped (as by Ctrl-S), so
// the write of the first line waits: the break ends the run as it does at
// any other moment, and so does every signal that ends a process.
TEST(RealTerminal, BreakAndEndingSignalsEndAKeyDialogueWhoseFileWriteWaits) {
    const struct {
        const Program* program;
        int sig;  // 0: Ctrl-C
        ExitStatus status;
        std::string shown;
    } cases[] = {
        {&sarnic2, 0, ExitStatus::exited(0), ""},
        {&sarnic4, 0, ExitStatus::exited(255), "^C"},
        {&sarnic2, SIGTERM, ExitStatus::killed_by(SIGTERM), ""},
        {&sarnic4, SIGTERM, ExitStatus::killed_by(SIGTERM), ""},
        {&sarnic4, SIGHUP, ExitStatus::killed_by(SIGHUP), ""},
        {&sarnic4, SIGQUIT, ExitStatus::killed_by(SIGQUIT), ""},
    };
    for (const auto& c : cases) {
        const Program& p = *c.program;
        SCOPED_TRACE(std::string(p.name) + ", " + (c.sig == 0 ? "Ctrl-C" : strsignal(c.sig)));
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        const std::string device = ptsname(master);
        const int device_fd = open(device.c_str(), O_RDWR | O_NOCTTY);
        // Both ends stay open until the program has ended, whatever the test finds.
        struct Closed {
            int master, device;
            ~Closed() {
                close(device);
                close(master);
            }
        } closed{master, device_fd};
        ASSERT_GE(device_fd, 0);
        ASSERT_EQ(tcflow(device_fd, TCOOFF), 0);
        TempDir dir;
        // sarnic2 makes the name's letters capitals.
        std::filesystem::create_symlink(device, dir / "TTY");
        Command command{p.path, {}, dir.path(), {}};
        command.limits = {{RLIMIT_CORE, 0}};
        PtySession session(command);
        ASSERT_TRUE(answer(session, p, short_run(p, "TTY")));
        ASSERT_TRUE(session.wait_for(p.file_lines[0].substr(0, p.file_lines[0].size() - 2)));
        // sarnic4 waits for the device to take bytes again, sarnic2 in the write.
        ASSERT_TRUE(wait_in_system_call(session, {SYS_write, SYS_ppoll})) << session.dump();
        EXPECT_FALSE(session.screen().contains(p.file_lines[1].substr(0, p.file_lines[1].size() - 2)));
        if (c.sig == 0) {
            session.send("\x03");
        } else {
            session.send_signal(c.sig);
        }
        EXPECT_EQ(session.wait_exit(5s), c.status);
        if (!c.shown.empty()) {
            EXPECT_TRUE(session.screen().contains(c.shown)) << session.dump();
        }
        EXPECT_TRUE(same_modes(session.initial_modes(), session.modes()));
    }
}

// The output file is a FIFO or a pipe whose buffer is full. sarnic4's lines
// wait in its buffer until the close, whose write then waits for room;
// sarnic2's first line waits in its write. The break ends the run as it
// does at any other moment (a stopped terminal as the file: above).
TEST(RealTerminal, BreakEndsAKeyDialogueWhoseFileIsAFullFifoOrPipe) {
    for (const bool fifo : {true, false}) {
        for (const Program* program : {&sarnic2, &sarnic4}) {
            const Program& p = *program;
            SCOPED_TRACE(std::string(p.name) + (fifo ? ", a FIFO" : ", a pipe"));
            TempDir dir;
            // The reading and the writing end, held by the test until the program has ended.
            struct Ends {
                int fd[2] = {-1, -1};
                ~Ends() {
                    for (const int f : fd)
                        if (f >= 0) close(f);
                }
            } ends;
            if (fifo) {
                ASSERT_EQ(mkfifo((dir / "FIFO").c_str(), 0600), 0);
                ends.fd[0] = open((dir / "FIFO").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                ends.fd[1] = fcntl(ends.fd[0], F_DUPFD_CLOEXEC, 0);
            } else {
                ASSERT_EQ(pipe2(ends.fd, O_NONBLOCK | O_CLOEXEC), 0);
                // The program opens the pipe through the test's descriptor.
                std::filesystem::create_symlink(
                    "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(ends.fd[1]), dir / "FIFO");
            }
            ASSERT_GE(ends.fd[1], 0);
            const std::string page(4096, '#');
            while (write(ends.fd[1], page.data(), page.size()) > 0) {
            }
            while (write(ends.fd[1], page.data(), 1) > 0) {
            }
            PtySession session(Command{p.path, {}, dir.path(), {}});
            ASSERT_TRUE(answer(session, p, short_run(p, "FIFO")));
            // Past the key waits: the lines the file is to get stand on the screen.
            const std::string& shown_last = &p == &sarnic4 ? p.file_lines.back() : p.file_lines.front();
            ASSERT_TRUE(session.wait_for(shown_last.substr(0, shown_last.size() - 2)));
            ASSERT_TRUE(wait_in_system_call(session, {SYS_write, SYS_ppoll})) << session.dump();
            expect_ctrl_c_ends_the_wait(session, &p == &sarnic4 ? ExitStatus::exited(255) : ExitStatus::exited(0),
                                        &p == &sarnic4 ? "^C" : "");
        }
    }
}

// A slow link splits letters: every Cyrillic letter of the code page typed
// into sarnic4's file name with its two UTF-8 bytes 300 ms apart, far past
// the wait for the rest of an escape sequence, is kept, and the file
// carries them all.
TEST(RealTerminal, CyrillicLettersWhoseBytesArriveApartAreKept) {
    std::string letters;
    for (int b = 0x80; b <= 0xF7; ++b)
        if (b <= 0xAF || b >= 0xE0) letters.push_back(static_cast<char>(b));
    const std::string typed = facts::shown(letters);
    ASSERT_EQ(typed.size(), 2 * letters.size());
    TempDir dir;
    PtySession session(Command{sarnic4.path, {}, dir.path(), {}});
    ASSERT_TRUE(answer(session, sarnic4, sarnic4.answers));
    ASSERT_TRUE(session.wait_for(on_screen(sarnic4.prompts.back())));
    for (std::size_t i = 0; i < typed.size(); i += 2) {
        session.send(typed.substr(i, 1));
        ASSERT_TRUE(session.wait_asleep());
        std::this_thread::sleep_for(300ms);
        session.send(typed.substr(i + 1, 1));
    }
    session.send(".txt\r");
    ASSERT_TRUE(session.wait_for(sarnic4.file_lines.back().substr(0, sarnic4.file_lines.back().size() - 2)));
    ASSERT_TRUE(session.wait_asleep());
    session.send("\r");
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
    expect_files(dir, {{typed + ".txt", file_lines(sarnic4, sarnic4.file_lines.size())}});
}

TEST(RealTerminal, Utf8LocaleThatIsNotInstalledShowsUtf8Texts) {
    const struct {
        const char* variable;
        const char* value;
    } locales[] = {{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}, {"LC_CTYPE", "uk_UA.utf8"}};
    for (const Program* p : all_programs) {
        for (const auto& l : locales) {
            SCOPED_TRACE(std::string(p->name) + " with " + l.variable + "=" + l.value);
            TempDir dir;
            Command command{p->path, {}, dir.path(), {}};
            // LANG of C below the variable under test (which may be LANG itself).
            command.env = {{"LANG", "C"}};
            command.env[l.variable] = l.value;
            PtyOptions options;
            options.utf8 = true;
            PtySession session(command, options);
            EXPECT_TRUE(session.wait_for(on_screen(p->prompts[0])));
        }
    }
}

// The answers come from a file while the terminal is there.
void piped_answers_with_a_terminal(const Program& p) {
    SCOPED_TRACE(p.name);
    TempDir dir;
    dir.write("answers", short_run_input(p, "e.txt"));
    PtyOptions options;
    options.stdin_file = dir / "answers";
    PtySession session(Command{p.path, {}, dir.path(), {}}, options);
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
    const std::string file = &p == &sarnic2 ? "E.TXT" : "e.txt";
    EXPECT_EQ(dir.read(file), file_lines(p, p.file_lines.size()));
    const std::string& last = p.file_lines.back();
    EXPECT_TRUE(session.screen().contains(
        last.substr(last.find_first_not_of(' '), last.size() - 2 - last.find_first_not_of(' '))))
        << session.dump();
    EXPECT_TRUE(same_modes(session.initial_modes(), session.modes()));
}

TEST(RealTerminal, PipedAnswersWithATerminalThereOnALineDialogue) {
    for (const Program* p : {&sarnic1, &sarnic3}) piped_answers_with_a_terminal(*p);
}

TEST(RealTerminal, PipedAnswersWithATerminalThereOnAKeyDialogue) {
    for (const Program* p : {&sarnic2, &sarnic4}) piped_answers_with_a_terminal(*p);
}

// TERM=dumb: no escape sequence at all, every digit still shown.
void dumb_terminal(const LongRun& run) {
    const Program& p = *run.program;
    SCOPED_TRACE(p.name);
    TempDir dir;
    Command command{p.path, {}, dir.path(), {}};
    command.env = {{"TERM", "dumb"}};
    PtySession session(command);
    ASSERT_TRUE(answer(session, p, run.answers));
    if (!run.key.empty()) {
        ASSERT_TRUE(session.wait_asleep());
        session.send(run.key);
    }
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(session.transcript().find('\x1b'), std::string::npos) << session.transcript().substr(0, 200);
    EXPECT_TRUE(shows_lines(scrollback(session, 80), digit_lines(p, run.answers), 80));
}

TEST(RealTerminal, DumbTerminalGetsNoEscapeSequenceFromARecordDialogue) { dumb_terminal(long_runs[2]); }

TEST(RealTerminal, DumbTerminalGetsNoEscapeSequence) {
    for (const LongRun& run : {long_runs[0], long_runs[1], long_runs[3]}) dumb_terminal(run);
}

TEST(RealTerminal, AnswerOf100MBUnderA16MBAddressSpaceLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    constexpr std::size_t size = 100 * 1000 * 1000;
    const std::string zeros(size, '0');
    const std::string letters(size, 'a');
    // Each long answer against a short one that reads the same.
    const struct {
        const Program* program;
        std::vector<std::string> long_answers;
        std::vector<std::string> short_answers;
    } cases[] = {
        {&sarnic1, {zeros + "50", "4", "20", ""}, {"50", "4", "20", ""}},
        {&sarnic1, {"1" + zeros, "4", "20", ""}, {"1e100000000", "4", "20", ""}},
        {&sarnic3, {zeros + "20", "5", "0"}, {"20", "5", "0"}},
        {&sarnic3, {"20", "1" + zeros + "e-100000000", "0"}, {"20", "1", "0"}},
        // The line editors keep 255 and 126 characters, which they echo.
        {&sarnic2, {zeros + "50", "4", "20", ""}, {std::string(255, '0'), "4", "20", ""}},
        {&sarnic4, {zeros + "10", "2", "5", ""}, {std::string(126, '0'), "2", "5", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program->name);
        TempDir dir;
        Command command{c.program->path, {}, dir.path(), {}};
        command.limits = {{RLIMIT_AS, 16u << 20}};
        const auto long_run = PipeRun::run(command, input_of(c.long_answers), 60s);
        const auto short_run_result = PipeRun::run(command, input_of(c.short_answers));
        EXPECT_EQ(long_run.status, short_run_result.status);
        EXPECT_EQ(long_run.err, short_run_result.err);
        EXPECT_EQ(long_run.out.size() < 10000 ? long_run.out : long_run.out.substr(0, 10000), short_run_result.out);
    }
    // A file name of 100 MB: it cannot be created, and the report shows its
    // first 80 characters.
    TempDir dir;
    Command command{sarnic1.path, {}, dir.path(), {}};
    command.limits = {{RLIMIT_AS, 16u << 20}};
    const auto named = PipeRun::run(command, input_of({"50", "4", "20", letters}), 60s);
    EXPECT_EQ(named.status, ExitStatus::exited(1));
    EXPECT_NE(named.out.find(std::string(80, 'a') + "...: File name too long"), std::string::npos)
        << named.out.substr(0, 400);
    EXPECT_LT(named.out.size(), 1000u);
    EXPECT_EQ(dir.files(), std::vector<std::string>{});
}

}  // namespace
}  // namespace faults
