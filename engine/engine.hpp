// The expansion engine: the digits of e - 2 = 0.71828... computed from the
// nested series e = 2 + 1/2(1 + 1/3(1 + ... (1 + 1/A)...)) as a sequence of
// long divisions over an array of blocks of L decimal digits each.
//
// `engine::run` is the one way in: it runs the six stages in their fixed
// order (block count, base, term search, nested division, block texts,
// lines) and hands the lines to the program's output. What differs between
// the programs (number type, integer conversions, limits, text forms, line
// layout) comes from the program's rules, a type that meets `ProgramRules`:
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
//   and either the digit string and its lines (stages 5 and 6):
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
//
// The nested division runs in 64-bit integers where that gives the rules'
// own values (engine/whole_division.hpp): every block a whole number, every
// step within the number type's whole numbers, the quotient rule the floor
// of D / I there and the divisors counting down by one. Each program's tests
// prove the two ways equal, bit for bit.
//
// The file rule stays with the program: its output receives `open()` once
// the digits are all computed, then every line in order.
//
// A run ends in one of the outcomes below, or with whatever a rule or the
// output throws (a program's run-time error, its break key): the engine
// catches nothing, and the stage it had reached stays readable.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/number_traits.hpp"
#include "engine/whole_division.hpp"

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

// How a run ended, when nothing was thrown.
enum class Outcome {
    done,         // every stage ran and every line went out
    digit_limit,  // the number type cannot hold 1/A! any more
    block_width,  // a block is beyond the block width the rules can hold
};

// Where a run is: one of the six stages, or the opening of the output (its
// file created) between the last digit and the first line.
enum class Stage { block_count, base, term_search, nested_division, block_texts, open_output, lines };

// The engine's quantities, one set per run, all zero (texts empty) at the start.
template <class Rules>
struct Quantities {
    typename Rules::Count B{};    // number of blocks
    typename Rules::Real X{};     // block base 10^L
    typename Rules::Real P{};     // running reciprocal factorial 1/A!
    typename Rules::Count A{};    // number of series terms (term counter during the search)
    typename Rules::Real T{};     // -log10(P)
    typename Rules::Counter I{};  // divisor of the current division pass
    typename Rules::Counter J{};  // block index; in the line stage, position in W
    typename Rules::Real C{};     // carry into the current block
    typename Rules::Real D{};     // partial dividend of the current block
    typename Rules::Real E{};     // quotient of the current block
    typename Rules::Blocks G{};   // block array, blocks 1 ... B, G[1] most significant
    std::string W;                // digit string: all blocks' texts joined
    std::string S;                // text of one block; in the line stage, one output line
};

// A value of type `Real`, or an optional one that is empty where a rule
// refuses it.
template <class T, class Real>
concept RealOrRefusal = std::convertible_to<T, Real> || std::same_as<std::remove_cvref_t<T>, std::optional<Real>>;

// The arithmetic every program's rules supply: stages 1 to 4.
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

// Stages 5 and 6: a digit string W cut into lines.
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

// In place of stages 5 and 6: one line per block.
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

namespace stages {

// Takes a rule's value into `to`; false for a refused one.
template <class Real>
inline bool take(Real& to, const Real& value) {
    to = value;
    return true;
}
template <class Real>
inline bool take(Real& to, const std::optional<Real>& value) {
    if (!value) return false;
    to = *value;
    return true;
}

// Stage 1: the number of blocks.
template <class Rules>
void block_count(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in) {
    q.B = rules.block_count(in);
}

// Stage 2: the block base 10^L.
template <class Rules>
void base(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in) {
    q.X = rules.base(in);
}

// The first steps of stage 3 from the rules' table of the terms, whose
// every P and T the rules would compute, in order, from P = 1: the run
// takes the same values without computing them. A counts 1, 2, ... as the
// rules count it (A + 1 of a whole number far below 2^53 is exact in every
// count type), and the table stays far below the bound. True when the
// search ended in the table, with its outcome in `outcome`.
template <class Rules>
bool known_term_search(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in, Outcome& outcome) {
    const auto& terms = rules.known_terms();
    constexpr std::size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(rules.known_terms())>>;
    static_assert(count > 0 && count < Rules::term_bound);
    for (std::size_t index = 0; index < count; ++index) {
        q.A = static_cast<typename Rules::Count>(index + 1);
        q.P = terms[index].P;
        if (!NumberTraits<typename Rules::Real>::is_positive(q.P)) {
            outcome = Outcome::digit_limit;
            return true;
        }
        q.T = terms[index].T;
        if (rules.covers(in, q.T)) {
            outcome = Outcome::done;
            return true;
        }
    }
    q.A = rules.plus_one(q.A);
    return false;
}

// The steps of stage 3 by the rules, from the term count in q.A and the P
// of the term before it: the reference that the table of terms stands for.
template <class Rules>
Outcome computed_term_search(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in) {
    for (; q.A <= Rules::term_bound; q.A = rules.plus_one(q.A)) {
        q.P = rules.divide_term(q.P, q.A);
        if (!NumberTraits<typename Rules::Real>::is_positive(q.P)) return Outcome::digit_limit;
        q.T = rules.minus_log10(q.P);
        if (rules.covers(in, q.T)) return Outcome::done;
    }
    q.A = Rules::count_after_bound;
    return Outcome::done;
}

// Stage 3: the smallest term count A with 1/A! <= 10^-N.
template <class Rules>
Outcome term_search(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in) {
    q.P = NumberTraits<typename Rules::Real>::one();
    q.A = 1;
    Outcome outcome = Outcome::done;
    if (known_term_search(rules, q, in, outcome)) return outcome;
    return computed_term_search(rules, q, in);
}

// A counter or count as a whole number, empty when it is none.
template <class T>
std::optional<std::uint64_t> whole_number(T value) {
    if constexpr (std::is_integral_v<T>) {
        if (value < 0) return std::nullopt;
        return static_cast<std::uint64_t>(value);
    } else {
        return NumberTraits<T>::whole_value(value);
    }
}

// The largest quotient the rules hold, and the blocks G reaches without a
// check failing: the rules' own figures where they give them.
template <class Rules>
constexpr std::uint64_t largest_quotient() {
    if constexpr (requires { Rules::largest_quotient; }) {
        return Rules::largest_quotient;
    } else {
        return NumberTraits<typename Rules::Real>::whole_limit;
    }
}
template <class Rules>
constexpr std::int64_t reachable_blocks() {
    if constexpr (requires { Rules::reachable_blocks; }) {
        return Rules::reachable_blocks;
    } else {
        return whole::most_blocks;
    }
}

// Every division pass in 64-bit integers (engine/whole_division.hpp), when
// each one is provably exact: every block a whole number below X, and I X
// within the number type's whole limit for the first divisor, hence for
// every later one. Returns whether it took them; it takes all or none, and
// leaves every quantity as the rules' own steps leave it.
template <class Rules>
bool whole_number_passes(Rules&, Quantities<Rules>& q) {
    using Number = NumberTraits<typename Rules::Real>;
    using Counter = typename Rules::Counter;
    const auto first = whole_number(q.I);
    const auto X = Number::whole_value(q.X);
    const auto B = whole_number(q.B);
    if (!first || !X || !B) return false;
    const auto blocks = static_cast<std::int64_t>(*B);
    if (blocks < 1 || blocks > whole::most_blocks || blocks > reachable_blocks<Rules>()) return false;
    if (!whole::passes_are_exact(*first, *X, Number::whole_limit) || *X - 1 > largest_quotient<Rules>()) return false;

    std::array<std::uint64_t, whole::most_blocks> values;
    const std::span<std::uint64_t> G(values.data(), static_cast<std::size_t>(blocks));
    for (std::int64_t J = 1; J <= blocks; ++J) {
        const auto block = Number::whole_value(q.G[static_cast<Counter>(J)]);
        if (!block || *block >= *X) return false;
        G[static_cast<std::size_t>(J - 1)] = *block;
    }

    // The divisors first, first - 1, ..., 2, four passes at a time, the
    // rest one by one.
    whole::LastStep last;
    constexpr std::size_t group = 4;
    std::array<std::uint64_t, group> divisors{};
    std::size_t pending = 0;
    for (std::uint64_t I = *first; I >= 2; --I) {
        divisors[pending++] = I;
        if (pending == group) {
            last = whole::divide_passes(G, divisors, *X);
            pending = 0;
        }
    }
    for (std::size_t p = 0; p < pending; ++p) last = whole::divide_pass(G, whole::Divisor(divisors[p]), *X);

    for (std::int64_t J = 1; J <= blocks; ++J)
        q.G[static_cast<Counter>(J)] = Number::of_whole(G[static_cast<std::size_t>(J - 1)]);
    q.I = static_cast<Counter>(1);
    q.J = static_cast<Counter>(blocks + 1);
    q.D = Number::of_whole(last.D);
    q.E = Number::of_whole(last.E);
    q.C = Number::of_whole(last.C);
    return true;
}

// The division passes by the rules' own steps, from the divisor in q.I
// down to 2: the reference that the whole-number passes stand for.
template <class Rules>
Outcome rule_passes(Rules& rules, Quantities<Rules>& q) {
    for (; q.I >= 2; q.I = rules.previous_divisor(q.I)) {
        q.C = q.X;
        for (q.J = 1; q.J <= q.B; q.J = rules.next_block(q.J)) {
            if (!take(q.D, rules.dividend(q.G[q.J], q.C))) return Outcome::block_width;
            if (!take(q.E, rules.quotient(q.D, q.I))) return Outcome::block_width;
            q.G[q.J] = q.E;
            q.C = rules.carry(q.D, q.I, q.E, q.X);
        }
    }
    return Outcome::done;
}

// Stage 4: the division passes with I = A, A - 1, ..., 2, each adding the
// "1 +" of the nested form as the carry into the first block: the integer
// passes, or else the rules' own.
template <class Rules>
Outcome nested_division(Rules& rules, Quantities<Rules>& q) {
    q.I = rules.first_divisor(q.A);
    if (whole_number_passes(rules, q)) {
        return Outcome::done;
    } else {
        return rule_passes(rules, q);
    }
}

// Stage 5: the digit string W, each block's text filled to L characters.
template <class Rules>
Outcome block_texts(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in) {
    q.W.clear();
    for (q.J = 1; q.J <= q.B; q.J = rules.next_block(q.J)) {
        q.S = rules.block_text(q.G[q.J]);
        if (rules.too_wide(q.S, in)) return Outcome::block_width;
        rules.append_block(q.W, q.S, in);
    }
    return Outcome::done;
}

// Stage 6: the consecutive pieces of W, in order.
template <class Rules, class Output>
void lines(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in, Output& output) {
    for (q.J = rules.first_line(); rules.more_lines(q.J, q.W, in); q.J = rules.next_line(q.J, in)) {
        q.S = rules.line(q.W, q.J, in);
        output.line(std::as_const(q.S));
    }
}

// In place of stages 5 and 6: each block's line, in order.
template <class Rules, class Output>
void block_lines(Rules& rules, Quantities<Rules>& q, Output& output) {
    for (q.J = 1; q.J <= q.B; q.J = rules.next_block(q.J)) {
        q.S = rules.digit_line(q.G[q.J]);
        output.line(std::as_const(q.S));
    }
}

// The stages in their order, up to the first that does not finish; `stage`
// follows the run.
template <class Rules, class Output>
Outcome all(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in, Output& output, Stage& stage) {
    stage = Stage::block_count;
    block_count(rules, q, in);
    if constexpr (CreatesBlocks<Rules>) rules.create_blocks(q.G, q.B);
    stage = Stage::base;
    base(rules, q, in);
    stage = Stage::term_search;
    if (term_search(rules, q, in) != Outcome::done) return Outcome::digit_limit;
    stage = Stage::nested_division;
    if constexpr (ChecksBlocks<Rules>) {
        if (!rules.holds_decimal_blocks(in, q.B, q.X)) return Outcome::block_width;
    }
    if (nested_division(rules, q) != Outcome::done) return Outcome::block_width;
    if constexpr (!BlockLines<Rules>) {
        stage = Stage::block_texts;
        if (block_texts(rules, q, in) != Outcome::done) return Outcome::block_width;
    }
    stage = Stage::open_output;
    output.open();
    stage = Stage::lines;
    if constexpr (BlockLines<Rules>) {
        block_lines(rules, q, output);
    } else {
        lines(rules, q, in, output);
    }
    return Outcome::done;
}

}  // namespace stages

// One run of the engine over the quantities `q` (zero at the start) with
// the answers `in`; the lines go to `output`. `stage` follows the run: when
// a rule or the output throws, it tells where.
template <ProgramRules Rules, LineOutput Output>
Outcome run(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in, Output& output, Stage& stage) {
    return stages::all(rules, q, in, output, stage);
}

template <ProgramRules Rules, LineOutput Output>
Outcome run(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in, Output& output) {
    Stage stage = Stage::block_count;
    return run(rules, q, in, output, stage);
}

}  // namespace engine
