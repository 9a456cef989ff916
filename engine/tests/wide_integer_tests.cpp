// The 128-bit primitives: the product from 32-bit halves against the
// compiler's, the division checked by multiplying back at the edges of its
// digit estimates, and the rounding at its ties.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/wide_integer.hpp"

namespace {

using engine::wide::Wide;

constexpr std::uint64_t ones = ~std::uint64_t{0};
constexpr std::uint64_t top = std::uint64_t{1} << 63;

TEST(WideInteger, ProductsAgreeBetweenBothWays) {
    // The product from 32-bit halves, which machines without 128-bit
    // integers use, against the one the compiler forms.
    std::mt19937_64 random(78);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t a = random() >> (random() % 64), b = random() | (random() % 2 ? ones : 0);
        const Wide halves = engine::wide::multiply_in_halves(a, b);
        const Wide product = engine::wide::multiply(a, b);
        ASSERT_EQ(halves.high, product.high) << a << " * " << b;
        ASSERT_EQ(halves.low, product.low) << a << " * " << b;
    }
}

// quotient * divisor + remainder gives the dividend back, with the
// remainder below the divisor.
void expect_divides(Wide n, std::uint64_t d) {
    const auto [q, r] = engine::wide::divide(n, d);
    ASSERT_LT(r, d) << n.high << ":" << n.low << " / " << d;
    const Wide back = engine::wide::multiply_in_halves(q, d);
    const std::uint64_t low = back.low + r;
    const std::uint64_t high = back.high + (low < r ? 1 : 0);
    EXPECT_EQ(high, n.high) << n.high << ":" << n.low << " / " << d;
    EXPECT_EQ(low, n.low) << n.high << ":" << n.low << " / " << d;
}

TEST(WideInteger, DivisionGivesQuotientAndRemainder) {
    // Divisors whose low half makes the first estimate too large by the
    // most, and dividends just below the divisor times 2^64.
    const std::uint64_t divisors[] = {
        top, top + 1, ones, 0x80000000FFFFFFFFu, 0xFFFFFFFF00000000u, 0x8000000080000000u};
    for (const std::uint64_t d : divisors) {
        for (const Wide n : {Wide{0, 0}, Wide{0, d - 1}, Wide{d - 1, ones}, Wide{d - 1, 0}, Wide{d >> 1, d}})
            expect_divides(n, d);
    }
    std::mt19937_64 random(19);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t d = random() | top;
        expect_divides({random() % d, random()}, d);
    }
}

TEST(WideInteger, RoundsHalfToEven) {
    const struct {
        Wide x;
        std::uint64_t rounded;
    } cases[] = {
        {{4, top - 1}, 4}, {{4, top}, 4},    {{5, top}, 6},
        {{4, top + 1}, 5}, {{ones, top}, 0},  // all ones rounds up and wraps: the caller carries
        {{7, 0}, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::wide::round_half_even(c.x), c.rounded) << c.x.high << ":" << c.x.low;
}

TEST(WideInteger, ShiftRightKeepsASticky) {
    const struct {
        Wide x;
        int distance;
        Wide shifted;
    } cases[] = {
        {{0xF0, 0}, 0, {0xF0, 0}},
        {{0xF1, 0}, 4, {0xF, top >> 3}},
        {{0xF1, 1}, 4, {0xF, (top >> 3) | 1}},
        {{5, 0}, 64, {0, 5}},
        {{5, 1}, 64, {0, 5}},
        {{4, 1}, 64, {0, 5}},
        {{top | 2, 0}, 65, {0, top >> 1 | 1}},
        {{top, 0}, 127, {0, 1}},
        {{1, 0}, 200, {0, 1}},
        {{0, 0}, 200, {0, 0}},
    };
    for (const auto& c : cases) {
        const Wide s = engine::wide::shift_right_jam(c.x, c.distance);
        EXPECT_EQ(s.high, c.shifted.high) << c.distance;
        EXPECT_EQ(s.low, c.shifted.low) << c.distance;
    }
}

}  // namespace
