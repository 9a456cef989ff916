// The digits of e after the decimal point, from exact integer arithmetic,
// and the accuracy every engine run must keep: read as a decimal fraction,
// a digit string of the engine is never above e - 2 and falls short of it
// by less than 10^-N (the series tail its term count leaves out) plus two
// units of its last digit (the remainders dropped at the last block).
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace sarnic::testing {

// The first `count` digits of e after the decimal point.
const std::string& exact_e_digits(unsigned long count);

// Whether `digits` lies within the accuracy bound for `N` correct digits.
::testing::AssertionResult within_accuracy_bound(const std::string& digits, int N);

}  // namespace sarnic::testing
