// The term search of the double-based programs takes the same values in
// every run: P runs through 1/A! (each quotient P / A formed in extended and
// stored to double, P = 1 at the start) and T depends on P alone. These
// tables hold those values for A = 1 to 178, where P becomes 0, so that a run
// reads them instead of taking a correctly rounded logarithm at every term.
// The engine's tests compute every entry again with the extended functions
// and compare the bits.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

// P = 1/A! stored and its T, for A = index + 1.
struct DoubleTerm {
    double P;
    double T;
};

// 1/177! is the last reciprocal factorial a double holds (as a subnormal);
// the entry for A = 178 is the zero that ends the search.
inline constexpr std::size_t double_term_count = 178;
using DoubleTerms = std::array<DoubleTerm, double_term_count>;

// T = -log10(P), the decimal logarithm in extended, stored.
extern const DoubleTerms decimal_log_terms;
// T = -ln(P) / ln(10), both natural logarithms and the quotient in
// extended, stored.
extern const DoubleTerms natural_log_terms;

}  // namespace engine
