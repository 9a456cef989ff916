/*
 * Runs small shell scripts and standard tools through PipeRun and checks the bytes, exit status
 * and surroundings they get when their standard streams are pipes. Most tests use the one-shot
 * PipeRun::run(), which takes all the input at once and returns the complete result. Tests that
 * depend on timing build a PipeRun and alternate send() with wait_for_output(), so that each step
 * happens only after the program has shown it is ready.
 */
#include "tests/harness/pipe_run.hpp"

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/harness/temp_dir.hpp"

namespace sarnic::harness {
namespace {

using namespace std::chrono_literals;

Command shell(std::string script) { return Command{"/bin/sh", {"-c", std::move(script)}, {}, {}}; }

TEST(HarnessPipeRun, KeepsStdoutStderrAndStatusApart) {
    struct Case {
        const char* script;
        std::string out;
        std::string err;
        ExitStatus status;
    };
    // The third case needs the explicit length 5, since a string built from the bare literal would
    // end at the zero byte. It also shows that "\r\n" and 0xFF pass unchanged.
    const Case cases[] = {
        {"printf out; printf err >&2; exit 3", "out", "err", ExitStatus::exited(3)},
        {"exit 0", "", "", ExitStatus::exited(0)},
        {"printf '\\001\\000\\377\\r\\n'", std::string("\x01\x00\xff\r\n", 5), "", ExitStatus::exited(0)},
        {"printf partial; kill -TERM $$", "partial", "", ExitStatus::killed_by(SIGTERM)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const PipeResult r = PipeRun::run(shell(c.script), "");
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.status);
    }
}

TEST(HarnessPipeRun, GivesInputThenEndOfInput) {
    const PipeResult r = PipeRun::run(Command{"cat", {}, {}, {}}, "50\nда\n");
    EXPECT_EQ(r.out, "50\nда\n");
    EXPECT_EQ(r.status, ExitStatus::exited(0));
}

// About a megabyte exceeds a pipe's default capacity on Linux. If all input were written before
// any output was read, cat would block on its full output pipe, stop reading, and both sides would
// wait for each other.
TEST(HarnessPipeRun, MovesMoreThanAPipeHoldsBothWays) {
    std::string big;
    for (int i = 0; big.size() < 1'000'000; ++i) big += std::to_string(i) + "\n";
    const PipeResult r = PipeRun::run(Command{"cat", {}, {}, {}}, big);
    EXPECT_EQ(r.out.size(), big.size());
    // Compared as a bool so that a failure does not print both megabyte strings.
    EXPECT_TRUE(r.out == big);
    EXPECT_EQ(r.status, ExitStatus::exited(0));
}

TEST(HarnessPipeRun, SurvivesAProgramThatNeverReadsItsInput) {
    // The script closes its standard input at once, so the rest of the input meets a pipe without
    // a reader. That must neither kill the test process nor count as a failed run.
    const PipeResult r = PipeRun::run(shell("exec 0<&-; printf done"), std::string(1'000'000, 'x'));
    EXPECT_EQ(r.out, "done");
    EXPECT_EQ(r.status, ExitStatus::exited(0));
}

TEST(HarnessPipeRun, FeedsInputAsTheProgramAsks) {
    PipeRun run(shell("read a; echo \"got $a\"; read b; echo \"got $b\""));
    run.send("one\n");
    // The first answer has to arrive before the second line is sent, which shows that output is
    // delivered while the input is still open.
    ASSERT_TRUE(run.wait_for_output("got one\n"));
    EXPECT_EQ(run.out(), "got one\n");
    run.send("two\n");
    run.close_input();
    const PipeResult r = run.wait_exit();
    EXPECT_EQ(r.out, "got one\ngot two\n");
    EXPECT_EQ(r.status, ExitStatus::exited(0));
}

TEST(HarnessPipeRun, WaitForOutputFailsWithWhatCame) {
    // `exec` replaces the shell with sleep, so there is one process and no child left holding the
    // pipe.
    PipeRun run(shell("printf 'so far'; exec sleep 10"));
    const auto result = run.wait_for_output("never", 200ms);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("so far"), std::string::npos) << result.message();
}

TEST(HarnessPipeRun, HasNoControllingTerminal) {
    struct Case {
        const char* what;
        const char* script;
        bool holds;
    };
    // Field 6 of /proc/<pid>/stat is the session ID; it equals the process ID only for a session
    // leader.
    const Case cases[] = {
        {"/dev/tty opens", "exec 3</dev/tty", false},
        {"standard input is a terminal", "test -t 0", false},
        {"standard output is a terminal", "test -t 1", false},
        {"it leads its own session", "test \"$(cut -d' ' -f6 /proc/$$/stat)\" = $$", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PipeResult r = PipeRun::run(shell(c.script), "");
        // Only status 0 counts as holding, so a script may fail with any other status.
        EXPECT_EQ(r.status == ExitStatus::exited(0), c.holds) << r.status << ": " << r.err;
    }
}

TEST(HarnessPipeRun, StartsWithTheCommandsLimitsAndClosedStreams) {
    // The script reports on standard error because descriptor 1 is the one closed. The size limit
    // is given in bytes: 2048 / 512 = 4 blocks.
    Command command = shell(
        "echo \"$(ulimit -f) $(ulimit -n)\" >&2; if [ -e /proc/$$/fd/1 ]; then echo open >&2; else echo closed >&2; "
        "fi");
    command.limits = {{RLIMIT_FSIZE, 2048}, {RLIMIT_NOFILE, 20}};
    command.closed = {1};
    const PipeResult r = PipeRun::run(command, "");
    EXPECT_EQ(r.err, "4 20\nclosed\n");  // ulimit -f counts blocks of 512 bytes
    EXPECT_EQ(r.status, ExitStatus::exited(0));
}

TEST(HarnessPipeRun, ReaderOfOutputCanGoAway) {
    // Once the reader has gone, the next write raises PIPE, or fails when the
    // program starts with PIPE ignored.
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "PIPE ignored" : "PIPE at its default");
        Command command = shell("echo ready; read line; printf more 2>/dev/null || echo \"write failed\" >&2");
        // An ignored signal stays ignored across exec. printf then gets a write error instead of
        // the signal, and the shell lives on to run the part after ||.
        if (ignored) command.ignored_signals = {SIGPIPE};
        PipeRun run(command);
        ASSERT_TRUE(run.wait_for_output("ready\n"));
        // The output is closed before "go" is sent. The script is blocked in `read` until then, so
        // its second write is certain to find no reader.
        run.close_output();
        run.send("go\n");
        const PipeResult r = run.wait_exit();
        EXPECT_EQ(r.out, "ready\n");
        EXPECT_EQ(r.status, ignored ? ExitStatus::exited(0) : ExitStatus::killed_by(SIGPIPE));
        EXPECT_EQ(r.err, ignored ? "write failed\n" : "");
    }
}

TEST(HarnessPipeRun, TimeLimitKillsAndSaysSo) {
    const auto start = std::chrono::steady_clock::now();
    // With `exec`, the kill reaches sleep itself. The text written before the limit must still be
    // in the result.
    const PipeResult r = PipeRun::run(shell("printf started; exec sleep 30"), "", 300ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(r.status.timed_out);
    EXPECT_EQ(r.status.signal, SIGKILL);
    EXPECT_EQ(r.out, "started");
}

TEST(HarnessPipeRun, EndsWithoutWaitingForWhatTheProgramLeftRunning) {
    const auto start = std::chrono::steady_clock::now();
    // The background sleep inherits the output pipe and keeps it open for 30 seconds, so waiting
    // for end of file would miss the 5 s bound. The run has to end with the shell's own exit.
    const PipeResult r = PipeRun::run(shell("sleep 30 & echo left"), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(r.out, "left\n");
    EXPECT_EQ(r.status, ExitStatus::exited(0));
}

TEST(HarnessPipeRun, RunsInTheGivenDirectoryAndEnvironment) {
    TempDir dir;
    // `${NAME-unset}` gives "unset" only for a variable that is absent, not for an empty one. LANG
    // and LC_ALL are not set by this command, so their values show the harness's defaults.
    Command command =
        shell("pwd -P; echo \"$SARNIC_X|${SARNIC_GONE-unset}|$LANG|${LC_ALL-unset}\"; printf x >made.txt");
    command.cwd = dir.path();
    command.env = {{"SARNIC_X", "given"}, {"SARNIC_GONE", std::nullopt}};
    // Placed in the test's own environment so that the nullopt entry has an inherited value to
    // remove; taken out again right after the run for the tests that follow.
    setenv("SARNIC_GONE", "inherited", 1);
    const PipeResult r = PipeRun::run(command, "");
    unsetenv("SARNIC_GONE");
    // pwd -P prints the path with symbolic links resolved, so the expected path is made canonical
    // as well.
    EXPECT_EQ(r.out, std::filesystem::canonical(dir.path()).string() + "\ngiven|unset|C.UTF-8|unset\n");
    EXPECT_EQ(dir.files(), std::vector<std::string>{"made.txt"});
    EXPECT_EQ(dir.read("made.txt"), "x");
}

TEST(HarnessPipeRun, FindsBareNamesOnThePath) {
    // The argument "a b" must arrive as one word, which shows that no shell splits the arguments.
    const PipeResult r = PipeRun::run(Command{"printf", {"%s-%s", "a b", "c"}, {}, {}}, "");
    EXPECT_EQ(r.out, "a b-c");
}

TEST(HarnessPipeRun, ReportsAProgramThatCannotStart) {
    struct Case {
        Command command;
        const char* reason;
    };
    // The prefix names the step that failed. /bin/sh exists, so in the second case only the change
    // of directory can fail.
    const Case cases[] = {
        {Command{"/nonexistent/sarnic", {}, {}, {}}, "exec: No such file or directory"},
        {Command{"/bin/sh", {}, "/nonexistent/dir", {}}, "chdir: No such file or directory"},
    };
    for (const auto& c : cases) {
        try {
            PipeRun run(c.command);
            ADD_FAILURE() << c.command.program << " started";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace sarnic::harness
