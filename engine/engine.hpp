// The expansion engine: the digits of e - 2 = 0.71828... computed from the
// nested series e = 2 + 1/2(1 + 1/3(1 + ... (1 + 1/A)...)) as a sequence of
// long divisions over an array of blocks of L decimal digits each.
//
// The engine runs in six stages, always in the order block count, base, term
// search, nested division, block texts, lines. What differs between the
// programs (number type, integer conversions, limits, text forms, line layout)
// comes from a settings type `Rules`, which supplies:
//
//   types    Real     X, P, T, C, D, E and the blocks
//            Count    A and B
//            Counter  I and J
//            Blocks   the block array G, indexed by a Counter from 1
//            Inputs   N, L and K as the program read them
//   number type        one(), plus_one(A), is_positive(P)
//   block count rule   block_count(in) -> B; block_capacity (the most blocks G holds)
//   base rule          base(in) -> X
//   term search        term_bound, count_after_bound, divide_term(P, A),
//                      minus_log10(P) -> T, covers(in, T) (N <= T)
//   quotient rule      first_divisor(A), previous_divisor(I), next_block(J),
//                      dividend(G[J], C) -> D, quotient(D, I) -> E, empty when
//                      the quotient is beyond what the rule can hold,
//                      carry(D, I, E, X) -> the next C
//   block text rule    block_text(G[J]) -> S, too_wide(S, in)
//   string capacity    append_block(W, S, in): the zero fill, then S, within
//                      the capacity of W
//   line rule          first_line(), more_lines(J, W, in), line(W, J, in),
//                      next_line(J, in)
//
// Any of them may throw the program's own run-time error. The file rule stays
// with the program, which receives the lines in order.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

enum class Outcome {
    done,          // the stage finished
    digit_limit,   // the number type cannot hold 1/A! any more
    block_width,   // a block is beyond the block width the rules can hold
    too_many_blocks,  // B exceeds what the block array holds
};

// The engine's quantities, one set per run.
template <class Rules>
struct Quantities {
    typename Rules::Count B{};
    typename Rules::Real X{};
    typename Rules::Real P{};
    typename Rules::Count A{};
    typename Rules::Real T{};
    typename Rules::Counter I{};
    typename Rules::Counter J{};
    typename Rules::Real C{};
    typename Rules::Real D{};
    typename Rules::Real E{};
    typename Rules::Blocks G{};
    std::string W;
    std::string S;
};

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

// Stage 3: the smallest term count A with 1/A! <= 10^-N.
template <class Rules>
Outcome term_search(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in) {
    q.P = rules.one();
    for (q.A = 1; q.A <= Rules::term_bound; q.A = rules.plus_one(q.A)) {
        q.P = rules.divide_term(q.P, q.A);
        if (!rules.is_positive(q.P)) return Outcome::digit_limit;
        q.T = rules.minus_log10(q.P);
        if (rules.covers(in, q.T)) return Outcome::done;
    }
    q.A = Rules::count_after_bound;
    return Outcome::done;
}

// Stage 4: the division passes with I = A, A - 1, ..., 2, each adding the
// "1 +" of the nested form as the carry into the first block.
template <class Rules>
Outcome nested_division(Rules& rules, Quantities<Rules>& q) {
    if (q.B > Rules::block_capacity) return Outcome::too_many_blocks;
    for (q.I = rules.first_divisor(q.A); q.I >= 2; q.I = rules.previous_divisor(q.I)) {
        q.C = q.X;
        for (q.J = 1; q.J <= q.B; q.J = rules.next_block(q.J)) {
            q.D = rules.dividend(q.G[q.J], q.C);
            const std::optional<typename Rules::Real> quotient = rules.quotient(q.D, q.I);
            if (!quotient) return Outcome::block_width;
            q.E = *quotient;
            q.G[q.J] = q.E;
            q.C = rules.carry(q.D, q.I, q.E, q.X);
        }
    }
    return Outcome::done;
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

// Stage 6: the consecutive pieces of W, handed to `emit` in order.
template <class Rules, class Emit>
void lines(Rules& rules, Quantities<Rules>& q, const typename Rules::Inputs& in, Emit&& emit) {
    for (q.J = rules.first_line(); rules.more_lines(q.J, q.W, in); q.J = rules.next_line(q.J, in)) {
        q.S = rules.line(q.W, q.J, in);
        emit(std::as_const(q.S));
    }
}

}  // namespace engine
