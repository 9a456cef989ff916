#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include "engine/bit_image.hpp"

#include "answers/long_decimal.hpp"

namespace {

// Feeds a number of the form [-]digits[.digits][e[-]digits] to a LongDecimal.
answers::LongDecimal fed(const std::string& number) {
    answers::LongDecimal d;
    std::size_t at = 0;
    if (number[at] == '-') d.negative(), ++at;
    for (; at < number.size() && number[at] >= '0' && number[at] <= '9'; ++at) d.integer_digit(number[at]);
    if (at < number.size() && number[at] == '.')
        for (++at; at < number.size() && number[at] >= '0' && number[at] <= '9'; ++at) d.fraction_digit(number[at]);
    if (at < number.size() && number[at] == 'e') {
        ++at;
        if (number[at] == '-') d.negative_exponent(), ++at;
        for (; at < number.size(); ++at) d.exponent_digit(number[at]);
    }
    return d;
}

std::string zeros(std::size_t n) { return std::string(n, '0'); }

std::string join(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) text.append(part);
    return text;
}

// Halfway between 1 and the next double, and between 1 and the next float.
const std::string double_half = "1.00000000000000011102230246251565404236316680908203125";
const std::string float_half = "1.000000059604644775390625";

}  // namespace

TEST(LongDecimal, ShortFormRoundsAsTheWholeNumber) {
    const std::string cases[] = {
        // clang-format off
        "0", "-0", "000", "0.000", "7", "-2.5", "50", "16777217", "0.1", "1e-50", "123.456e7",
        double_half,                                  // a tie: to even, down
        join({double_half, zeros(3000)}),             // still the tie
        join({double_half, zeros(3000), "1"}),        // just above it: up
        join({float_half, zeros(5000)}),
        join({float_half, zeros(5000), "1"}),
        join({"9", std::string(400, '9')}),           // beyond the double range
        join({"1", zeros(5000), "e-5000"}),           // 1 written with 5001 digits
        join({"0.", zeros(5000), "123e5003"}),        // 123
        join({"0.", zeros(400), "1"}),                // below every subnormal
        "4.9406564584124654e-324",                    // the smallest subnormal double
        "2.4703282292062328e-324",                    // just above half of it
        "1e999999999999999999999",                    // an exponent beyond every count
        "0e999999999999999999999",
        "-1e-999999999999999999999",
        join({std::string(300, '3'), ".", std::string(3000, '3'), "e-290"}),
        // clang-format on
    };
    for (const std::string& number : cases) {
        SCOPED_TRACE(number.substr(0, 60));
        const std::string text = fed(number).text();
        EXPECT_LE(text.size(), answers::LongDecimal::kept_digits + 20u);
        EXPECT_EQ(engine::bit_image<std::uint64_t>(std::strtod(text.c_str(), nullptr)),
                  engine::bit_image<std::uint64_t>(std::strtod(number.c_str(), nullptr)))
            << text.substr(0, 60);
        EXPECT_EQ(engine::bit_image<std::uint32_t>(std::strtof(text.c_str(), nullptr)),
                  engine::bit_image<std::uint32_t>(std::strtof(number.c_str(), nullptr)))
            << text.substr(0, 60);
    }
}
