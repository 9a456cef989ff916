// The sweeps of the programs: every whole N from 0 to a program's digit
// limit with every block width it holds exactly and several line widths,
// through the engine with that program's rules. Each run is checked: the
// term count against exact factorials, the block count, the digit string
// against the nested division in exact integers, e's digits and the
// accuracy bound, and the lines against those cut from the digit string.
// A program takes part through a traits type (see `sweep_every_whole_n`).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "tests/support/engine_run.hpp"

namespace sarnic::testing {

// The smallest term count A >= 1 with A! >= 10^N, that is 1/A! <= 10^-N.
int exact_term_count(int N);

// The nested division in exact integers: A terms over B blocks of base
// 10^L (1 <= L <= 16, A <= 178, so every dividend fits in 64 bits), each
// block the floor quotient. What the engine gives while its number type
// holds every value exactly.
struct ExactDivision {
    std::string digits;              // the blocks, each L digits with its zeros
    std::uint64_t largest_dividend;  // the largest D formed, 0 if none
};
ExactDivision exact_division(int A, int B, int L);

// A run whose first N digits are not all e's although it keeps the
// accuracy bound: e's digits after the N-th begin with zeros, so the
// allowed shortfall below 10^-N borrows from the N-th digit or one before.
struct Shortfall {
    int N;
    int L;
    std::size_t correct;  // the leading digits that are e's
    friend bool operator==(const Shortfall&, const Shortfall&) = default;
};
void PrintTo(const Shortfall& s, std::ostream* out);

// The runs of blocks that are the exact quotients of the nested division
// (the double programs within their exactness limits) whose first N digits
// fall short, for N <= largest_N and L <= widest_L (at most 322 and 13).
std::vector<Shortfall> exact_block_shortfalls(int largest_N, int widest_L);

// Checks the digit string W of a run for N correct digits against the
// accuracy bound; when its first min(N, |W|) digits are not all e's, the
// run goes into `shortfalls`, for the sweep to compare with its table.
::testing::AssertionResult check_digits(const std::string& W, int N, int L, std::vector<Shortfall>& shortfalls);

// The lines a digit string gives: pieces of round(step) characters (to
// nearest, ties to even) that begin at the 1-based positions 1 + i * step,
// rounded the same way, while that position lies within W; the last piece
// holds what remains. With `whole_lines_only`, the |W| div width pieces of
// full width and nothing of a shorter rest. A width below 1 gives no line.
std::vector<std::string> cut_lines(const std::string& W, double step, bool whole_lines_only);

// The digit string that a run's block lines give: each line blanks to
// `width` characters, then the block's value without zeros in front, filled
// back to L digits; a line of another form fails the check.
::testing::AssertionResult digits_of_block_lines(const std::vector<std::string>& lines, int L, std::size_t width,
                                                 std::string& digits);

// A program's traits:
//   Rules                the program's rules
//   Error                the run-time error its rules raise (NoError if none)
//   largest_N            the largest whole N whose term search succeeds
//   past_limit_terms     A at the first whole N beyond, where 1/A! is 0
//   widest_L             block widths 1 ... widest_L give the exact blocks
//   widest_past_limit_L  block widths tried one N past the limit
//   line_widths          the K of every run (one value, unread, for block lines)
//   inputs(N, L, K)      the answers as the program holds them
// and for rules with a digit string:
//   lines_of(W, K)       the lines expected of W
//   check_line_error(error, K, W)  whether the line stage raised just what
//                        it must (rules with run-time errors only)
template <class Traits>
using SweepRun = EngineRun<typename Traits::Rules, typename Traits::Error>;

template <class Traits>
SweepRun<Traits> sweep_run(int N, int L, double K) {
    return run_engine<typename Traits::Rules, typename Traits::Error>(Traits::inputs(N, L, K));
}

template <class Traits>
void sweep_every_whole_n(const std::vector<Shortfall>& shortfalls) {
    using Rules = typename Traits::Rules;
    std::vector<Shortfall> found;
    for (int N = 0; N <= Traits::largest_N; ++N) {
        for (int L = 1; L <= Traits::widest_L; ++L) {
            SCOPED_TRACE(::testing::Message() << "N = " << N << ", L = " << L);
            bool digits_checked = false;
            for (const double K : Traits::line_widths) {
                SCOPED_TRACE(::testing::Message() << "K = " << K);
                const SweepRun<Traits> r = sweep_run<Traits>(N, L, K);
                std::string digits;
                if constexpr (engine::BlockLines<Rules>) {
                    ASSERT_EQ(r.result.outcome, engine::Outcome::done);
                    ASSERT_EQ(r.lines.size(), static_cast<std::size_t>(r.q.B));
                    ASSERT_TRUE(digits_of_block_lines(r.lines, L, Rules::digit_line_width, digits));
                } else {
                    if constexpr (requires { Traits::check_line_error(r.result.error, K, r.q.W); }) {
                        ASSERT_TRUE(Traits::check_line_error(r.result.error, K, r.q.W));
                    } else {
                        ASSERT_FALSE(r.result.error);
                    }
                    if (r.result.error) {
                        ASSERT_EQ(r.result.stage, engine::Stage::lines);
                        ASSERT_TRUE(r.lines.empty());
                    } else {
                        ASSERT_EQ(r.result.outcome, engine::Outcome::done);
                        ASSERT_EQ(r.lines, Traits::lines_of(r.q.W, K));
                    }
                    digits = r.q.W;
                    ASSERT_EQ(digits.size(), static_cast<std::size_t>(r.q.B) * static_cast<std::size_t>(L));
                }
                if (digits_checked) continue;
                digits_checked = true;
                ASSERT_EQ(r.q.A, exact_term_count(N));
                ASSERT_EQ(r.q.B, (2 * N + L) / (2 * L));  // N / L rounded, halves up
                ASSERT_EQ(digits, exact_division(static_cast<int>(r.q.A), static_cast<int>(r.q.B), L).digits);
                ASSERT_TRUE(check_digits(digits, N, L, found));
            }
        }
    }
    EXPECT_EQ(found, shortfalls);
}

// One N past the limit: the digit-limit message, whatever the block width,
// and no output at all.
template <class Traits>
void sweep_first_whole_n_past_the_limit() {
    for (int L = 1; L <= Traits::widest_past_limit_L; ++L) {
        const SweepRun<Traits> r = sweep_run<Traits>(Traits::largest_N + 1, L, Traits::line_widths[0]);
        EXPECT_EQ(r.result.outcome, engine::Outcome::digit_limit) << "L = " << L;
        EXPECT_EQ(r.q.A, Traits::past_limit_terms) << "L = " << L;
        EXPECT_TRUE(r.q.W.empty()) << "L = " << L;
        EXPECT_FALSE(r.opened) << "L = " << L;
        EXPECT_TRUE(r.lines.empty()) << "L = " << L;
    }
}

// Ten-digit blocks: e's first block 7182818284 is beyond 2^31 - 1, so every
// run with a block (N >= 5) ends as `refused` says, and the runs without one
// print nothing.
template <class Traits, class Refused>
void sweep_ten_digit_blocks(Refused&& refused) {
    for (int N = 0; N <= Traits::largest_N; ++N) {
        SCOPED_TRACE(::testing::Message() << "N = " << N);
        const SweepRun<Traits> r = sweep_run<Traits>(N, 10, Traits::line_widths[0]);
        ASSERT_EQ(r.q.B, (2 * N + 10) / 20);
        if (N >= 5) {
            ASSERT_TRUE(refused(r.result));
        } else {
            ASSERT_EQ(r.result.outcome, engine::Outcome::done);
        }
        ASSERT_TRUE(r.q.W.empty());
        ASSERT_TRUE(r.lines.empty());
    }
}

}  // namespace sarnic::testing
