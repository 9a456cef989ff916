// Tests on a double read from its bits. They say the same in every
// floating-point state: with denormals-are-zero (the state a program linked
// with -ffast-math may start in) a comparison reads a subnormal operand as
// zero, and 1/A! is subnormal from A = 171 on.
#pragma once

#include <cstdint>

#include "engine/bit_image.hpp"

namespace engine {

// Whether x is greater than zero: every positive subnormal value included,
// a NaN not.
constexpr bool is_positive(double x) {
    constexpr std::uint64_t infinity = 0x7FF0000000000000u;
    const auto bits = bit_image<std::uint64_t>(x);
    return bits != 0 && bits <= infinity;
}

// Whether x is a whole number: a zero, or a finite value without fraction
// bits below its units; a subnormal value is none.
constexpr bool is_whole(double x) {
    constexpr int fraction_bits = 52;
    constexpr int bias = 1023;
    const auto bits = bit_image<std::uint64_t>(x);
    const int exponent = static_cast<int>((bits >> fraction_bits) & 0x7FF) - bias;
    if (exponent == 0x7FF - bias) return false;  // an infinity or a NaN
    if (exponent < 0) return (bits << 1) == 0;   // below 1: only a zero
    if (exponent >= fraction_bits) return true;
    const std::uint64_t below_units = (std::uint64_t{1} << (fraction_bits - exponent)) - 1;
    return (bits & below_units) == 0;
}

// Whether x is +0 or -0; a subnormal value is not.
constexpr bool is_zero(double x) { return (bit_image<std::uint64_t>(x) << 1) == 0; }
constexpr bool is_zero(float x) { return (bit_image<std::uint32_t>(x) << 1) == 0; }

}  // namespace engine
