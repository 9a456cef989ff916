#include "sarnic1/answers.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "answers/long_decimal.hpp"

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
    const int sign = in.peek();
    const bool has_sign = sign == '+' || sign == '-';
    const std::size_t start = has_sign ? 1 : 0;
    if (has_sign) {
        for (const char* word : {"INF", "NAN"}) {
            if (!looks_like(in, start, word)) continue;
            for (int i = 0; i < 4; ++i) in.get();
            const bool infinity = word[0] == 'I';
            value = infinity ? (sign == '-' ? -std::numeric_limits<float>::infinity()
                                            : std::numeric_limits<float>::infinity())
                             : std::numeric_limits<float>::quiet_NaN();
            return true;
        }
    }
    // A number starts with a digit, or with a point and a digit; otherwise
    // nothing is taken.
    if (!is_digit(in.peek(start)) && !(in.peek(start) == '.' && is_digit(in.peek(start + 1)))) return false;
    // The digits are taken as they come, so a number of any length costs
    // no more memory than a short one.
    answers::LongDecimal number;
    if (has_sign && in.get() == '-') number.negative();
    while (is_digit(in.peek())) number.integer_digit(static_cast<char>(in.get()));
    if (in.peek() == '.') {
        in.get();
        while (is_digit(in.peek())) number.fraction_digit(static_cast<char>(in.get()));
    }
    const int marker = in.peek();
    if (marker == 'e' || marker == 'E') {
        const int exponent_sign = in.peek(1);
        const bool signed_exponent = exponent_sign == '+' || exponent_sign == '-';
        if (is_digit(in.peek(signed_exponent ? 2 : 1))) {
            in.get();
            if (signed_exponent && in.get() == '-') number.negative_exponent();
            while (is_digit(in.peek())) number.exponent_digit(static_cast<char>(in.get()));
        }
    }
    // The short form reads under strtof, in the neutral locale, to the value
    // of the whole number: rounded to nearest, an infinity beyond single
    // precision.
    value = std::strtof(number.text().c_str(), nullptr);
    return true;
}

bool read_word(platform::TextInput& in, std::string& word, std::string* typed) {
    skip_space(in);
    if (in.peek() == platform::TextInput::end) return false;
    word.clear();
    if (typed != nullptr) typed->clear();
    while (in.peek() != platform::TextInput::end && !is_space(in.peek())) {
        if (typed != nullptr && typed->size() < word_kept) typed->append(in.typed_next());
        const int c = in.get();
        if (word.size() < word_kept) word.push_back(static_cast<char>(c));
    }
    if (typed != nullptr && typed->size() > word_kept) typed->resize(word_kept);
    return true;
}

}  // namespace sarnic1
