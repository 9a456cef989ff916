/*
 * Computes the term values T for each number format and finds decimal texts on and right beside a
 * six-byte value. The term functions divide P by A = 1, 2, 3 and so on, rounding P to the format
 * at each step, until it becomes zero. For the texts, candidates of growing length are read back
 * through read_six_byte and sorted by comparison with the value, so the reader's own rounding
 * decides where each belongs.
 */
#include "tests/golden/term_values.hpp"

#include <cmath>
#include <compare>
#include <optional>

#include "sixreal/constants.hpp"
#include "tests/golden/table_builder.hpp"

namespace golden {
namespace {

using Extended = long double;

template <typename MinusLog10>
std::vector<double> double_terms(MinusLog10 minus_log10) {
    std::vector<double> values;
    double P = 1;
    for (int A = 1;; ++A) {
        // The quotient is formed in long double and then stored as a double, and the next step
        // starts from that rounded P. Computing 1/A! directly could give other last digits.
        P = static_cast<double>(Extended{P} / A);
        // Subnormal values of P still count as terms; only an underflow to zero ends the loop.
        if (!(P > 0)) break;
        values.push_back(minus_log10(P));
    }
    return values;
}

}  // namespace

std::vector<double> log10_term_values() {
    return double_terms([](double P) { return static_cast<double>(-std::log10(Extended{P})); });
}

std::vector<double> ln_ratio_term_values() {
    return double_terms([](double P) { return static_cast<double>(-std::log(Extended{P}) / std::log(Extended{10})); });
}

std::vector<sixreal::Real> six_byte_term_values() {
    std::vector<sixreal::Real> values;
    sixreal::Real P = sixreal::constants::one;
    for (std::int32_t A = 1;; ++A) {
        P = sixreal::divide(P, sixreal::from_integer(A));
        if (P.is_zero()) break;
        const sixreal::Real ln10 = sixreal::ln(sixreal::constants::ten);
        values.push_back(sixreal::divide(sixreal::negate(sixreal::ln(P)), ln10));
    }
    return values;
}

std::optional<sixreal::Real> read_six_byte(const std::string& text) {
    sixreal::DecimalText decimal;
    std::string_view digits = text;
    if (digits.starts_with('-')) {
        decimal.negative = true;
        digits.remove_prefix(1);
    }
    const auto point = digits.find('.');
    // Without a point, substr(0, npos) takes the whole text. "-12.5" gives the sign, "12" and "5".
    decimal.digits_before_point = digits.substr(0, point);
    if (point != std::string_view::npos) decimal.digits_after_point = digits.substr(point + 1);
    return sixreal::from_decimal(decimal);
}

SixByteTexts six_byte_texts(const sixreal::Real& value) {
    SixByteTexts texts;
    std::optional<sixreal::Real> below;
    std::optional<sixreal::Real> above;
    const double exact = sixreal::to_double(value);  // 40 bits: exact
    for (int digits = 10; digits <= 16; ++digits) {
        const std::string centre = to_digits(exact, digits);
        // This is one unit in the last of the digits: for 13.5 and 10 digits the exponent is 1 -
        // 10 + 1 = -8. For a value of zero the step becomes 0, so the five candidates coincide and
        // no neighbour is found.
        const double step = std::pow(10.0, std::floor(std::log10(std::fabs(exact))) - digits + 1);
        for (int offset = -2; offset <= 2; ++offset) {
            const std::string text = offset == 0 ? centre : to_digits(exact + offset * step, digits);
            // The reader takes no exponent, so texts in that form are left out.
            if (text.find_first_of("eE") != std::string::npos) continue;
            const auto read = read_six_byte(text);
            if (!read) continue;
            const auto order = sixreal::compare(*read, value);
            if (order == std::strong_ordering::equal) {
                if (texts.equal.empty() || text.size() < texts.equal.size()) texts.equal = text;
            } else if (order == std::strong_ordering::less) {
                // Only a strictly closer value replaces the one held, so among texts read as the
                // same value the first, with the fewest digits, stays.
                if (!below || sixreal::compare(*read, *below) == std::strong_ordering::greater) {
                    below = read;
                    texts.below = text;
                }
            } else if (!above || sixreal::compare(*read, *above) == std::strong_ordering::less) {
                above = read;
                texts.above = text;
            }
        }
    }
    return texts;
}

}  // namespace golden
