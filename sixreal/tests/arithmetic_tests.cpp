// The rules of each operation at the places where they decide something:
// signs, cancellation, the carry, overflow and underflow at the ends of the
// range, the order of compare, integer part and truncation.
#include <gtest/gtest.h>

#include <compare>
#include <limits>
#include <vector>

#include "sixreal/constants.hpp"
#include "sixreal/sixreal.hpp"
#include "support.hpp"

namespace sixreal {
namespace {

using testing::error;
using testing::make;
using testing::Outcome;
using testing::outcome_of;
using testing::value;

// Holds the arithmetic, compare, integer part, truncation and whole-number conversions of Real to
// expected results at the edges of the format. A non-zero value is m * 2^(ch - 168), with m from
// 2^39 to 2^40 - 1 and ch from 1 to 255, so the largest value is (1 - 2^-40) * 2^127 and the
// smallest positive one 2^-128. Tests of two-operand functions pass a table to check, which
// compares a value or an error code per row; the others loop over tables of their own. Operands
// come from make where exact bits matter, otherwise from from_integer and divide.
const Real largest = make(255, significand_limit - 1);
const Real smallest = make(1, significand_top_bit);
const Real just_below_one = make(128, significand_limit - 1);  // 1 - 2^-40
Real integer(std::int32_t n) { return from_integer(n); }
// The quotient is chopped to 40 bits, so ratio(-15, 2) is exactly -7.5 but ratio(1, 3) lies a
// little below one third. Expected values built this way rely on divide being right.
Real ratio(std::int32_t n, std::int32_t d) { return divide(integer(n), integer(d)); }

// One row of a table for check. The expected Outcome is either a value or an error code, so
// ordinary and failing cases can share a table.
struct BinaryCase {
    const char* name;
    Real a;
    Real b;
    Outcome expected;
};

// The operation runs inside a lambda so that outcome_of can turn a failure into an Outcome to
// compare, instead of letting it end the test. EXPECT_EQ lets the remaining rows run after a
// mismatch, and the name tells which row failed.
void check(const std::vector<BinaryCase>& cases, Real (*operation)(const Real&, const Real&)) {
    for (const BinaryCase& c : cases) {
        EXPECT_EQ(outcome_of([&] { return operation(c.a, c.b); }), c.expected) << c.name;
    }
}

// The range rows follow from the unit of the last place, 2^(ch - 168). For largest that is 2^87,
// exactly make(216, 2^39), so adding it carries the significand to 2^40 and the characteristic to
// 256. Operands one unit apart leave just that unit: 2^-128 at characteristic 40, which is
// smallest, 2^-127 at 41, but 2^-167 at characteristic 1, which becomes zero without an error.
TEST(SixrealAdd, SignsCancellationCarryAndRange) {
    check(
        {
            {"3 + 5", integer(3), integer(5), value(integer(8))},
            {"-3 + -5", integer(-3), integer(-5), value(integer(-8))},
            {"3 + -5 takes the sign of the larger", integer(3), integer(-5), value(integer(-2))},
            {"-5 + 3", integer(-5), integer(3), value(integer(-2))},
            {"x + 0", integer(7), Real{}, value(integer(7))},
            {"0 + x", Real{}, integer(-7), value(integer(-7))},
            {"x + -x is the zero image", ratio(1, 3), negate(ratio(1, 3)), value(Real{})},
            {"-x + x", integer(-9), integer(9), value(Real{})},
            // The follower 3 * 2^-40 loses its low bit on the grid of 1.0 before
            // the subtraction: 1 - 2^-39, not the representable 1 - 3 * 2^-40.
            {"follower chopped before subtracting", integer(1),
             negate(make(90, significand_top_bit + (significand_top_bit >> 1))),
             value(make(128, significand_limit - 2))},
            {"carry past the largest value", largest, make(216, significand_top_bit), error(overflow)},
            {"largest + largest", largest, largest, error(overflow)},
            {"-largest + -largest", negate(largest), negate(largest), error(overflow)},
            {"largest - largest", largest, negate(largest), value(Real{})},
            {"cancellation below the smallest value", make(1, significand_top_bit + 1), negate(smallest),
             value(Real{})},
            {"cancellation onto the smallest value", make(40, significand_top_bit + 1),
             negate(make(40, significand_top_bit)), value(smallest)},
            {"cancellation one place above", make(41, significand_top_bit + 1), negate(make(41, significand_top_bit)),
             value(make(2, significand_top_bit))},
        },
        add);
}

// Once the second sign is inverted, -largest - largest is a sum of like signs and overflows, while
// x - x cancels to zero. A zero on either side needs its own row: 4 - 0 must keep its sign and 0 -
// 4 must change it.
TEST(SixrealSubtract, InvertsTheSignOfTheSecondOperand) {
    check(
        {
            {"5 - 3", integer(5), integer(3), value(integer(2))},
            {"3 - 5", integer(3), integer(5), value(integer(-2))},
            {"-3 - 5", integer(-3), integer(5), value(integer(-8))},
            {"x - 0", integer(4), Real{}, value(integer(4))},
            {"0 - x", Real{}, integer(4), value(integer(-4))},
            {"x - x", ratio(2, 7), ratio(2, 7), value(Real{})},
            {"-largest - largest", negate(largest), largest, error(overflow)},
        },
        subtract);
}

// The early test looks at ch a + ch b - 128, before normalising can lower it by one. So largest *
// 0.5 passes with 255 and ends at 254, and smallest * 1 starts at 2 and ends at 1. At the low end
// smallest * 0.5 starts at 1, drops to 0 and gives zero. Underflow is not an error in any row.
TEST(SixrealMultiply, SignsRangeAndTheEarlyOverflowTest) {
    check(
        {
            {"-3 * 5", integer(-3), integer(5), value(integer(-15))},
            {"-3 * -5", integer(-3), integer(-5), value(integer(15))},
            {"0 * largest", Real{}, largest, value(Real{})},
            {"largest * 0", largest, Real{}, value(Real{})},
            {"-7 * 0 is the zero image", integer(-7), Real{}, value(Real{})},
            // ch 255 + ch 129 - 128 = 256 fails before the product is normalised.
            {"largest * 1", largest, integer(1), error(overflow)},
            {"1 * largest", integer(1), largest, error(overflow)},
            {"largest * 0.5", largest, constants::half, value(make(254, significand_limit - 1))},
            {"largest * (1 - 2^-40)", largest, just_below_one, value(make(255, significand_limit - 2))},
            {"smallest * 1", smallest, integer(1), value(smallest)},
            {"smallest * 0.5", smallest, constants::half, value(Real{})},
            {"smallest * (1 - 2^-40)", smallest, just_below_one, value(Real{})},
            {"smallest * smallest", smallest, smallest, value(Real{})},
            {"characteristics summing to 127", make(64, significand_limit - 1), make(63, significand_limit - 1),
             value(Real{})},
            {"characteristics summing to 130", make(65, significand_limit - 1), make(65, significand_limit - 1),
             value(make(2, significand_limit - 2))},
        },
        multiply);
}

// The quotient's characteristic is the difference plus 128, or plus 129 when the dividend's
// significand is not below the divisor's. Hence a difference of 128 overflows even in the lower
// case (256), and -129 underflows even in the higher one (0). For smallest / 2 the significands
// are equal, so 1 - 130 + 129 = 0 gives zero. A zero divisor is an error even when the dividend is
// zero too. The significand of 1 / 3 is 2^41 / 3, whose fraction of two thirds is dropped, not
// rounded up.
TEST(SixrealDivide, ZeroDivisorRangeAndSigns) {
    check(
        {
            {"x / 0", integer(1), Real{}, error(division_by_zero)},
            {"0 / 0", Real{}, Real{}, error(division_by_zero)},
            {"0 / x", Real{}, integer(3), value(Real{})},
            {"-6 / 3", integer(-6), integer(3), value(integer(-2))},
            {"7 / -2", integer(7), integer(-2), value(ratio(-7, 2))},
            {"-1 / -4", integer(-1), integer(-4), value(make(127, significand_top_bit))},
            {"largest / largest", largest, largest, value(integer(1))},
            {"largest / 1", largest, integer(1), value(largest)},
            {"largest / 0.5", largest, constants::half, error(overflow)},
            {"largest / (1 - 2^-40)", largest, just_below_one, error(overflow)},
            {"difference of characteristics 128", make(255, significand_top_bit), make(127, significand_limit - 1),
             error(overflow)},
            {"smallest / 1", smallest, integer(1), value(smallest)},
            {"smallest / 2", smallest, integer(2), value(Real{})},
            {"smallest / (1 - 2^-40)", smallest, just_below_one, value(smallest)},
            {"difference of characteristics -129", make(1, significand_limit - 1), make(130, significand_top_bit),
             value(Real{})},
            {"1 / 3 is chopped", integer(1), integer(3), value(make(127, 0xAAAAAAAAAA))},
        },
        divide);
}

// A characteristic of 0 makes the value zero whatever the other bytes hold, so the junk image,
// sign bit included, must equal Real{}. For two negative values the order of the magnitudes is
// reversed, which the last row and -2 against -3 cover.
TEST(SixrealCompare, SignThenCharacteristicThenSignificand) {
    struct Case {
        const char* name;
        Real a;
        Real b;
        std::strong_ordering expected;
    };
    const Case cases[] = {
        {"zero and zero", Real{}, Real{}, std::strong_ordering::equal},
        {"zero and a zero image with junk", Real{}, Real::from_bytes({0, 1, 2, 3, 4, 0x85}),
         std::strong_ordering::equal},
        {"equal values", ratio(1, 3), ratio(1, 3), std::strong_ordering::equal},
        {"1 and 0", integer(1), Real{}, std::strong_ordering::greater},
        {"-1 and 0", integer(-1), Real{}, std::strong_ordering::less},
        {"0 and smallest", Real{}, smallest, std::strong_ordering::less},
        {"0 and -smallest", Real{}, negate(smallest), std::strong_ordering::greater},
        {"-largest and smallest", negate(largest), smallest, std::strong_ordering::less},
        {"2 and 3", integer(2), integer(3), std::strong_ordering::less},
        {"-2 and -3", integer(-2), integer(-3), std::strong_ordering::greater},
        {"characteristic decides", make(130, significand_top_bit), make(129, significand_limit - 1),
         std::strong_ordering::greater},
        {"significand decides", make(130, significand_top_bit), make(130, significand_top_bit + 1),
         std::strong_ordering::less},
        {"significand decides, negative", negate(make(130, significand_top_bit)),
         negate(make(130, significand_top_bit + 1)), std::strong_ordering::greater},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compare(c.a, c.b), c.expected) << c.name;
        // Comparing 0 with an ordering flips it: less becomes greater, greater becomes less, and
        // equal stays equal. Each row thus checks both operand orders.
        EXPECT_EQ(compare(c.b, c.a), 0 <=> c.expected) << c.name << ", reversed";
    }
}

// The characteristic decides how many low bits are fraction: all 40 at 128, 39 at 129, one at 167
// and none from 168 up. So 2^39 - 1/2 loses its last bit, while 2^40 - 1 and largest come back
// unchanged. Negative rows tell truncation from flooring: -7.5 gives -7, not -8.
TEST(SixrealIntegerPart, ClearsTheFractionTowardZero) {
    struct Case {
        Real a;
        Real expected;
    };
    const Case cases[] = {
        {Real{}, Real{}},
        {ratio(3, 4), Real{}},
        {ratio(-3, 4), Real{}},
        {just_below_one, Real{}},
        {integer(1), integer(1)},
        {make(129, significand_limit - 1), integer(1)},  // 2 - 2^-39
        {ratio(5, 2), integer(2)},
        {ratio(-5, 2), integer(-2)},
        {ratio(-15, 2), integer(-7)},
        {make(167, significand_limit - 1), make(167, significand_limit - 2)},  // 2^39 - 1/2
        {make(168, significand_limit - 1), make(168, significand_limit - 1)},  // 2^40 - 1
        {largest, largest},
        {negate(largest), negate(largest)},
        {smallest, Real{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(integer_part(c.a), c.expected) << hex(c.a);
    }
}

// The accepted magnitudes end just below 2^31, the same for both signs. The characteristic 159 row
// is the last value inside, and its fraction is dropped to give 2147483647. At characteristic 160
// the call fails, and this includes -2^31, although an int32_t could hold it.
TEST(SixrealTruncate, TowardZeroWithinThirtyTwoBits) {
    struct Case {
        Real a;
        std::int32_t expected;
        // Zero stands for a call that succeeds. Failing rows expect a result of 0 because the
        // variable keeps its initial value.
        int error;
    };
    const Case cases[] = {
        {Real{}, 0, 0},
        {ratio(2, 5), 0, 0},
        {constants::half, 0, 0},
        {just_below_one, 0, 0},
        {negate(just_below_one), 0, 0},
        {smallest, 0, 0},
        {integer(1), 1, 0},
        {ratio(-15, 2), -7, 0},
        {ratio(15, 2), 7, 0},
        {integer(2147483647), 2147483647, 0},
        {integer(-2147483647), -2147483647, 0},
        {make(159, significand_limit - 1), 2147483647, 0},  // 2^31 - 2^-9
        {negate(make(159, significand_limit - 1)), -2147483647, 0},
        {make(160, significand_top_bit), 0, invalid_operation},  // 2^31
        {integer(std::numeric_limits<std::int32_t>::min()), 0, invalid_operation},
        {largest, 0, invalid_operation},
    };
    for (const Case& c : cases) {
        // Set afresh for each row: a failing truncate never reaches the assignment, so the second
        // check would otherwise see the result of the row before.
        std::int32_t result = 0;
        EXPECT_EQ(testing::error_code([&] { result = truncate(c.a); }), c.error) << hex(c.a);
        EXPECT_EQ(result, c.expected) << hex(c.a);
    }
}

// Whole numbers below 2^40 in and out of the type: exact both ways, and no
// other value passes as one.
TEST(WholeNumbers, RoundTripBelow2To40) {
    // The values around 2^39 are where a whole number first fills all 40 significand bits; smaller
    // ones must be shifted up on the way in and back down on the way out.
    for (const std::uint64_t n :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{3}, std::uint64_t{999999999},
          significand_top_bit - 1, significand_top_bit, significand_top_bit + 1, whole_limit - 1}) {
        EXPECT_EQ(whole_value(from_whole(n)), n) << n;
        // A double has 53 significant bits, so every n here converts to it exactly and the
        // comparison needs no tolerance.
        EXPECT_EQ(to_double(from_whole(n)), static_cast<double>(n)) << n;
    }
    // Both conversions must give the same Real where their ranges overlap. Only positive numbers
    // are listed, since the cast to unsigned would turn a negative one into a huge value.
    for (const std::int32_t n : {1, 7, 1000000000, std::numeric_limits<std::int32_t>::max()})
        EXPECT_EQ(from_whole(static_cast<std::uint64_t>(n)), from_integer(n)) << n;
}

// Three different reasons lead to nullopt: a fraction, a negative sign, and a size of 2^40 or more
// even when the value is whole, as largest is. 2^38 + 1/2 has characteristic 167, where the last
// bit is worth 1/2, so the sum is exact and its fraction sits in that single bit.
TEST(WholeNumbers, FractionsNegativesAndLargeValuesAreNone) {
    const struct {
        const char* name;
        Real value;
    } cases[] = {
        {"1/2", ratio(1, 2)},          {"3/2", ratio(3, 2)},
        {"1 - 2^-40", just_below_one}, {"2^38 + 1/2", add(from_whole(significand_top_bit / 2), ratio(1, 2))},
        {"-1", integer(-1)},           {"2^40", multiply(from_whole(significand_top_bit), integer(2))},
        {"smallest", smallest},        {"largest", largest},
    };
    for (const auto& c : cases) EXPECT_EQ(whole_value(c.value), std::nullopt) << c.name;
}

}  // namespace
}  // namespace sixreal
