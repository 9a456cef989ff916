// The fixed values the operations and the program compute with, each given by
// its characteristic and its 40-bit significand. Apart from the exact small
// values and h, each is the six-byte value nearest to the quantity it names
// (the tests derive every one of them from exact arithmetic).
#pragma once

#include <array>

#include "sixreal/internals.hpp"
#include "sixreal/sixreal.hpp"

namespace sixreal::constants {

constexpr Real make(int characteristic, std::uint64_t significand, bool negative = false) {
    return detail::pack({negative, characteristic, significand});
}

// Exact small values.
inline constexpr Real one = make(129, 0x8000000000);
inline constexpr Real minus_one = make(129, 0x8000000000, true);
inline constexpr Real half = make(128, 0x8000000000);
inline constexpr Real ten = make(132, 0xA000000000);

// The logarithm's factor h, about 0.70710678118758: one unit of the last
// place above the value nearest to 1/sqrt(2). It maps a significand m in
// [1, 2) to m * h in about [0.707, 1.414), around 1, where the series of the
// logarithm converges fastest.
inline constexpr Real h = make(128, 0xB504F333FB);

// The series coefficients, nearest to 1/3, 1/5, ..., 1/13.
inline constexpr Real one_third = make(127, 0xAAAAAAAAAB);
inline constexpr Real one_fifth = make(126, 0xCCCCCCCCCD);
inline constexpr Real one_seventh = make(126, 0x9249249249);
inline constexpr Real one_ninth = make(125, 0xE38E38E38E);
inline constexpr Real one_eleventh = make(125, 0xBA2E8BA2E9);
inline constexpr Real one_thirteenth = make(125, 0x9D89D89D8A);

// Nearest to ln 2 and to ln 2 / 2 (the same significand, one binade lower).
inline constexpr Real ln2 = make(128, 0xB17217F7D2);
inline constexpr Real ln2_half = make(127, 0xB17217F7D2);

// Nearest to 10^0, 10^4, ..., 10^36: entry j is 10^(4j). Up to 10^16 the
// powers are exact (their odd part 5^n fits in 40 bits); from 10^20 on they
// are rounded to nearest.
inline constexpr std::array<Real, 10> powers_of_ten = {
    make(129, 0x8000000000),  // 10^0
    make(142, 0x9C40000000),  // 10^4
    make(155, 0xBEBC200000),  // 10^8
    make(168, 0xE8D4A51000),  // 10^12
    make(182, 0x8E1BC9BF04),  // 10^16
    make(195, 0xAD78EBC5AC),  // 10^20
    make(208, 0xD3C21BCECD),  // 10^24
    make(222, 0x813F3978F9),  // 10^28
    make(235, 0x9DC5ADA82B),  // 10^32
    make(248, 0xC097CE7BC9),  // 10^36
};

}  // namespace sixreal::constants
