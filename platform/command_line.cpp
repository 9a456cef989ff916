/*
 * Splits a command line into option flags and operands, then answers the flags. parse_command_line
 * only records what was asked; answer_options does the writing and picks the exit code.
 */
#include "platform/command_line.hpp"

#include <cstring>
#include <unistd.h>

#include "platform/write_all.hpp"

#ifndef SARNIC_VERSION
#error "SARNIC_VERSION names the release"
#endif

namespace platform {

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine line;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Only the first "--" is dropped: "-- --help" leaves help false and "--help" as an
        // operand.
        if (options && argument == "--") {
            options = false;
            continue;
        }
        if (options && argument == "--help") {
            line.help = true;
        } else if (options && argument == "--version") {
            line.version = true;
        }
        // A recognised option is kept among the operands as well.
        line.operands.emplace_back(argument);
    }
    return line;
}

std::string version_text(std::string_view name) {
    std::string text(name);
    text += " " SARNIC_VERSION "\n";
    return text;
}

std::optional<int> answer_options(const CommandLine& line, const ProgramAbout& about) {
    if (!line.help && !line.version) return std::nullopt;
    // When both options are given, help wins.
    const std::string text = line.help ? std::string(about.help) : version_text(about.name);
    const Written written = write_all(STDOUT_FILENO, text);
    if (written.all()) return 0;
    std::string report(about.name);
    report += ": cannot write to standard output: ";
    report += std::strerror(written.reason);
    report += "\n";
    // The result is ignored: the exit code is 1 whether or not the report gets out.
    write_all(STDERR_FILENO, report);
    return 1;
}

}  // namespace platform
