// What the sweeps of the programs check of every run: the term count
// against exact factorials, the digit string against e's digits and its
// accuracy bound, and the lines cut from the digit string.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace sarnic::testing {

// The smallest term count A >= 1 with A! >= 10^N, that is 1/A! <= 10^-N.
int exact_term_count(int N);

// The nested division in exact integers: A terms over B blocks of base
// 10^L (1 <= L <= 16, A <= 178, so every dividend fits in 64 bits), each
// block the floor quotient. What the engine gives while its number type
// holds every value exactly.
struct ExactDivision {
    std::string digits;               // the blocks, each L digits with its zeros
    std::uint64_t largest_dividend;   // the largest D formed, 0 if none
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

}  // namespace sarnic::testing
