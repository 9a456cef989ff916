// One answer set of the byte comparison: what a program is given for one run
// (its standard input, its command-line arguments and what its working
// directory holds before it starts), and the plain-text table of such sets,
// one a line.
//
// A line holds tab-separated fields. The first is the standard input; each
// further field is "arg:VALUE" (the next command-line argument),
// "file:NAME" (a file NAME that exists before the run, holding
// `preset_file_bytes`) or "dir:NAME" (a directory NAME that exists). Within a
// field a backslash starts an escape: \\ \t \n \r, \xHH for any other byte
// outside printable ASCII, and \s for a blank that ends the field (so that no
// editor can strip it). Lines that begin with "#" are comments, so a "#" at
// the start of the input is written \x23; every other line, an empty one
// included (no input at all), is an answer set.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace golden {

struct AnswerSet {
    std::string input;               // the whole of standard input
    std::vector<std::string> args;   // argv[1] onwards
    std::vector<std::string> files;  // regular files present before the run
    std::vector<std::string> dirs;   // directories present before the run

    bool operator==(const AnswerSet&) const = default;
};

// What every preset file holds: a line no program writes, so a record shows
// whether the file was emptied, replaced or left alone.
inline constexpr std::string_view preset_file_bytes = "left from before\r\n";

// The escaped form of `bytes` as one field.
std::string escape(std::string_view bytes);
// The bytes an escaped field stands for; throws std::invalid_argument on a
// malformed escape or a raw tab or line end.
std::string unescape(std::string_view field);

std::string format_line(const AnswerSet& set);
// Throws std::invalid_argument when the line is not an answer set.
AnswerSet parse_line(std::string_view line);

// The answer sets of a table file, in order; throws std::runtime_error with
// the file name and line number when the file cannot be read or parsed.
std::vector<AnswerSet> read_table(const std::filesystem::path& file);

}  // namespace golden
