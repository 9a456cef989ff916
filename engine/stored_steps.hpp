// The steps of the double programs: each expression is formed in the 80-bit
// extended format and rounded once, to double, when its result is stored;
// the conversions to integers follow the processor's rules, written out so
// that no out-of-range value is ever converted directly.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/bit_image.hpp"
#include "engine/extended.hpp"
#include "engine/floating_bits.hpp"
#include "engine/wide_integer.hpp"

namespace engine {

// log2(10) rounded to the format.
inline constexpr Extended log2_of_ten = Extended::from_fields(0x4000, 0xD49A784BCD1B8AFEu);

// The low 16 or 32 bits of a 64-bit integer, read as a two's complement value.
inline std::int16_t low_16_bits(std::int64_t value) { return static_cast<std::int16_t>(value); }
inline std::int32_t low_32_bits(std::int64_t value) { return static_cast<std::int32_t>(value); }

// Rounds a stored double to the nearest integer, ties to even, into a signed
// 16-bit value, as a 16-bit integer store does in the processor's default
// rounding. Empty when the nearest integer lies outside -32768 ... 32767 or
// the value is not a number; the caller decides what that means. It reads
// the double's fields and rounds in integers, so no extended step is
// needed: this runs at every block access of a division pass.
inline std::optional<std::int16_t> round_to_int16(double value) {
    // A whole value in range, the common case (an index), is its own
    // nearest integer; inside the range it converts directly.
    if (value >= -32768.0 && value <= 32767.0) {
        const auto whole = static_cast<std::int16_t>(value);
        if (whole == value) return whole;
    }
    const auto bits = bit_image<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    constexpr std::uint64_t hidden_bit = std::uint64_t{1} << 52;
    // The magnitude is significand * 2^power, subnormal values read with the
    // exponent of the smallest normal one; from 2^52 on it is far too large,
    // and the all-ones exponent holds the infinities and NaNs.
    const std::uint64_t significand = (bits & (hidden_bit - 1)) | (biased != 0 ? hidden_bit : 0);
    const std::int32_t power = (biased != 0 ? biased : 1) - 1075;
    if (power >= 0) return std::nullopt;
    const std::uint64_t nearest = wide::round_half_even(wide::shift_right_jam({significand, 0}, -power));
    if (nearest > (negative ? 32768u : 32767u)) return std::nullopt;
    const auto magnitude = static_cast<std::int32_t>(nearest);
    return static_cast<std::int16_t>(negative ? -magnitude : magnitude);
}

// -log10(P), the decimal logarithm taken in extended precision, stored.
inline double minus_log10(double P) { return store_double(-log10(Extended{P})); }

// A whole number is exact in doubles below 2^53. A sum or difference of
// two of them whose double result lies below 2^53 in magnitude is exact in
// every rounding mode (a rounding cannot cross 2^53, which is a double), so
// it is what the extended step stores, and that test is the proof. The
// counters of a run and the dividend of a division step take this short
// way; any other operands take the extended step.
namespace exact {

inline constexpr double double_limit = 9007199254740992.0;  // 2^53

// a + b of two whole numbers, when exact.
inline std::optional<double> sum(double a, double b) {
    const double s = a + b;
    if (!is_whole(a) || !is_whole(b) || !(s > -double_limit && s < double_limit)) return std::nullopt;
    return s;
}

}  // namespace exact

// The steps of a division pass.
// D := C + block, formed in extended.
inline Extended sum_of(double C, double block) {
    if (const auto s = exact::sum(C, block)) return Extended{*s};
    return Extended{C} + block;
}
inline double stored_sum(double C, double block) {
    if (const auto s = exact::sum(C, block)) return *s;
    return store_double(Extended{C} + block);
}

// C := (D - I * E) * X: the product I * E and the difference formed in
// extended, the product with X too, rounded once when stored.
inline Extended carry_of(double D, double I, double E, double X) { return (Extended{D} - Extended{I} * E) * X; }
inline double stored_carry(double D, double I, double E, double X) { return store_double(carry_of(D, I, E, X)); }

// floor(D / I), the quotient formed in extended.
inline Extended floor_quotient(double D, double I) { return floor(Extended{D} / I); }

// The quotient D / I formed in extended and truncated toward zero through a
// 64-bit integer, as a signed 32-bit value. Empty when the quotient leaves
// the 32-bit range: the low 32 bits of a wider value would be no block of
// the expansion.
inline std::optional<double> int32_quotient(double D, double I) {
    const std::int64_t whole = truncate_to_int64(Extended{D} / I);
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<double>(low_32_bits(whole));
}

// 10^n formed in extended precision by squaring and multiplying, exact as
// long as the result's odd part fits the 64-bit significand (n <= 27); a
// negative n gives the reciprocal of 10^-n.
inline Extended power_of_ten(std::int32_t n) {
    std::uint32_t remaining = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    Extended result = 1;
    Extended square = 10;
    while (remaining != 0) {
        if (remaining & 1u) result *= square;
        remaining >>= 1;
        if (remaining != 0) square *= square;
    }
    return n < 0 ? 1 / result : result;
}

}  // namespace engine
