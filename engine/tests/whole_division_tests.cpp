// The division in 64-bit integers: the reciprocal quotient at the edges of
// its reach, the test of which passes stay exact, and one pass against the
// steps written out.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/number_traits.hpp"
#include "engine/whole_division.hpp"

namespace {

using engine::whole::Divisor;
using engine::whole::passes_are_exact;

constexpr std::uint64_t all_ones = std::numeric_limits<std::uint64_t>::max();

TEST(WholeDivision, ReciprocalQuotientIsTheFloorWhereverDTimesIStaysBelow2To64) {
    for (const std::uint64_t I :
         {2ull, 3ull, 7ull, 10ull, 64ull, 177ull, 9999ull, 10000ull, 65536ull, 2147483647ull, 4294967295ull}) {
        const Divisor divisor(I);
        const std::uint64_t largest = all_ones / I;  // the largest D with D I < 2^64
        std::vector<std::uint64_t> dividends = {0, 1, I - 1, I, I + 1, 2 * I - 1, largest, largest - 1};
        // The multiples near the top, and the numbers beside them, are where
        // a reciprocal too small or too large shows.
        for (std::uint64_t k = largest / I; k > largest / I - 3; --k)
            for (const std::uint64_t D : {k * I - 1, k * I, k * I + 1}) dividends.push_back(D);
        for (const std::uint64_t D : dividends) {
            if (D > largest) continue;
            EXPECT_EQ(divisor.quotient(D), D / I) << D << " / " << I;
        }
    }
}

TEST(WholeDivision, PassesAreExactUpToTheLimitAndTheReciprocalsReach) {
    constexpr std::uint64_t limit = std::uint64_t{1} << 52;
    struct Case {
        std::uint64_t first, X, limit;
        bool exact;
    };
    const Case cases[] = {
        {177, 1000000000, limit, true},
        {2, limit / 2, limit, true},       // I X equal to the limit
        {2, limit / 2 + 1, limit, false},  // one above
        {1024, std::uint64_t{1} << 42, limit, true},
        {1024, (std::uint64_t{1} << 42) + 1, limit, false},
        {4096, std::uint64_t{1} << 40, limit, false},  // I X at the limit, but I I X = 2^64
        // I I X = 2^64 is beyond the reciprocals' reach, one below it is not.
        {std::uint64_t{1} << 20, std::uint64_t{1} << 24, all_ones, false},
        {std::uint64_t{1} << 20, (std::uint64_t{1} << 24) - 1, all_ones, true},
        {1, 10, limit, false},  // no pass at all
        {0, 10, limit, false},
        {177, 0, limit, false},
        {all_ones, all_ones, all_ones, false},  // I X overflows
    };
    for (const Case& c : cases)
        EXPECT_EQ(passes_are_exact(c.first, c.X, c.limit), c.exact) << c.first << " " << c.X << " " << c.limit;
}

TEST(WholeDivision, PassTakesTheStepsOfTheNestedDivision) {
    constexpr std::uint64_t X = 10000;
    for (const std::uint64_t I : {2ull, 3ull, 42ull}) {
        std::array<std::uint64_t, 5> blocks = {0, 9999, 1234, 5000, 1};
        std::array<std::uint64_t, 5> expected = blocks;
        std::uint64_t C = X, D = 0, E = 0;
        for (std::uint64_t& block : expected) {
            D = block + C;
            E = D / I;
            block = E;
            C = (D % I) * X;
        }
        const auto last = engine::whole::divide_pass(blocks, Divisor(I), X);
        EXPECT_EQ(blocks, expected) << I;
        EXPECT_EQ(last.D, D) << I;
        EXPECT_EQ(last.E, E) << I;
        EXPECT_EQ(last.C, C) << I;
    }
}

TEST(WholeDivision, DoublesAreWholeNumbersOnlyWhenExactlySo) {
    struct Case {
        double x;
        std::optional<std::uint64_t> whole;
    };
    const Case cases[] = {
        {0.0, 0},
        {-0.0, std::nullopt},
        {1.0, 1},
        {999999999.0, 999999999},
        {9007199254740992.0, 9007199254740992},  // 2^53
        {9007199254740994.0, std::nullopt},      // beyond
        {0.5, std::nullopt},
        {-1.0, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::denorm_min(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::NumberTraits<double>::whole_value(c.x), c.whole) << c.x;
        if (c.whole) {
            EXPECT_EQ(engine::NumberTraits<double>::of_whole(*c.whole), c.x);
        }
    }
}

}  // namespace
