/*
 * Starts real programs under PtySession and checks what reaches the terminal, its modes, the exit
 * status and the files written. The usual path is to start a command, wait for text that shows it
 * is ready, send keys or signals, then call wait_exit() and look at the final screen. The wait for
 * text matters wherever a program first sets a trap or changes modes, since input sent earlier
 * could meet the old state. Commands that must stay alive sleep for 30 seconds, far longer than
 * the tests need. The later tests cover resizing, job control, redirected input and process
 * groups.
 */
#include "tests/harness/pty_session.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>
#include <sstream>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/harness/temp_dir.hpp"

namespace sarnic::harness {
namespace {

using namespace std::chrono_literals;

Command shell(std::string script) { return Command{"/bin/sh", {"-c", std::move(script)}, {}, {}}; }

// Counts this process's descriptors from /proc, so it needs Linux. The one opened to read the
// directory is counted too, so the number is good for comparing two calls, not as an exact total.
std::size_t open_fds() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()));
}

TEST(HarnessPtySession, ShowsUtf8TextInCellsWithTheCursorAfterIt) {
    // `exec` replaces the shell with sleep, so the process stays alive while the screen is
    // checked.
    PtySession s(shell("printf 'Число e'; exec sleep 30"));
    ASSERT_TRUE(s.wait_for("Число e"));
    EXPECT_EQ(s.row(0), "Число e");
    EXPECT_EQ(s.cell(0, 0).ch, U'Ч');
    EXPECT_EQ(s.cell(0, 4).ch, U'о');
    // Six characters and the space between them fill columns 0 to 6, which leaves the cursor on 7,
    // although the Cyrillic letters take two bytes each.
    EXPECT_EQ(s.cursor(), (Position{0, 7}));
}

TEST(HarnessPtySession, CursorAddressingLandsOnTheCell) {
    struct Case {
        int row;  // 1-based, as the sequence has it
        int col;
    };
    const Case cases[] = {{1, 1}, {13, 40}, {25, 1}, {25, 80}, {1, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + ";" + std::to_string(c.col));
        PtySession s(shell("printf '\\033[" + std::to_string(c.row) + ";" + std::to_string(c.col) + "H@'"));
        EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
        EXPECT_EQ(s.cell(c.row - 1, c.col - 1).ch, U'@');
        // The 1-based column c is 0-based c - 1, and printing moves the cursor on to c: column 40
        // leaves it on 40. In column 80 it stays on the last cell, 79, until another character
        // wraps.
        EXPECT_EQ(s.cursor(), (Position{c.row - 1, std::min(c.col, 79)}));
    }
}

// Checks the modes from two sides: the termios the session reads and the words stty prints from
// inside the terminal. A flag that is off is printed by stty with a leading minus.
TEST(HarnessPtySession, StartsInCookedModes) {
    PtySession s(Command{"stty", {"-a"}, {}, {}});
    const termios t = s.modes();
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));

    struct Flag {
        const char* name;
        tcflag_t mask;
        tcflag_t field;
    };
    const Flag flags[] = {
        {"echo", ECHO, t.c_lflag},     {"icanon", ICANON, t.c_lflag}, {"isig", ISIG, t.c_lflag},
        {"iexten", IEXTEN, t.c_lflag}, {"opost", OPOST, t.c_oflag},   {"onlcr", ONLCR, t.c_oflag},
        {"icrnl", ICRNL, t.c_iflag},   {"ixon", IXON, t.c_iflag},     {"iutf8", IUTF8, t.c_iflag},
    };
    // What stty saw on the terminal, as words.
    std::set<std::string> words;
    for (const auto& line : s.text()) {
        std::istringstream in(line);
        // stty ends some of its items with a semicolon, which is cut off so that the words compare
        // cleanly.
        for (std::string w; in >> w;) words.insert(w.back() == ';' ? w.substr(0, w.size() - 1) : w);
    }
    for (const auto& f : flags) {
        SCOPED_TRACE(f.name);
        EXPECT_NE(f.field & f.mask, 0u);
        EXPECT_TRUE(words.contains(f.name)) << s.dump();
        EXPECT_FALSE(words.contains(std::string("-") + f.name));
    }
    EXPECT_EQ(t.c_cc[VERASE], 0x7f);
    EXPECT_EQ(t.c_cc[VINTR], 0x03);
    EXPECT_EQ(t.c_cc[VEOF], 0x04);
}

TEST(HarnessPtySession, HasTheSizeAndTerminalType) {
    // `${LC_ALL-none}` gives "none" when the variable is unset but not when it is empty, so this
    // proves that LC_ALL is absent.
    PtySession s(shell("stty size; tput cols; tput lines; echo \"$TERM $LANG ${LC_ALL-none}\"; tty"));
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(s.row(0), "25 80");
    EXPECT_EQ(s.row(1), "80");
    EXPECT_EQ(s.row(2), "25");
    EXPECT_EQ(s.row(3), "xterm-256color C.UTF-8 none");
    EXPECT_EQ(s.row(4).rfind("/dev/pts/", 0), 0u) << s.dump();
}

TEST(HarnessPtySession, IsTheControllingTerminal) {
    // Opening /dev/tty fails for a process without a controlling terminal, and the && chain then
    // never gets to the echo.
    PtySession s(shell("exec 3</dev/tty && test -t 0 && test -t 1 && test -t 2 && echo controlling"));
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(s.row(0), "controlling");
}

TEST(HarnessPtySession, CookedLineEditingEchoesKeys) {
    struct Case {
        const char* keys;
        const char* line;  // what cat then writes back
    };
    // 0x7f erases one character and 0x15 (Ctrl-U) the whole line, so "abx", erase, "c" gives
    // "abc". That literal is split because "\x7fc" would be read as a single hex escape. The
    // ending \r reaches cat as a newline through ICRNL.
    const Case cases[] = {
        {"hello\r", "hello"},
        {"abx\x7f"
         "c\r",
         "abc"},
        {"junk\x15ok\r", "ok"},
        {"Привет\r", "Привет"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        PtySession s(Command{"cat", {}, {}, {}});
        s.send(c.keys);
        // The line echoed on row 0, then written back by cat on row 1.
        ASSERT_TRUE(s.wait_until([&] { return s.row(1) == c.line; }));
        EXPECT_EQ(s.cursor(), (Position{2, 0}));
        // Ctrl-D on an empty line is end of input, which lets cat finish with status 0.
        s.send("\x04");
        EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    }
}

TEST(HarnessPtySession, InterruptKeyAndSignalsReachTheProgram) {
    {
        PtySession s(Command{"cat", {}, {}, {}});
        // The terminal turns this byte into SIGINT because ISIG is on; cat never reads it as data.
        s.send("\x03");
        EXPECT_EQ(s.wait_exit(), ExitStatus::killed_by(SIGINT));
    }
    {
        PtySession s(Command{"sleep", {"30"}, {}, {}});
        EXPECT_TRUE(s.running());
        s.send_signal(SIGTERM);
        EXPECT_EQ(s.wait_exit(), ExitStatus::killed_by(SIGTERM));
        EXPECT_FALSE(s.running());
    }
}

TEST(HarnessPtySession, ModesStayReadableAfterTheProgramEnds) {
    PtySession s(shell("stty raw -echo"));
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    const termios t = s.modes();
    EXPECT_EQ(t.c_lflag & (ECHO | ICANON | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
}

TEST(HarnessPtySession, FinalScreenHoldsEverythingWritten) {
    PtySession s(shell("seq 1 3000"));
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    // The newline after 3000 leaves the cursor on an empty row 24, so 3000 is on row 23 and row 0
    // holds 3000 - 23 = 2977.
    EXPECT_EQ(s.row(0), "2977");
    EXPECT_EQ(s.row(23), "3000");
    EXPECT_EQ(s.cursor(), (Position{24, 0}));
    // The transcript keeps what has scrolled away, with \n sent as \r\n. Numbers of one to four
    // digits take 3, 4, 5 and 6 bytes: 27 + 360 + 4500 + 12006 = 16893.
    EXPECT_EQ(s.transcript().size(), std::string_view("1\r\n").size() * 9 + 4 * 90 + 5 * 900 + 6 * 2001);
}

TEST(HarnessPtySession, StandardOutputCanGoToAFile) {
    TempDir dir;
    PtyOptions options;
    options.stdout_file = dir / "out.txt";
    // Standard error stays on the terminal, so it can report from the program's side that standard
    // output is no terminal.
    PtySession s(shell("echo to-file; echo to-screen >&2; test -t 1 || echo not-a-terminal >&2"), options);
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(dir.read("out.txt"), "to-file\n");
    EXPECT_EQ(s.row(0), "to-screen");
    EXPECT_EQ(s.row(1), "not-a-terminal");
    EXPECT_FALSE(s.screen().contains("to-file"));
}

TEST(HarnessPtySession, LocaleChoosesHowTheTerminalReadsBytes) {
    struct Case {
        const char* lang;
        bool utf8;
    };
    const Case cases[] = {{"C.UTF-8", true}, {"ru_RU.utf8", true}, {"C", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        Command command = shell("printf 'Ж'; echo \" $LANG\"");
        command.env["LANG"] = c.lang;
        PtySession s(command);
        EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
        EXPECT_EQ(s.screen().contains("Ж"), c.utf8) << s.dump();
        EXPECT_TRUE(s.screen().contains(std::string(" ") + c.lang)) << s.dump();
        EXPECT_EQ((s.modes().c_iflag & IUTF8) != 0, c.utf8);
        // The transcript holds the raw bytes, so the letter's two bytes are there whichever way
        // the screen read them.
        EXPECT_EQ(s.transcript().substr(0, 2), "Ж");
    }
}

TEST(HarnessPtySession, AnswersTheProgramsQueries) {
    TempDir dir;
    // The reply is six bytes, ESC [ 3 ; 4 R, and has no newline, so raw mode is needed for head to
    // get it. With echo off it is not printed on the screen.
    Command command = shell("stty raw -echo; printf '\\033[3;4H\\033[6n'; head -c 6 >reply; stty sane");
    command.cwd = dir.path();
    PtySession s(command);
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(dir.read("reply"), "\x1b[3;4R");
}

TEST(HarnessPtySession, PressSendsTheKeysSequence) {
    TempDir dir;
    // "ready" is printed after stty, so the keys are sent once raw mode is set. Up is three bytes
    // and F5 five, which makes the eight that head waits for.
    Command command = shell("stty raw -echo; printf ready; head -c 8 >keys; stty sane");
    command.cwd = dir.path();
    PtySession s(command);
    ASSERT_TRUE(s.wait_for("ready"));
    s.press(Key::up);
    s.press(Key::f5);
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(dir.read("keys"), "\x1b[A\x1b[15~");
}

TEST(HarnessPtySession, TimeLimitsAreReportedNotHung) {
    const auto start = std::chrono::steady_clock::now();
    {
        PtySession s(Command{"sleep", {"30"}, {}, {}});
        const ExitStatus status = s.wait_exit(200ms);
        EXPECT_TRUE(status.timed_out);
        EXPECT_EQ(status.signal, SIGKILL);
    }
    {
        PtySession s(shell("printf waiting; exec sleep 30"));
        const auto result = s.wait_for("never", 200ms);
        EXPECT_FALSE(result);
        // " 0|" is how dump() starts its first row, so the failure message must include the
        // screen.
        EXPECT_NE(std::string(result.message()).find(" 0|waiting"), std::string::npos) << result.message();
    }
    {
        PtySession s(Command{"yes", {}, {}, {}});
        // `yes` writes without a pause, so the output never goes quiet; the macro expects the test
        // failure that settle() reports.
        EXPECT_NONFATAL_FAILURE(s.settle(100ms, 300ms), "output still arriving");
    }
    {
        PtySession s(shell("printf waiting; exec sleep 30"));
        const auto result = s.wait_until([] { return false; }, 200ms);
        EXPECT_FALSE(result);
        EXPECT_NE(std::string(result.message()).find(" 0|waiting"), std::string::npos) << result.message();
    }
    // Far below the 30 seconds of the sleeps, so waiting for a program to end by itself would fail
    // here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(HarnessPtySession, EndingTheSessionLeavesNoProcessOrDescriptor) {
    const std::size_t fds_before = open_fds();
    pid_t pid = 0;
    {
        PtySession s(Command{"sleep", {"30"}, {}, {}});
        pid = s.pid();
        EXPECT_EQ(kill(pid, 0), 0);
    }
    // Signal 0 only asks whether the process exists. A zombie would still count, so ESRCH means
    // that the child was reaped as well as ended.
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_EQ(open_fds(), fds_before);
}

TEST(HarnessPtySession, ReportsAProgramThatCannotStart) {
    EXPECT_THROW(PtySession(Command{"/nonexistent/sarnic", {}, {}, {}}), std::runtime_error);
}

}  // namespace
}  // namespace sarnic::harness

namespace sarnic::harness {
namespace {

TEST(HarnessPtySession, ResizeTellsTheForegroundGroupAndTheScreen) {
    // The shell sits in `wait`, which a trapped signal interrupts at once; with sleep in the
    // foreground the trap would not run until sleep ended. "ready" is on row 0, so the new size is
    // printed on row 1.
    PtySession s(shell("trap 'stty size; exit 0' WINCH; printf 'ready\\n'; sleep 30 & wait"));
    ASSERT_TRUE(s.wait_for("ready"));
    s.resize(20, 60);
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(s.screen().rows(), 20);
    EXPECT_EQ(s.screen().cols(), 60);
    EXPECT_EQ(s.row(1), "20 60") << s.dump();
}

TEST(HarnessPtySession, JobStopsAndComesBackWithFg) {
    PtyOptions options;
    options.job_control = true;
    PtySession s(shell("stty -echo; echo go; cat"), options);
    ASSERT_TRUE(s.wait_for("go"));
    ASSERT_TRUE(s.wait_asleep());
    ASSERT_TRUE(s.stop(SIGTSTP));
    // The job left echo off; the shell then put its own modes back.
    EXPECT_EQ(s.modes_at_stop().c_lflag & ECHO, 0u);
    EXPECT_NE(s.modes().c_lflag & ECHO, 0u);
    EXPECT_TRUE(s.running());
    s.resume();
    s.send("hi\r");
    // Echoed by the terminal, cooked again, and written back by cat.
    ASSERT_TRUE(s.wait_until([&] { return s.row(2) == "hi"; }));
    // Row 1 is the echo and row 2 is cat's copy. With echo still off, cat's line would be on row 1
    // and row 2 would stay empty.
    EXPECT_EQ(s.row(1), "hi") << s.dump();
    s.send("\x04");
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
}

// Under job control too, wait_exit() must give the program's own end: its exit code, or the signal
// that killed it.
TEST(HarnessPtySession, JobEndsAsItsProgramDoes) {
    PtyOptions options;
    options.job_control = true;
    {
        PtySession s(shell("exit 7"), options);
        EXPECT_EQ(s.wait_exit(), ExitStatus::exited(7));
    }
    {
        PtySession s(Command{"sleep", {"30"}, {}, {}}, options);
        s.send_signal(SIGUSR1);
        EXPECT_EQ(s.wait_exit(), ExitStatus::killed_by(SIGUSR1));
    }
}

TEST(HarnessPtySession, StandardInputCanComeFromAFileWithTheTerminalThere) {
    TempDir dir;
    dir.write("answers", "piped\n");
    PtyOptions options;
    options.stdin_file = dir / "answers";
    // Descriptor 0 is the file, yet /dev/tty still opens, as the controlling terminal does not
    // depend on where standard input comes from.
    PtySession s(shell("cat; test -t 0 || echo not-a-terminal; exec 3</dev/tty && echo controlling"), options);
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(s.text()[0], "piped");
    EXPECT_EQ(s.text()[1], "not-a-terminal");
    EXPECT_EQ(s.text()[2], "controlling");
}

TEST(HarnessPtySession, SignalsGoToTheProgramsGroup) {
    PtySession s(shell("trap 'echo got; exit 3' USR1; echo ready; sleep 30 & wait"));
    ASSERT_TRUE(s.wait_for("ready"));
    // The trap's exit code 3 shows that the shell handled the signal; the default action would
    // have killed it.
    s.send_signal_to_group(SIGUSR1);
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(3));
    EXPECT_TRUE(s.screen().contains("got"));
}

TEST(HarnessPtySession, RunsWithTheTerminalTypeAndLocaleGiven) {
    Command command = shell("echo \"$TERM ${LANG-none} ${LC_ALL-none} ${LC_CTYPE-none}\"");
    // The nullopt takes LANG out of the environment, so the shell prints "none" for it. LC_CTYPE
    // names a locale without UTF-8 while LC_ALL names one with it, so IUTF8 being set below shows
    // which of them wins.
    command.env = {{"TERM", "dumb"}, {"LANG", std::nullopt}, {"LC_ALL", "ru_RU.UTF-8"}, {"LC_CTYPE", "C"}};
    PtySession s(command);
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(s.row(0), "dumb none ru_RU.UTF-8 C");
    EXPECT_NE(s.modes().c_iflag & IUTF8, 0u);  // the terminal follows LC_ALL
}

}  // namespace
}  // namespace sarnic::harness
