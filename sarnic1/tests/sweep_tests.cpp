// Every whole N from 0 to the digit limit, with every block width whose
// quotients fit in 32 bits and line widths from one digit to more than a
// row, through the engine with sarnic1's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "sarnic1/rules.hpp"
#include "tests/support/sweep.hpp"

namespace {

struct Sarnic1 {
    using Rules = sarnic1::Rules;
    using Error = sarnic::testing::NoError;
    static constexpr int largest_N = 322;  // T at A = 177 is about 322.53
    static constexpr int past_limit_terms = 178;
    static constexpr int widest_L = 9;
    static constexpr int widest_past_limit_L = 10;
    // K = 20.7 cuts like 20; 1000 puts every digit on one line; below 1 no line.
    static constexpr float line_widths[] = {1, 7, 20, 20.7f, 80, 1000, 0.5f, -7};

    static sarnic1::Inputs inputs(int N, int L, double K) {
        return {static_cast<float>(N), static_cast<float>(L), static_cast<float>(K)};
    }
    static std::vector<std::string> lines_of(const std::string& W, double K) {
        return sarnic::testing::cut_lines(W, std::trunc(K), false);
    }
};

}  // namespace

TEST(Sarnic1Sweep, EveryWholeNWithEveryBlockWidthAndLineWidth) {
    sarnic::testing::sweep_every_whole_n<Sarnic1>(sarnic::testing::exact_block_shortfalls(Sarnic1::largest_N, 9));
}

// One N past the limit: 1/178! is 0 in a double, whatever the block and
// line widths.
TEST(Sarnic1Sweep, FirstWholeNPastTheDigitLimit) { sarnic::testing::sweep_first_whole_n_past_the_limit<Sarnic1>(); }

TEST(Sarnic1Sweep, TenDigitBlocksEndWithTheBlockWidthMessage) {
    sarnic::testing::sweep_ten_digit_blocks<Sarnic1>(
        [](const auto& result) { return result.outcome == engine::Outcome::block_width; });
}

// Quarter-digit blocks: B = trunc(4N + 0.5) = 4N. Up to 999 blocks the
// first block's text is longer than L; from N = 250 on the blocks are more
// than G holds and are refused before any division. Both end with the
// block-width message.
TEST(Sarnic1Sweep, BlocksBelowOneDigitEndWithTheBlockWidthMessage) {
    for (int N = 0; N <= Sarnic1::largest_N; ++N) {
        const auto r = sarnic::testing::run_engine<Sarnic1::Rules>({static_cast<float>(N), 0.25f, 20});
        ASSERT_EQ(r.q.B, 4 * N) << "N = " << N;
        const engine::Outcome expected = N == 0 ? engine::Outcome::done : engine::Outcome::block_width;
        ASSERT_EQ(r.result.outcome, expected) << "N = " << N;
        if (N > 0) {
            ASSERT_EQ(r.result.stage, N < 250 ? engine::Stage::block_texts : engine::Stage::nested_division)
                << "N = " << N;
        }
        ASSERT_TRUE(r.q.W.empty()) << "N = " << N;
    }
}
