// Unsigned integers of 128 bits held as two 64-bit words: the exact product
// of two 64-bit values, a 128-bit value divided by a 64-bit one, a right
// shift that keeps a sticky bit, and the one rounding to nearest, ties to
// even, of a value with the bits below it. The extended type, its fixed
// point and the division in whole numbers compute with these.
#pragma once

#include <cstdint>
#include <span>

#include "engine/long_division.hpp"

namespace engine::wide {

// high * 2^64 + low. Read as a number with bits below it, high is the value
// and low its fraction: low's top bit is worth half a unit of high.
struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

// The exact product, from four 32-bit products: the way of a compiler
// without 128-bit integers.
constexpr Wide multiply_in_halves(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t low_half = 0xFFFFFFFFu;
    const std::uint64_t a0 = a & low_half, a1 = a >> 32, b0 = b & low_half, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & low_half) + (p10 & low_half);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & low_half)};
}

// The same product by the compiler's 128-bit integers where it has them
// (one instruction on 64-bit machines); the two agree bit for bit.
constexpr Wide multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ using Product = unsigned __int128;
    const Product p = static_cast<Product>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return multiply_in_halves(a, b);
#endif
}

struct QuotientRemainder {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
};

// The dividend divided by a divisor whose top bit is set, with the
// dividend's high word below the divisor so that the quotient fits 64 bits:
// quotient and remainder, a long division of two 32-bit digits.
constexpr QuotientRemainder divide(Wide dividend, std::uint64_t divisor) {
    using long_division::Digit;
    Digit u[4] = {static_cast<Digit>(dividend.low), static_cast<Digit>(dividend.low >> 32),
                  static_cast<Digit>(dividend.high), static_cast<Digit>(dividend.high >> 32)};
    Digit v[2] = {static_cast<Digit>(divisor), static_cast<Digit>(divisor >> 32)};
    Digit q[2] = {};
    long_division::divide(std::span<Digit, 4>(u), std::span<Digit, 2>(v), std::span<Digit, 2>(q));
    return {(static_cast<std::uint64_t>(q[1]) << 32) | q[0], (static_cast<std::uint64_t>(u[1]) << 32) | u[0]};
}

// Shifts right by `distance` bits (none for a distance of 0 or less),
// keeping the bits shifted out of the low word as its lowest bit, a sticky
// bit that stands for any nonzero bits lost.
constexpr Wide shift_right_jam(Wide x, std::int32_t distance) {
    if (distance <= 0) return x;
    if (distance < 64) {
        const std::uint64_t lost = (x.low & ((std::uint64_t{1} << distance) - 1)) != 0 ? 1 : 0;
        return {x.high >> distance, (x.high << (64 - distance)) | (x.low >> distance) | lost};
    }
    if (distance == 64) return {0, x.high | (x.low != 0 ? 1 : 0)};
    if (distance < 128) {
        const std::int32_t inner = distance - 64;
        const bool lost = x.low != 0 || (x.high & ((std::uint64_t{1} << inner) - 1)) != 0;
        return {0, (x.high >> inner) | (lost ? 1 : 0)};
    }
    return {0, (x.high | x.low) != 0 ? 1u : 0u};
}

// The high word rounded by its fraction in the low word to the nearest
// integer, ties to the even one: high or high + 1, modulo 2^64 (the caller
// carries a rounding of all ones up to zero). Every rounding to nearest of
// the engine's number types is this one.
constexpr std::uint64_t round_half_even(Wide x) {
    constexpr std::uint64_t half = std::uint64_t{1} << 63;
    const bool up = x.low > half || (x.low == half && (x.high & 1) != 0);
    return x.high + (up ? 1 : 0);
}

}  // namespace engine::wide
