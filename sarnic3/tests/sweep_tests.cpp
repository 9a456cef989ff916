// Every whole N from 0 to the digit limit, with every block width whose
// quotients fit in 32 bits, through the engine with sarnic3's settings and
// its digit lines: one block a line, right-justified in 20 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "sarnic3/rules.hpp"
#include "tests/support/sweep.hpp"

namespace {

using sarnic3::Inputs;
using sarnic3::Rules;

struct SweepRun {
    engine::Outcome outcome = engine::Outcome::done;
    engine::Quantities<Rules> q;
    std::vector<std::string> lines;
};

// Stages 1 to 4 as the program runs them, blocks that cannot hold L
// decimal digits refused before the division, then the digit lines.
SweepRun run(double N, double L) {
    SweepRun r;
    Rules rules;
    const Inputs in{N, L};
    engine::block_count(rules, r.q, in);
    engine::base(rules, r.q, in);
    r.outcome = engine::term_search(rules, r.q, in);
    if (r.outcome != engine::Outcome::done) return r;
    r.outcome = Rules::holds_decimal_blocks(in, r.q.B, r.q.X) ? engine::nested_division(rules, r.q)
                                                               : engine::Outcome::block_width;
    if (r.outcome != engine::Outcome::done) return r;
    for (r.q.J = 1; r.q.J <= r.q.B; r.q.J = rules.next_block(r.q.J)) r.lines.push_back(Rules::digit_line(r.q.G[r.q.J]));
    return r;
}

constexpr int largest_N = 322;  // T at A = 177 is about 322.53

}  // namespace

TEST(Sarnic3Sweep, EveryWholeNWithEveryBlockWidth) {
    std::vector<sarnic::testing::Shortfall> found;
    for (int N = 0; N <= largest_N; ++N) {
        for (int L = 1; L <= 9; ++L) {
            SCOPED_TRACE(testing::Message() << "N = " << N << ", L = " << L);
            const SweepRun r = run(N, L);
            ASSERT_EQ(r.outcome, engine::Outcome::done);
            ASSERT_EQ(r.q.A, sarnic::testing::exact_term_count(N));
            ASSERT_EQ(r.q.B, (2 * N + L) / (2 * L));  // N / L rounded, halves up
            ASSERT_EQ(r.lines.size(), static_cast<std::size_t>(r.q.B));
            // Each line: blanks to 20 characters, then the block's value
            // without zeros in front. Filled back to L digits, the lines
            // make the digit string, the nested division's in exact integers.
            std::string digits;
            for (const std::string& line : r.lines) {
                ASSERT_EQ(line.size(), Rules::digit_line_width) << line;
                const std::size_t value = line.find_first_not_of(' ');
                ASSERT_TRUE(value != std::string::npos && value + static_cast<std::size_t>(L) >= line.size()) << line;
                ASSERT_TRUE(line[value] != '0' || value + 1 == line.size()) << line;
                digits += std::string(value + static_cast<std::size_t>(L) - line.size(), '0') + line.substr(value);
            }
            ASSERT_EQ(digits, sarnic::testing::exact_division(r.q.A, r.q.B, L).digits);
            ASSERT_TRUE(sarnic::testing::check_digits(digits, N, L, found));
        }
    }
    EXPECT_EQ(found, sarnic::testing::exact_block_shortfalls(largest_N, 9));
}

// One N past the limit: 1/178! is 0 in a double.
TEST(Sarnic3Sweep, FirstWholeNPastTheDigitLimit) {
    for (int L = 1; L <= 10; ++L) {
        const SweepRun r = run(largest_N + 1, L);
        EXPECT_EQ(r.outcome, engine::Outcome::digit_limit) << "L = " << L;
        EXPECT_EQ(r.q.A, 178) << "L = " << L;
        EXPECT_TRUE(r.lines.empty()) << "L = " << L;
    }
}

// Ten-digit blocks: e's first block 7182818284 is beyond 2^31 - 1, so every
// run with a block (N >= 5) ends with the block-width message, and the
// runs without one print nothing.
TEST(Sarnic3Sweep, TenDigitBlocksEndWithTheBlockWidthMessage) {
    for (int N = 0; N <= largest_N; ++N) {
        const SweepRun r = run(N, 10);
        ASSERT_EQ(r.q.B, (2 * N + 10) / 20) << "N = " << N;
        ASSERT_EQ(r.outcome, N >= 5 ? engine::Outcome::block_width : engine::Outcome::done) << "N = " << N;
        ASSERT_TRUE(r.lines.empty()) << "N = " << N;
    }
}
