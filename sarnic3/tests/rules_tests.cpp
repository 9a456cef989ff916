#include "sarnic3/rules.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/tests/exact_path_checks.hpp"
#include "tests/support/engine_run.hpp"

namespace sarnic3 {
namespace {

TEST(Sarnic3BlockCount, RoundsHalvesUpAndKeepsTheLow32Bits) {
    struct Case {
        double N, L;
        std::int32_t B;
    };
    const Case cases[] = {
        {20, 5, 4},         {25, 5, 5},
        {30, 9, 3},         {322, 9, 36},
        {4, 9, 0},          {4.5, 9, 1},               // N / L + 0.5 is exactly 1
        {0, 5, 0},          {-20, 5, -3},              // trunc(-3.5)
        {-20, -5, 4},       {20, 0, 0},                // N / 0 has no integer value: the indefinite, low bits 0
        {1e300, 1e-300, 0}, {300, 1e-7, -1294967296},  // 3000000000 read back in 32 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "N=" << c.N << " L=" << c.L);
        EXPECT_EQ(Rules::block_count({c.N, c.L}), c.B);
    }
}

TEST(Sarnic3Base, IsTenToTheRealPowerL) {
    double power = 1;
    for (int L = 1; L <= 22; ++L) {
        power *= 10;
        EXPECT_EQ(Rules::base({0, static_cast<double>(L)}), power) << "L=" << L;
    }
    EXPECT_DOUBLE_EQ(Rules::base({0, 0.5}), std::sqrt(10.0));
    EXPECT_EQ(Rules::base({0, 309}), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Rules::base({0, -400}), 0.0);
}

TEST(Sarnic3TermSearch, FindsTheTermCountOrTheDigitLimit) {
    struct Case {
        double N;
        std::optional<std::int32_t> A;  // empty: the digit-limit message
    };
    const Case cases[] = {{-5, 1},  {0, 1},     {1, 4},       {20, 22},           {30, 29},
                          {50, 42}, {322, 177}, {322.5, 177}, {323, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "N=" << c.N);
        const auto r = sarnic::testing::run_engine<Rules>({c.N, 9});
        if (c.A) {
            EXPECT_EQ(r.result.outcome, engine::Outcome::done);
            EXPECT_EQ(r.q.A, *c.A);
        } else {
            EXPECT_EQ(r.result.outcome, engine::Outcome::digit_limit);
            EXPECT_EQ(r.q.A, 178);
            EXPECT_TRUE(r.lines.empty());
        }
    }
}

TEST(Sarnic3Quotient, TruncatesAndRefusesWhatLeaves32Bits) {
    EXPECT_EQ(Rules::quotient(10, 3), 3.0);
    EXPECT_EQ(Rules::quotient(2147483647.0 * 3, 3), 2147483647.0);
    EXPECT_EQ(Rules::quotient(2147483648.0 * 3, 3), std::nullopt);
    EXPECT_EQ(Rules::quotient(1e30, 2), std::nullopt);  // beyond 64 bits as well
    EXPECT_EQ(Rules::quotient(std::numeric_limits<double>::infinity(), 2), std::nullopt);
    EXPECT_EQ(Rules::quotient(std::numeric_limits<double>::quiet_NaN(), 2), std::nullopt);
}

TEST(Sarnic3BlockWidth, OnlyWholeDigitCountsMakeDecimalBlocks) {
    struct Case {
        double N, L;
        bool holds;
    };
    const double log10_of_2 = std::log10(2.0);
    ASSERT_EQ(Rules::base({0, log10_of_2}), 2.0);  // a whole base from a fractional L
    const Case cases[] = {
        {20, 5, true},      {322, 9, true},          {30, 10, true},  // L = 10 is left to the quotients
        {0, 0.5, true},                                               // no block, nothing printed
        {-7, 1, true},      {0, 0, false},           {20, -5, false},   {-20, -5, false}, {0, -0.0, false},
        {30, 2.5, false},   {10, log10_of_2, false}, {20, 0.02, false},  // 1000 blocks, more than the array holds
        {300, 1e-7, false},  // 3 * 10^9 blocks, whose low 32 bits are negative
        {322, 400, false},   // 10^400 is beyond the doubles
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "N=" << c.N << " L=" << c.L);
        const Inputs in{c.N, c.L};
        EXPECT_EQ(Rules::holds_decimal_blocks(in, Rules::block_count(in), Rules::base(in)), c.holds);
    }
}

// The division gives e's blocks while they fit in 32 bits, and the first
// quotient beyond that stops it.
TEST(Sarnic3NestedDivision, GivesEsBlocksOrStopsAtA33BitQuotient) {
    auto nine = sarnic::testing::run_engine<Rules>({30, 9});
    ASSERT_EQ(nine.result.outcome, engine::Outcome::done);
    EXPECT_EQ(nine.q.G[1], 718281828);
    EXPECT_EQ(nine.q.G[2], 459045235);
    EXPECT_EQ(nine.q.G[3], 360287471);
    EXPECT_EQ(nine.lines,
              (std::vector<std::string>{"           718281828", "           459045235", "           360287471"}));

    const auto ten = sarnic::testing::run_engine<Rules>({30, 10});
    EXPECT_EQ(ten.result.outcome, engine::Outcome::block_width);
    EXPECT_EQ(ten.result.stage, engine::Stage::nested_division);
    EXPECT_FALSE(ten.opened);
    EXPECT_TRUE(ten.lines.empty());
}

TEST(Sarnic3DigitLine, RightJustifiesTheValueIn20Characters) {
    struct Case {
        double block;
        const char* line;
    };
    const Case cases[] = {
        {0, "                   0"},
        {2874, "                2874"},
        {718281828, "           718281828"},
        {-2147483648.0, "         -2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(Rules::digit_line(c.block), c.line);
}

// The division in 64-bit integers leaves every quantity as the rules' own
// steps do; it steps aside for quotients beyond 32 bits (L = 10).
TEST(Sarnic3Engine, WholeNumberPassesLeaveWhatTheRulesLeave) {
    const sarnic::testing::DivisionCase<Inputs> cases[] = {
        {{1, 1}, true}, {{50, 4}, true}, {{100, 9}, true}, {{322, 1}, true}, {{322, 9}, true}, {{50, 10}, false},
    };
    for (const auto& c : cases) {
        sarnic::testing::expect_whole_number_passes_match_the_rules<Rules>(
            c, "N = " + std::to_string(c.in.N) + ", L = " + std::to_string(c.in.L));
    }
}

}  // namespace
}  // namespace sarnic3
