// The options every program answers before its dialogue, in the usual form
// of command-line programs: -h or --help and -V or --version write a short
// text to standard output and end the process with exit code 0 (1 when the
// text cannot be written). Any other word that begins with "-" (but "-"
// alone) is an unknown option: one line on standard error names it and
// points to --help, and the exit code is 2. In every one of these cases there
// is no dialogue and no file. Options are read in order up to a "--", which
// ends them, and the first that asks for an end decides; short options may
// be grouped ("-hV") and a long one may be shortened while it stays
// unambiguous ("--he"). What follows "--" is taken as it stands, even a word
// beginning with "-"; "-" alone is an operand too. The operands are left to
// the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ProgramAbout {
    std::string_view name;  // e.g. "sarnic1"
    // The --help text, in ASCII: the usage and what the program does, ending
    // with an empty line; then the options, the same for every program; then
    // the rest, ending with a line end.
    std::string_view help;
    std::string_view help_end;
};

struct CommandLine {
    // What the first option that ends the process asks for, if one does.
    enum class End { none, help, version, unknown_option };
    End end = End::none;
    std::string unknown;  // the unknown option: the word, or "-x" for a short one
    // The arguments after the program's name that are no options, without
    // the first "--".
    std::vector<std::string> operands;
};

CommandLine parse_command_line(int argc, const char* const* argv);

// The --version text: the program's name and the release, the copyright and
// the licence.
std::string version_text(std::string_view name);

// The one line an unknown option gets on standard error.
std::string unknown_option_text(std::string_view name, std::string_view option);

// Answers --help, --version or an unknown option: the exit code to end the
// process with, or nothing when none was given and the run goes on.
std::optional<int> answer_options(const CommandLine& line, const ProgramAbout& about);

}  // namespace platform
