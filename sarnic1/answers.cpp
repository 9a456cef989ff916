#include "sarnic1/answers.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace sarnic1 {
namespace {

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

void skip_space(platform::TextInput& in) {
    while (is_space(in.peek())) in.get();
}

bool looks_like(platform::TextInput& in, std::size_t at, const char* word) {
    for (std::size_t i = 0; word[i] != '\0'; ++i)
        if (in.peek(at + i) != word[i]) return false;
    return true;
}

}  // namespace

bool read_number(platform::TextInput& in, float& value) {
    skip_space(in);
    std::size_t length = 0;
    const int sign = in.peek();
    const bool has_sign = sign == '+' || sign == '-';
    if (has_sign) {
        ++length;
        for (const char* word : {"INF", "NAN"}) {
            if (!looks_like(in, length, word)) continue;
            for (int i = 0; i < 4; ++i) in.get();
            const bool infinity = word[0] == 'I';
            value = infinity ? (sign == '-' ? -std::numeric_limits<float>::infinity()
                                            : std::numeric_limits<float>::infinity())
                             : std::numeric_limits<float>::quiet_NaN();
            return true;
        }
    }
    std::size_t digits = 0;
    while (is_digit(in.peek(length))) ++length, ++digits;
    if (in.peek(length) == '.') {
        std::size_t fraction = 0;
        while (is_digit(in.peek(length + 1 + fraction))) ++fraction;
        if (digits + fraction > 0) length += 1 + fraction, digits += fraction;
    }
    if (digits == 0) return false;
    const int marker = in.peek(length);
    if (marker == 'e' || marker == 'E') {
        std::size_t at = length + 1;
        if (in.peek(at) == '+' || in.peek(at) == '-') ++at;
        if (is_digit(in.peek(at))) {
            while (is_digit(in.peek(at))) ++at;
            length = at;
        }
    }
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(in.get()));
    // The piece has the form strtof reads in the neutral locale; it rounds
    // to nearest and gives an infinity for a value beyond single precision.
    value = std::strtof(text.c_str(), nullptr);
    return true;
}

bool read_word(platform::TextInput& in, std::string& word) {
    skip_space(in);
    if (in.peek() == platform::TextInput::end) return false;
    word.clear();
    while (in.peek() != platform::TextInput::end && !is_space(in.peek())) word.push_back(static_cast<char>(in.get()));
    return true;
}

}  // namespace sarnic1
