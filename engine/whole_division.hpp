// The nested division in 64-bit integers, for runs in which every quantity
// of the division is provably a whole number that the program's number type
// holds exactly.
//
// Within the pass with divisor I over blocks of base X, with every block a
// whole number from 0 to X - 1 when the pass begins:
//   C = r X with 0 <= r <= I - 1 (r = 1 at the first block),
//   D = G[J] + C <= (X - 1) + (I - 1) X < I X,
//   E = floor(D / I) <= X - 1, and the new C = (D - I E) X < I X,
// so every block is again a whole number from 0 to X - 1 after the pass.
// When I X is at most the number type's exact limit (every whole number up
// to it is held, and the sum, product or difference of two of them below it
// comes out exact), the number type's own steps give these very values; a
// quotient that passes through a narrower integer needs X - 1 inside that
// integer as well. The passes then take the steps in 64-bit integers here,
// and the blocks go back into the number type when the passes are done.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>

#include "engine/number_traits.hpp"
#include "engine/wide_integer.hpp"

namespace engine::whole {

// The most blocks the integer passes hold; a run with more takes the
// number type's own steps.
inline constexpr std::int64_t most_blocks = 1000;

// Division by a fixed divisor I >= 2 as a multiplication: with the
// reciprocal m = floor((2^64 - 1) / I) + 1, which is 2^64 / I plus e for
// some 0 <= e < 1, the top word of D m is floor(D / I + D e / 2^64). For
// D = q I + r (0 <= r <= I - 1) that is q as long as D e / 2^64 < 1 / I,
// which holds for every D with D I < 2^64; the passes keep D below I X, so
// I I X <= 2^64 suffices.
class Divisor {
public:
    Divisor() = default;
    explicit Divisor(std::uint64_t I) : I_(I), reciprocal_(std::numeric_limits<std::uint64_t>::max() / I + 1) {}
    std::uint64_t value() const { return I_; }
    std::uint64_t quotient(std::uint64_t D) const { return wide::multiply(D, reciprocal_).high; }

private:
    std::uint64_t I_ = 2;
    std::uint64_t reciprocal_ = std::uint64_t{1} << 63;
};

// Whether the passes with divisors `first` down to 2 over base X stay within
// `exact_limit` (I X at most that) and within the reach of the reciprocal
// division above (I I X below 2^64).
inline bool passes_are_exact(std::uint64_t first, std::uint64_t X, std::uint64_t exact_limit) {
    if (first < 2 || X < 1) return false;
    if (X > exact_limit / first) return false;
    const std::uint64_t product = first * X;  // at most exact_limit
    return product <= std::numeric_limits<std::uint64_t>::max() / first;
}

// The last step of a pass: its partial dividend, quotient and the carry it
// leaves, as the number type's own steps leave them in the quantities.
struct LastStep {
    std::uint64_t D = 0;
    std::uint64_t E = 0;
    std::uint64_t C = 0;
};

// One division pass over the blocks, G[0] the most significant, under the
// conditions above: D = G + C, E = floor(D / I), G = E, C = (D - I E) X. The
// carry chain from one block to the next is one addition, one
// multiplication by the reciprocal, one by I and one by X.
inline LastStep divide_pass(std::span<std::uint64_t> G, const Divisor& I, std::uint64_t X) {
    LastStep step;
    std::uint64_t C = X;
    for (std::uint64_t& block : G) {
        const std::uint64_t D = block + C;
        const std::uint64_t E = I.quotient(D);
        block = E;
        C = (D - I.value() * E) * X;
        step = {D, E, C};
    }
    return step;
}

// Several consecutive passes at once, for a processor that can run their
// carry chains side by side: with the passes numbered 0, 1, ... in their
// order, pass p takes block t - p at time t, so it comes to every block one
// time step after pass p - 1 has left it, and each block sees the passes in
// their order with the values of the passes one after the other. The last
// step is that of the last pass.
template <std::size_t width>
LastStep divide_passes(std::span<std::uint64_t> G, const std::array<std::uint64_t, width>& divisors, std::uint64_t X) {
    const std::size_t blocks = G.size();
    if (blocks < width) {
        LastStep last;
        for (const std::uint64_t I : divisors) last = divide_pass(G, Divisor(I), X);
        return last;
    }
    std::array<Divisor, width> I{};
    std::array<std::uint64_t, width> C{};
    for (std::size_t p = 0; p < width; ++p) {
        I[p] = Divisor(divisors[p]);
        C[p] = X;
    }
    LastStep last;
    const auto step = [&](std::size_t p, std::size_t J) {
        const std::uint64_t D = G[J] + C[p];
        const std::uint64_t E = I[p].quotient(D);
        G[J] = E;
        C[p] = (D - I[p].value() * E) * X;
        last = {D, E, C[p]};
    };
    // Passes 1, 2, ... start one after the other; then all of them run; then
    // they end one after the other.
    for (std::size_t t = 0; t + 1 < width; ++t)
        for (std::size_t p = 0; p <= t; ++p) step(p, t - p);
    for (std::size_t t = width - 1; t < blocks; ++t) {
#pragma GCC unroll 8
        for (std::size_t p = 0; p < width; ++p) step(p, t - p);
    }
    for (std::size_t t = blocks; t + 1 < blocks + width; ++t)
        for (std::size_t p = t - blocks + 1; p < width; ++p) step(p, t - p);
    return last;
}

// A counter or count as a whole number, empty when it is none.
template <class T>
std::optional<std::uint64_t> whole_number(T value) {
    if constexpr (std::is_integral_v<T>) {
        if (value < 0) return std::nullopt;
        return static_cast<std::uint64_t>(value);
    } else {
        return engine::NumberTraits<T>::whole_value(value);
    }
}

// The largest quotient the rules hold, and the blocks G reaches without a
// check failing: the rules' own figures where they give them.
template <class Rules>
constexpr std::uint64_t largest_quotient() {
    if constexpr (requires { Rules::largest_quotient; }) {
        return Rules::largest_quotient;
    } else {
        return engine::NumberTraits<typename Rules::Real>::whole_limit;
    }
}
template <class Rules>
constexpr std::int64_t reachable_blocks() {
    if constexpr (requires { Rules::reachable_blocks; }) {
        return Rules::reachable_blocks;
    } else {
        return most_blocks;
    }
}

// Every division pass of the engine's quantities q (engine/engine.hpp) in
// these 64-bit integers, when each one is provably exact: every block a whole number below X, and I X
// within the number type's whole limit for the first divisor, hence for
// every later one. Returns whether it took them; it takes all or none, and
// leaves every quantity as the rules' own steps leave it.
template <class Rules, class Quantities>
bool whole_number_passes(Quantities& q) {
    using Number = engine::NumberTraits<typename Rules::Real>;
    using Counter = typename Rules::Counter;
    const auto first = whole_number(q.I);
    const auto X = Number::whole_value(q.X);
    const auto B = whole_number(q.B);
    if (!first || !X || !B) return false;
    const auto blocks = static_cast<std::int64_t>(*B);
    if (blocks < 1 || blocks > most_blocks || blocks > reachable_blocks<Rules>()) return false;
    if (!passes_are_exact(*first, *X, Number::whole_limit) || *X - 1 > largest_quotient<Rules>()) return false;

    std::array<std::uint64_t, most_blocks> values;
    const std::span<std::uint64_t> G(values.data(), static_cast<std::size_t>(blocks));
    for (std::int64_t J = 1; J <= blocks; ++J) {
        const auto block = Number::whole_value(q.G[static_cast<Counter>(J)]);
        if (!block || *block >= *X) return false;
        G[static_cast<std::size_t>(J - 1)] = *block;
    }

    // The divisors first, first - 1, ..., 2, four passes at a time, the
    // rest one by one.
    LastStep last;
    constexpr std::size_t group = 4;
    std::array<std::uint64_t, group> divisors{};
    std::size_t pending = 0;
    for (std::uint64_t I = *first; I >= 2; --I) {
        divisors[pending++] = I;
        if (pending == group) {
            last = divide_passes(G, divisors, *X);
            pending = 0;
        }
    }
    for (std::size_t p = 0; p < pending; ++p) last = divide_pass(G, Divisor(divisors[p]), *X);

    for (std::int64_t J = 1; J <= blocks; ++J)
        q.G[static_cast<Counter>(J)] = Number::of_whole(G[static_cast<std::size_t>(J - 1)]);
    q.I = static_cast<Counter>(1);
    q.J = static_cast<Counter>(blocks + 1);
    q.D = Number::of_whole(last.D);
    q.E = Number::of_whole(last.E);
    q.C = Number::of_whole(last.C);
    return true;
}

}  // namespace engine::whole
