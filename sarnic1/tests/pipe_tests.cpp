// sarnic1 run through pipes, with no terminal: the exact bytes of standard
// output and of the file.
#include "tests/support/program_tests.hpp"

#include <string>

namespace {

// Feeds sarnic1 its answers through a pipe and compares the exit status, the output bytes and the
// files left behind. The fixture's run starts the program in a temporary directory, so a relative
// name such as e.txt lands where dir then looks. A pipe echoes no answers, so the expected output
// is the prompts back to back, then digit lines or a message.
std::string prompts() { return facts::all_prompts(facts::sarnic1); }

class Sarnic1Pipe : public ::testing::Test {
protected:
    PipeResult run(std::string_view input) { return PipeRun::run(Command{SARNIC1_PATH, {}, dir.path(), {}}, input); }
    TempDir dir;
};

// Blocks are whole, so 50 digits in blocks of 4 become 52: 50 / 4 + 0.5 cuts to 13 blocks. Lines
// of 20 then hold 20, 20 and 12.
const std::string worked_lines = "71828182845904523536\r\n02874713526624977572\r\n470936999595\r\n";

}  // namespace

TEST_F(Sarnic1Pipe, WorkedReadingOnStandardOutputAndInTheFile) {
    const auto result = run("50\n4\n20\ne.txt\n");
    EXPECT_EQ(result.status, ExitStatus::exited(0));
    EXPECT_EQ(result.out, prompts() + worked_lines);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(dir.read("e.txt"), worked_lines);
}

TEST_F(Sarnic1Pipe, AnswersOnOneLineReadAsIfTypedOneByOne) {
    const auto result = run("50 4 20 e.txt\n");
    EXPECT_EQ(result.out, prompts() + worked_lines);
    EXPECT_EQ(dir.read("e.txt"), worked_lines);
}

TEST_F(Sarnic1Pipe, NineDigitBlocksInLinesOfFive) {
    const auto result = run("100 9 5\n");
    std::string expected;
    const std::string digits =
        "718281828459045235360287471352662497757247093699959574966967627724076630353547594571382178525166427";
    // 100 / 9 + 0.5 cuts to 11 blocks, hence 99 digits; substr stops at the end, leaving 4 for the
    // last line.
    for (std::size_t at = 0; at < digits.size(); at += 5) expected += digits.substr(at, 5) + "\r\n";
    EXPECT_EQ(result.out, prompts() + expected);
    EXPECT_EQ(dir.files(), std::vector<std::string>{});  // end of input: no file name
}

TEST_F(Sarnic1Pipe, MessagesEndTheRunWithoutDigitsOrFile) {
    // 323 is one past the largest N, 10 one past the widest block, and a width of 0.5 cannot hold
    // even one digit.
    const struct {
        const char* input;
        std::string_view message;
    } cases[] = {
        {"323 9 60 f.txt\n", facts::sarnic1.digit_limit_message},
        {"50 10 20 f.txt\n", facts::sarnic1.block_width_message},
        {"5 0.5 20 f.txt\n", facts::sarnic1.block_width_message},
    };
    for (const auto& c : cases) {
        const auto result = run(c.input);
        EXPECT_EQ(result.status, ExitStatus::exited(0)) << c.input;
        // All the prompts come before the message, which ends in a bare LF, not the CR LF of digit
        // lines.
        EXPECT_EQ(result.out, prompts() + std::string(c.message) + "\n") << c.input;
        EXPECT_FALSE(dir.exists("f.txt")) << c.input;
    }
}

TEST_F(Sarnic1Pipe, NoBlockLeavesANamedFileEmpty) {
    // 4 / 9 + 0.5 is below 1, which cuts to 0 blocks.
    const auto result = run("4 9 60 f.txt\n");
    EXPECT_EQ(result.out, prompts());
    EXPECT_EQ(dir.read("f.txt"), "");
}

TEST_F(Sarnic1Pipe, AWordFirstBecomesTheFileName) {
    // N, L and K stay 0; with L = 0 there is no block.
    const auto result = run("abc\n");
    EXPECT_EQ(result.status, ExitStatus::exited(0));
    EXPECT_EQ(result.out, prompts());
    EXPECT_EQ(dir.read("abc"), "");
}

TEST_F(Sarnic1Pipe, ExistingFileIsEmptiedFirst) {
    // Longer than the 58 bytes of the new text, so an old tail would show if the file were
    // overwritten without being emptied.
    dir.write("e.txt", std::string(500, 'x'));
    run("50 4 20 e.txt\n");
    EXPECT_EQ(dir.read("e.txt"), worked_lines);
}

TEST_F(Sarnic1Pipe, FileThatCannotBeCreatedIsReportedAfterTheDigits) {
    const auto result = run("50 4 20 missing/e.txt\n");
    EXPECT_EQ(result.status, ExitStatus::exited(facts::sarnic1_file_failure_exit));
    EXPECT_EQ(result.out,
              prompts() + worked_lines + facts::sarnic1_file_report("missing/e.txt", "No such file or directory"));
    EXPECT_EQ(dir.files(), std::vector<std::string>{});
}

TEST_F(Sarnic1Pipe, EmptyInputAsksEverythingAndEnds) {
    const auto result = run("");
    EXPECT_EQ(result.status, ExitStatus::exited(0));
    EXPECT_EQ(result.out, prompts());
}
