// The options every program answers before its dialogue: --help and
// --version write a short text to standard output and end the process with
// exit code 0 (1 when the text cannot be written), with no dialogue and no
// file. Options are looked for up to a "--", which ends them: what follows
// it is taken as it stands, even a word beginning with "-". Every other
// argument is left to the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ProgramAbout {
    std::string_view name;  // e.g. "sarnic1"
    std::string_view help;  // the --help text, in ASCII, ending with a line end
};

struct CommandLine {
    bool help = false;
    bool version = false;
    // The arguments after the program's name, without the first "--".
    std::vector<std::string> operands;
};

CommandLine parse_command_line(int argc, const char* const* argv);

// The --version text: the program's name and the release.
std::string version_text(std::string_view name);

// Answers --help or --version: the exit code to end the process with, or
// nothing when neither was asked for and the run goes on.
std::optional<int> answer_options(const CommandLine& line, const ProgramAbout& about);

}  // namespace platform
