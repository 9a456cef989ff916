// sarnic2's readers of the answers: tables of typed answers and values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sarnic2/answers.hpp"

TEST(Sarnic2NumberAnswer, Decimal) {
    const struct {
        const char* answer;
        double value;
    } cases[] = {
        // clang-format off
        {"50", 50}, {"   7", 7}, {"+5", 5}, {"-2.5", -2.5}, {".5", 0.5}, {"5.", 5}, {"-.25", -0.25},
        {"12abc", 12}, {"2,5", 2}, {"1.5.5", 1.5}, {"1 2", 1},
        {"1e3", 1000}, {"1E+3", 1000}, {"25d-1", 2.5}, {"25D1", 250}, {"1e3x", 1000},
        {"10e306", 1e307},   // the power of ten is 306: in range
        {"1e306", 1e306},
        {"1.5e-305", 1.5e-305},  // 15 * 10^-306
        {"0.1", 0.1},        // rounded to the nearest double
        {"123456789012345678", 123456789012345678.0},  // 18 digits
        {"9007199254740993", 9007199254740992.0},      // ties to even
        {"000000000000000001", 1},                     // leading zeros count, 18 in all
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(sarnic2::read_number_answer(c.answer), c.value) << c.answer;
}

TEST(Sarnic2NumberAnswer, ZeroForWhatIsNoNumber) {
    // clang-format off
    for (const char* answer : {
             "", "   ", "abc", ".", "+", "-", "e5", ",5",
             "1e", "1e+", "1dx", "2.5E-",                    // a power-of-ten letter with no digit
             "1e307", "1e-307", ".5e-306", "1000e307",       // power of ten outside -306 ... 306
             "1234567890123456789", "0000000000000000001",   // 19 digits
             "1.000000000000000000",                          // 18 digits after the point: 19 in all
             "200e306",                                       // beyond the double range
             "1e99999999999999999999",                        // a power far out of range
             "-&H10", "+&10",                                 // a sign before a radix form
             "&", "&H", "&HG", "&O", "&B2", "&8",              // no digit
             "&H10000", "&B11111111111111111", "&200000",     // beyond 16 bits
             "0", "-0", "0e5"}) {
        // clang-format on
        const double value = sarnic2::read_number_answer(answer);
        EXPECT_EQ(value, 0) << answer;
        EXPECT_FALSE(std::signbit(value)) << answer;
    }
}

TEST(Sarnic2NumberAnswer, Radix) {
    const struct {
        const char* answer;
        double value;
    } cases[] = {
        // clang-format off
        {"&H10", 16}, {"&h1f", 31}, {"&HFFFF", -1}, {"&H8000", -32768}, {"&H7FFF", 32767},
        {"&O17", 15}, {"&q17", 15}, {"&17", 15}, {"&B101", 5}, {"&b11x", 3},
        {"  &H1G", 1}, {"&H0000000010", 16}, {"&177777", -1}, {"&H10,5", 16},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(sarnic2::read_number_answer(c.answer), c.value) << c.answer;
}

TEST(Sarnic2FileNameAnswer, QuotesCommaAndBlanks) {
    const struct {
        const char* answer;
        const char* name;
    } cases[] = {
        // clang-format off
        {"e.txt", "e.txt"},
        {"  e.txt", "e.txt"},            // leading blanks skipped
        {"e.txt  ", "e.txt  "},          // trailing blanks kept
        {"a,b", "a"},                    // the comma ends the name
        {",b", ""},
        {"\"a,b\"c", "a,b"},             // in quotes the comma is part of it
        {"  \"my file", "my file"},      // up to the end without a closing quote
        {"\"\"", ""},
        {"x\"y", "x\"y"},                // a quote inside is a character
        {"", ""},
        {"     ", ""},                   // blanks only: no file
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(sarnic2::read_file_name_answer(c.answer), c.name) << c.answer;
}
