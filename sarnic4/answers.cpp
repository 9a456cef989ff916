/*
 * Turns typed lines into the numbers and the file name of a run. A numeric reader gets a token
 * from the line source, passes it to the integer or real parser, and throws a run-time error when
 * the parser returns nothing. The parsers must use up the whole token, so trailing characters make
 * it invalid. The end of the input is no error: it gives zero or an empty name.
 */
#include "sarnic4/answers.hpp"

#include <algorithm>

#include "sarnic4/rules.hpp"
#include "sarnic4/run_time_error.hpp"

namespace sarnic4 {
namespace {

// A longer token is cut, not refused: 32 zeros followed by a 5 read as 0.
constexpr std::size_t integer_token_used = 32;
constexpr std::size_t real_token_used = 64;
constexpr std::int32_t smallest_exponent = -63;
constexpr std::int32_t largest_exponent = 63;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Characters of code 32 or below separate tokens (the bytes are code page
// characters, so those above 127 belong to tokens).
bool is_separator(char c) { return static_cast<unsigned char>(c) <= 32; }

// Subtracting in two steps keeps every intermediate value within 32 bits: FFFFFFFF becomes
// 7FFFFFFF, then 0, then -1.
std::int32_t from_twos_complement(std::uint32_t bits) {
    return bits <= 0x7FFFFFFFu ? static_cast<std::int32_t>(bits)
                               : static_cast<std::int32_t>(bits - 0x80000000u) - 0x7FFFFFFF - 1;
}

}  // namespace

std::optional<std::int32_t> integer_value(std::string_view token) {
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    if (!token.empty() && token.front() == '$') {
        token.remove_prefix(1);
        if (token.empty()) return std::nullopt;
        std::uint32_t bits = 0;
        for (const char c : token) {
            const int digit = hex_digit(c);
            // Another shift would push set bits out once the value passes 0FFFFFFF. Leading zeros
            // are free, while $100000000 is refused at its ninth digit.
            if (digit < 0 || bits > 0x0FFFFFFFu) return std::nullopt;
            bits = bits << 4 | static_cast<std::uint32_t>(digit);
        }
        // Negation in two's complement: -$80000000 stays -2147483648.
        if (negative) bits = ~bits + 1u;
        return from_twos_complement(bits);
    }
    // A lone sign ends up here too, since the sign has already been removed.
    if (token.empty()) return std::nullopt;
    std::int32_t magnitude = 0;
    for (const char c : token) {
        if (!is_digit(c)) return std::nullopt;
        const std::int32_t digit = c - '0';
        // The test comes before the multiplication, so that cannot overflow. After 214748364 a 7
        // passes, as 2147483640 / 10 is 214748364, but an 8 gives 214748363 and is refused; so
        // -2147483648 can be entered in hexadecimal but not in decimal.
        if (magnitude > (0x7FFFFFFF - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    return negative ? -magnitude : magnitude;
}

std::optional<sixreal::Real> real_value(std::string_view token) {
    sixreal::DecimalText text;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        text.negative = token.front() == '-';
        token.remove_prefix(1);
    }
    const auto digits = [&] {
        const std::size_t n =
            static_cast<std::size_t>(std::find_if_not(token.begin(), token.end(), is_digit) - token.begin());
        const std::string_view run = token.substr(0, n);
        token.remove_prefix(n);
        return run;
    };
    text.digits_before_point = digits();
    bool point = false;
    if (!token.empty() && token.front() == '.') {
        point = true;
        token.remove_prefix(1);
        text.digits_after_point = digits();
    }
    // A point alone is enough, so "." and ".5" go on, but "E5" stops here.
    if (text.digits_before_point.empty() && !point) return std::nullopt;
    if (!token.empty() && (token.front() == 'E' || token.front() == 'e')) {
        // The exponent takes everything after the E in the integer syntax, hexadecimal included:
        // "1E$A" has exponent 10, and "1E" is refused.
        const std::optional<std::int32_t> exponent = integer_value(token.substr(1));
        if (!exponent || *exponent < smallest_exponent || *exponent > largest_exponent) return std::nullopt;
        text.exponent = *exponent;
        token = {};
    }
    if (!token.empty()) return std::nullopt;
    return sixreal::from_decimal(text);
}

std::optional<std::string> Answers::token(std::size_t used) {
    std::optional<std::string> line;
    std::size_t at = 0;
    do {
        line = read_line_();
        if (!line) return std::nullopt;
        // When the line is empty or all separators, this index equals its size and the loop reads
        // another line.
        at = static_cast<std::size_t>(std::find_if_not(line->begin(), line->end(), is_separator) - line->begin());
    } while (at == line->size());
    const std::size_t end = static_cast<std::size_t>(
        std::find_if(line->begin() + static_cast<std::ptrdiff_t>(at), line->end(), is_separator) - line->begin());
    return line->substr(at, std::min(end - at, used));
}

sixreal::Real Answers::N() {
    const std::optional<std::string> text = token(real_token_used);
    if (!text) return {};
    const std::optional<sixreal::Real> value = real_value(*text);
    if (!value) throw RunTimeError{invalid_numeric_format};
    return *value;
}

std::int32_t Answers::L() {
    const std::optional<std::string> text = token(integer_token_used);
    if (!text) return 0;
    const std::optional<std::int32_t> value = integer_value(*text);
    if (!value) throw RunTimeError{invalid_numeric_format};
    return *value;
}

// Reads through L, so a malformed token raises the format error before the range is looked at:
// 40000 is a valid integer but fails here.
std::int16_t Answers::K() {
    const std::int32_t value = L();
    if (value < -32768 || value > 32767) throw RunTimeError{range_check_error};
    return static_cast<std::int16_t>(value);
}

std::string Answers::Q() {
    // Unlike the numeric readers, this takes one line as it stands: an empty line is an answer,
    // and blanks are kept.
    std::optional<std::string> line = read_line_();
    if (!line) return {};
    if (line->size() > text_capacity) line->resize(text_capacity);
    return *line;
}

}  // namespace sarnic4
