// Faults met on pipes, without a terminal: an output file the system cannot
// create or fill, standard output closed or without a reader, and the input
// ending at a question. Each case checks the exact bytes of standard output
// and standard error, how the process ended, and every file left behind.
#include "tests/support/program_tests.hpp"

#include <csignal>
#include <filesystem>
#include <optional>
#include <utility>

#include <sys/resource.h>

#include "tests/faults/programs.hpp"

namespace faults {
namespace {

enum class Fault {
    full_device,               // the file is /dev/full: it opens, and every write finds the disk full
    size_limit,                // a file size limit (ulimit -f) of `limit` bytes
    not_a_directory,           // the path runs through a regular file, "plain" (or "PLAIN")
    output_closed,             // no standard output at all: descriptor 1 closed at exec
    reader_gone,               // standard output's reader goes after the last question; PIPE at its default
    reader_gone_pipe_ignored,  // the same, started with PIPE ignored
};

struct Case {
    const Program* program;
    Fault fault;
    std::string file_name;  // the last answer of the program's short run
    std::string out;
    std::string err;
    ExitStatus status;
    Files files;  // every regular file in the working directory afterwards
    rlim_t limit = 0;
};

// sarnic2's run-time error report, after an empty row.
std::string sarnic2_report(int error, int position) { return "\r\n" + facts::sarnic2_report(error, position); }

// Everything the short run shows before the digits: the questions and the
// answers it echoes.
std::string dialogue(const Program& program, const std::string& file_name) {
    return asked(program, short_run(program, file_name));
}

// The lines sarnic3 shows for its first blocks: 19 of their 20 characters,
// one record each.
std::string sarnic3_shown(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += "\r\n";
        const std::string& line = sarnic3.file_lines[i];
        text += line.substr(1, line.size() - 3);
    }
    return text;
}

std::vector<Case> file_cases() {
    const std::string all1 = file_lines(sarnic1, 3);
    const std::string all2 = file_lines(sarnic2, 3);
    const std::string all3 = file_lines(sarnic3, 4);
    const std::string all4 = file_lines(sarnic4, 2);
    return {
        // clang-format off
        // The disk is full.
        {&sarnic1, Fault::full_device, "/dev/full",
         dialogue(sarnic1, "/dev/full") + all1 + facts::sarnic1_file_report("/dev/full", "No space left on device"), "",
         ExitStatus::exited(facts::sarnic1_file_failure_exit), {}},
        {&sarnic2, Fault::full_device, "full",  // FULL, a link to /dev/full
         dialogue(sarnic2, "full") + file_lines(sarnic2, 1) + sarnic2_report(61, 113), "",
         ExitStatus::exited(0), {}},
        {&sarnic2, Fault::full_device, "/dev/full",  // made capital: no such directory
         dialogue(sarnic2, "/dev/full") + sarnic2_report(76, 100), "", ExitStatus::exited(0), {}},
        {&sarnic3, Fault::full_device, "/dev/full",  // created new only: it exists
         dialogue(sarnic3, "/dev/full"), facts::sarnic3_report(facts::file_exists, "/dev/full"),
         ExitStatus::exited(facts::sarnic3_error_exit), {}},
        // The file may not grow past 30 bytes: the second line does not fit,
        // and no piece of it stays in the file.
        {&sarnic1, Fault::size_limit, "e.txt",
         dialogue(sarnic1, "e.txt") + all1 + facts::sarnic1_file_report("e.txt", "File too large"), "",
         ExitStatus::exited(facts::sarnic1_file_failure_exit),
         {{"e.txt", file_lines(sarnic1, 1)}}, 30},
        {&sarnic2, Fault::size_limit, "e.txt",
         dialogue(sarnic2, "e.txt") + file_lines(sarnic2, 2) + sarnic2_report(61, 113), "",
         ExitStatus::exited(0), {{"E.TXT", file_lines(sarnic2, 1)}}, 30},
        {&sarnic3, Fault::size_limit, "E.TXT", dialogue(sarnic3, "E.TXT") + sarnic3_shown(2) + "\r\n",
         facts::sarnic3_report(facts::file_too_large, "E.TXT"), ExitStatus::exited(facts::sarnic3_error_exit),
         {{"E.TXT", file_lines(sarnic3, 1)}}, 30},
        // sarnic4's lines wait in its 128-byte buffer until the close, then
        // go in one write of 14 bytes: the first line fits, the second not.
        {&sarnic4, Fault::size_limit, "e.txt",
         dialogue(sarnic4, "e.txt") + all4 + facts::sarnic4_report(101, 0xD), "", ExitStatus::exited(101),
         {{"e.txt", file_lines(sarnic4, 1)}}, 10},
        // A directory on the way is a regular file.
        {&sarnic1, Fault::not_a_directory, "plain/e.txt",
         dialogue(sarnic1, "plain/e.txt") + all1 + facts::sarnic1_file_report("plain/e.txt", "Not a directory"), "",
         ExitStatus::exited(facts::sarnic1_file_failure_exit), {{"plain", "x"}}},
        {&sarnic2, Fault::not_a_directory, "plain/e.txt",
         dialogue(sarnic2, "plain/e.txt") + sarnic2_report(76, 100), "", ExitStatus::exited(0),
         {{"PLAIN", "x"}}},
        {&sarnic3, Fault::not_a_directory, "plain/E.TXT", dialogue(sarnic3, "plain/E.TXT"),
         facts::sarnic3_report(facts::path_not_found, "plain/E.TXT"), ExitStatus::exited(facts::sarnic3_error_exit),
         {{"plain", "x"}}},
        {&sarnic4, Fault::not_a_directory, "plain/e.txt",
         dialogue(sarnic4, "plain/e.txt") + facts::sarnic4_report(3, 0xB), "", ExitStatus::exited(3),
         {{"plain", "x"}}},
        // No standard output: the file still gets every line, and only them.
        {&sarnic1, Fault::output_closed, "e.txt", "", "", ExitStatus::exited(0), {{"e.txt", all1}}},
        {&sarnic2, Fault::output_closed, "e.txt", "", "", ExitStatus::exited(0), {{"E.TXT", all2}}},
        {&sarnic3, Fault::output_closed, "E.TXT", "", "", ExitStatus::exited(0), {{"E.TXT", all3}}},
        {&sarnic4, Fault::output_closed, "e.txt", "", "", ExitStatus::exited(0), {{"e.txt", all4}}},
        // The reader goes once the last question is out. The PIPE signal
        // ends the process at its next write to standard output: sarnic1's
        // first digit line (the file is created), the echo of the name in
        // sarnic2 and sarnic4 (before any file), sarnic3's stop message
        // (its lines wait in the console's buffer while the file is written).
        {&sarnic1, Fault::reader_gone, "e.txt", "", "", ExitStatus::killed_by(SIGPIPE), {{"e.txt", ""}}},
        {&sarnic2, Fault::reader_gone, "e.txt", "", "", ExitStatus::killed_by(SIGPIPE), {}},
        {&sarnic3, Fault::reader_gone, "E.TXT", "", "", ExitStatus::killed_by(SIGPIPE), {{"E.TXT", all3}}},
        {&sarnic4, Fault::reader_gone, "e.txt", "", "", ExitStatus::killed_by(SIGPIPE), {}},
        // With PIPE ignored the writes fail and the run goes on to its end.
        {&sarnic1, Fault::reader_gone_pipe_ignored, "e.txt", "", "", ExitStatus::exited(0), {{"e.txt", all1}}},
        {&sarnic2, Fault::reader_gone_pipe_ignored, "e.txt", "", "", ExitStatus::exited(0), {{"E.TXT", all2}}},
        {&sarnic3, Fault::reader_gone_pipe_ignored, "E.TXT", "", "", ExitStatus::exited(0), {{"E.TXT", all3}}},
        {&sarnic4, Fault::reader_gone_pipe_ignored, "e.txt", "", "", ExitStatus::exited(0), {{"e.txt", all4}}},
        // clang-format on
    };
}

bool loses_reader(Fault fault) { return fault == Fault::reader_gone || fault == Fault::reader_gone_pipe_ignored; }

PipeResult run_with_fault(const Case& c, const TempDir& dir) {
    const Program& p = *c.program;
    Command command{p.path, {}, dir.path(), {}};
    switch (c.fault) {
        case Fault::full_device: std::filesystem::create_symlink("/dev/full", dir / "FULL"); break;
        case Fault::size_limit: command.limits = {{RLIMIT_FSIZE, c.limit}}; break;
        case Fault::not_a_directory: dir.write(p.name == sarnic2.name ? "PLAIN" : "plain", "x"); break;
        case Fault::output_closed: command.closed = {1}; break;
        case Fault::reader_gone: break;
        case Fault::reader_gone_pipe_ignored: command.ignored_signals = {SIGPIPE}; break;
    }
    const std::string input = short_run_input(p, c.file_name);
    if (!loses_reader(c.fault)) return PipeRun::run(command, input);

    PipeRun run(command);
    const std::string before_name = input.substr(0, input.size() - c.file_name.size() - 1);
    run.send(before_name);
    const std::string questions = asked(p, p.answers) + p.prompts.back();
    EXPECT_TRUE(run.wait_for_output(questions));
    run.close_output();
    run.send(c.file_name + "\n");
    run.close_input();
    PipeResult result = run.wait_exit();
    // What the program wrote before the reader went is all it got.
    EXPECT_EQ(result.out, questions);
    result.out.clear();
    return result;
}

const char* fault_name(Fault fault) {
    switch (fault) {
        case Fault::full_device: return "full device";
        case Fault::size_limit: return "size limit";
        case Fault::not_a_directory: return "not a directory";
        case Fault::output_closed: return "standard output closed";
        case Fault::reader_gone: return "reader gone";
        case Fault::reader_gone_pipe_ignored: return "reader gone, PIPE ignored";
    }
    return "?";
}

TEST(PipeFaults, OutputFileAndStandardOutput) {
    for (const Case& c : file_cases()) {
        SCOPED_TRACE(std::string(c.program->name) + ", " + fault_name(c.fault) + ", " + c.file_name);
        TempDir dir;
        const PipeResult r = run_with_fault(c, dir);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.status);
        expect_files(dir, c.files);
    }
}

// The input ends before the question: a numeric answer reads 0 (sarnic3:
// error F6501), a name reads empty, and the final wait ends. The cuts that
// the programs' own pipe tests run are left out.
TEST(PipeFaults, EndOfInputAtEachQuestion) {
    const struct {
        const Program* program;
        std::string input;
        std::string out;
        std::string err;
        ExitStatus status;
        Files files;
    } cases[] = {
        // clang-format off
        {&sarnic1, "50\n", unanswered(sarnic1, 0), "", ExitStatus::exited(0), {}},  // L = 0: no block
        {&sarnic1, "50\n4\n", unanswered(sarnic1, 0), "", ExitStatus::exited(0), {}},  // K = 0: no line
        {&sarnic2, "", asked(sarnic2, {"", "", "", ""}) + sarnic2_report(11, 40), "",
         ExitStatus::exited(0), {}},
        {&sarnic2, "50\n", asked(sarnic2, {"50", "", "", ""}) + sarnic2_report(11, 40), "",
         ExitStatus::exited(0), {}},
        {&sarnic2, "50\n4\n20\n", asked(sarnic2, {"50", "4", "20", ""}) + file_lines(sarnic2, 3), "",
         ExitStatus::exited(0), {}},
        {&sarnic3, "20\n", asked(sarnic3, {"20", "5"}) + "\r\n",
         facts::sarnic3_report(facts::end_of_input, facts::console_unit),
         ExitStatus::exited(facts::sarnic3_error_exit), {}},
        {&sarnic4, "10\n", asked(sarnic4, {"10"}) + unanswered(sarnic4, 1) + facts::sarnic4_report(200, 6),
         "", ExitStatus::exited(200), {}},
        {&sarnic4, "10\n2\n",
         asked(sarnic4, {"10", "2"}) + unanswered(sarnic4, 2) + facts::sarnic4_report(200, 0xC), "",
         ExitStatus::exited(200), {}},
        {&sarnic4, "10\n2\n5\ne.txt\n", asked(sarnic4, {"10", "2", "5", "e.txt"}) + file_lines(sarnic4, 2), "",
         ExitStatus::exited(0), {{"e.txt", file_lines(sarnic4, 2)}}},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program->name) + " with the input \"" + c.input + "\"");
        TempDir dir;
        const PipeResult r = PipeRun::run(Command{c.program->path, {}, dir.path(), {}}, c.input);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.status);
        expect_files(dir, c.files);
    }
}

// Standard output or error is a pipe in non-blocking mode (a parent's event
// loop can leave it so) that is full when the program starts: every write
// waits for room, and the bytes and the end are those of a run on a pipe
// that blocks. The first run of each program is its largest.
TEST(PipeFaults, NonBlockingPipeFullAtTheStartLosesNothing) {
    const struct {
        const Program* program;
        std::vector<std::string> args;
        std::string input;
        int stream;  // the full one: 1 standard output, 2 standard error
    } cases[] = {
        // clang-format off
        {&sarnic1, {}, "322\n9\n80\n\n", 1},
        {&sarnic2, {}, "322\n13\n80\n\n\n", 1},
        {&sarnic3, {}, "322\n9\n0\n", 1},
        {&sarnic4, {}, "38\n2\n20\n\n\n", 1},
        {&sarnic1, {"--help"}, "", 1},
        {&sarnic2, {"--bogus"}, "", 2},
        {&sarnic3, {}, "20\n5\nno/E.TXT\n", 2},  // the report that the file cannot be created
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program->name) + " " + testing::PrintToString(c.args) + " " +
                     testing::PrintToString(c.input) + " on stream " + std::to_string(c.stream));
        TempDir blocking_dir;
        const PipeResult blocking = PipeRun::run(Command{c.program->path, c.args, blocking_dir.path(), {}}, c.input);
        ASSERT_FALSE((c.stream == 1 ? blocking.out : blocking.err).empty());
        TempDir dir;
        const PipeResult r =
            PipeRun::run_behind_full_pipe(Command{c.program->path, c.args, dir.path(), {}}, c.input, c.stream);
        EXPECT_EQ(r.out, blocking.out);
        EXPECT_EQ(r.err, blocking.err);
        EXPECT_EQ(r.status, blocking.status);
    }
}

// No descriptor may be opened or waited on (a limit of 0), from the first
// question to the final wait of sarnic2 and sarnic4: the keyboard's wait
// cannot be made, and the answers, each typed once its question is out, are
// read without it. The run is the one without the limit. The limit comes
// once the program runs and goes at its final wait, so that a build's
// runtime can still load and write out what it gathered (a sanitizer's, the
// coverage counts) at the exit.
TEST(PipeFaults, NoFreeDescriptorStillReadsTheAnswers) {
    for (const Program* p : {&sarnic2, &sarnic4}) {
        SCOPED_TRACE(p->name);
        TempDir dir;
        const std::vector<std::string> answers = short_run(*p, "");
        const Command command{p->path, {}, dir.path(), {}};
        const PipeResult free = PipeRun::run(command, input_of(answers));
        ASSERT_EQ(free.status, ExitStatus::exited(0));
        PipeRun run(command);
        ASSERT_TRUE(run.wait_for_output(p->prompts[0]));
        rlimit before{};
        ASSERT_EQ(prlimit(run.pid(), RLIMIT_NOFILE, nullptr, &before), 0);
        rlimit none = before;
        none.rlim_cur = 0;
        ASSERT_EQ(prlimit(run.pid(), RLIMIT_NOFILE, &none, nullptr), 0);
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if (i > 0) {
                ASSERT_TRUE(run.wait_for_output(p->prompts[i]));
            }
            run.send(answers[i] + "\n");
        }
        const std::string& last = p->file_lines.back();
        ASSERT_TRUE(run.wait_for_output(last));
        ASSERT_TRUE(run.wait_until([&run] { return sarnic::harness::asleep(run.pid()); }));
        ASSERT_EQ(prlimit(run.pid(), RLIMIT_NOFILE, &before, nullptr), 0);
        run.close_input();
        const PipeResult limited = run.wait_exit();
        EXPECT_EQ(limited.out, free.out);
        EXPECT_EQ(limited.err, free.err);
        EXPECT_EQ(limited.status, free.status);
        expect_files(dir, {});
    }
}

}  // namespace
}  // namespace faults
