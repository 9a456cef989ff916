// The natural logarithm: its errors, exact zero at one, its sign and its
// accuracy across the whole range (its figures are in edge_cases_tests).
#include <gtest/gtest.h>

#include <cmath>

#include "sixreal/constants.hpp"
#include "sixreal/sixreal.hpp"
#include "support.hpp"

namespace sixreal {
namespace {

using testing::error_code;
using testing::make;

TEST(SixrealLn, ZeroAndNegativeValuesAreInvalid) {
    for (const Real& a :
         {Real{}, from_integer(-1), negate(make(1, significand_top_bit)), negate(make(255, significand_limit - 1))}) {
        EXPECT_EQ(error_code([&] { (void)ln(a); }), invalid_operation) << hex(a);
    }
}

TEST(SixrealLn, ResultsBelowTwoToTheMinus26AreZero) {
    EXPECT_EQ(hex(ln(constants::one)), "00 00 00 00 00 00");
    // ln(1 + 2^-30) is about 2^-30, under the threshold; ln(1 + 2^-20) is kept.
    EXPECT_TRUE(ln(make(129, significand_top_bit + (std::uint64_t{1} << 9))).is_zero());
    const Real kept = ln(make(129, significand_top_bit + (std::uint64_t{1} << 19)));
    EXPECT_NEAR(to_double(kept), std::log1p(std::ldexp(1.0, -20)), 1e-11);
}

TEST(SixrealLn, CloseToTheTrueLogarithmOverTheWholeRange) {
    // Not a bit-exact check, which the figures make: this catches a wrong
    // coefficient, a wrong order of steps or a wrong k anywhere in the range.
    // Each significand is swept from 1 to 2 at a spread of characteristics.
    for (const int characteristic : {1, 2, 60, 127, 128, 129, 130, 200, 254, 255}) {
        for (std::uint64_t step = 0; step <= 64; ++step) {
            const std::uint64_t significand =
                std::min(significand_top_bit + step * (significand_top_bit / 64), significand_limit - 1);
            const Real a = make(characteristic, significand);
            const double expected = std::log(static_cast<double>(significand)) + (characteristic - 168) * std::log(2.0);
            EXPECT_NEAR(to_double(ln(a)), expected, std::ldexp(1.0, -26) + std::fabs(expected) * 1e-11) << hex(a);
        }
    }
}

TEST(SixrealLn, SignFollowsWhichSideOfOne) {
    EXPECT_FALSE(ln(from_integer(3)).is_negative());
    EXPECT_TRUE(ln(constants::half).is_negative());
    EXPECT_TRUE(ln(make(1, significand_top_bit)).is_negative());
    EXPECT_FALSE(ln(make(255, significand_limit - 1)).is_negative());
}

}  // namespace
}  // namespace sixreal
