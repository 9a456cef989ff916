// sarnic4 run through pipes, with no terminal: standard output is the
// screen's plain byte stream (the prompts, the echoed answers, the digit
// lines) followed by a run-time error report when one ends the run.
#include "tests/support/program_tests.hpp"

#include <string>
#include <vector>

namespace {

// The dialogue up to the answers given, each echoed with its line end.
std::string dialogue(const std::vector<std::string>& answers) {
    const auto& prompts = facts::sarnic4.prompts;
    std::string out;
    // Answers are paired with prompts by position, so the list may not be longer than the prompts.
    // An Enter typed at the final wait has no prompt and must be left out here, though it belongs
    // in input().
    for (std::size_t i = 0; i < answers.size(); ++i) out += std::string(prompts[i]) + answers[i] + "\r\n";
    return out;
}

std::string input(const std::vector<std::string>& answers) {
    std::string in;
    // Lines go in with a bare line feed, while the echo in dialogue() ends with a carriage return
    // and line feed.
    for (const std::string& a : answers) in += a + "\n";
    return in;
}

class Sarnic4Pipe : public ::testing::Test {
protected:
    // The program runs with the temporary directory as its working directory, so relative file
    // names land there. The directory is new for each test but shared by all runs within one, so
    // files of an earlier run remain.
    PipeResult run(std::string_view in) { return PipeRun::run(Command{SARNIC4_PATH, {}, dir.path(), {}}, in); }
    TempDir dir;
};

}  // namespace

TEST_F(Sarnic4Pipe, NormalRunWaitsForEnterAndCopiesTheLines) {
    // The fifth, empty line is the Enter that ends the final wait; its echo is the lone line end
    // after the digit lines below.
    const std::vector<std::string> answers = {"10", "2", "5", "e.txt", ""};
    const auto result = run(input(answers));
    EXPECT_EQ(result.status, ExitStatus::exited(0));
    const std::string lines = "71828\r\n18284\r\n";
    EXPECT_EQ(result.out, dialogue({"10", "2", "5", "e.txt"}) + lines + "\r\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(dir.read("e.txt"), lines);
}

TEST_F(Sarnic4Pipe, WholeLinesOnlyAndAnEmptyFileWhenNoneFits) {
    // N = 38 and L = 3 give 13 blocks, 39 digits. Five lines of 7 use 35 of them, and the
    // remaining four are not printed.
    auto result = run(input({"38", "3", "7", "", ""}));
    EXPECT_EQ(result.out,
              dialogue({"38", "3", "7", ""}) + "7182818\r\n2845904\r\n5235360\r\n2874713\r\n5266249\r\n\r\n");
    EXPECT_EQ(dir.files(), std::vector<std::string>{});  // an empty name touches no file

    // Here W has 36 digits, fewer than the 40 of one line, so nothing is printed, yet the named
    // file is still created. Text typed at the final wait is echoed like an answer.
    result = run(input({"38", "9", "40", "f.txt", "typed before Enter"}));
    EXPECT_EQ(result.status, ExitStatus::exited(0));
    EXPECT_EQ(result.out, dialogue({"38", "9", "40", "f.txt"}) + "typed before Enter\r\n");
    EXPECT_EQ(dir.read("f.txt"), "");
}

TEST_F(Sarnic4Pipe, MessagesEndTheRunAtOnceWithExitCode0) {
    const struct {
        std::vector<std::string> answers;
        std::string message;
    } cases[] = {
        {{"38.4702", "2", "5", "f.txt"}, std::string(facts::sarnic4.digit_limit_message)},
        {{"39", "9", "5", "f.txt"}, std::string(facts::sarnic4.digit_limit_message)},
        {{"-10", "-2", "5", "f.txt"}, std::string(facts::sarnic4.block_width_message) + "0-2"},
    };
    for (const auto& c : cases) {
        // A line beyond the answers stays unread: there is no wait for Enter.
        const auto result = run(input(c.answers) + "never read\n");
        EXPECT_EQ(result.status, ExitStatus::exited(0)) << c.answers[0];
        EXPECT_EQ(result.out, dialogue(c.answers) + c.message + "\r\n") << c.answers[0];
        // The file was named in the answers, but the message ends the run before it is created.
        EXPECT_FALSE(dir.exists("f.txt")) << c.answers[0];
    }
}

TEST_F(Sarnic4Pipe, RunTimeErrorsReportTheirCodeAndStep) {
    // The answers stop where the run is expected to stop: a bad token is reported before the next
    // prompt appears, so dialogue() of the same list matches the output exactly. Errors of the
    // calculation come only after all four answers, hence the empty file names.
    const struct {
        std::vector<std::string> answers;
        int code;
        int step;
    } cases[] = {
        {{"12abc"}, 106, 2},
        {{"10", "1e3"}, 106, 3},
        {{"10", "2", "40000"}, 201, 4},
        {{"10", "0", "5", ""}, 200, 6},
        {{"1e10", "1", "5", ""}, 207, 6},
        {{"10", "39", "5", ""}, 205, 7},
        {{"5", "10", "5", ""}, 207, 0xA},
        {{"38", "30", "5", ""}, 205, 9},
        {{"10", "2", "5", "missing/e.txt"}, 3, 0xB},
        {{"10", "2", "5", "."}, 5, 0xB},
    };
    for (const auto& c : cases) {
        const auto result = run(input(c.answers) + "never read\n");
        const std::string report = facts::sarnic4_report(c.code, c.step);
        // The error code doubles as the exit status, so each case checks it twice, there and in
        // the report's text.
        EXPECT_EQ(result.status, ExitStatus::exited(c.code)) << report;
        EXPECT_EQ(result.out, dialogue(c.answers) + report);
        EXPECT_EQ(result.err, "");
    }
    // Checked once after all cases: neither the failed creations nor the runs with an empty name
    // left a file.
    EXPECT_EQ(dir.files(), std::vector<std::string>{});
}

TEST_F(Sarnic4Pipe, ZeroKIsError200AfterTheFileIsCreated) {
    const auto result = run(input({"10", "2", "0", "f.txt"}));
    EXPECT_EQ(result.status, ExitStatus::exited(200));
    EXPECT_EQ(result.out, dialogue({"10", "2", "0", "f.txt"}) + facts::sarnic4_report(200, 0xC));
    // K is first used as a divisor when the lines are cut, one step after the file's creation, so
    // an empty file stays behind.
    EXPECT_EQ(dir.read("f.txt"), "");
}

TEST_F(Sarnic4Pipe, FullDiskIsError101AfterTheLineIsShown) {
    // On Linux /dev/full can be opened, but writes to it fail for lack of space. The first line is
    // already on the screen by then, and the second, 18284, never appears.
    const auto result = run(input({"10", "2", "5", "/dev/full"}));
    EXPECT_EQ(result.status, ExitStatus::exited(101));
    EXPECT_EQ(result.out, dialogue({"10", "2", "5", "/dev/full"}) + "71828\r\n" + facts::sarnic4_report(101, 0xC));
}

TEST_F(Sarnic4Pipe, EmptyLinesWaitAndTheEndOfInputReadsZero) {
    // Blank lines before a number are skipped without a new prompt.
    auto result = run("\n  \n10\n\n2\n5\n");
    EXPECT_EQ(result.status, ExitStatus::exited(0));
    const auto& prompts = facts::sarnic4.prompts;
    // The skipped lines are echoed too, which is why line ends stand between a prompt and its
    // number. The input ends after K, so the file name is read as empty without an echo, and the
    // digits follow the last prompt directly. The final wait ends the same way.
    EXPECT_EQ(result.out, std::string(prompts[0]) + "\r\n  \r\n10\r\n" + std::string(prompts[1]) + "\r\n2\r\n" +
                              std::string(prompts[2]) + "5\r\n" + std::string(prompts[3]) + "71828\r\n18284\r\n");
    // No input at all: N, L and K read 0, and L = 0 is error 200.
    result = run("");
    EXPECT_EQ(result.status, ExitStatus::exited(200));
    // With nothing to echo, the four prompts run together on one line and the report follows them.
    EXPECT_EQ(result.out, facts::all_prompts(facts::sarnic4) + facts::sarnic4_report(200, 6));
}
