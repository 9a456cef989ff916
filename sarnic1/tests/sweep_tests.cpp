// Every whole N from 0 to the digit limit, with every block width whose
// quotients fit in 32 bits and line widths from one digit to more than a
// row, through the engine with sarnic1's settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "sarnic1/rules.hpp"
#include "tests/support/engine_stages.hpp"
#include "tests/support/sweep.hpp"

namespace {

using sarnic1::Inputs;
using sarnic1::Rules;

using SweepRun = sarnic::testing::DigitRun<Rules>;

// Stages 1 to 5, which do not read K; the sweep cuts their digit string
// with every K through stage 6.
SweepRun digits(float N, float L) {
    SweepRun r;
    sarnic::testing::run_digit_stages(r, Inputs{N, L, 0});
    return r;
}

std::vector<std::string> lines(SweepRun& r, float K) {
    std::vector<std::string> out;
    sarnic::testing::run_line_stage(r.q, Inputs{0, 0, K}, out);
    return out;
}

constexpr int largest_N = 322;  // T at A = 177 is about 322.53
// K = 20.7 cuts like 20; 1000 puts every digit on one line; below 1 no line.
constexpr float line_widths[] = {1, 7, 20, 20.7f, 80, 1000, 0.5f, -7};

}  // namespace

TEST(Sarnic1Sweep, EveryWholeNWithEveryBlockWidthAndLineWidth) {
    std::vector<sarnic::testing::Shortfall> found;
    for (int N = 0; N <= largest_N; ++N) {
        for (int L = 1; L <= 9; ++L) {
            SCOPED_TRACE(testing::Message() << "N = " << N << ", L = " << L);
            SweepRun r = digits(static_cast<float>(N), static_cast<float>(L));
            ASSERT_EQ(r.outcome, engine::Outcome::done);
            ASSERT_EQ(r.q.A, sarnic::testing::exact_term_count(N));
            ASSERT_EQ(r.q.B, (2 * N + L) / (2 * L));  // N / L rounded, halves up
            ASSERT_EQ(r.q.W.size(), static_cast<std::size_t>(r.q.B) * static_cast<std::size_t>(L));
            ASSERT_EQ(r.q.W, sarnic::testing::exact_division(static_cast<int>(r.q.A), static_cast<int>(r.q.B), L).digits);
            ASSERT_TRUE(sarnic::testing::check_digits(r.q.W, N, L, found));
            for (const float K : line_widths)
                ASSERT_EQ(lines(r, K), sarnic::testing::cut_lines(r.q.W, std::trunc(K), false)) << "K = " << K;
        }
    }
    EXPECT_EQ(found, sarnic::testing::exact_block_shortfalls(largest_N, 9));
}

// One N past the limit: 1/178! is 0 in a double, whatever the block and
// line widths.
TEST(Sarnic1Sweep, FirstWholeNPastTheDigitLimit) {
    for (int L = 1; L <= 10; ++L) {
        const SweepRun r = digits(largest_N + 1, static_cast<float>(L));
        EXPECT_EQ(r.outcome, engine::Outcome::digit_limit) << "L = " << L;
        EXPECT_EQ(r.q.A, 178) << "L = " << L;
        EXPECT_TRUE(r.q.W.empty()) << "L = " << L;
    }
}

// Ten-digit blocks: e's first block 7182818284 is beyond 2^31 - 1, so every
// run with a block (N >= 5) ends with the block-width message, and the
// runs without one print nothing.
TEST(Sarnic1Sweep, TenDigitBlocksEndWithTheBlockWidthMessage) {
    for (int N = 0; N <= largest_N; ++N) {
        const SweepRun r = digits(static_cast<float>(N), 10);
        ASSERT_EQ(r.q.B, (2 * N + 10) / 20) << "N = " << N;
        ASSERT_EQ(r.outcome, N >= 5 ? engine::Outcome::block_width : engine::Outcome::done) << "N = " << N;
        ASSERT_TRUE(r.q.W.empty()) << "N = " << N;
    }
}

// Quarter-digit blocks: B = trunc(4N + 0.5) = 4N. Up to 999 blocks the
// first block's text is longer than L; from N = 250 on the blocks are more
// than G holds and are refused before any division. Both end with the
// block-width message.
TEST(Sarnic1Sweep, BlocksBelowOneDigitEndWithTheBlockWidthMessage) {
    for (int N = 0; N <= largest_N; ++N) {
        const SweepRun r = digits(static_cast<float>(N), 0.25f);
        ASSERT_EQ(r.q.B, 4 * N) << "N = " << N;
        const engine::Outcome expected = N == 0    ? engine::Outcome::done
                                         : N < 250 ? engine::Outcome::block_width
                                                   : engine::Outcome::too_many_blocks;
        ASSERT_EQ(r.outcome, expected) << "N = " << N;
        ASSERT_TRUE(r.q.W.empty()) << "N = " << N;
    }
}
