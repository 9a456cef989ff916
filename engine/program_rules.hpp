// What a program gives the expansion engine (engine/engine.hpp): its
// rules, a type that meets `ProgramRules`, and an output for the lines,
// which meets `LineOutput`. The rules hold all that differs between the
// programs (number type, integer conversions, limits, text forms, line
// layout):
//
//   types    Real     X, P, T, C, D, E and the blocks; engine::NumberTraits
//                     gives its 1, its positive test and its whole numbers
//                     (engine/number_traits.hpp)
//            Count    A and B
//            Counter  I and J
//            Blocks   the block array G, indexed by a Counter from 1
//            Inputs   N, L and K as the program read them
//   block count rule   block_count(in) -> B
//   base rule          base(in) -> X
//   term search        term_bound, count_after_bound, divide_term(P, A),
//                      minus_log10(P) -> T, covers(in, T) (N <= T),
//                      known_terms(): the P and T of A = 1, 2, ... in order,
//                      the same in every run (engine/term_tables.hpp); the
//                      search goes on by the rules past the last entry
//   quotient rule      dividend(G[J], C) -> D, quotient(D, I) -> E, carry(D,
//                      I, E, X) -> the next C; a dividend or quotient may be
//                      a std::optional, empty where the rule cannot hold the
//                      value, which ends the run with the block-width outcome
//   and either the digit string and its lines:
//   block text rule    block_text(G[J]) -> S, too_wide(S, in)
//   string capacity    append_block(W, S, in): the zero fill, then S, within
//                      the capacity of W
//   line rule          first_line(), more_lines(J, W, in), line(W, J, in),
//                      next_line(J, in)
//   or one line per block in their place:
//   block line rule    digit_line(G[J]) -> S
//
//   counter steps      plus_one(A), first_divisor(A), previous_divisor(I),
//                      next_block(J): A + 1, A, I - 1 and J + 1 from
//                      CountingByOne unless the rules count otherwise
//
// and, where a program needs them:
//   create_blocks(G, B)              G created once B is known (by default
//                                    G is all there from the start)
//   holds_decimal_blocks(in, B, X)   a check before the division; false ends
//                                    the run with the block-width outcome
//   largest_quotient                 the largest E the quotient rule holds,
//                                    where it passes through an integer type
//                                    narrower than the number type's whole
//                                    numbers
//   reachable_blocks                 the blocks that every index of G
//                                    reaches without a check failing, where
//                                    G checks its indices
//#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/number_traits.hpp"

namespace engine {

// The counter steps of rules that count by one in whole numbers: A + 1,
// the first divisor A, I - 1 and J + 1. Rules whose steps differ declare
// their own, which hide these.
template <class Count, class Counter = Count>
struct CountingByOne {
    static Count plus_one(Count A) { return static_cast<Count>(A + 1); }
    static Counter first_divisor(Count A) requires std::same_as<Count, Counter> { return A; }
    static Counter previous_divisor(Counter I) { return static_cast<Counter>(I - 1); }
    static Counter next_block(Counter J) { return static_cast<Counter>(J + 1); }
};

// A value of type `Real`, or an optional one that is empty where a rule
// refuses it.
template <class T, class Real>
concept RealOrRefusal = std::convertible_to<T, Real> || std::same_as<std::remove_cvref_t<T>, std::optional<Real>>;

// The arithmetic every program's rules supply: block count, base, term
// search and nested division.
template <class R>
concept Arithmetic = requires(R& rules, const typename R::Inputs& in, typename R::Real real, typename R::Count count,
                              typename R::Counter counter, typename R::Blocks& G) {
    { R::term_bound } -> std::convertible_to<typename R::Count>;
    { R::count_after_bound } -> std::convertible_to<typename R::Count>;
    { NumberTraits<typename R::Real>::one() } -> std::convertible_to<typename R::Real>;
    { NumberTraits<typename R::Real>::is_positive(real) } -> std::convertible_to<bool>;
    { rules.block_count(in) } -> std::convertible_to<typename R::Count>;
    { rules.base(in) } -> std::convertible_to<typename R::Real>;
    { rules.divide_term(real, count) } -> std::convertible_to<typename R::Real>;
    { rules.minus_log10(real) } -> std::convertible_to<typename R::Real>;
    { rules.covers(in, real) } -> std::convertible_to<bool>;
    { rules.plus_one(count) } -> std::convertible_to<typename R::Count>;
    { rules.first_divisor(count) } -> std::convertible_to<typename R::Counter>;
    { rules.previous_divisor(counter) } -> std::convertible_to<typename R::Counter>;
    { rules.next_block(counter) } -> std::convertible_to<typename R::Counter>;
    { rules.known_terms()[0].P } -> std::convertible_to<typename R::Real>;
    { rules.known_terms()[0].T } -> std::convertible_to<typename R::Real>;
    { G[counter] } -> std::same_as<typename R::Real&>;
    { rules.dividend(real, real) } -> RealOrRefusal<typename R::Real>;
    { rules.quotient(real, counter) } -> RealOrRefusal<typename R::Real>;
    { rules.carry(real, counter, real, real) } -> std::convertible_to<typename R::Real>;
};

// The block texts and the lines: a digit string W cut into lines.
template <class R>
concept DigitStringLines = requires(R& rules, const typename R::Inputs& in, typename R::Real real,
                                    typename R::Counter counter, std::string& text) {
    { rules.block_text(real) } -> std::convertible_to<std::string>;
    { rules.too_wide(text, in) } -> std::convertible_to<bool>;
    rules.append_block(text, text, in);
    { rules.first_line() } -> std::convertible_to<typename R::Counter>;
    { rules.more_lines(counter, text, in) } -> std::convertible_to<bool>;
    { rules.line(text, counter, in) } -> std::convertible_to<std::string>;
    { rules.next_line(counter, in) } -> std::convertible_to<typename R::Counter>;
};

// In place of the block texts and the lines: one line per block.
template <class R>
concept BlockLines = requires(R& rules, typename R::Real real) {
    { rules.digit_line(real) } -> std::convertible_to<std::string>;
};

template <class R>
concept ProgramRules = Arithmetic<R> &&(DigitStringLines<R> || BlockLines<R>);

// The rules a program may add.
template <class R>
concept CreatesBlocks = requires(R& rules, typename R::Blocks& G, typename R::Count count) {
    rules.create_blocks(G, count);
};
template <class R>
concept ChecksBlocks = requires(R& rules, const typename R::Inputs& in, typename R::Count count,
                                typename R::Real real) {
    { rules.holds_decimal_blocks(in, count, real) } -> std::convertible_to<bool>;
};

// Where the lines go: `open()` once, just before the first line (a program
// creates its output file there), then `line(S)` for each line in order.
template <class S>
concept LineOutput = requires(S& output, const std::string& line) {
    output.open();
    output.line(line);
};

// An output made of two callables: `open()`, and `line(S)`.
template <class Open, class Line>
class LinesTo {
public:
    LinesTo(Open open, Line line) : open_(std::move(open)), line_(std::move(line)) {}
    void open() { open_(); }
    void line(const std::string& S) { line_(S); }

private:
    Open open_;
    Line line_;
};

}  // namespace engine
