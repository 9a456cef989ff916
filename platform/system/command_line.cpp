#include "platform/system/command_line.hpp"

#include <array>
#include <cstring>
#include <unistd.h>

#include "platform/system/write_all.hpp"
#include "platform/text/charset.hpp"
#include "platform/text/locale_codeset.hpp"
#include "platform/text/shown_name.hpp"

#ifndef SARNIC_VERSION
#error "SARNIC_VERSION names the release"
#endif

namespace platform {
namespace {

using End = CommandLine::End;

struct LongOption {
    std::string_view name;
    End end;
};
constexpr std::string_view options_help =
    "Options:\n"
    "  -h, --help     print this summary and exit\n"
    "  -V, --version  print the name, the version and the licence, and exit\n"
    "\n";

constexpr std::array<LongOption, 2> long_options{{{"--help", End::help}, {"--version", End::version}}};

// A long option, or its start when no other long option starts so: "--he"
// is --help. "--help=x" is unknown, for --help takes no value.
End long_option(std::string_view word) {
    End found = End::unknown_option;
    int matches = 0;
    for (const LongOption& option : long_options) {
        if (option.name == word) return option.end;
        if (option.name.starts_with(word)) {
            found = option.end;
            ++matches;
        }
    }
    return matches == 1 ? found : End::unknown_option;
}

// A word of the command line as a message to `fd` shows it: on a terminal
// by the rule of names, read in the locale's set with each control (C0, DEL,
// C1) and each byte of no character shown as "?", so that no word can start
// a sequence the terminal obeys; a file or pipe gets its bytes.
std::string shown_word(std::string_view word, int fd) {
    if (::isatty(fd) != 1) return std::string(word);
    const Charset set = locale_charset(locale_variables_of_environment());
    return text_in(shown_name(code_page_text(word, set), ShownOn::terminal), set);
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine line;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (!options || word.size() < 2 || word[0] != '-') {
            line.operands.emplace_back(word);
            continue;
        }
        if (word == "--") {
            options = false;
            continue;
        }
        if (line.end != End::none) continue;  // an earlier option decided
        if (word[1] == '-') {
            line.end = long_option(word);
            if (line.end == End::unknown_option) line.unknown = word;
            continue;
        }
        // Short options, grouped or not: the first letter decides, for each
        // known one ends the process.
        const char letter = word[1];
        line.end = letter == 'h' ? End::help : letter == 'V' ? End::version : End::unknown_option;
        if (line.end == End::unknown_option) line.unknown = std::string{'-', letter};
    }
    return line;
}

std::string version_text(std::string_view name) {
    std::string text(name);
    text += " " SARNIC_VERSION
            "\n"
            "Copyright 2026 the sarnic developers.\n"
            "Licence: MIT; see LICENSE in the sources, /usr/share/doc/sarnic/copyright.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}

std::string unknown_option_text(std::string_view name, std::string_view option) {
    std::string text(name);
    text += ": unknown option '";
    text += option;
    text += "'; '";
    text += name;
    text += " --help' lists the options\n";
    return text;
}

std::optional<int> answer_options(const CommandLine& line, const ProgramAbout& about) {
    if (line.end == End::none) return std::nullopt;
    if (line.end == End::unknown_option) {
        write_all(STDERR_FILENO, unknown_option_text(about.name, shown_word(line.unknown, STDERR_FILENO)));
        return 2;
    }
    const std::string text = line.end == End::help
                                 ? std::string(about.help) + std::string(options_help) + std::string(about.help_end)
                                 : version_text(about.name);
    const Written written = write_all(STDOUT_FILENO, text);
    if (written.all()) return 0;
    std::string report(about.name);
    report += ": cannot write to standard output: ";
    report += std::strerror(written.reason);
    report += "\n";
    write_all(STDERR_FILENO, report);
    return 1;
}

}  // namespace platform
