// The expansion engine driven by sarnic1's rules.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/tests/exact_path_checks.hpp"
#include "sarnic1/rules.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/exact_e.hpp"

namespace {

using sarnic1::Inputs;
using sarnic1::Rules;

using EngineRun = sarnic::testing::EngineRun<Rules, sarnic::testing::NoError>;

// Runs the engine for one set of answers.
EngineRun run(float N, float L, float K) { return sarnic::testing::run_engine<Rules>(Inputs{N, L, K}); }

}  // namespace

TEST(Sarnic1Engine, WorkedReading) {
    const EngineRun r = run(50, 4, 20);
    ASSERT_EQ(r.result.outcome, engine::Outcome::done);
    EXPECT_EQ(r.q.B, 13);
    EXPECT_EQ(r.q.X, 10000);
    EXPECT_EQ(r.q.A, 42);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"71828182845904523536", "02874713526624977572", "470936999595"}));
}

TEST(Sarnic1Engine, TermCounts) {
    const struct {
        float N;
        double A;
    } cases[] = {
        {-5, 1}, {0, 1}, {1, 4}, {5, 9}, {10, 14}, {25, 25}, {50, 42}, {100, 70}, {300, 167}, {322.5f, 177},
    };
    for (const auto& c : cases) {
        const EngineRun r = run(c.N, 1, 1);
        EXPECT_EQ(r.result.outcome, engine::Outcome::done) << "N = " << c.N;
        EXPECT_EQ(r.q.A, c.A) << "N = " << c.N;
    }
    EXPECT_EQ(run(323, 9, 60).result.outcome, engine::Outcome::digit_limit);
    EXPECT_EQ(run(1e30f, 9, 60).result.outcome, engine::Outcome::digit_limit);
}

TEST(Sarnic1Engine, BlockCountsAndDigitCounts) {
    const struct {
        float N, L;
        double B;
        std::size_t digits;
    } cases[] = {
        {9, 4, 2, 8}, {10, 4, 3, 12}, {4, 9, 0, 0}, {5, 9, 1, 9}, {100, 9, 11, 99}, {0, 3, 0, 0}, {-10, 3, -2, 0},
    };
    for (const auto& c : cases) {
        const EngineRun r = run(c.N, c.L, 1);
        EXPECT_EQ(r.q.B, c.B) << c.N << "/" << c.L;
        EXPECT_EQ(r.q.W.size(), c.digits) << c.N << "/" << c.L;
    }
}

TEST(Sarnic1Engine, LinesOfTheListedRuns) {
    EXPECT_EQ(run(5, 9, 60).lines, std::vector<std::string>{"718281525"});
    const EngineRun hundred = run(100, 9, 30);
    ASSERT_EQ(hundred.lines.size(), 4u);
    EXPECT_EQ(hundred.lines.back(), "525166427");
    const EngineRun five = run(100, 9, 5);
    ASSERT_EQ(five.lines.size(), 20u);
    EXPECT_EQ(five.lines.back().size(), 4u);
    EXPECT_EQ(run(10, 2, 20.7f).lines, run(10, 2, 20).lines);
    const EngineRun even = run(50, 4, 13);  // K divides B*L: no shorter line
    ASSERT_EQ(even.lines.size(), 4u);
    EXPECT_EQ(even.lines.back(), "2470936999595");
}

// Lines long enough for the whole part of K to show: 20.7 cuts like 20, and
// 1 gives one digit a line. With L = 4.5 the count of blocks uses the
// fraction (B = 11), while the base and the zero fill use 4 digits.
TEST(Sarnic1Engine, FractionalAnswersAndSingleDigitLines) {
    const struct {
        float N, L, K;
        std::vector<std::string> lines;
    } cases[] = {
        {50, 4, 20.7f, {"71828182845904523536", "02874713526624977572", "470936999595"}},
        {50, 4.5f, 20, {"71828182845904523536", "02874713526624977572", "4709"}},
        {5, 9, 1, {"7", "1", "8", "2", "8", "1", "5", "2", "5"}},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.N, c.L, c.K).lines, c.lines) << c.N << " " << c.L << " " << c.K;
}

TEST(Sarnic1Engine, ZeroBlockKeepsItsWidth) {
    // e's digits 257 and 258 are "00": block 129 of two digits is 0 and is
    // written as L zeros.
    EngineRun r = run(300, 2, 300);
    ASSERT_EQ(r.result.outcome, engine::Outcome::done);
    EXPECT_EQ(r.q.G[129], 0);
    EXPECT_EQ(r.q.W.substr(256, 2), "00");
}

// The first N digits are e's except where e's own digits after the N-th
// are so close to zero that the allowed shortfall borrows from the N-th
// (N = 12, 111 and 256 here).
TEST(Sarnic1Engine, DigitsFallShortOfEByLessThanTheBound) {
    const std::string& e = sarnic::testing::exact_e_digits(340);
    int prefixes_equal = 0;
    for (int L = 1; L <= 9; ++L) {
        for (int N = 1; N <= 322; ++N) {
            const EngineRun r = run(static_cast<float>(N), static_cast<float>(L), 80);
            ASSERT_EQ(r.result.outcome, engine::Outcome::done) << N << "/" << L;
            ASSERT_EQ(r.q.W.size(), static_cast<std::size_t>(r.q.B) * static_cast<std::size_t>(L));
            EXPECT_TRUE(sarnic::testing::within_accuracy_bound(r.q.W, N)) << "L = " << L;
            const std::size_t n = std::min(r.q.W.size(), static_cast<std::size_t>(N));
            prefixes_equal += r.q.W.compare(0, n, e, 0, n) == 0;
        }
    }
    EXPECT_EQ(prefixes_equal, 9 * 322 - 20);
}

TEST(Sarnic1Engine, QuotientsBeyond32BitsGiveTheBlockWidthMessage) {
    EXPECT_EQ(run(50, 10, 20).result.outcome, engine::Outcome::block_width);
    EXPECT_EQ(run(320, 400, 20).result.outcome, engine::Outcome::block_width);  // 10^400 is infinite
    // No quotient at all: nothing to print and nothing wrong.
    EXPECT_EQ(run(3, 10, 20).result.outcome, engine::Outcome::done);
}

TEST(Sarnic1Engine, BlockWidthBelowOneDigit) {
    EXPECT_EQ(run(5, 0.5f, 20).result.outcome, engine::Outcome::block_width);
    // More blocks than the array holds end the same way, before any division.
    const EngineRun many = run(300, 0.25f, 20);
    EXPECT_EQ(many.result.outcome, engine::Outcome::block_width);
    EXPECT_EQ(many.result.stage, engine::Stage::nested_division);
    EXPECT_EQ(many.q.I, 0);  // no division pass began
}

TEST(Sarnic1Engine, AnswersOutsideTheLimitsEndSoundly) {
    const struct {
        float N, L, K;
        engine::Outcome outcome;
        std::size_t lines;
    } cases[] = {
        // clang-format off
        {50, 0, 20, engine::Outcome::done, 0},            // L = 0: no block
        {10, -3, 20, engine::Outcome::done, 0},           // B = -2: no block
        {-10, -2, 20, engine::Outcome::block_width, 0},   // X = 0.01, blocks "0"
        {50, 4, 0, engine::Outcome::done, 0},             // K < 1: no line
        {50, 4, -7, engine::Outcome::done, 0},
        {50, 4, 100, engine::Outcome::done, 1},           // K > 80: one line of 52
        {50, 4, 1e9f, engine::Outcome::done, 1},
        {50, 4.5f, 20, engine::Outcome::done, 3},         // X = 10^4, B = 11: 44 digits
        {5, 1e30f, 20, engine::Outcome::done, 0},
        {std::numeric_limits<float>::infinity(), 4, 20, engine::Outcome::digit_limit, 0},
        {std::numeric_limits<float>::quiet_NaN(), 4, 20, engine::Outcome::digit_limit, 0},
        {50, std::numeric_limits<float>::infinity(), 20, engine::Outcome::done, 0},
        {50, std::numeric_limits<float>::quiet_NaN(), 20, engine::Outcome::done, 0},
        {50, 4, std::numeric_limits<float>::quiet_NaN(), engine::Outcome::done, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        const EngineRun r = run(c.N, c.L, c.K);
        EXPECT_EQ(r.result.outcome, c.outcome) << c.N << " " << c.L << " " << c.K;
        // A run that ends with a message creates no file.
        EXPECT_EQ(r.opened, c.outcome == engine::Outcome::done) << c.N << " " << c.L << " " << c.K;
        EXPECT_EQ(r.lines.size(), c.lines) << c.N << " " << c.L << " " << c.K;
    }
    EXPECT_EQ(run(50, 4, 100).lines.front().size(), 52u);
}

namespace {

// The rules with only the first terms of the table: the search goes on
// from there by the rules.
struct FirstTermsOnly : Rules {
    static constexpr std::size_t count = 5;
    static const std::array<engine::DoubleTerm, count>& known_terms() {
        static const std::array<engine::DoubleTerm, count> first = [] {
            std::array<engine::DoubleTerm, count> terms{};
            for (std::size_t i = 0; i < count; ++i) terms[i] = engine::decimal_log_terms[i];
            return terms;
        }();
        return first;
    }
};

}  // namespace

TEST(Sarnic1Engine, TermSearchGoesOnByTheRulesPastTheTable) {
    struct Case {
        float N;
        double A;  // the term count the search ends with
    };
    for (const Case c : {Case{1, 4}, Case{2, 5}, Case{3, 7}, Case{50, 42}, Case{322.5f, 177}}) {
        const auto short_table = sarnic::testing::run_engine<FirstTermsOnly>(Inputs{c.N, 9, 60});
        const EngineRun full_table = run(c.N, 9, 60);
        ASSERT_EQ(short_table.result.outcome, engine::Outcome::done) << c.N;
        EXPECT_EQ(short_table.q.A, c.A) << c.N;
        EXPECT_EQ(sarnic::testing::bits_of(short_table.q.P), sarnic::testing::bits_of(full_table.q.P)) << c.N;
        EXPECT_EQ(sarnic::testing::bits_of(short_table.q.T), sarnic::testing::bits_of(full_table.q.T)) << c.N;
        EXPECT_EQ(short_table.lines, full_table.lines) << c.N;
    }
    EXPECT_EQ(sarnic::testing::run_engine<FirstTermsOnly>(Inputs{323, 9, 60}).result.outcome,
              engine::Outcome::digit_limit);
}

// The division in 64-bit integers leaves every quantity as the rules' own
// steps do; it steps aside for quotients beyond 32 bits (L = 10).
TEST(Sarnic1Engine, WholeNumberPassesLeaveWhatTheRulesLeave) {
    const sarnic::testing::DivisionCase<Inputs> cases[] = {
        // clang-format off
        {{1, 1, 20}, true},     {{5, 9, 20}, true},      {{50, 4, 20}, true},   {{100, 9, 30}, true},
        {{300, 7, 20}, true},   {{322.5f, 1, 60}, true}, {{322.5f, 9, 60}, true},
        {{50, 2.5f, 20}, true},  // X = 10^2, 20 blocks
        {{100, 0.5f, 20}, true},  // X = 1, 200 blocks
        {{50, 10, 20}, false}, {{322.5f, 10, 60}, false},
        // clang-format on
    };
    for (const auto& c : cases) {
        sarnic::testing::expect_whole_number_passes_match_the_rules<Rules>(
            c, "N = " + std::to_string(c.in.N) + ", L = " + std::to_string(c.in.L));
    }
}
