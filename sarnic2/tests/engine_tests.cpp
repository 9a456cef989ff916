// The expansion engine driven by sarnic2's rules: the listed runs, the
// exactness limit of the blocks, the run-time errors of the rules, and
// the line rule for every kind of K.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/tests/exact_path_checks.hpp"
#include "sarnic2/rules.hpp"
#include "sarnic2/run_time_error.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/exact_e.hpp"

namespace {

using sarnic2::Inputs;
using sarnic2::Rules;
using sarnic2::Statement;

// The engine's part of the run for one set of answers, as the program takes
// it.
struct Outcomes {
    explicit Outcomes(sarnic::testing::EngineRun<Rules, sarnic2::RunTimeError> r)
        : outcome(r.result.outcome), error(r.result.error), q(std::move(r.q)), lines(std::move(r.lines)) {}
    std::optional<engine::Outcome> outcome;  // none after a run-time error
    std::optional<sarnic2::RunTimeError> error;
    engine::Quantities<Rules> q;
    std::vector<std::string> lines;
};

Outcomes run(double N, double L, double K) {
    return Outcomes(sarnic::testing::run_engine<Rules, sarnic2::RunTimeError>(Inputs{N, L, K}));
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l;
    return all;
}

}  // namespace

TEST(Sarnic2Engine, ListedRuns) {
    const struct {
        double N, L, K;
        double B, A;
        std::size_t line_count;
        const char* first;
        const char* last;
    } cases[] = {
        // clang-format off
        {50, 4, 20, 13, 42, 3, "71828182845904523536", "470936999595"},
        {322, 10, 60, 32, 177, 6, "718281828459045235360287471352662497757247093699959574966967", "55170276183860626133"},
        {12, 13, 50, 1, 15, 1, "7182818284589", "7182818284589"},
        {1, 2, 5, 1, 4, 1, "70", "70"},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.N << " " << c.L << " " << c.K);
        const Outcomes r = run(c.N, c.L, c.K);
        ASSERT_FALSE(r.error);
        ASSERT_EQ(r.outcome, engine::Outcome::done);
        EXPECT_EQ(r.q.B, c.B);
        EXPECT_EQ(r.q.A, c.A);
        ASSERT_EQ(r.lines.size(), c.line_count);
        EXPECT_EQ(r.lines.front(), c.first);
        EXPECT_EQ(r.lines.back(), c.last);
    }
    // A block of 10 digits is exact: all 320 digits are e's.
    EXPECT_EQ(joined(run(322, 10, 60).lines), sarnic::testing::exact_e_digits(320));
}

TEST(Sarnic2Engine, DigitLimit) {
    const Outcomes largest = run(322.528, 4, 60);
    EXPECT_EQ(largest.outcome, engine::Outcome::done);
    EXPECT_EQ(largest.q.A, 177);
    EXPECT_EQ(run(322.529, 4, 60).outcome, engine::Outcome::digit_limit);
    EXPECT_EQ(run(323, 4, 60).outcome, engine::Outcome::digit_limit);
}

TEST(Sarnic2Engine, DigitsAreEsWhileEveryDividendIsExact) {
    // The partial dividends stay below I * X <= A * 10^L; a double holds
    // every integer up to 2^53 (about 9.007e15).
    const struct {
        double N, L;
        std::size_t correct;  // leading digits that must be e's
    } exact[] = {
        {322, 13, 322},  // 177 * 10^13 < 2^53 for every N accepted
        {100, 14, 98},   // A = 70: 70 * 10^14 < 2^53
        {20, 14, 14},    // one block: the carry into it is always X itself
        {20, 15, 15},
    };
    for (const auto& c : exact) {
        SCOPED_TRACE(testing::Message() << c.N << " " << c.L);
        const Outcomes r = run(c.N, c.L, 60);
        ASSERT_EQ(r.outcome, engine::Outcome::done);
        EXPECT_EQ(joined(r.lines).substr(0, c.correct), sarnic::testing::exact_e_digits(c.correct));
    }
    // Past 2^53, or with a base that is no whole power of ten, the block-width
    // message stands in place of the first block and nothing is printed.
    // clang-format off
    const struct {
        double N, L;
    } inexact[] = {{322, 14}, {150, 14}, {50, 16}, {100, 17}, {300, 22}, {10, 2.5}, {0.3, 0.5}, {-10, -2},
                   {2, 2.1238516409670858}};  // log10(133): X is stored as the integer 133
    // clang-format on
    for (const auto& c : inexact) {
        SCOPED_TRACE(testing::Message() << c.N << " " << c.L);
        const Outcomes r = run(c.N, c.L, 60);
        EXPECT_FALSE(r.error);
        EXPECT_EQ(r.outcome, engine::Outcome::block_width);
        EXPECT_TRUE(r.lines.empty());
    }
    // A run with no block prints nothing and no message, whatever its base.
    for (const double L : {2.5, 9.0, 40.0}) {
        const Outcomes r = run(1, L, 60);
        EXPECT_EQ(r.q.B, 0) << L;
        EXPECT_EQ(r.outcome, engine::Outcome::done) << L;
        EXPECT_TRUE(r.lines.empty()) << L;
    }
}

TEST(Sarnic2Engine, ExactnessBoundaryIsTwoToTheFiftyThird) {
    const Rules rules;
    const double two_53 = 9007199254740992.0;
    EXPECT_EQ(rules.dividend(0, two_53), two_53);  // at 2^53 itself still exact
    EXPECT_EQ(rules.quotient(two_53, 2), two_53 / 2);
    // 2^53 + 1 is formed exactly in extended precision and refused, although
    // its store to double rounds back to 2^53.
    EXPECT_EQ(rules.dividend(1, two_53), std::nullopt);
    // The store comes first: a sum beyond the double range is error 6.
    try {
        rules.dividend(0, std::numeric_limits<double>::infinity());
        ADD_FAILURE() << "an infinite dividend was refused without error 6";
    } catch (const sarnic2::RunTimeError& e) {
        EXPECT_EQ(e.number, sarnic2::error::overflow);
        EXPECT_EQ(e.at, Statement::dividend);
    }
}

TEST(Sarnic2Engine, RunTimeErrorsOfTheRules) {
    const struct {
        double N, L, K;
        int number;
        Statement at;
    } cases[] = {
        // clang-format off
        {50, 0, 20, 11, Statement::block_count},        // L = 0: division by zero
        {1e300, 1e-300, 20, 6, Statement::block_count},  // B beyond the double range
        {10000, 1, 20, 7, Statement::create_blocks},     // B = 10000: more than 8191 elements
        {8191, 1, 20, 7, Statement::create_blocks},
        {-5, 1, 20, 7, Statement::create_blocks},        // B = -5: the count wraps
        {-2, 1, 20, 7, Statement::create_blocks},
        {40000, 1, 20, 6, Statement::create_blocks},     // B beyond 16 bits
        {300, 309, 20, 6, Statement::base},              // 10^309
        {300, 1e6, 20, 6, Statement::base},              // by 2^(L log2 10)
        {50, 4, 40000, 6, Statement::line},              // K beyond 16 bits
        {1, 1, -1, 5, Statement::line},                  // a negative length: W is "7"
        {0, 1, -0.6, 5, Statement::line},                // W empty
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.N << " " << c.L << " " << c.K);
        const Outcomes r = run(c.N, c.L, c.K);
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->number, c.number);
        EXPECT_EQ(r.error->at, c.at);
    }
    // The edges that pass: B = 8190 and B = -1 (no element).
    EXPECT_FALSE(run(-1, 1, 20).error);
    EXPECT_EQ(run(-1, 1, 20).q.B, -1);
    sarnic2::Blocks G;
    EXPECT_NO_THROW(G.create(8190));
    EXPECT_NO_THROW(G[4095] = 1);
    try {
        G[4096];
        ADD_FAILURE() << "G(4096) was accessed";
    } catch (const sarnic2::RunTimeError& e) {
        EXPECT_EQ(e.number, 6);
    }
}

TEST(Sarnic2Engine, LineRule) {
    // W = 71828 18284 (N = 10, L = 5) for most cases.
    const struct {
        double N, L, K;
        std::vector<std::string> lines;
    } cases[] = {
        // clang-format off
        {10, 5, 4, {"7182", "8182", "84"}},
        {10, 5, 10, {"7182818284"}},  // K divides B * L: no shorter last line
        {10, 5, 1e4, {"7182818284"}},
        {10, 5, 4.5, {"7182", "1828", "4"}},            // 4 characters at 1, 5.5 -> 6, 10
        {10, 5, 2.5, {"71", "28", "18", "28"}},         // 2 characters at 1, 3.5 -> 4, 6, 8.5 -> 8
        {1, 1, 0.4, {}},                                // lines of 0 characters: none
        {10, 5, 0.5, {}},
        {10, 5, -0.5, {}},
        {10, 5, 1e-12, {}},                             // would step 10^13 times
        // 1 character at 1, 1.6, 2.2, 2.8, ... 10: positions 1 2 2 3 3 4 5 5 6 6 7 8 8 9 9 10
        {10, 5, 0.6, {"7", "1", "1", "8", "8", "2", "8", "8", "1", "1", "8", "2", "2", "8", "8", "4"}},
        {10, 5, -3, {}},                                // negative K with W of two or more
        {10, 5, 0, {}},                                 // K = 0 cannot move on: no line
        {10, 5, 1e-300, {}},                            // too small to move the position
        {0, 1, 20, {}},                                 // no digit
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.N << " " << c.L << " " << c.K);
        const Outcomes r = run(c.N, c.L, c.K);
        ASSERT_FALSE(r.error);
        EXPECT_EQ(r.lines, c.lines);
    }
}

TEST(Sarnic2Engine, TextLimits) {
    using sarnic2::check_text;
    const auto error_of = [](std::size_t length, std::size_t others) -> int {
        try {
            check_text(length, others, Statement::append_block);
        } catch (const sarnic2::RunTimeError& e) {
            return e.number;
        }
        return 0;
    };
    EXPECT_EQ(error_of(32767, 0), 0);
    EXPECT_EQ(error_of(32768, 0), 15);
    EXPECT_EQ(error_of(32767, sarnic2::text_memory - 32767), 0);
    EXPECT_EQ(error_of(32767, sarnic2::text_memory - 32766), 14);
}

TEST(Sarnic2Engine, CountsRoundToSixteenBitsTiesToEven) {
    const struct {
        double value;
        std::optional<int> rounded;  // empty: run-time error 6
    } cases[] = {
        // clang-format off
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999999999999996, 2}, {0.5000000000000001, 1},
        {32767.49, 32767}, {32767.5, std::nullopt}, {-32768.5, -32768}, {-32768.51, std::nullopt},
        {1e300, std::nullopt}, {-1e300, std::nullopt},
        // Negative values whose floor lies below their truncation, and whole ones.
        {-2.25, -2}, {-2.75, -3}, {-2.5, -2}, {-3.5, -4}, {-7, -7}, {-0.25, 0}, {-32767.75, -32768},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt}, {-std::numeric_limits<double>::infinity(), std::nullopt},
        // Subnormal and zero magnitudes, and the last values with a fraction.
        {std::numeric_limits<double>::denorm_min(), 0}, {-0.0, 0}, {4503599627370495.5, std::nullopt},
        {4503599627370496.0, std::nullopt},
        // clang-format on
    };
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(sarnic2::round_to_16_bits(c.value, Statement::line), c.rounded) << c.value;
        } catch (const sarnic2::RunTimeError& e) {
            EXPECT_FALSE(c.rounded) << c.value;
            EXPECT_EQ(e.number, 6);
        }
    }
}

// The division in 64-bit integers leaves every quantity as the rules' own
// steps do; it steps aside where a dividend could pass 2^52 (A X above it).
TEST(Sarnic2Engine, WholeNumberPassesLeaveWhatTheRulesLeave) {
    const sarnic::testing::DivisionCase<sarnic2::Inputs> cases[] = {
        // clang-format off
        {{1, 1, 20}, true},    {{50, 4, 20}, true},   {{100, 9, 30}, true},  {{322, 1, 60}, true},
        {{322, 10, 60}, true}, {{322, 13, 60}, true}, {{322, 14, 60}, false},
        {{50, 14, 60}, true},   // 42 * 10^14 is below 2^52
        {{50, 15, 60}, false},  // some dividends pass 2^53: the rules refuse them
        // clang-format on
    };
    for (const auto& c : cases) {
        sarnic::testing::expect_whole_number_passes_match_the_rules<sarnic2::Rules>(
            c, "N = " + std::to_string(c.in.N) + ", L = " + std::to_string(c.in.L));
    }
}
