// Tests on a double read from its bits. They say the same in every
// floating-point state: with denormals-are-zero (the state a program linked
// with -ffast-math may start in) a comparison reads a subnormal operand as
// zero, and 1/A! is subnormal from A = 171 on.
#pragma once

#include <bit>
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

// The float as the double of the same value, widened from its bits: a
// subnormal float is a normal double.
constexpr double widened(float x) {
    const auto bits = bit_image<std::uint32_t>(x);
    const std::uint64_t sign = std::uint64_t{bits >> 31} << 63;
    const std::uint32_t biased = (bits >> 23) & 0xFF;
    std::uint64_t fraction = bits & 0x7FFFFF;
    std::int64_t exponent = static_cast<std::int64_t>(biased) - 127;
    if (biased == 0xFF) {
        exponent = 1024;  // an infinity or a NaN, its payload kept
    } else if (biased == 0) {
        if (fraction == 0) return bit_image<double>(sign);
        // The top bit of the fraction becomes the double's units bit.
        const int shift = std::countl_zero(fraction) - 40;
        fraction = (fraction << shift) & 0x7FFFFF;
        exponent = -126 - shift;
    }
    return bit_image<double>(sign | (static_cast<std::uint64_t>(exponent + 1023) << 52) | (fraction << 29));
}

// Whether a <= b as numbers: -0 equals +0, a subnormal value is itself, and
// a NaN is ordered with nothing. The term search asks it of N and every T.
constexpr bool at_most(double a, double b) {
    constexpr std::uint64_t magnitude_bits = 0x7FFFFFFFFFFFFFFFu;
    constexpr std::uint64_t infinity = 0x7FF0000000000000u;
    const auto x = bit_image<std::uint64_t>(a), y = bit_image<std::uint64_t>(b);
    if ((x & magnitude_bits) > infinity || (y & magnitude_bits) > infinity) return false;
    // The magnitude with the value's sign orders the values, both zeros alike.
    const auto signed_magnitude = [](std::uint64_t bits) {
        const auto magnitude = static_cast<std::int64_t>(bits & magnitude_bits);
        return (bits >> 63) != 0 ? -magnitude : magnitude;
    };
    return signed_magnitude(x) <= signed_magnitude(y);
}
constexpr bool at_most(float a, double b) { return at_most(widened(a), b); }

}  // namespace engine
