// The expansion engine: the digits of e - 2 = 0.71828... computed from the
// nested series e = 2 + 1/2(1 + 1/3(1 + ... (1 + 1/A)...)) as a sequence of
// long divisions over an array of blocks of L decimal digits each.
//
// `engine::run` is the one way in: it runs the six stages in their fixed
// order (block count, base, term search, nested division, block texts,
// lines) and hands the lines to the program's output. What differs between
// the programs comes from the program's rules (engine/program_rules.hpp).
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

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/number_traits.hpp"
#include "engine/program_rules.hpp"
#include "engine/whole_division.hpp"

namespace engine {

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

// The block count B.
template <class Rules>
void block_count(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in) {
    q.B = rules.block_count(in);
}

// The block base X = 10^L.
template <class Rules>
void base(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in) {
    q.X = rules.base(in);
}

// The first steps of the term search from the rules' table of the terms, whose
// every P and T the rules would compute, in order, from P = 1: the run
// takes the same values without computing them. A counts 1, 2, ... as the
// rules count it (A + 1 of a whole number far below 2^53 is exact in every
// count type), and the table stays far below the bound. True when the
// search ended in the table, with its outcome in `outcome`. No store to q
// reaches the copy of the answers: what `covers` derives from them is
// taken once, before the loop.
template <class Rules>
bool known_term_search(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& answers, Outcome& outcome) {
    const typename Rules::Inputs in = answers;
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

// The steps of the term search by the rules, from the term count in q.A and the P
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

// The term search: the smallest term count A with 1/A! <= 10^-N.
template <class Rules>
Outcome term_search(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in) {
    q.P = NumberTraits<typename Rules::Real>::one();
    q.A = 1;
    Outcome outcome = Outcome::done;
    if (known_term_search(rules, q, in, outcome)) return outcome;
    return computed_term_search(rules, q, in);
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

// The nested division: the passes with I = A, A - 1, ..., 2, each adding the
// "1 +" of the nested form as the carry into the first block: the integer
// passes, or else the rules' own.
template <class Rules>
Outcome nested_division(Rules& rules, Quantities<Rules>& q) {
    q.I = rules.first_divisor(q.A);
    return whole::whole_number_passes<Rules>(q) ? Outcome::done : rule_passes(rules, q);
}

// The block texts joined into the digit string W, each block's text filled to L characters.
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

// The lines: the consecutive pieces of W, in order.
template <class Rules, class Output>
void lines(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in, Output& output) {
    for (q.J = rules.first_line(); rules.more_lines(q.J, q.W, in); q.J = rules.next_line(q.J, in)) {
        q.S = rules.line(q.W, q.J, in);
        output.line(std::as_const(q.S));
    }
}

// In place of the block texts and the lines: each block's line, in order.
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
    Stage stage{};
    return run(rules, q, in, output, stage);
}

}  // namespace engine
