// The command-line options of the four programs, on pipes: what each word
// asks for, what goes to standard output and standard error, the exit code,
// and that no option but an operand of sarnic3 leaves a file or starts the
// dialogue.
#include "tests/support/program_tests.hpp"

#include <algorithm>

#include "tests/faults/programs.hpp"

namespace faults {
namespace {

using sarnic::harness::start_words;

enum class Answer { help, version, unknown };

struct OptionCase {
    std::vector<std::string> args;
    Answer answer;
    const char* named = "";  // the option the unknown-option line names
};

// The short run's answers follow on standard input, and its file name is
// given too: none of these may start the dialogue or create a file.
const OptionCase option_cases[] = {
    {{"--help"}, Answer::help},
    {{"-h"}, Answer::help},
    {{"--he"}, Answer::help},  // a long option shortened while unambiguous
    {{"--version"}, Answer::version},
    {{"-V"}, Answer::version},
    {{"--v"}, Answer::version},
    {{"-hV"}, Answer::help},  // grouped: the first letter decides
    {{"e.txt", "-V"}, Answer::version},
    {{"--help", "-x"}, Answer::help},  // the first option that ends the run decides
    {{"-x"}, Answer::unknown, "-x"},
    {{"-xh"}, Answer::unknown, "-x"},
    {{"--foo"}, Answer::unknown, "--foo"},
    {{"--help=yes"}, Answer::unknown, "--help=yes"},
    {{"---help"}, Answer::unknown, "---help"},
    {{"-v"}, Answer::unknown, "-v"},  // short options are case-sensitive
    {{"-e.txt"}, Answer::unknown, "-e"},
    {{"-5", "--help"}, Answer::unknown, "-5"},
    {{"e.txt", "--bogus", "--", "-h"}, Answer::unknown, "--bogus"},
    // A pipe gets the word's bytes, controls and all (a terminal gets "?").
    {{"--\x1b]2;PWNED\x07"}, Answer::unknown, "--\x1b]2;PWNED\x07"},
    {{"--\x9Bq\xC0\xAF"}, Answer::unknown, "--\x9Bq\xC0\xAF"},
};

TEST(Options, AnswerWithoutDialogueOrFile) {
    for (const Program* p : all_programs) {
        const std::string name = p->name;
        for (const OptionCase& c : option_cases) {
            std::string args;
            for (const std::string& a : c.args) args += " " + a;
            SCOPED_TRACE(name + args);
            TempDir dir;
            const auto result = PipeRun::run(Command{p->path, c.args, dir.path(), {}}, short_run_input(*p, "e.txt"));
            EXPECT_EQ(dir.files(), std::vector<std::string>{});
            EXPECT_EQ(result.out.find(p->prompts[0]), std::string::npos);
            switch (c.answer) {
                case Answer::help:
                    EXPECT_EQ(result.status, ExitStatus::exited(0));
                    EXPECT_EQ(result.out.rfind("Usage: " + name + " [OPTION]", 0), 0u) << result.out;
                    EXPECT_NE(result.out.find("-h, --help"), std::string::npos);
                    EXPECT_NE(result.out.find("See " + name + "(1)"), std::string::npos);
                    EXPECT_EQ(result.err, "");
                    break;
                case Answer::version:
                    EXPECT_EQ(result.status, ExitStatus::exited(0));
                    EXPECT_EQ(result.out.rfind(
                                  name + " " SARNIC_VERSION "\nCopyright 2026 the sarnic developers.\nLicence: MIT", 0),
                              0u)
                        << result.out;
                    EXPECT_EQ(result.err, "");
                    break;
                case Answer::unknown:
                    EXPECT_EQ(result.status, ExitStatus::exited(2));
                    EXPECT_EQ(result.out, "");
                    EXPECT_EQ(result.err,
                              name + ": unknown option '" + c.named + "'; '" + name + " --help' lists the options\n");
                    break;
            }
        }
    }
}

// Each paragraph of a summary is filled to one width: no line is longer, and
// none could have taken the next line's first word. The options' list, whose
// lines begin with blanks, is laid out by columns instead.
TEST(Options, HelpParagraphsAreFilledToOneWidth) {
    constexpr std::size_t width = 78;
    for (const Program* p : all_programs) {
        SCOPED_TRACE(p->name);
        TempDir dir;
        const auto result = PipeRun::run(Command{p->path, {"--help"}, dir.path(), {}}, "");
        ASSERT_EQ(result.status, ExitStatus::exited(0));
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = result.out.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(result.out.substr(at, end - at));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), width) << lines[i];
            if (i + 1 == lines.size() || lines[i].empty() || lines[i + 1].empty() || lines[i + 1][0] == ' ') continue;
            const std::size_t next_word = lines[i + 1].find(' ');
            EXPECT_GT(lines[i].size() + 1 + std::min(next_word, lines[i + 1].size()), width)
                << "could take the next line's first word:\n"
                << lines[i] << "\n"
                << lines[i + 1];
        }
    }
}

TEST(Options, TextThatCannotBeWrittenGivesExitCode1) {
    for (const Program* p : all_programs) {
        for (const char* option : {"--help", "-V"}) {
            SCOPED_TRACE(std::string(p->name) + " " + option);
            TempDir dir;
            // Through the emulator in a cross build, which the shell does not know of.
            std::string line = "exec";
            for (const std::string& word : start_words(p->path)) line += " \"" + word + "\"";
            const auto full =
                PipeRun::run(Command{"/bin/sh", {"-c", line + " " + option + " >/dev/full"}, dir.path(), {}}, "");
            EXPECT_EQ(full.status, ExitStatus::exited(1));
            EXPECT_EQ(full.err, std::string(p->name) + ": cannot write to standard output: No space left on device\n");
        }
    }
}

TEST(Options, WordsThatAreNoOptionsLeaveTheRunAsItIs) {
    // sarnic1, sarnic2 and sarnic4 take no operands and ignore them.
    for (const Program* p : {&sarnic1, &sarnic2, &sarnic4}) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"-"}, {"x", "y"}, {"--", "-h"}, {"--", "--version"}}) {
            SCOPED_TRACE(std::string(p->name) + " " + args[0]);
            TempDir dir;
            const auto result = PipeRun::run(Command{p->path, args, dir.path(), {}}, short_run_input(*p, "e.txt"));
            EXPECT_EQ(result.status, ExitStatus::exited(0)) << result.err;
            expect_files(dir, {{p == &sarnic2 ? "E.TXT" : "e.txt", file_lines(*p, p->file_lines.size())}});
        }
    }
}

TEST(Options, Sarnic3TakesItsOperandsAsFileNames) {
    const struct {
        std::vector<std::string> args;
        const char* file;
    } cases[] = {{{"--", "--help"}, "--help"},
                 {{"--", "-h"}, "-h"},
                 {{"--", "-e.txt"}, "-e.txt"},
                 {{"--", "--", "x"}, "--"},
                 {{"-"}, "-"},
                 {{"x", "--", "-y"}, "x"},
                 {{" ", "--", "y"}, "y"},
                 {{"blocks.txt"}, "blocks.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const auto result = PipeRun::run(Command{sarnic3.path, c.args, dir.path(), {}}, "20\n5\n\n");
        EXPECT_EQ(result.status, ExitStatus::exited(0)) << result.err;
        expect_files(dir, {{c.file, file_lines(sarnic3, sarnic3.file_lines.size())}});
    }
}

}  // namespace
}  // namespace faults
