// A decimal number of any length held in a fixed amount of memory: it is
// fed one character at a time and keeps the first significant digits, whether
// any digit it dropped was not zero, and the position of the point and the
// power of ten as counts. Its text() is a short number that strtod and strtof
// round to the same value as the whole number: every double or float, and
// every halfway point between two of them, has fewer significant digits than
// are kept, so no such point lies between the number and its short form.
#pragma once

#include <cstdint>
#include <string>

namespace answers {

class LongDecimal {
public:
    static constexpr int kept_digits = 800;

    void negative() { negative_ = true; }
    // A digit before the point, and one after it.
    void integer_digit(char digit);
    void fraction_digit(char digit);
    // The power-of-ten part: its sign and its digits.
    void negative_exponent() { exponent_negative_ = true; }
    void exponent_digit(char digit);

    // "[-]0.DIGITSe[-]POWER", or "[-]0" when every digit was zero.
    std::string text() const;

private:
    void significant(char digit);

    // Counts stop growing here: far past any power of ten a float or a
    // double can have, and far from the 64-bit range when added up.
    static constexpr std::int64_t count_limit = 1'000'000'000'000;

    bool negative_ = false;
    std::string digits_;  // the first significant digits
    bool dropped_nonzero_ = false;
    std::int64_t point_ = 0;  // the point stands this many digits after the first significant one
    bool exponent_negative_ = false;
    std::int64_t exponent_ = 0;
};

}  // namespace answers
