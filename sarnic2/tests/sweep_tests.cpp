// Every whole N from 0 to the digit limit, with every block width whose
// dividends a double holds exactly and line widths whole, halfway between
// two and below one, through the engine with sarnic2's settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "sarnic2/rules.hpp"
#include "sarnic2/run_time_error.hpp"
#include "tests/support/engine_stages.hpp"
#include "tests/support/sweep.hpp"

namespace {

using sarnic2::Inputs;
using sarnic2::Rules;
using sarnic2::RunTimeError;

using SweepRun = sarnic::testing::DigitRun<Rules>;

// Steps 4 to 9 of the run, which do not read K; the sweep cuts their digit
// string with every K through stage 6. A run-time error fails the test.
SweepRun digits(double N, double L) {
    SweepRun r;
    sarnic::testing::run_digit_stages(r, Inputs{N, L, 0}, [](auto& q) { q.G.create(q.B); });
    return r;
}

struct Lines {
    std::vector<std::string> lines;
    std::optional<RunTimeError> error;
};

Lines lines(SweepRun& r, double K) {
    Lines out;
    try {
        sarnic::testing::run_line_stage(r.q, Inputs{0, 0, K}, out.lines);
    } catch (const RunTimeError& e) {
        out.error = e;
    }
    return out;
}

constexpr int largest_N = 322;  // T at A = 177 is about 322.528
constexpr int widest_exact_L = 13;  // 177 * 10^13 < 2^53
// Lines of round(K) characters at 1, 1 + K, 1 + 2K, ... (2.5 and 7.5 round
// to the even 2 and 8, and so do their positions); 1e4 puts every digit
// on one line; 0.5 and -3 print no line.
constexpr double line_widths[] = {1, 7, 20, 80, 1e4, 2.5, 7.5, 0.5, -3};

}  // namespace

TEST(Sarnic2Sweep, EveryWholeNWithEveryExactBlockWidthAndLineWidth) {
    std::vector<sarnic::testing::Shortfall> found;
    for (int N = 0; N <= largest_N; ++N) {
        for (int L = 1; L <= widest_exact_L; ++L) {
            SCOPED_TRACE(testing::Message() << "N = " << N << ", L = " << L);
            SweepRun r = digits(N, L);
            ASSERT_EQ(r.outcome, engine::Outcome::done);
            ASSERT_EQ(r.q.A, sarnic::testing::exact_term_count(N));
            ASSERT_EQ(r.q.B, (2 * N + L) / (2 * L));  // floor(N / L + 0.5)
            ASSERT_EQ(r.q.W.size(), static_cast<std::size_t>(r.q.B) * static_cast<std::size_t>(L));
            ASSERT_EQ(r.q.W, sarnic::testing::exact_division(static_cast<int>(r.q.A), static_cast<int>(r.q.B), L).digits);
            ASSERT_TRUE(sarnic::testing::check_digits(r.q.W, N, L, found));
            for (const double K : line_widths) {
                SCOPED_TRACE(testing::Message() << "K = " << K);
                const Lines out = lines(r, K);
                if (K < 0 && r.q.W.size() <= 1) {
                    // A negative K reaches the substring while J = 1 is not below the length.
                    ASSERT_TRUE(out.error);
                    EXPECT_EQ(out.error->number, sarnic2::error::illegal_function_call);
                    EXPECT_EQ(out.error->at, sarnic2::Statement::line);
                    continue;
                }
                ASSERT_FALSE(out.error);
                ASSERT_EQ(out.lines, sarnic::testing::cut_lines(r.q.W, K, false));
            }
        }
    }
    EXPECT_EQ(found, sarnic::testing::exact_block_shortfalls(largest_N, widest_exact_L));
}

// One N past the limit: 1/178! is 0 in a double.
TEST(Sarnic2Sweep, FirstWholeNPastTheDigitLimit) {
    for (int L = 1; L <= 16; ++L) {
        const SweepRun r = digits(largest_N + 1, L);
        EXPECT_EQ(r.outcome, engine::Outcome::digit_limit) << "L = " << L;
        EXPECT_EQ(r.q.A, 178) << "L = " << L;
        EXPECT_TRUE(r.q.W.empty()) << "L = " << L;
    }
}

// From L = 14 on the largest partial dividend can pass 2^53, depending on N
// (at L = 14 first at N = 143, not at 145 ... 148, again from 149); exactly
// those runs end with the block-width message, the others give the exact
// blocks.
TEST(Sarnic2Sweep, BlockWidthMessageExactlyWhereADividendPassesTwoToThe53rd) {
    constexpr std::uint64_t exact_integers = std::uint64_t{1} << 53;
    int refused = 0;
    for (int L = widest_exact_L + 1; L <= 16; ++L) {
        for (int N = 0; N <= largest_N; ++N) {
            SCOPED_TRACE(testing::Message() << "N = " << N << ", L = " << L);
            const SweepRun r = digits(N, L);
            const auto exact = sarnic::testing::exact_division(static_cast<int>(r.q.A), static_cast<int>(r.q.B), L);
            if (exact.largest_dividend > exact_integers) {
                ASSERT_EQ(r.outcome, engine::Outcome::block_width);
                ++refused;
            } else {
                ASSERT_EQ(r.outcome, engine::Outcome::done);
                ASSERT_EQ(r.q.W, exact.digits);
            }
        }
    }
    EXPECT_GT(refused, 0);
}
