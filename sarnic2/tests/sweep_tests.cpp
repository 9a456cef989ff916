// Every whole N from 0 to the digit limit, with every block width whose
// dividends a double holds exactly and line widths whole, halfway between
// two and below one, through the engine with sarnic2's rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "sarnic2/rules.hpp"
#include "sarnic2/run_time_error.hpp"
#include "tests/support/sweep.hpp"

namespace {

struct Sarnic2 {
    using Rules = sarnic2::Rules;
    using Error = sarnic2::RunTimeError;
    static constexpr int largest_N = 322;  // T at A = 177 is about 322.528
    static constexpr int past_limit_terms = 178;
    static constexpr int widest_L = 13;  // 177 * 10^13 < 2^53
    static constexpr int widest_past_limit_L = 16;
    // Lines of round(K) characters at 1, 1 + K, 1 + 2K, ... (2.5 and 7.5 round
    // to the even 2 and 8, and so do their positions); 1e4 puts every digit
    // on one line; 0.5 and -3 print no line.
    static constexpr double line_widths[] = {1, 7, 20, 80, 1e4, 2.5, 7.5, 0.5, -3};

    static sarnic2::Inputs inputs(int N, int L, double K) {
        return {static_cast<double>(N), static_cast<double>(L), K};
    }
    static std::vector<std::string> lines_of(const std::string& W, double K) {
        return sarnic::testing::cut_lines(W, K, false);
    }
    // A negative K reaches the substring while J = 1 is not below the length.
    static testing::AssertionResult check_line_error(const std::optional<sarnic2::RunTimeError>& error, double K,
                                                     const std::string& W) {
        const bool expected = K < 0 && W.size() <= 1;
        if (!expected) {
            if (error) return testing::AssertionFailure() << "run-time error " << error->number;
            return testing::AssertionSuccess();
        }
        if (!error || error->number != sarnic2::error::illegal_function_call || error->at != sarnic2::Statement::line)
            return testing::AssertionFailure() << "no run-time error 5 at the line";
        return testing::AssertionSuccess();
    }
};

}  // namespace

TEST(Sarnic2Sweep, EveryWholeNWithEveryExactBlockWidthAndLineWidth) {
    sarnic::testing::sweep_every_whole_n<Sarnic2>(
        sarnic::testing::exact_block_shortfalls(Sarnic2::largest_N, Sarnic2::widest_L));
}

// One N past the limit: 1/178! is 0 in a double.
TEST(Sarnic2Sweep, FirstWholeNPastTheDigitLimit) { sarnic::testing::sweep_first_whole_n_past_the_limit<Sarnic2>(); }

// From L = 14 on the largest partial dividend can pass 2^53, depending on N
// (at L = 14 first at N = 143, not at 145 ... 148, again from 149); exactly
// those runs end with the block-width message, the others give the exact
// blocks.
TEST(Sarnic2Sweep, BlockWidthMessageExactlyWhereADividendPassesTwoToThe53rd) {
    constexpr std::uint64_t exact_integers = std::uint64_t{1} << 53;
    int refused = 0;
    for (int L = Sarnic2::widest_L + 1; L <= 16; ++L) {
        for (int N = 0; N <= Sarnic2::largest_N; ++N) {
            SCOPED_TRACE(testing::Message() << "N = " << N << ", L = " << L);
            const auto r = sarnic::testing::sweep_run<Sarnic2>(N, L, 0);
            const auto exact = sarnic::testing::exact_division(static_cast<int>(r.q.A), static_cast<int>(r.q.B), L);
            if (exact.largest_dividend > exact_integers) {
                ASSERT_EQ(r.result.outcome, engine::Outcome::block_width);
                ++refused;
            } else {
                ASSERT_EQ(r.result.outcome, engine::Outcome::done);
                ASSERT_EQ(r.q.W, exact.digits);
            }
        }
    }
    EXPECT_GT(refused, 0);
}
