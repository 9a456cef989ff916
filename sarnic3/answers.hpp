// How sarnic3 reads its answers: whole lines from the console, numbers as
// free-form values, the file name as typed. A failure throws the run-time
// error that ends the run.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/terminal/streams.hpp"

namespace sarnic3 {

// One line of the console, read one character at a time up to its end:
// a line feed, a carriage return and line feed, or the end of the input.
// A carriage return anywhere else is a character of the line.
class AnswerLine {
public:
    static constexpr int end = platform::TextInput::end;

    explicit AnswerLine(platform::TextInput& in) : in_(in) {}
    // The next character of the line, or `end` at its end.
    int peek();
    // Takes the next character; at the end of the line, takes its line end.
    int get();
    // Takes the rest of the line, its line end included.
    void skip_rest();
    // The rest of the line, of which the first `kept` characters are kept;
    // `typed` gets the bytes they were typed in (TextInput::typed_next).
    std::string rest(std::size_t kept, std::string* typed = nullptr);

private:
    platform::TextInput& in_;
    bool ended_ = false;
};

// The next line of the console, or nothing at the end of the input. A line
// that begins with Ctrl-Z, the end-of-file character of text files, counts
// as the end of the input and is taken whole.
std::optional<AnswerLine> answer_line(platform::TextInput& in);

using NextLine = std::function<std::optional<AnswerLine>()>;

// Reads a numeric answer in one pass. Blanks, tabs and empty lines before
// the value are skipped; the value ends at a blank, tab, comma, slash or the
// line end, and the rest of its line is dropped. A comma or slash before any value, or a
// repeat count with nothing after its asterisk, gives `previous`.
double read_number(const NextLine& next_line, double previous);

// The file-name answer Q: the first 12 characters of one line exactly as
// typed, filled with blanks to 127 characters; `typed` gets the bytes those
// characters were typed in.
inline constexpr std::size_t answer_width = 127;
inline constexpr std::size_t answer_kept = 12;
std::string read_file_name_answer(const NextLine& next_line, std::string* typed = nullptr);

// Q compared with "0" after blank filling: no file is wanted.
bool asks_for_no_file(std::string_view Q);

// The text without leading and trailing blanks.
std::string_view without_blanks(std::string_view text);

struct FileName {
    std::string name;  // as shown to the user (code page bytes when typed)
    bool typed;        // typed at the console, not taken from the command line
    // The name the system gets: the bytes it was typed in (as the terminal
    // echoed them), or the argument as given.
    std::string system_name = {};
};

// The name of the output file for the answer Q, blanks removed. A blank
// name falls back on the next unused command-line argument, then on `ask`,
// which asks the file-name question and gives the answer line, of which the
// first 79 characters count; the question is repeated while the name is blank.
// `Q_typed` holds the bytes Q's characters were typed in (Q itself when
// not given).
inline constexpr std::size_t fallback_kept = 79;
FileName output_file_name(std::string_view Q, std::span<const std::string> arguments, std::size_t& next_argument,
                          const NextLine& ask, std::optional<std::string_view> Q_typed = std::nullopt);

}  // namespace sarnic3
