// The answer tables of the four programs, made by code from fixed seeds:
// the main paths of each dialogue, its answer syntax, the limits where a
// program's behaviour changes (block counts at a half, N on each term's T,
// the digit limit, the quotient range, large and odd L and K), output files
// that can and cannot be made, and random answer sets around them.
#pragma once

#include <vector>

#include "tests/golden/answer_set.hpp"

namespace golden {

// How many answer sets each table holds.
inline constexpr std::size_t table_size = 2200;

std::vector<AnswerSet> sarnic1_table();
std::vector<AnswerSet> sarnic2_table();
std::vector<AnswerSet> sarnic3_table();
std::vector<AnswerSet> sarnic4_table();

}  // namespace golden
