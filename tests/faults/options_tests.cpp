// The command-line options of the four programs, on pipes: what each word
// asks for, what goes to standard output and standard error, the exit code,
// and that no option but an operand of sarnic3 leaves a file or starts the
// dialogue.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/faults/programs.hpp"
#include "tests/harness/pipe_run.hpp"
#include "tests/harness/temp_dir.hpp"

namespace faults {
namespace {

using sarnic::harness::Command;
using sarnic::harness::ExitStatus;
using sarnic::harness::PipeRun;
using sarnic::harness::start_words;
using sarnic::harness::TempDir;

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
