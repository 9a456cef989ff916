#include "sarnic2/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace sarnic2 {
namespace {

constexpr double all_digits_below = 1e16;  // exactly 10^16
constexpr std::size_t significant_digits = 16;

// Rounds the decimal digits of an integer to `keep` digits, to nearest with
// ties to even; the digits kept are returned, and `carried` tells whether
// they rolled over into one more place (999... to 1000...). (The digits of
// a double from 10^16 up never end in an exact half, but the rule is whole.)
std::string round_digits(const std::string& digits, std::size_t keep, bool& carried) {
    std::string kept = digits.substr(0, keep);
    const char first_dropped = digits[keep];
    bool up = first_dropped > '5';
    if (first_dropped == '5') {
        const bool beyond_half = digits.find_first_not_of('0', keep + 1) != std::string::npos;
        const bool odd = (kept.back() - '0') % 2 != 0;
        up = beyond_half || odd;
    }
    carried = false;
    if (up) {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            carried = true;
        } else {
            ++kept[i - 1];
        }
    }
    return kept;
}

}  // namespace

std::string number_text(double value) {
    std::string text(1, value < 0 ? '-' : ' ');
    const double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude)) return text + (std::isnan(magnitude) ? "NaN" : "Inf");
    char buffer[400];
    if (magnitude < all_digits_below) {
        // Below 10^16 the value fits a 64-bit integer; truncation drops a fraction.
        const auto whole = static_cast<std::int64_t>(magnitude);
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, whole).ptr;
        return text.append(buffer, end);
    }
    // The exact decimal digits of the integral double (at most 309 of them).
    // printf's fixed form of an integral value needs no rounding, so it gives
    // these digits exactly in every rounding mode.
    const int length = std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    const std::string digits(buffer, static_cast<std::size_t>(length));
    bool carried = false;
    std::string mantissa = round_digits(digits, significant_digits, carried);
    const std::size_t power = digits.size() - 1 + (carried ? 1 : 0);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    text.push_back(mantissa[0]);
    if (mantissa.size() > 1) text.append(".").append(mantissa, 1);
    char exponent[8];
    const auto exponent_end = std::to_chars(exponent, exponent + sizeof exponent, power).ptr;
    const std::string exponent_digits(exponent, exponent_end);
    text.append("E+").append(3 - exponent_digits.size(), '0').append(exponent_digits);
    return text;
}

}  // namespace sarnic2
