// sarnic2's number-to-text conversion: a table of values and texts.
#include <gtest/gtest.h>

#include <cmath>

#include "sarnic2/number_text.hpp"

TEST(Sarnic2NumberText, SignPositionAndAllDigitsBelowTenToTheSixteenth) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        // clang-format off
        {0, " 0"}, {-0.0, " 0"}, {452, " 452"}, {-452, "-452"}, {11, " 11"},
        {9999999999999998.0, " 9999999999999998"},  // the largest double below 10^16
        {-1e15, "-1000000000000000"},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(sarnic2::number_text(c.value), c.text) << c.value;
}

TEST(Sarnic2NumberText, SixteenSignificantDigitsFromTenToTheSixteenth) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        // clang-format off
        {1e16, " 1E+016"},
        {12345678901234567.0, " 1.234567890123457E+016"},  // the double is 12345678901234568
        {-12345678901234567.0, "-1.234567890123457E+016"},
        {1.5e17, " 1.5E+017"},
        {99999999999999990.0, " 9.999999999999998E+016"},  // the double is 99999999999999984
        {99999999999999999.0, " 1E+017"},                  // the double is 10^17
        {1e23, " 9.999999999999999E+022"},               // 99999999999999991611392
        {12345678901234565000.0, " 1.234567890123457E+019"},  // 1234567890123456|5120: above half
        {1152921504606846976.0, " 1.152921504606847E+018"},   // 2^60
        {1e24, " 1E+024"},  // 9999999999999999|83222784: sixteen nines carry into one more place
        {1e300, " 1E+300"},
        {std::ldexp(1.0, 1023), " 8.98846567431158E+307"},    // 8988465674311579|538...: up, a zero dropped
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(sarnic2::number_text(c.value), c.text) << c.value;
}
