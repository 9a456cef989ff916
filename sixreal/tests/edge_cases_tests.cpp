// The figures the six-byte real must reproduce bit for bit: the chopped
// third, the carry at 2^40, the ends of the range that the program meets
// (10^38 and 1/34!), the logarithms the program computes, the integer part
// and truncation, and a follower too far below the leader to count.
#include <gtest/gtest.h>

#include <cmath>

#include "sixreal/constants.hpp"
#include "sixreal/sixreal.hpp"
#include "support.hpp"

namespace sixreal {
namespace {

using testing::error;
using testing::make;
using testing::outcome_of;

TEST(SixrealEdgeCases, OneThirdIsChoppedAndTwoThirdsPlusOneThirdFallsShortOfOne) {
    // 1/3 is stored as floor(2^41 / 3) = 0xAAAAAAAAAA at characteristic 127. The dropped part is
    // more than half a last place, so rounding to nearest would end in AB.
    const Real third = divide(from_integer(1), from_integer(3));
    EXPECT_EQ(hex(third), "7F AA AA AA AA 2A");
    EXPECT_EQ(unpack(third).significand, 0xAAAAAAAAAAU);

    // 2/3 has the same significand one characteristic higher. The third moves down one place to
    // 0x5555555555, and the two add up to 0xFFFFFFFFFF without a carry.
    const Real sum = add(divide(from_integer(2), from_integer(3)), third);
    EXPECT_EQ(hex(sum), "80 FF FF FF FF 7F");
    EXPECT_EQ(to_double(sum), 1.0 - std::ldexp(1.0, -40));
    EXPECT_DOUBLE_EQ(to_double(sum), 0.9999999999990905);
}

TEST(SixrealEdgeCases, CarryIntoTwoToTheFortyAndTheBitBeyondIt) {
    const Real below = make(168, significand_limit - 1);  // 2^40 - 1
    const Real power = make(169, significand_top_bit);    // 2^40
    EXPECT_EQ(to_double(below), 1099511627775.0);
    // The 1 lies 39 places below the leader, so its top bit lands on the last place. The sum no
    // longer fits 40 bits and becomes 2^39 at characteristic 169.
    EXPECT_EQ(add(below, from_integer(1)), power);
    EXPECT_EQ(add(from_integer(1), below), power);
    // At characteristic 169 the last place is worth 2, so a follower of 1 is cut to nothing.
    EXPECT_EQ(add(power, from_integer(1)), power);
    EXPECT_EQ(to_double(power), 1099511627776.0);
}

TEST(SixrealEdgeCases, TenToTheThirtyEightIsTheLastPowerBeforeOverflow) {
    Real x = from_integer(1);
    // Powers up to 10^17 are exact, as 5^17 is below 2^40; later products are chopped. The result
    // ends about 1.1e27 under 10^38, and the tolerance rejects 10^38 itself.
    for (int i = 1; i <= 38; ++i) x = multiply(x, constants::ten);
    EXPECT_NEAR(to_double(x), 9.99999999989e37, 0.000000000005e37);
    EXPECT_EQ(outcome_of([&] { return multiply(x, constants::ten); }), error(overflow));
}

TEST(SixrealEdgeCases, OneOverThirtyFourFactorialIsTheLastBeforeUnderflow) {
    Real p = from_integer(1);
    // 34! is about 2.95e38, so its reciprocal just exceeds the smallest value 2^-128, about
    // 2.94e-39. One more division gives zero, not an error.
    for (std::int32_t a = 1; a <= 34; ++a) p = divide(p, from_integer(a));
    EXPECT_EQ(p.characteristic(), 1);
    EXPECT_NEAR(to_double(p), 3.387157535e-39, 0.0000000005e-39);
    EXPECT_EQ(hex(divide(p, from_integer(35))), "00 00 00 00 00 00");
}

TEST(SixrealEdgeCases, LogarithmsOfTenTwoAndOne) {
    EXPECT_EQ(hex(ln(constants::ten)), "82 AA DD 8D 5D 13");
    EXPECT_NEAR(to_double(ln(constants::ten)), 2.3025850929916, 1e-13);
    // This image holds 0xB17217F7D3, while ln 2 * 2^40 is about 0xB17217F7D1.D0. The figure
    // belongs to the sequence of steps in ln, so even a more accurate method would fail here.
    EXPECT_EQ(hex(ln(from_integer(2))), "80 D3 F7 17 72 31");
    EXPECT_EQ(hex(ln(from_integer(1))), "00 00 00 00 00 00");
}

TEST(SixrealEdgeCases, DecimalLogarithmOfThirtyFourFactorial) {
    // The program's term search at its last representable term.
    Real p = from_integer(1);
    for (std::int32_t a = 1; a <= 34; ++a) p = divide(p, from_integer(a));
    const Real t = divide(negate(ln(p)), ln(constants::ten));
    EXPECT_EQ(hex(t), "86 79 D4 72 E1 19");
    EXPECT_NEAR(to_double(t), 38.470164604078, 1e-12);
}

TEST(SixrealEdgeCases, IntegerPartAndTruncationGoTowardZero) {
    const Real minus_seven_and_a_half = divide(from_integer(-15), from_integer(2));
    EXPECT_EQ(integer_part(minus_seven_and_a_half), from_integer(-7));
    EXPECT_EQ(truncate(minus_seven_and_a_half), -7);

    // The last place is worth 2^-9 here, so 0.9 is cut to 460/512 and the sum is
    // 2147483647.8984375. Rounding to nearest would leave the 32-bit range.
    const Real just_below_2_31 = add(from_integer(2147483647), divide(from_integer(9), from_integer(10)));
    EXPECT_GT(to_double(just_below_2_31), 2147483647.8);
    EXPECT_EQ(truncate(just_below_2_31), 2147483647);

    const Real two_to_31 = multiply(from_integer(65536), from_integer(32768));
    EXPECT_EQ(to_double(two_to_31), 2147483648.0);
    EXPECT_EQ(testing::error_code([&] { (void)truncate(two_to_31); }), invalid_operation);
}

TEST(SixrealEdgeCases, FollowerFortyOrMoreBelowLeavesTheLeaderUnchanged) {
    const Real leader = from_integer(1);  // characteristic 129
    for (const int d : {40, 41, 60, 128}) {
        for (const std::uint64_t m : {significand_top_bit, significand_limit - 1}) {
            const Real follower = make(129 - d, m);
            SCOPED_TRACE(::testing::Message() << "d " << d << " follower " << hex(follower));
            EXPECT_EQ(add(leader, follower), leader);
            EXPECT_EQ(add(follower, leader), leader);
            // The follower is cut to zero before the subtraction. Chopping the exact difference
            // instead would give a value below 1.
            EXPECT_EQ(subtract(leader, follower), leader);
            EXPECT_EQ(add(leader, negate(follower)), leader);
            EXPECT_EQ(subtract(follower, leader), negate(leader));
        }
    }
    // One place less and the follower's top bit lands on the leader's grid.
    EXPECT_EQ(add(leader, make(90, significand_top_bit)), make(129, significand_top_bit + 1));
    // The two examples of the rule: 1 - 2^-41 and 1 - 3 * 2^-41 both give 1.
    EXPECT_EQ(subtract(leader, make(88, significand_top_bit)), leader);
    // The follower is 1.5 * 2^-40. Chopping the exact difference would give 1 - 2^-39.
    EXPECT_EQ(subtract(leader, make(89, significand_top_bit + (significand_top_bit >> 1))), leader);
}

}  // namespace
}  // namespace sixreal
