// Every stored constant derived again from exact arithmetic.
#include <gtest/gtest.h>

#include "exact.hpp"
#include "sixreal/constants.hpp"
#include "sixreal/sixreal.hpp"

namespace sixreal {
namespace {

using testing::make;
using testing::nearest;
using testing::Rational;

TEST(SixrealConstants, ExactSmallValues) {
    EXPECT_EQ(constants::one, from_integer(1));
    EXPECT_EQ(constants::minus_one, from_integer(-1));
    EXPECT_EQ(constants::ten, from_integer(10));
    EXPECT_EQ(to_double(constants::half), 0.5);
}

TEST(SixrealConstants, HIsOneUnitAboveTheValueNearestToTheRootOfOneHalf) {
    // 1/sqrt(2) = sqrt(2^79) * 2^-40 lies in [1/2, 1), characteristic 128. Of
    // the two 40-bit neighbours of sqrt(2^79), r = floor(sqrt(2^79)) is the
    // nearer when (r + 1/2)^2 > 2^79, that is (2r + 1)^2 > 2^81.
    mpz_t power, root, odd;
    mpz_inits(power, root, odd, nullptr);
    mpz_ui_pow_ui(power, 2, 79);
    mpz_sqrt(root, power);
    mpz_mul_2exp(odd, root, 1);
    mpz_add_ui(odd, odd, 1);
    mpz_mul(odd, odd, odd);
    mpz_mul_2exp(power, power, 2);
    std::uint64_t nearest_root = mpz_get_ui(root);
    if (mpz_cmp(odd, power) < 0) ++nearest_root;
    mpz_clears(power, root, odd, nullptr);

    ASSERT_GE(nearest_root, significand_top_bit);
    EXPECT_EQ(constants::h, make(128, nearest_root + 1));
    EXPECT_EQ(unpack(constants::h).significand, 0xB504F333FBU);
}

TEST(SixrealConstants, SeriesCoefficientsAreNearestToOneOverOddNumbers) {
    const std::pair<unsigned long, Real> cases[] = {
        {3, constants::one_third}, {5, constants::one_fifth},     {7, constants::one_seventh},
        {9, constants::one_ninth}, {11, constants::one_eleventh}, {13, constants::one_thirteenth},
    };
    for (const auto& [n, constant] : cases) {
        const Rational exact(1, n);
        EXPECT_EQ(constant, nearest(exact.get())) << "1/" << n;
    }
    // Nearest and chopped differ where the 41st bit is set, as for 1/3.
    EXPECT_NE(constants::one_third, divide(from_integer(1), from_integer(3)));
}

TEST(SixrealConstants, LnTwoAndItsHalfAreNearest) {
    // ln 2 = 2 atanh(1/3) = sum over k >= 0 of 2 / ((2k + 1) 3^(2k + 1)). After
    // the terms up to k = n, the rest is below the next term times 9/8; with
    // 40 terms the bracket is far narrower than the 2^-41 that rounding needs.
    Rational low, term, high, half_low, half_high;
    for (unsigned long k = 0; k < 40; ++k) {
        mpz_t denominator;
        mpz_init(denominator);
        mpz_ui_pow_ui(denominator, 3, 2 * k + 1);
        mpz_mul_ui(denominator, denominator, 2 * k + 1);
        mpq_set_ui(term.get(), 2, 1);
        mpz_set(mpq_denref(term.get()), denominator);
        mpq_canonicalize(term.get());
        mpq_add(low.get(), low.get(), term.get());
        mpz_clear(denominator);
    }
    const Rational nine_eighths(9, 8);
    mpq_mul(term.get(), term.get(), nine_eighths.get());  // bound of the rest
    mpq_add(high.get(), low.get(), term.get());

    const Real ln2 = nearest(low.get());
    EXPECT_EQ(ln2, nearest(high.get())) << "bracket too wide";
    EXPECT_EQ(constants::ln2, ln2);

    mpq_div_2exp(half_low.get(), low.get(), 1);
    mpq_div_2exp(half_high.get(), high.get(), 1);
    EXPECT_EQ(constants::ln2_half, nearest(half_low.get()));
    EXPECT_EQ(constants::ln2_half, nearest(half_high.get()));
}

TEST(SixrealConstants, PowerTableIsNearestToTenToTheMultiplesOfFour) {
    ASSERT_EQ(constants::powers_of_ten.size(), 10U);
    for (unsigned long j = 0; j < constants::powers_of_ten.size(); ++j) {
        Rational power;
        mpz_ui_pow_ui(mpq_numref(power.get()), 10, 4 * j);
        EXPECT_EQ(constants::powers_of_ten[j], nearest(power.get())) << "10^" << 4 * j;
    }
}

}  // namespace
}  // namespace sixreal
