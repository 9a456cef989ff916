// The term search takes the same values in every run: P runs through 1/A!
// from P = 1 by the program's division and T depends on P alone. These
// tables hold those values for A = 1 up to the A where P becomes 0, so that
// a run reads them instead of taking a logarithm at every term. They are the
// term tables of all the programs, in engine/term_tables.cpp, which the test
// in tests/term_tables writes from the programs' own rules and proves equal
// to them, bit for bit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// P and T of one term count.
template <class Value>
struct Term {
    Value P;
    Value T;
};

// The double programs: P = 1/A! stored and its T, for A = index + 1. P / A is
// formed in extended and stored to double. 1/177! is the last reciprocal
// factorial a double holds (as a subnormal); the entry for A = 178 is the
// zero that ends the search.
using DoubleTerm = Term<double>;
inline constexpr std::size_t double_term_count = 178;
using DoubleTerms = std::array<DoubleTerm, double_term_count>;

// sarnic1 and sarnic3: T = -log10(P), the decimal logarithm in extended,
// stored.
extern const DoubleTerms decimal_log_terms;
// sarnic2: T = -ln(P) / ln(10), both natural logarithms and the quotient in
// extended, stored.
extern const DoubleTerms natural_log_terms;

// sarnic4: P = P / A and T = -ln(P) / ln(10) in six-byte reals, as their
// six-byte images (sixreal/sixreal.hpp), for A = index + 1 up to A = 35,
// where P is 0.
using SixByteTerm = Term<std::array<std::uint8_t, 6>>;
inline constexpr std::size_t six_byte_term_count = 35;
using SixByteTerms = std::array<SixByteTerm, six_byte_term_count>;
extern const SixByteTerms six_byte_terms;

}  // namespace engine
