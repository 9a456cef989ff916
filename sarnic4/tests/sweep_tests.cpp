// Every whole N from 0 to the digit limit, with every block width whose
// blocks fit in 32 bits and several line widths, through the engine with
// sarnic4's settings on six-byte reals: whole lines only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "sarnic4/rules.hpp"
#include "sarnic4/run_error.hpp"
#include "sixreal/sixreal.hpp"
#include "tests/support/engine_stages.hpp"
#include "tests/support/sweep.hpp"

namespace {

using sarnic4::Inputs;
using sarnic4::Rules;
using sarnic::testing::Shortfall;

struct SweepRun : sarnic::testing::DigitRun<Rules> {
    int error = 0;  // the run-time error that ended the run, 0 if none
    std::vector<std::string> lines;
};

// Runs `step`, keeping the code of a run-time error that ends it.
template <class Step>
int error_of(Step&& step) {
    try {
        step();
    } catch (const sarnic4::RunTimeError& e) {
        return e.code;
    } catch (const sixreal::Error& e) {
        return e.code;
    }
    return 0;
}

// Stages 1 to 5, which do not read K; the sweep cuts their digit string
// with every K through stage 6.
SweepRun digits(int N, std::int32_t L) {
    SweepRun r;
    r.error = error_of([&] { sarnic::testing::run_digit_stages(r, Inputs{sixreal::from_integer(N), L, 0}); });
    return r;
}

void cut(SweepRun& r, std::int16_t K) {
    r.error = error_of([&] { sarnic::testing::run_line_stage(r.q, Inputs{{}, 0, K}, r.lines); });
}

constexpr int largest_N = 38;  // T at A = 34 is about 38.47
// Lines of K digits and no shorter rest; 80 is more than W ever holds; a
// negative K prints no line; K = 0 is error 200.
constexpr std::int16_t line_widths[] = {1, 7, 20, 80, -5};

// The runs whose first N digits are not all e's, by measurement: the blocks
// are the exact quotients (every value of the division stays an integer
// below 2^40), so the same as for exact blocks.
const std::vector<Shortfall> shortfalls = {
    {12, 1, 11}, {12, 2, 11}, {12, 3, 11}, {12, 4, 11}, {12, 6, 11}, {12, 7, 11}, {12, 8, 11},
};

}  // namespace

TEST(Sarnic4Sweep, EveryWholeNWithEveryBlockWidthAndLineWidth) {
    std::vector<Shortfall> found;
    for (int N = 0; N <= largest_N; ++N) {
        for (std::int32_t L = 1; L <= 9; ++L) {
            SCOPED_TRACE(testing::Message() << "N = " << N << ", L = " << L);
            SweepRun r = digits(N, L);
            ASSERT_EQ(r.error, 0);
            ASSERT_EQ(r.outcome, engine::Outcome::done);
            ASSERT_EQ(r.q.A, sarnic::testing::exact_term_count(N));
            ASSERT_EQ(r.q.B, (2 * N + L) / (2 * L));  // N / L rounded, halves up
            ASSERT_EQ(r.q.W, sarnic::testing::exact_division(r.q.A, r.q.B, L).digits);
            ASSERT_TRUE(sarnic::testing::check_digits(r.q.W, N, L, found));
            for (const std::int16_t K : line_widths) {
                cut(r, K);
                ASSERT_EQ(r.error, 0) << "K = " << K;
                ASSERT_EQ(r.lines, sarnic::testing::cut_lines(r.q.W, K, true)) << "K = " << K;
            }
            cut(r, 0);
            ASSERT_EQ(r.error, sarnic4::division_by_zero);
            ASSERT_TRUE(r.lines.empty());
        }
    }
    EXPECT_EQ(found, shortfalls);
}

// One N past the limit: 1/35! is 0 in a six-byte real.
TEST(Sarnic4Sweep, FirstWholeNPastTheDigitLimit) {
    for (std::int32_t L = 1; L <= 10; ++L) {
        const SweepRun r = digits(largest_N + 1, L);
        EXPECT_EQ(r.error, 0) << "L = " << L;
        EXPECT_EQ(r.outcome, engine::Outcome::digit_limit) << "L = " << L;
        EXPECT_EQ(r.q.A, 35) << "L = " << L;
        EXPECT_TRUE(r.q.W.empty()) << "L = " << L;
    }
}

// Ten-digit blocks: the first block is at least half of 10^10, beyond
// 2^31 - 1, so every run with a block (N >= 5) ends with error 207 at its
// text, and the runs without one print nothing.
TEST(Sarnic4Sweep, TenDigitBlocksEndWithError207) {
    for (int N = 0; N <= largest_N; ++N) {
        const SweepRun r = digits(N, 10);
        ASSERT_EQ(r.q.B, (2 * N + 10) / 20) << "N = " << N;
        ASSERT_EQ(r.error, N >= 5 ? 207 : 0) << "N = " << N;
        ASSERT_EQ(r.outcome, engine::Outcome::done) << "N = " << N;
        ASSERT_TRUE(r.q.W.empty()) << "N = " << N;
    }
}
