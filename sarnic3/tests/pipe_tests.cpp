// sarnic3 run on pipes: the exact bytes of standard output and standard
// error, the exit code and the files left in the working directory.
#include "tests/support/program_tests.hpp"

#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

// These are std::string objects so that expected output can be joined with +. Their order matters:
// output_20_5 further down is built from prompts and stop_after_line, and these objects are
// initialized from top to bottom.
const std::string prompt_digits(facts::sarnic3.prompts[0]);
const std::string prompt_block_width(facts::sarnic3.prompts[1]);
const std::string prompts = facts::all_prompts(facts::sarnic3);
const std::string digit_limit(facts::sarnic3.digit_limit_message);
const std::string block_width(facts::sarnic3.block_width_message);
const std::string stop_after_line(facts::sarnic3_stop_after_line);
const std::string stop_alone(facts::sarnic3_stop_alone);
const std::string file_question(facts::sarnic3_file_question);

std::string console_error(const facts::Sarnic3Error& error) {
    return facts::sarnic3_report(error, facts::console_unit);
}

// Runs the program to its end with dir as its working directory, so a test that starts with a new
// dir sees in dir.files() just what this run created. Without arguments a blank file name has no
// fallback.
PipeResult run_in(const TempDir& dir, const std::string& input, std::vector<std::string> arguments = {}) {
    return PipeRun::run(Command{SARNIC3_PATH, std::move(arguments), dir.path(), {}}, input);
}

// The console shows 19 of a digit line's 20 characters; the file has all 20.
std::string console_lines(const std::vector<long>& blocks) {
    std::string text;
    for (long block : blocks) {
        const std::string digits = std::to_string(block);
        // The separator goes in front of each line but the first, so the text ends without CR LF:
        // the program leaves its last digit line open until what follows ends it. {71828, 18284}
        // gives 14 blanks and 71828, CR LF, then 14 blanks and 18284.
        if (!text.empty()) text += "\r\n";
        text += std::string(19 - digits.size(), ' ') + digits;
    }
    return text;
}

// Unlike the console text, each file line has its own CR LF, the last one too.
std::string file_lines(const std::vector<long>& blocks) {
    std::string text;
    for (long block : blocks) {
        const std::string digits = std::to_string(block);
        text += std::string(20 - digits.size(), ' ') + digits + "\r\n";
    }
    return text;
}

const std::vector<long> blocks_20_5 = {71828, 18284, 59045, 23536};
const std::string output_20_5 = prompts + console_lines(blocks_20_5) + stop_after_line;

TEST(Sarnic3Pipe, PrintsOneRightJustifiedBlockPerLine) {
    struct Case {
        const char* input;
        std::vector<long> blocks;
    };
    // The number of blocks is N / L + 0.5 cut to an integer: 30 and 9 give 3.83 and so 3 blocks.
    // The fifth block for N = 25 is 02874 in e, but a block is printed as a number, so its leading
    // zero becomes a blank.
    const Case cases[] = {
        {"20\n5\n0\n", blocks_20_5},
        {"25\n5\n0\n", {71828, 18284, 59045, 23536, 2874}},
        {"30\n9\n0\n", {718281828, 459045235, 360287471}},
        {"1\n1\n0\n", {7}},
        {"5\n9\n0\n", {718281525}},  // only 5 digits are covered by the terms
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        TempDir dir;
        const PipeResult r = run_in(dir, c.input);
        EXPECT_EQ(r.out, prompts + console_lines(c.blocks) + stop_after_line);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, ExitStatus::exited(0));
        EXPECT_TRUE(dir.files().empty());
    }
}

// Blank lines before a number are skipped, and only the first value on a line counts, so 5,9 and 5
// 7 are both 5. In 2*20 the 2 is a repeat count. In 2+1/3 the sign starts an exponent, giving 2
// times 10 to the 1, and the slash ends the answer.
TEST(Sarnic3Pipe, ReadsFreeFormAnswers) {
    // Each gives N = 20 and L = 5.
    const char* inputs[] = {"\n \t\n20\n\n5\n0\n", "2*20\n5,9\n0 \n", "2+1/3\n5 7\n0\n", "20\r\n5\r\n0\r\n"};
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        TempDir dir;
        const PipeResult r = run_in(dir, input);
        EXPECT_EQ(r.out, output_20_5);
        EXPECT_EQ(r.status, ExitStatus::exited(0));
        EXPECT_TRUE(dir.files().empty());
    }
    // A slash or a comma keeps N at 0: no block.
    for (const char* input : {"/\n5\n0\n", ",\n5\n0\n"}) {
        TempDir dir;
        const PipeResult r = run_in(dir, input);
        EXPECT_EQ(r.out, prompts + stop_alone) << input;
    }
}

TEST(Sarnic3Pipe, CopiesTheLinesToANewFile) {
    TempDir dir;
    const PipeResult r = run_in(dir, "20\n5\nE.TXT\n");
    EXPECT_EQ(r.out, output_20_5);
    EXPECT_EQ(r.status, ExitStatus::exited(0));
    EXPECT_EQ(dir.read("E.TXT"),
              "               71828\r\n               18284\r\n               59045\r\n               23536\r\n");
    EXPECT_EQ(dir.files(), std::vector<std::string>{"E.TXT"});
}

// 322 / 9 + 0.5 is 36.28, so 36 blocks of 9 digits are printed, two digits more than N asks for.
// Entries with 8 digits, such as 11573834, are blocks that begin with a zero.
TEST(Sarnic3Pipe, Prints324DigitsIn36BlocksAtTheLargestN) {
    const std::vector<long> blocks = {
        718281828, 459045235, 360287471, 352662497, 757247093, 699959574, 966967627, 724076630, 353547594,
        571382178, 525166427, 427466391, 932003059, 921817413, 596629043, 572900334, 295260595, 630738132,
        328627943, 490763233, 829880753, 195251019, 11573834,  187930702, 154089149, 934884167, 509244761,
        460668082, 264800168, 477411853, 742345442, 437107539, 77744992,  69551702,  761838606, 261331384};
    TempDir dir;
    const PipeResult r = run_in(dir, "322\n9\nE.TXT\n");
    EXPECT_EQ(r.out, prompts + console_lines(blocks) + stop_after_line);
    EXPECT_EQ(r.status, ExitStatus::exited(0));
    EXPECT_EQ(dir.read("E.TXT"), file_lines(blocks));
}

// The file name is still asked for before the limit is reported, but the answer is not used to
// create a file.
TEST(Sarnic3Pipe, DigitLimitStopsWithoutFileOrDigitLine) {
    TempDir dir;
    const PipeResult r = run_in(dir, "323\n9\nE.TXT\n");
    EXPECT_EQ(r.out, prompts + digit_limit + stop_after_line);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, ExitStatus::exited(0));
    EXPECT_TRUE(dir.files().empty());
}

// Having no block is a normal run and not a refusal: the named file is created and stays empty,
// while a refusal leaves no file. 4 / 9 + 0.5 is 0.94, cut to 0 blocks.
TEST(Sarnic3Pipe, NoBlockStopsRightAfterTheAnswersWithAnEmptyFile) {
    // N <= 0, N / L below one half, and a fractional L that makes no block.
    for (const char* input : {"0\n5\nE.TXT\n", "-7\n1\nE.TXT\n", "4\n9\nE.TXT\n", "0\n0.5\nE.TXT\n"}) {
        SCOPED_TRACE(input);
        TempDir dir;
        const PipeResult r = run_in(dir, input);
        EXPECT_EQ(r.out, prompts + stop_alone);
        EXPECT_EQ(r.status, ExitStatus::exited(0));
        EXPECT_EQ(dir.read("E.TXT"), "");
    }
}

// Blocks that would not be e's digits give the block-width message instead
// of digit lines: no file, exit code 0.
TEST(Sarnic3Pipe, RefusesBlocksThatCannotHoldEsDigits) {
    // N = -20 with L = -5 would give a count of 4 blocks, so a check of the count alone would let
    // it through; the sign of L matters too.
    const char* inputs[] = {
        "30\n10\nE.TXT\n",  // quotients beyond 32 bits
        "322\n20\nE.TXT\n",
        "322\n400\nE.TXT\n",                  // 10^400 is beyond the doubles
        "30\n2.5\nE.TXT\n",                   // X is not an integer
        "10\n0.301029995663981198\nE.TXT\n",  // X is 2: binary blocks
        "20\n0.001\nE.TXT\n",                 // 20000 blocks, more than the array holds
        "300\n0.0000001\nE.TXT\n",            // 3 * 10^9 blocks: negative in 32 bits
        "20\n0\nE.TXT\n",                     // L <= 0, with and without blocks
        "-20\n-5\nE.TXT\n",
        "20\n-5\nE.TXT\n",
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        TempDir dir;
        const PipeResult r = run_in(dir, input);
        EXPECT_EQ(r.out, prompts + block_width + stop_after_line);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, ExitStatus::exited(0));
        EXPECT_TRUE(dir.files().empty());
    }
    // The term search comes first.
    TempDir dir;
    EXPECT_EQ(run_in(dir, "323\n0\nE.TXT\n").out, prompts + digit_limit + stop_after_line);
}

TEST(Sarnic3Pipe, ReportsBadAnswersOnStandardError) {
    struct Case {
        const char* input;
        std::string out;
        std::string err;
    };
    // The output stops at the question whose answer failed, so out shows how far the run came: abc
    // ends it at the first prompt, and 1e400, too large for a double, at the second.
    const Case cases[] = {
        {"abc\n", prompt_digits, console_error(facts::not_a_number)},
        {"20\n1e400\n", prompt_digits + prompt_block_width, console_error(facts::beyond_range)},
        {"0*5\n", prompt_digits, console_error(facts::repeat_count_below_one)},
        // At the end of the input the prompt's line is still open.
        {"", prompt_digits + "\r\n", console_error(facts::end_of_input)},
        // Empty lines each end a line of the console.
        {"20\n\n\n", prompt_digits + prompt_block_width, console_error(facts::end_of_input)},
        {"20\n5\n", prompts + "\r\n", console_error(facts::end_of_input)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        TempDir dir;
        const PipeResult r = run_in(dir, c.input);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, ExitStatus::exited(facts::sarnic3_error_exit));
        EXPECT_TRUE(dir.files().empty());
    }
}

TEST(Sarnic3PipeFile, NamesTheFileFromTheAnswer) {
    struct Case {
        const char* answer;
        std::vector<std::string> files;
    };
    // The test for 0 comes before leading blanks are dropped: 0 with a blank after it means no
    // file, but a blank in front makes 0 a file name.
    const Case cases[] = {
        {"0", {}},
        {"0 ", {}},
        {" 0", {"0"}},
        {"  E.TXT  ", {"E.TXT"}},
        {"ABCDEFGHIJKLMN", {"ABCDEFGHIJKL"}},  // 12 characters count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TempDir dir;
        const PipeResult r = run_in(dir, std::string("20\n5\n") + c.answer + "\n");
        EXPECT_EQ(r.out, output_20_5);
        EXPECT_EQ(r.status, ExitStatus::exited(0));
        EXPECT_EQ(dir.files(), c.files);
        for (const auto& name : c.files) EXPECT_EQ(dir.read(name), file_lines(blocks_20_5));
    }
}

TEST(Sarnic3PipeFile, BlankNameFallsBackOnTheCommandLineThenTheQuestion) {
    {
        TempDir dir;
        // The third answer is blank, so the first argument names the file, and OTHER.TXT is not
        // created.
        const PipeResult r = run_in(dir, "20\n5\n   \n", {"ARG.TXT", "OTHER.TXT"});
        EXPECT_EQ(r.out, output_20_5);
        EXPECT_EQ(r.status, ExitStatus::exited(0));
        EXPECT_EQ(dir.files(), std::vector<std::string>{"ARG.TXT"});
        EXPECT_EQ(dir.read("ARG.TXT"), file_lines(blocks_20_5));
    }
    {
        TempDir dir;
        // Without arguments the program asks. The answer to the prompt and the first answer to the
        // question are both blank, so the question appears twice before Q.TXT is taken, without
        // the blanks around it.
        const PipeResult r = run_in(dir, "20\n5\n\n\n  Q.TXT \n");
        EXPECT_EQ(r.out, prompts + file_question + file_question + console_lines(blocks_20_5) + stop_after_line);
        EXPECT_EQ(r.status, ExitStatus::exited(0));
        EXPECT_EQ(dir.files(), std::vector<std::string>{"Q.TXT"});
        EXPECT_EQ(dir.read("Q.TXT"), file_lines(blocks_20_5));
    }
    {
        TempDir dir;
        const PipeResult r = run_in(dir, "20\n5\n\n");
        EXPECT_EQ(r.out, prompts + file_question);
        EXPECT_EQ(r.err, console_error(facts::end_of_input));
        EXPECT_EQ(r.status, ExitStatus::exited(facts::sarnic3_error_exit));
        EXPECT_TRUE(dir.files().empty());
    }
}

TEST(Sarnic3PipeFile, ReportsAFileThatCannotBeCreated) {
    {
        TempDir dir;
        // An existing file is an error and keeps its content. It is found before the first digit
        // line, so the output ends with the prompts.
        dir.write("E.TXT", "keep");
        const PipeResult r = run_in(dir, "20\n5\nE.TXT\n");
        EXPECT_EQ(r.out, prompts);  // no digit line
        EXPECT_EQ(r.err, facts::sarnic3_report(facts::file_exists, "E.TXT"));
        EXPECT_EQ(r.status, ExitStatus::exited(facts::sarnic3_error_exit));
        EXPECT_EQ(dir.read("E.TXT"), "keep");
    }
    {
        // A name from the command line is in the locale's UTF-8; the report
        // shows it in code page bytes like every other text.
        TempDir dir;
        // The blank answer makes the program take the argument. The letter is two bytes in UTF-8
        // but the one byte E4 in code page 866, so the name for the file system and the name in
        // the report differ.
        dir.write("ф.txt", "keep");
        const PipeResult r = run_in(dir, "20\n5\n\n", {"ф.txt"});
        EXPECT_EQ(r.err, facts::sarnic3_report(facts::file_exists, "\xE4.txt"));
        EXPECT_EQ(dir.read("ф.txt"), "keep");
    }
    {
        TempDir dir;
        const PipeResult r = run_in(dir, "20\n5\nNO/E.TXT\n");
        EXPECT_EQ(r.out, prompts);
        EXPECT_EQ(r.err, facts::sarnic3_report(facts::path_not_found, "NO/E.TXT"));
        EXPECT_EQ(r.status, ExitStatus::exited(facts::sarnic3_error_exit));
        EXPECT_TRUE(dir.files().empty());
    }
}

TEST(Sarnic3PipeFile, ReportsAFailedWriteAndEndsTheOpenLine) {
    // A file size limit of 0 makes the first write fail; the program itself
    // keeps the size-limit signal from ending it.
    TempDir dir;
    // The limit applies to regular files and not to pipes, so the output and the report still come
    // through. Creating an empty file is within it, so the failure comes at the first write and
    // not at the opening.
    const Command limited{SARNIC3_PATH, {}, dir.path(), {}, {{RLIMIT_FSIZE, 0}}};
    const PipeResult r = PipeRun::run(limited, "20\n5\nE.TXT\n");
    // The first block is on the console before its file line fails, so 71828 shows and the other
    // three blocks do not. The CR LF ends that open line.
    EXPECT_EQ(r.out, prompts + console_lines({71828}) + "\r\n");
    EXPECT_EQ(r.err, facts::sarnic3_report(facts::file_too_large, "E.TXT"));
    EXPECT_EQ(r.status, ExitStatus::exited(facts::sarnic3_error_exit));
    EXPECT_EQ(dir.read("E.TXT"), "");
}

}  // namespace
