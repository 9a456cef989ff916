// The extended-precision steps of the double-based programs. Their
// expressions are formed in the 80-bit extended format of x86-64 (64-bit
// significand) and rounded once, to double, when a result is stored; the
// conversions to integers follow the processor's rules, written out so that
// no out-of-range value is ever converted directly.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::is_iec559 && std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "the extended steps need the 80-bit extended format (64-bit significand)");
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::has_denorm == std::denorm_present,
              "doubles must be IEEE-754 binary64 with subnormal values");

// Rounds an extended value to the nearest double (ties to even): the one
// rounding that a store performs. Values beyond the double range become the
// infinity of their sign, as the store of an IEEE processor gives them.
inline double store_double(Extended value) {
    constexpr Extended largest = std::numeric_limits<double>::max();
    // Beyond largest + half an ulp (2^(1023 - 53)) the nearest double is infinity.
    constexpr Extended overflow_edge = largest + 0x1p970L;
    if (value >= overflow_edge) return std::numeric_limits<double>::infinity();
    if (value <= -overflow_edge) return -std::numeric_limits<double>::infinity();
    return static_cast<double>(value);
}

// Truncates toward zero to a signed 64-bit integer. A value the integer
// cannot hold (a NaN, an infinity, a magnitude of 2^63 or more) gives the
// integer indefinite, -2^63, as the processor's conversion does.
inline std::int64_t truncate_to_int64(Extended value) {
    constexpr Extended limit = 9223372036854775808.0L;  // 2^63
    if (!(value > -limit && value < limit)) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// The low 16 or 32 bits of a 64-bit integer, read as a two's complement value.
inline std::int16_t low_16_bits(std::int64_t value) { return static_cast<std::int16_t>(value); }
inline std::int32_t low_32_bits(std::int64_t value) { return static_cast<std::int32_t>(value); }

// Rounds a stored double to the nearest integer, ties to even, into a signed
// 16-bit value, as a 16-bit integer store does in the processor's default
// rounding. Empty when the nearest integer lies outside -32768 ... 32767 or
// the value is not a number; the caller decides what that means. Every step
// is exact in double arithmetic, so no extended step is needed: this runs at
// every block access of a division pass.
inline std::optional<std::int16_t> round_to_int16(double value) {
    // Beyond this closed range the nearest integer cannot fit (32767.5 goes
    // to the even 32768, -32768.5 to the even -32768); it also rejects NaN.
    if (!(value >= -32768.5 && value <= 32767.5)) return std::nullopt;
    // Inside that range the value converts to a 32-bit integer directly
    // (toward zero); the floor is one below that for a negative fraction.
    const auto toward_zero = static_cast<std::int32_t>(value);
    const std::int32_t whole = static_cast<double>(toward_zero) > value ? toward_zero - 1 : toward_zero;
    const double fraction = value - whole;  // exact: both lie within 2^16
    const bool odd = (whole & 1) != 0;
    const std::int32_t nearest = fraction > 0.5 || (fraction == 0.5 && odd) ? whole + 1 : whole;
    if (nearest > 32767) return std::nullopt;
    return static_cast<std::int16_t>(nearest);
}

// -log10(P), the decimal logarithm taken in extended precision, stored.
inline double minus_log10(double P) { return store_double(-std::log10(Extended{P})); }

// The quotient D / I truncated toward zero through a 64-bit integer, as a
// signed 32-bit value. Empty when the quotient leaves the 32-bit range: the
// low 32 bits of a wider value would be no block of the expansion.
inline std::optional<double> int32_quotient(double D, Extended I) {
    const std::int64_t whole = truncate_to_int64(Extended{D} / I);
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<double>(low_32_bits(whole));
}

// 10^n formed in extended precision by squaring and multiplying, exact as
// long as the result's odd part fits the 64-bit significand (n <= 27); a
// negative n gives the reciprocal of 10^-n.
Extended power_of_ten(std::int32_t n);

}  // namespace engine
