// What the engine knows of a number type, apart from the rules of a
// program: its 1 (where the term search starts), the test that ends the
// term search, and the whole numbers on which its steps are exact, which
// the division in 64-bit integers stands for (engine/whole_division.hpp).
// Given here for double; a program with a number type of its own gives it
// beside its rules.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/floating_bits.hpp"

namespace engine {

//   one()              the value 1
//   is_positive(P)     whether P is above zero
//   whole_limit        every whole number up to it is held, and a sum,
//                      product or difference of two of them that lies at or
//                      below it comes out exact in the number type's steps
//   whole_value(x)     x as a whole number, when it is one that the type
//                      holds exactly; empty for any other value
//   of_whole(n)        the value that holds the whole number n exactly
template <class Real>
struct NumberTraits;

template <>
struct NumberTraits<double> {
    static double one() { return 1; }
    // From the bits: denormals-are-zero would read a subnormal P as 0.
    static bool is_positive(double P) { return engine::is_positive(P); }

    // A double holds every whole number up to 2^53; below 2^52 the integer
    // part of a quotient of two of them formed in extended precision is the
    // exact one as well.
    static constexpr std::uint64_t whole_limit = std::uint64_t{1} << 52;
    // From 0 to 2^53; not -0, a fraction or NaN.
    static std::optional<std::uint64_t> whole_value(double x) {
        constexpr double limit = 9007199254740992.0;  // 2^53
        if (!(x >= 0 && x <= limit) || std::signbit(x) || !is_whole(x)) return std::nullopt;
        return static_cast<std::uint64_t>(x);  // whole and within 2^53: exact
    }
    static double of_whole(std::uint64_t n) { return static_cast<double>(n); }  // n <= 2^53: exact
};

}  // namespace engine
