#include "sarnic2/answers.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace sarnic2 {
namespace {

constexpr std::size_t most_digits = 18;
constexpr int largest_power = 306;
// Past this a power of ten is out of range whatever the digits; it keeps the
// sum of a long run of exponent digits from growing without bound.
constexpr int power_cap = 100000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_blanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

// The value of one digit in `radix`, or -1.
int digit_value(char c, int radix) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value < radix ? value : -1;
}

// What follows an ampersand.
double read_radix(std::string_view text) {
    int radix = 8;
    std::size_t i = 0;
    if (!text.empty()) {
        switch (text[0]) {
            // clang-format off
            case 'H': case 'h': radix = 16; i = 1; break;
            case 'O': case 'o': case 'Q': case 'q': radix = 8; i = 1; break;
            case 'B': case 'b': radix = 2; i = 1; break;
            // clang-format on
            default: break;
        }
    }
    std::uint32_t value = 0;
    std::size_t digits = 0;
    for (; i < text.size(); ++i) {
        const int d = digit_value(text[i], radix);
        if (d < 0) break;
        value = value * static_cast<std::uint32_t>(radix) + static_cast<std::uint32_t>(d);
        if (value > 0xFFFFu) return 0;
        ++digits;
    }
    if (digits == 0) return 0;
    // The 16 bits read as a two's complement value.
    return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
}

}  // namespace

double read_number_answer(std::string_view answer) {
    std::size_t i = skip_blanks(answer);
    if (i < answer.size() && answer[i] == '&') return read_radix(answer.substr(i + 1));

    bool negative = false;
    if (i < answer.size() && (answer[i] == '+' || answer[i] == '-')) negative = answer[i++] == '-';
    std::string digits;
    int after_point = 0;
    bool point = false;
    for (; i < answer.size(); ++i) {
        if (is_digit(answer[i])) {
            digits.push_back(answer[i]);
            if (point) ++after_point;
        } else if (answer[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty() || digits.size() > most_digits) return 0;

    int written_power = 0;
    if (i < answer.size() && (answer[i] == 'E' || answer[i] == 'e' || answer[i] == 'D' || answer[i] == 'd')) {
        ++i;
        bool power_negative = false;
        if (i < answer.size() && (answer[i] == '+' || answer[i] == '-')) power_negative = answer[i++] == '-';
        if (i >= answer.size() || !is_digit(answer[i])) return 0;
        for (; i < answer.size() && is_digit(answer[i]); ++i)
            if (written_power < power_cap) written_power = written_power * 10 + (answer[i] - '0');
        if (power_negative) written_power = -written_power;
    }
    const int power = written_power - after_point;
    if (power < -largest_power || power > largest_power) return 0;

    // At most 18 digits and a power of ten within -306 ... 306: the text
    // strtod reads in the neutral locale, correctly rounded.
    const std::string text = digits + "e" + std::to_string(power);
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isinf(value)) return 0;  // beyond the double range
    if (value == 0) return 0;         // no negative zero
    return negative ? -value : value;
}

std::string read_file_name_answer(std::string_view answer) {
    std::string_view rest = answer.substr(skip_blanks(answer));
    if (!rest.empty() && rest[0] == '"') {
        rest.remove_prefix(1);
        return std::string(rest.substr(0, rest.find('"')));
    }
    return std::string(rest.substr(0, rest.find(',')));
}

}  // namespace sarnic2
