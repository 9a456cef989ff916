// The parts of the extended type that its operations share and that are no
// part of its public face: the fields of the format, the unpacked form, the
// bit primitives and the one step that rounds and packs a result.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>

namespace engine {
class Extended;
}

namespace engine::extended_detail {

// The fields of the 80-bit format: a sign bit, a 15-bit exponent biased by
// 16383 and a 64-bit significand whose top bit is the explicit integer bit.
// A finite value is significand * 2^(exponent - 16383 - 63) for exponents 1
// to 32766; exponent 0 holds zero and the subnormal values, whose
// significand is read with the exponent 1; exponent 32767 holds the
// infinities (significand 2^63) and the NaNs.
inline constexpr std::int32_t exponent_bias = 16383;
inline constexpr std::int32_t special_exponent = 0x7FFF;
inline constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t quiet_bit = std::uint64_t{1} << 62;
inline constexpr std::uint64_t half = std::uint64_t{1} << 63;  // of the extra word
// The NaN an invalid operation gives: negative, quiet, no payload.
inline constexpr std::uint16_t default_nan_sign_exponent = 0xFFFF;
inline constexpr std::uint64_t default_nan_significand = integer_bit | quiet_bit;

// A finite nonzero value with its sign, its exponent as in the packed form
// (subnormal values read with exponent 1) and its significand.
struct Unpacked {
    bool negative = false;
    std::int32_t exponent = 0;
    std::uint64_t significand = 0;
};

// A 64-bit value with the 64 bits below it: the extra word's top bit is
// worth half a unit of the value's last place; a lowest bit set by a shift
// (a sticky bit) stands for any nonzero bits shifted out.
struct WithExtra {
    std::uint64_t value = 0;
    std::uint64_t extra = 0;
};

// Shifts value:extra right by `distance` bits, keeping the bits shifted out
// of the extra word as its lowest bit.
constexpr WithExtra shift_right_jam_with_extra(std::uint64_t value, std::uint64_t extra, std::int32_t distance) {
    if (distance <= 0) return {value, extra};
    if (distance < 64) {
        const std::uint64_t lost = (extra & ((std::uint64_t{1} << distance) - 1)) != 0 ? 1 : 0;
        return {value >> distance, (value << (64 - distance)) | (extra >> distance) | lost};
    }
    if (distance == 64) return {0, value | (extra != 0 ? 1 : 0)};
    if (distance < 128) {
        const std::int32_t inner = distance - 64;
        const bool lost = extra != 0 || (value & ((std::uint64_t{1} << inner) - 1)) != 0;
        return {0, (value >> inner) | (lost ? 1 : 0)};
    }
    return {0, (value | extra) != 0 ? 1u : 0u};
}

// The exact 128-bit product of two 64-bit values, from four 32-bit products.
struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

constexpr Wide multiply_64x64_in_halves(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t low_half = 0xFFFFFFFFu;
    const std::uint64_t a0 = a & low_half, a1 = a >> 32, b0 = b & low_half, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & low_half) + (p10 & low_half);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & low_half)};
}

// The same product by the compiler's 128-bit integers where it has them
// (one instruction on 64-bit machines); the two agree bit for bit.
constexpr Wide multiply_64x64(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ using Product = unsigned __int128;
    const Product p = static_cast<Product>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return multiply_64x64_in_halves(a, b);
#endif
}

// high:low divided by a divisor whose top bit is set, with high below the
// divisor so that the quotient fits 64 bits: quotient and remainder, by two
// steps of 32-bit digits with the usual estimate and correction.
struct QuotientRemainder {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
};

constexpr QuotientRemainder divide_128_by_64(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    constexpr std::uint64_t base = std::uint64_t{1} << 32;
    const std::uint64_t d1 = divisor >> 32, d0 = divisor & (base - 1);
    const std::uint64_t n1 = low >> 32, n0 = low & (base - 1);
    std::uint64_t q1 = high / d1;
    std::uint64_t rest = high - q1 * d1;
    while (q1 >= base || q1 * d0 > ((rest << 32) | n1)) {
        --q1;
        rest += d1;
        if (rest >= base) break;
    }
    const std::uint64_t middle = (high << 32) + n1 - q1 * divisor;  // modulo 2^64, exact below the divisor
    std::uint64_t q0 = middle / d1;
    rest = middle - q0 * d1;
    while (q0 >= base || q0 * d0 > ((rest << 32) | n0)) {
        --q0;
        rest += d1;
        if (rest >= base) break;
    }
    return {(q1 << 32) + q0, (middle << 32) + n0 - q0 * divisor};
}

// Rounds sign, exponent (as in the packed form, may lie outside 1 ... 32766)
// and a significand with its top bit set, followed by the extra word, to the
// nearest value of the format, ties to even: gradual underflow below the
// normal range, infinity beyond the largest value. The one rounding of every
// operation.
Extended round_and_pack(bool negative, std::int32_t exponent, std::uint64_t significand, std::uint64_t extra);

// As round_and_pack for a significand that need not have its top bit set:
// shifts it up first (a zero value gives the zero of the sign).
Extended normalize_round_and_pack(bool negative, std::int32_t exponent, std::uint64_t significand, std::uint64_t extra);

// The correctly rounded functions of the type, and the result of one of
// them computed with two or four fraction words: empty when that precision
// does not settle the rounding (the public functions then take more).
enum class Elementary { log, log10, exp2, ten_to_the };
std::optional<Extended> settled_with_words(Elementary function, Extended x, int words);

}  // namespace engine::extended_detail
