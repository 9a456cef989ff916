// sarnic2's readers against a model of its answer syntax: read_number_answer
// gives the decimal rounded to the nearest double (from exact rationals), or
// the 16-bit radix value, or 0 for every form the syntax refuses; and
// read_file_name_answer gives the quoted text or the text up to a comma.
// The input is one answer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.hpp"
#include "fuzz/nearest_binary.hpp"
#include "sarnic2/answers.hpp"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Takes the text after the '&'. Without a known letter the radix is 8 and nothing is removed, so
// "17" gives 15. Reading stops at the first character that is no digit of the radix, and what
// follows is ignored.
double radix_model(std::string_view text) {
    int radix = 8;
    if (!text.empty()) {
        const char letter = text[0];
        if (letter == 'H' || letter == 'h') radix = 16;
        if (letter == 'B' || letter == 'b') radix = 2;
        if (radix != 8 || letter == 'O' || letter == 'o' || letter == 'Q' || letter == 'q') text.remove_prefix(1);
    }
    const std::string_view alphabet = "0123456789ABCDEF";
    long value = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        const char upper = c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
        const std::size_t d = alphabet.substr(0, static_cast<std::size_t>(radix)).find(upper);
        if (d == std::string_view::npos) break;
        // Growth stops once the value passes 0xFFFF, so it stays at most 0xFFFFF, cannot overflow,
        // and is still seen as too large below.
        if (value <= 0xFFFF) value = value * radix + static_cast<long>(d);
        ++digits;
    }
    if (digits == 0 || value > 0xFFFF) return 0;
    // The 16 bits are read as a signed number: FFFF gives -1 and 8000 gives -32768.
    return static_cast<double>(value >= 0x8000 ? value - 0x10000 : value);
}

double number_model(std::string_view answer) {
    std::size_t i = 0;
    while (i < answer.size() && answer[i] == ' ') ++i;
    if (i < answer.size() && answer[i] == '&') return radix_model(answer.substr(i + 1));
    const bool negative = i < answer.size() && answer[i] == '-';
    if (i < answer.size() && (answer[i] == '+' || answer[i] == '-')) ++i;
    std::string digits;
    long long after_point = 0;
    bool point = false;
    // A second point ends the number: "1.2.3" leaves the digits 12 with one after the point, which
    // is 1.2.
    for (; i < answer.size() && (is_digit(answer[i]) || (answer[i] == '.' && !point)); ++i) {
        if (answer[i] == '.') {
            point = true;
        } else {
            digits.push_back(answer[i]);
            after_point += point ? 1 : 0;
        }
    }
    // Leading zeros count towards the 18 digits.
    if (digits.empty() || digits.size() > 18) return 0;
    long long written = 0;
    if (i < answer.size() && std::string_view("EeDd").find(answer[i]) != std::string_view::npos) {
        ++i;
        const bool power_negative = i < answer.size() && answer[i] == '-';
        if (i < answer.size() && (answer[i] == '+' || answer[i] == '-')) ++i;
        const std::size_t first = i;
        while (i < answer.size() && is_digit(answer[i])) ++i;
        // An exponent letter without digits refuses the whole answer: "5E" gives 0, not 5.
        if (i == first) return 0;
        written = sarnic::fuzz::digits_value(answer.substr(first, i - first), 1000000000);
        if (power_negative) written = -written;
    }
    const long long power = written - after_point;
    // The limit applies to the power left after the point is moved: "1.5E307" is 15 times ten to
    // 306 and passes, while "1E307" gives 0.
    if (power < -306 || power > 306) return 0;
    const double value = sarnic::fuzz::nearest_double({negative, digits, power});
    // Infinity minus itself is NaN, which differs from 0, so "999E306" ends here. A negative zero
    // becomes plain zero, as the bitwise comparison tells them apart.
    if (value == 0 || value - value != 0) return 0;  // zero without a sign; beyond the range
    return value;
}

std::string file_name_model(std::string_view answer) {
    while (!answer.empty() && answer.front() == ' ') answer.remove_prefix(1);
    if (!answer.empty() && answer.front() == '"') {
        answer.remove_prefix(1);
        // With no closing quote find gives npos and the whole rest is taken. Commas inside the
        // quotes are kept, and text after the closing quote is dropped.
        return std::string(answer.substr(0, answer.find('"')));
    }
    return std::string(answer.substr(0, answer.find(',')));
}

}  // namespace

// An empty input is an answer as well: the models give 0 and an empty name for it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const double got = sarnic2::read_number_answer(answer);
    const double expected = number_model(answer);
    FUZZ_CHECK(std::memcmp(&got, &expected, sizeof got) == 0,
               "read_number_answer gave " + std::to_string(got) + ", the model " + std::to_string(expected));
    FUZZ_CHECK(sarnic2::read_file_name_answer(answer) == file_name_model(answer), "read_file_name_answer");
    return 0;
}
