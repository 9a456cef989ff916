#include "answers/long_decimal.hpp"

#include <algorithm>

namespace answers {

void LongDecimal::significant(char digit) {
    if (digits_.size() < kept_digits) {
        digits_.push_back(digit);
    } else if (digit != '0') {
        dropped_nonzero_ = true;
    }
}

void LongDecimal::integer_digit(char digit) {
    if (digits_.empty() && digit == '0') return;  // a leading zero
    significant(digit);
    point_ = std::min(point_ + 1, count_limit);
}

void LongDecimal::fraction_digit(char digit) {
    if (digits_.empty() && digit == '0') {
        point_ = std::max(point_ - 1, -count_limit);
        return;
    }
    significant(digit);
}

void LongDecimal::exponent_digit(char digit) { exponent_ = std::min(exponent_ * 10 + (digit - '0'), count_limit); }

std::string LongDecimal::text() const {
    std::string text = negative_ ? "-0" : "0";
    if (digits_.empty()) return text;
    // Beyond this power every number of 0.1 to 1 times it is out of range
    // or below the smallest subnormal, for floats and doubles alike.
    constexpr std::int64_t far = 100'000;
    const std::int64_t power = std::clamp(point_ + (exponent_negative_ ? -exponent_ : exponent_), -far, far);
    text += '.';
    text += digits_;
    // A dropped digit that was not zero puts the number strictly above its
    // kept digits; one more digit says so without reaching the next of them.
    if (dropped_nonzero_) text += '1';
    text += 'e';
    text += std::to_string(power);
    return text;
}

}  // namespace answers
