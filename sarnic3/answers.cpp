#include "sarnic3/answers.hpp"

#include <cmath>
#include <cstdlib>

#include "sarnic3/errors.hpp"

namespace sarnic3 {
namespace {

constexpr char ctrl_z = '\x1a';

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }

// Skips a run of decimal digits from `at`; returns how many there were.
std::size_t skip_digits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && is_digit(text[at])) ++at;
    return at - start;
}

// A repeat count: an optionally signed whole number, which must be 1 or more.
void check_repeat_count(std::string_view count) {
    std::size_t at = 0;
    const bool negative = !count.empty() && count[0] == '-';
    if (!count.empty() && is_sign(count[0])) ++at;
    const std::size_t first_digit = at;
    if (skip_digits(count, at) == 0 || at != count.size()) throw not_a_number();
    if (negative || count.find_first_not_of('0', first_digit) == std::string_view::npos)
        throw repeat_count_below_one();
}

// The value of a number: sign, digits with an optional point, and an
// optional exponent written with E or D (either case) and an optional sign,
// or with a sign alone. It is rounded to the nearest double; one beyond the
// double range is an error, one below the smallest subnormal becomes 0.
double number_value(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && is_sign(text[at])) ++at;
    std::size_t digits = skip_digits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += skip_digits(text, at);
    }
    if (digits == 0) throw not_a_number();
    std::string normal(text.substr(0, at));
    if (at < text.size()) {
        const char marker = text[at];
        if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') ++at;
        else if (!is_sign(marker)) throw not_a_number();
        normal.push_back('e');
        if (at < text.size() && is_sign(text[at])) normal.push_back(text[at++]);
        const std::size_t exponent = at;
        if (skip_digits(text, at) == 0 || at != text.size()) throw not_a_number();
        normal.append(text.substr(exponent));
    }
    // `normal` has the form strtod reads in the neutral locale, which rounds
    // to nearest and gives an infinity beyond the double range.
    const double value = std::strtod(normal.c_str(), nullptr);
    if (std::isinf(value)) throw number_out_of_range();
    return value;
}

}  // namespace

std::optional<std::string> read_line(platform::TextInput& in) {
    if (in.peek() == platform::TextInput::end) return std::nullopt;
    std::string line;
    for (int c = in.get(); c != platform::TextInput::end && c != '\n'; c = in.get())
        line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == ctrl_z) return std::nullopt;
    return line;
}

double read_number(const NextLine& next_line, double previous) {
    for (;;) {
        const std::optional<std::string> line = next_line();
        if (!line) throw end_of_input();
        const std::string_view text = *line;
        std::size_t start = 0;
        while (start < text.size() && is_blank(text[start])) ++start;
        if (start == text.size()) continue;  // an empty line: the value is on a later one
        std::size_t end = start;
        while (end < text.size() && !ends_value(text[end])) ++end;
        std::string_view value = text.substr(start, end - start);
        if (value.empty()) return previous;  // a comma or slash first: no value
        if (const std::size_t star = value.find('*'); star != std::string_view::npos) {
            check_repeat_count(value.substr(0, star));
            value.remove_prefix(star + 1);
            if (value.empty()) return previous;
        }
        return number_value(value);
    }
}

std::string read_file_name_answer(const NextLine& next_line) {
    const std::optional<std::string> line = next_line();
    if (!line) throw end_of_input();
    std::string Q = line->substr(0, answer_kept);
    Q.resize(answer_width, ' ');
    return Q;
}

bool asks_for_no_file(std::string_view Q) {
    return !Q.empty() && Q[0] == '0' && Q.find_first_not_of(' ', 1) == std::string_view::npos;
}

std::string_view without_blanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

FileName output_file_name(std::string_view Q, std::span<const std::string> arguments, std::size_t& next_argument,
                          const NextLine& ask) {
    FileName file{std::string(without_blanks(Q)), true};
    while (file.name.empty()) {
        if (next_argument < arguments.size()) {
            file = {std::string(without_blanks(arguments[next_argument++])), false};
            continue;
        }
        const std::optional<std::string> line = ask();
        if (!line) throw end_of_input();
        file = {std::string(without_blanks(std::string_view(*line).substr(0, fallback_kept))), true};
    }
    return file;
}

}  // namespace sarnic3
