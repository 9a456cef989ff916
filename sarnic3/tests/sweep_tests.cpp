// Every whole N from 0 to the digit limit, with every block width whose
// quotients fit in 32 bits, through the engine with sarnic3's rules and
// its digit lines: one block a line, right-justified in 20 characters.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "sarnic3/rules.hpp"
#include "tests/support/sweep.hpp"

namespace {

struct Sarnic3 {
    using Rules = sarnic3::Rules;
    using Error = sarnic::testing::NoError;  // only the output raises one
    static constexpr int largest_N = 322;    // T at A = 177 is about 322.53
    static constexpr int past_limit_terms = 178;
    static constexpr int widest_L = 9;
    static constexpr int widest_past_limit_L = 10;
    static constexpr double line_widths[] = {0};  // one line per block: no K

    static sarnic3::Inputs inputs(int N, int L, double) { return {static_cast<double>(N), static_cast<double>(L)}; }
};

}  // namespace

TEST(Sarnic3Sweep, EveryWholeNWithEveryBlockWidth) {
    sarnic::testing::sweep_every_whole_n<Sarnic3>(sarnic::testing::exact_block_shortfalls(Sarnic3::largest_N, 9));
}

// One N past the limit: 1/178! is 0 in a double.
TEST(Sarnic3Sweep, FirstWholeNPastTheDigitLimit) { sarnic::testing::sweep_first_whole_n_past_the_limit<Sarnic3>(); }

TEST(Sarnic3Sweep, TenDigitBlocksEndWithTheBlockWidthMessage) {
    sarnic::testing::sweep_ten_digit_blocks<Sarnic3>(
        [](const auto& result) { return result.outcome == engine::Outcome::block_width; });
}
