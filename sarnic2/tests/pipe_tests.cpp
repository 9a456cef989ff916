// sarnic2 without a terminal: the screen is standard output as a plain byte
// stream, the keyboard is standard input. The bytes of the file, the error
// reports and their exit code, and answers that run out.
#include "tests/support/program_tests.hpp"

#include <string>

namespace {

// What the screen shows of the four questions with their answers echoed.
std::string dialogue(const std::string& n, const std::string& l, const std::string& k, const std::string& q) {
    const auto& prompts = facts::sarnic2.prompts;
    return std::string(prompts[0]) + n + "\r\n" + std::string(prompts[1]) + l + "\r\n" + std::string(prompts[2]) + k +
           "\r\n" + std::string(prompts[3]) + q + "\r\n";
}

}  // namespace

TEST(Sarnic2Pipe, LinesOnStandardOutputAndInTheFile) {
    TempDir dir;
    const auto r = PipeRun::run(Command{SARNIC2_PATH, {}, dir.path(), {}}, "50\n4\n20\ne.txt\n");
    EXPECT_EQ(r.status, ExitStatus::exited(0));
    const std::string lines = "71828182845904523536\r\n02874713526624977572\r\n470936999595\r\n";
    EXPECT_EQ(r.out, dialogue("50", "4", "20", "e.txt") + lines);
    EXPECT_EQ(r.err, "");
    // The name is created with a-z made A-Z.
    EXPECT_EQ(dir.files(), std::vector<std::string>{"E.TXT"});
    EXPECT_EQ(dir.read("E.TXT"), lines);
}

TEST(Sarnic2Pipe, EightyDigitLinesHaveNoEmptyLineBetween) {
    TempDir dir;
    const auto r = PipeRun::run(Command{SARNIC2_PATH, {}, dir.path(), {}}, "322\n10\n80\nk80\n");
    EXPECT_EQ(r.status, ExitStatus::exited(0));
    const auto file = dir.read("K80");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->size(), 4u * 82u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(file->substr(i * 82 + 80, 2), "\r\n");
    // On the stream the wrap after the 80th digit is not written either.
    EXPECT_EQ(r.out.substr(r.out.size() - 4 * 82), *file);
}

TEST(Sarnic2Pipe, FileNameAnswers) {
    const struct {
        const char* answer;
        std::vector<std::string> files;
    } cases[] = {
        {"a,b", {"A"}},
        {"\"x,y\"", {"X,Y"}},
        {"   ", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto r =
            PipeRun::run(Command{SARNIC2_PATH, {}, dir.path(), {}}, std::string("1\n2\n5\n") + c.answer + "\n");
        EXPECT_EQ(r.status, ExitStatus::exited(0)) << c.answer;
        EXPECT_EQ(dir.files(), c.files) << c.answer;
        for (const auto& f : c.files) EXPECT_EQ(dir.read(f), "70\r\n") << c.answer;
    }
}

TEST(Sarnic2Pipe, RunTimeErrorsReportAndExitZero) {
    const struct {
        const char* answers;
        std::string report;
    } cases[] = {
        {"50\n0\n20\ne\n", facts::sarnic2_report(11, 40)},    // L = 0
        {"\n\n20\ne\n", facts::sarnic2_report(11, 40)},       // an empty answer for L
        {"10000\n1\n20\ne\n", facts::sarnic2_report(7, 50)},  // G of 10001 elements
        {"-5\n1\n20\ne\n", facts::sarnic2_report(7, 50)},
        {"40000\n1\n20\ne\n", facts::sarnic2_report(6, 50)},             // B beyond 16 bits
        {"300\n309\n20\ne\n", facts::sarnic2_report(6, 60)},             // 10^309
        {"50\n4\n20\nnowhere/e.txt\n", facts::sarnic2_report(76, 100)},  // a directory that does not exist
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto r = PipeRun::run(Command{SARNIC2_PATH, {}, dir.path(), {}}, c.answers);
        EXPECT_EQ(r.status, ExitStatus::exited(0)) << c.answers;
        const std::string report = "\r\n" + c.report;
        ASSERT_GE(r.out.size(), report.size()) << c.answers;
        EXPECT_EQ(r.out.substr(r.out.size() - report.size()), report) << c.answers;
        EXPECT_EQ(r.out.find("7182"), std::string::npos) << c.answers;  // no digit line
        EXPECT_TRUE(dir.files().empty()) << c.answers;
    }
}

TEST(Sarnic2Pipe, MessagesEndTheRunWithoutFileOrWait) {
    const struct {
        const char* answers;
        std::string_view message;
    } cases[] = {
        {"323\n4\n20\nf\n", facts::sarnic2.digit_limit_message},
        {"322\n14\n20\nf\n", facts::sarnic2.block_width_message},  // dividends past 2^53
        {"50\n2.5\n20\nf\n", facts::sarnic2.block_width_message},  // a base that is not an integer
    };
    for (const auto& c : cases) {
        TempDir dir;
        PipeRun run(Command{SARNIC2_PATH, {}, dir.path(), {}});
        run.send(c.answers);  // standard input stays open: no key will come
        const auto r = run.wait_exit(std::chrono::seconds(5));
        EXPECT_EQ(r.status, ExitStatus::exited(0)) << c.answers;
        EXPECT_EQ(r.out.substr(r.out.size() - c.message.size() - 2), std::string(c.message) + "\r\n") << c.answers;
        EXPECT_TRUE(dir.files().empty()) << c.answers;
    }
}

TEST(Sarnic2Pipe, WaitsForAKeyAfterTheLastLine) {
    TempDir dir;
    PipeRun run(Command{SARNIC2_PATH, {}, dir.path(), {}});
    run.send("0\n4\n20\nempty\n");  // N = 0: no digit line
    ASSERT_TRUE(run.wait_for_output(dialogue("0", "4", "20", "empty")));
    // The file is created and closed before the wait, which writes nothing.
    ASSERT_TRUE(run.wait_until([&] { return dir.exists("EMPTY") && asleep(run.pid()); }));
    EXPECT_EQ(dir.read("EMPTY"), "");
    EXPECT_EQ(run.out(), dialogue("0", "4", "20", "empty"));
    run.send("x");
    EXPECT_EQ(run.wait_exit().status, ExitStatus::exited(0));
}

TEST(Sarnic2Pipe, EndOfInputEndsAnswersAndTheWait) {
    // The answers run out after L: K and Q are empty, K = 0 prints no line.
    const auto r = PipeRun::run(Command{SARNIC2_PATH, {}, {}, {}}, "50\n4", std::chrono::seconds(5));
    EXPECT_EQ(r.status, ExitStatus::exited(0));
    EXPECT_EQ(r.out, dialogue("50", "4", "", ""));
}
