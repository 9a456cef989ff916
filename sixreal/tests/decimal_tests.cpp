// The value of real tokens: the accumulated digits, the scale with its first
// step of 10^-36 below -36, the -38 ... 38 bounds, overflow as a format
// failure and underflow to zero. The images were worked out with exact
// fractions, step by step as the conversion chops, independently of this code.
#include <gtest/gtest.h>

#include <string>

#include "sixreal/sixreal.hpp"
#include "support.hpp"

namespace sixreal {
namespace {

struct Row {
    const char* token;  // as typed, for the failure message
    bool negative;
    std::string before;
    std::string after;
    int exponent;
    const char* expected;  // image, or nullptr for a format failure
};

const std::string zeros_73(73, '0');
const std::string zeros_74(74, '0');

const Row rows[] = {
    // Plain values; no negative zero.
    {"0", false, "0", "", 0, "00 00 00 00 00 00"},
    {".", false, "", "", 0, "00 00 00 00 00 00"},
    {"-0", true, "0", "", 0, "00 00 00 00 00 00"},
    {"-0.0e-3", true, "0", "0", -3, "00 00 00 00 00 00"},
    {"1", false, "1", "", 0, "81 00 00 00 00 00"},
    {"10", false, "10", "", 0, "84 00 00 00 00 20"},
    {"123", false, "123", "", 0, "87 00 00 00 00 76"},
    {"-2.5", true, "2", "5", 0, "82 00 00 00 00 A0"},
    {".5", false, "", "5", 0, "80 00 00 00 00 00"},
    {"1e3", false, "1", "", 3, "8A 00 00 00 00 7A"},
    {"leading zeros", false, "000000000000000000000000000000000000000000001", "", 0, "81 00 00 00 00 00"},
    // One chopped division.
    {"0.1", false, "0", "1", 0, "7D CC CC CC CC 4C"},
    {"0.001", false, "0", "001", 0, "77 8D 97 6E 12 03"},
    {"-1.5e-3", true, "1", "5", -3, "77 53 E3 A5 9B C4"},
    {"123.456e2", false, "123", "456", 2, "8E 66 66 66 E6 40"},
    {"38.47016", false, "38", "47016", 0, "86 7F 9F 71 E1 19"},
    {"2147483647.9", false, "2147483647", "9", 0, "9F CC FF FF FF 7F"},
    // Large scales: table powers times 10, chopped.
    {"1e37", false, "1", "", 37, "FB BB 1A C2 BD 70"},
    {"10e37", false, "10", "", 37, "FF B4 50 99 76 16"},
    {"15e37", false, "15", "", 37, "FF 0F F9 E5 B1 61"},
    // 16 (characteristic 133) times 10^37 (characteristic 251) fails the
    // early overflow test of multiply; so does every non-zero v times 10^38,
    // which has characteristic 255.
    {"16e37", false, "16", "", 37, nullptr},
    {"1e38", false, "1", "", 38, nullptr},
    {"0.1e39", false, "0", "1", 39, nullptr},
    {"2e38", false, "2", "", 38, nullptr},
    {"170141183e30", false, "170141183", "", 30, nullptr},
    {"0e38: the upper bound of the scale", false, "0", "", 38, "00 00 00 00 00 00"},
    {"0e39: beyond it", false, "0", "", 39, nullptr},
    {"0e63", false, "0", "", 63, nullptr},
    // Small scales; below -36 a first division by 10^36.
    {"1e-36", false, "1", "", -36, "09 69 99 24 24 2A"},
    {"1e-37", false, "1", "", -37, "06 54 14 EA 1C 08"},
    {"1e-38", false, "1", "", -38, "02 53 ED DC C7 59"},
    {"3.4e-39", false, "3", "4", -39, "01 76 4F 44 17 14"},
    {"4e-39", false, "4", "", -39, "01 A8 8A 7D 39 2E"},
    {"1e-39 underflows", false, "1", "", -39, "00 00 00 00 00 00"},
    {"1e-40", false, "1", "", -40, "00 00 00 00 00 00"},
    {"1e-64", false, "1", "", -64, "00 00 00 00 00 00"},
    {"1e-74: the lower bound, -38 after the first step", false, "1", "", -74, "00 00 00 00 00 00"},
    {"1e-75: beyond it", false, "1", "", -75, nullptr},
    {"0e-75", false, "0", "", -75, nullptr},
    {"74 digits after the point", false, "", zeros_73 + "1", 0, "00 00 00 00 00 00"},
    {"75 digits after the point", false, "", zeros_74 + "1", 0, nullptr},
    // Many digits: the accumulation itself can overflow, a format failure.
    {"38 digits", false, "12345678901234567890123456789012345678", "", 0, "FC F8 6E 0F 9B 14"},
    {"10^37 in digits", false, "10000000000000000000000000000000000000", "", 0, "FB B1 1A C2 BD 70"},
    {"10^38 in digits", false, "100000000000000000000000000000000000000", "", 0, nullptr},
    {"39 nines", false, "999999999999999999999999999999999999999", "", 0, nullptr},
    {"39 digits across the point", false, "123456789012345678901234567890", "123456789", 0, nullptr},
    {"41 digits after the point", false, "", "10000000000000000000000000000000000000000", 0, nullptr},
    // A character that is not a digit.
    {"12a", false, "12a", "", 0, nullptr},
    {"1.2a", false, "1", "2a", 0, nullptr},
};

TEST(SixrealFromDecimal, TokensAndTheirImages) {
    for (const Row& row : rows) {
        const std::optional<Real> result = from_decimal({row.negative, row.before, row.after, row.exponent});
        if (row.expected == nullptr) {
            EXPECT_FALSE(result.has_value()) << row.token << " gave " << hex(*result);
        } else {
            ASSERT_TRUE(result.has_value()) << row.token;
            EXPECT_EQ(hex(*result), row.expected) << row.token;
        }
    }
}

TEST(SixrealFromDecimal, ExactWhereNoStepChops) {
    struct Case {
        DecimalText text;
        double expected;
    };
    const Case cases[] = {
        {{false, "1099511627775", "", 0}, 1099511627775.0},  // 2^40 - 1
        {{true, "2147483648", "", 0}, -2147483648.0},
        {{false, "1", "", 17}, 1e17},  // 10^16 from the table, times 10
        {{false, "12", "5", -1}, 1.25},
        {{false, "0", "0625", 0}, 0.0625},
        {{false, "", "", 5}, 0.0},
    };
    for (const Case& c : cases) {
        const std::optional<Real> result = from_decimal(c.text);
        ASSERT_TRUE(result.has_value()) << c.expected;
        EXPECT_EQ(to_double(*result), c.expected);
    }
}

}  // namespace
}  // namespace sixreal
