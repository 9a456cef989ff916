// Faults met on an 80 x 25 terminal: an output file the system cannot
// create or fill, and the TERM and HUP signals during the dialogue, the
// computation and the final wait for a key. Each case checks how the process
// ended, what the screen reports, every file left behind, and that the
// terminal's modes after the end are those it had before the start.
#include "tests/support/program_tests.hpp"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <optional>
#include <utility>

#include <sys/resource.h>
#include <sys/stat.h>

#include "tests/faults/programs.hpp"
#include "tests/faults/terminal_steps.hpp"

namespace faults {
namespace {

enum class Fault {
    full_device,        // /dev/full (sarnic2: FULL, a link to it)
    size_limit,         // a file size limit of 30 bytes (sarnic4: 10)
    missing_directory,  // a directory on the way does not exist
    no_descriptor,      // the descriptors run out: the standard streams and /dev/tty take all 4 allowed
};

TEST(TerminalFaults, OutputFile) {
    const auto sarnic1_report = [](const char* name, const char* reason) {
        return on_screen(facts::sarnic1_file_report(name, reason));
    };
    const auto sarnic2_report = [](int error, int position) {
        return on_screen(facts::sarnic2_report(error, position));
    };
    const auto sarnic3_report = [](const facts::Sarnic3Error& error, const char* unit) {
        return facts::sarnic3_report_line(error, unit);
    };
    const auto sarnic4_report = [](int code, int step) { return on_screen(facts::sarnic4_report(code, step)); };
    const ExitStatus sarnic1_failed = ExitStatus::exited(facts::sarnic1_file_failure_exit);
    const ExitStatus sarnic3_failed = ExitStatus::exited(facts::sarnic3_error_exit);
    const struct {
        const Program* program;
        Fault fault;
        std::string file_name;
        std::string report;  // as the screen shows it
        ExitStatus status;
        Files files;
    } cases[] = {
        // clang-format off
        {&sarnic1, Fault::full_device, "/dev/full", sarnic1_report("/dev/full", "No space left on device"),
         sarnic1_failed, {}},
        {&sarnic2, Fault::full_device, "full", sarnic2_report(61, 113), ExitStatus::exited(0), {}},
        {&sarnic3, Fault::full_device, "/dev/full", sarnic3_report(facts::file_exists, "/dev/full"), sarnic3_failed,
         {}},
        {&sarnic4, Fault::full_device, "/dev/full", sarnic4_report(101, 0xC), ExitStatus::exited(101), {}},
        {&sarnic1, Fault::size_limit, "e.txt", sarnic1_report("e.txt", "File too large"), sarnic1_failed,
         {{"e.txt", file_lines(sarnic1, 1)}}},
        {&sarnic2, Fault::size_limit, "e.txt", sarnic2_report(61, 113), ExitStatus::exited(0),
         {{"E.TXT", file_lines(sarnic2, 1)}}},
        {&sarnic3, Fault::size_limit, "E.TXT", sarnic3_report(facts::file_too_large, "E.TXT"), sarnic3_failed,
         {{"E.TXT", file_lines(sarnic3, 1)}}},
        {&sarnic4, Fault::size_limit, "e.txt", sarnic4_report(101, 0xD), ExitStatus::exited(101),
         {{"e.txt", file_lines(sarnic4, 1)}}},
        {&sarnic1, Fault::missing_directory, "no/e.txt", sarnic1_report("no/e.txt", "No such file or directory"),
         sarnic1_failed, {}},
        {&sarnic2, Fault::missing_directory, "no/e.txt", sarnic2_report(76, 100), ExitStatus::exited(0), {}},
        {&sarnic3, Fault::missing_directory, "NO/E.TXT", sarnic3_report(facts::path_not_found, "NO/E.TXT"),
         sarnic3_failed, {}},
        {&sarnic4, Fault::missing_directory, "no/e.txt", sarnic4_report(3, 0xB), ExitStatus::exited(3), {}},
        {&sarnic1, Fault::no_descriptor, "e.txt", sarnic1_report("e.txt", "Too many open files"),
         sarnic1_failed, {}},
        {&sarnic2, Fault::no_descriptor, "e.txt", sarnic2_report(67, 100), ExitStatus::exited(0), {}},
        {&sarnic3, Fault::no_descriptor, "E.TXT", sarnic3_report(facts::too_many_files, "E.TXT"), sarnic3_failed, {}},
        {&sarnic4, Fault::no_descriptor, "e.txt", sarnic4_report(4, 0xB), ExitStatus::exited(4), {}},
        // clang-format on
    };
    for (const auto& c : cases) {
        const Program& p = *c.program;
        SCOPED_TRACE(std::string(p.name) + " with the file " + c.file_name);
        TempDir dir;
        Command command{p.path, {}, dir.path(), {}};
        if (c.fault == Fault::full_device) std::filesystem::create_symlink("/dev/full", dir / "FULL");
        if (c.fault == Fault::size_limit) command.limits = {{RLIMIT_FSIZE, &p == &sarnic4 ? 10u : 30u}};
        if (c.fault == Fault::no_descriptor) {
            command.limits = {{RLIMIT_NOFILE, 4}};
            // The leak check of a sanitizer build needs a descriptor of its
            // own at the end; the program does not.
            command.env = {{"ASAN_OPTIONS", "detect_leaks=0"}};
        }
        PtySession session(command);
        const auto answered = answer(session, p, short_run(p, c.file_name));
        EXPECT_TRUE(answered);
        if (!answered) continue;
        EXPECT_EQ(session.wait_exit(), c.status);
        EXPECT_TRUE(session.screen().contains(c.report)) << session.dump();
        expect_files(dir, c.files);
        EXPECT_TRUE(same_modes(session.initial_modes(), session.modes()));
    }
}

enum class Phase {
    dialogue,     // the second question waits for its answer
    computation,  // sent right after the last answer of the longest run
    key_wait,     // the lines are out and in the file; the program waits for a key
};

const char* phase_name(Phase phase) {
    switch (phase) {
        case Phase::dialogue: return "the dialogue";
        case Phase::computation: return "the computation";
        case Phase::key_wait: return "the final wait";
    }
    return "?";
}

// Whether `text` is the first whole lines of `all`.
bool whole_lines_of(const std::string& text, const std::string& all) {
    return all.compare(0, text.size(), text) == 0 && (text.empty() || text.ends_with("\r\n"));
}

// The file a run with these answers leaves when nothing stops it, from a run
// on pipes (whose end of input ends the final wait).
std::string complete_file(const Program& program, const std::vector<std::string>& answers, const char* file) {
    TempDir dir;
    const auto result = sarnic::harness::PipeRun::run(Command{program.path, {}, dir.path(), {}}, input_of(answers));
    EXPECT_EQ(result.status, ExitStatus::exited(0));
    return dir.read(file).value_or("");
}

TEST(TerminalFaults, EndingSignals) {
    // The longest computation: the largest N with L = 1. What follows it
    // waits, so that the process cannot end before the signal: sarnic1 opens
    // a FIFO that no one reads, sarnic3 asks for the missing file name,
    // sarnic2 and sarnic4 wait for a key after the lines.
    struct Longest {
        const Program* program;
        std::vector<std::string> answers;
        const char* file;  // the regular file it may leave, or nullptr
    };
    const Longest longest[] = {
        {&sarnic1, {"322", "1", "1", "fifo"}, nullptr},
        {&sarnic2, {"322", "1", "1", "e.txt"}, "E.TXT"},
        {&sarnic3, {"322", "1", ""}, nullptr},
        {&sarnic4, {"38", "1", "1", "e.txt"}, "e.txt"},
    };
    const struct {
        const Program* program;
        Phase phase;
    } cases[] = {
        {&sarnic1, Phase::dialogue},    {&sarnic2, Phase::dialogue},    {&sarnic3, Phase::dialogue},
        {&sarnic4, Phase::dialogue},    {&sarnic1, Phase::computation}, {&sarnic2, Phase::computation},
        {&sarnic3, Phase::computation}, {&sarnic4, Phase::computation}, {&sarnic2, Phase::key_wait},
        {&sarnic4, Phase::key_wait},
    };
    for (const int signal_number : {SIGTERM, SIGHUP}) {
        for (const auto& c : cases) {
            const Program& p = *c.program;
            SCOPED_TRACE(std::string(p.name) + ", " + strsignal(signal_number) + " during " + phase_name(c.phase));
            TempDir dir;
            ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
            const Longest& run = *std::find_if(std::begin(longest), std::end(longest),
                                               [&](const Longest& l) { return l.program == &p; });
            PtySession session(Command{p.path, {}, dir.path(), {}});
            Files files;
            switch (c.phase) {
                case Phase::dialogue:
                    ASSERT_TRUE(answer(session, p, {p.answers[0]}));
                    ASSERT_TRUE(session.wait_for(on_screen(p.prompts[1])));
                    break;
                case Phase::computation: ASSERT_TRUE(answer(session, p, run.answers)); break;
                case Phase::key_wait: {
                    ASSERT_TRUE(answer(session, p, short_run(p, "e.txt")));
                    const std::string name = &p == &sarnic2 ? "E.TXT" : "e.txt";
                    const std::string all = file_lines(p, p.file_lines.size());
                    ASSERT_TRUE(session.wait_for(p.file_lines.back().substr(0, p.file_lines.back().size() - 2)));
                    ASSERT_TRUE(session.wait_until([&] { return dir.read(name) == all && asleep(session.pid()); }));
                    files = {{name, all}};
                    break;
                }
            }
            session.send_signal(signal_number);
            EXPECT_EQ(session.wait_exit(), ExitStatus::killed_by(signal_number));
            EXPECT_TRUE(same_modes(session.initial_modes(), session.modes()));
            if (c.phase != Phase::computation) {
                expect_files(dir, files);
                continue;
            }
            // Where the signal landed is not known: before the file was
            // created, or while lines were written, or in the wait after
            // them. The file then holds whole lines, the first ones.
            const std::vector<std::string> left = dir.files();
            if (left.empty()) continue;
            ASSERT_EQ(left.size(), 1u);
            ASSERT_NE(run.file, nullptr) << left[0];
            EXPECT_EQ(left[0], run.file);
            const std::string text = dir.read(left[0]).value_or("?");
            EXPECT_TRUE(whole_lines_of(text, complete_file(p, run.answers, run.file))) << text;
        }
    }
}

}  // namespace
}  // namespace faults
