// The extended-precision steps of the double-based programs. Their
// expressions are formed in the 80-bit extended format (sign, 15-bit
// exponent, 64-bit significand) and rounded once, to double, when a result is
// stored; the conversions to integers follow the processor's rules, written
// out so that no out-of-range value is ever converted directly.
//
// `Extended` is a value of that format computed in integer arithmetic only:
// every operation rounds to nearest, ties to even, with gradual underflow, the
// same way on every machine and whatever rounding mode or precision the
// floating-point unit is set to.
#pragma once

#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/bit_image.hpp"
#include "engine/extended_internals.hpp"
#include "engine/floating_bits.hpp"

namespace engine {

static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::has_denorm == std::denorm_present,
              "doubles must be IEEE-754 binary64 with subnormal values");
static_assert(std::numeric_limits<float>::is_iec559, "floats must be IEEE-754 binary32");

class Extended {
public:
    constexpr Extended() = default;  // +0

    // Exact conversions: every double, float and 64-bit integer is a value of
    // the format. A signalling NaN becomes quiet.
    constexpr Extended(double value);  // NOLINT: used in mixed expressions like the hardware type
    constexpr Extended(float value);   // NOLINT
    template <std::integral T>
    constexpr Extended(T value)  // NOLINT
        : Extended(from_magnitude(
              value < 0, value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value))) {}

    // The value with the given fields (sign and exponent in one 16-bit word).
    static constexpr Extended from_fields(std::uint16_t sign_exponent, std::uint64_t significand) {
        Extended x;
        x.sign_exponent_ = sign_exponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t sign_exponent() const { return sign_exponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    constexpr bool is_negative() const { return (sign_exponent_ & 0x8000u) != 0; }
    constexpr std::int32_t exponent() const { return sign_exponent_ & 0x7FFF; }
    constexpr bool is_nan() const {
        return exponent() == extended_detail::special_exponent && (significand_ << 1) != 0;
    }
    constexpr bool is_infinite() const {
        return exponent() == extended_detail::special_exponent && (significand_ << 1) == 0;
    }
    constexpr bool is_zero() const { return exponent() == 0 && significand_ == 0; }

    friend constexpr Extended operator-(Extended x) {
        x.sign_exponent_ ^= 0x8000u;
        return x;
    }
    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    Extended& operator+=(Extended b) { return *this = *this + b; }
    Extended& operator-=(Extended b) { return *this = *this - b; }
    Extended& operator*=(Extended b) { return *this = *this * b; }
    Extended& operator/=(Extended b) { return *this = *this / b; }

    // Ordered as numbers: a NaN is unordered, -0 equals +0.
    friend std::partial_ordering operator<=>(Extended a, Extended b);
    friend bool operator==(Extended a, Extended b) { return (a <=> b) == 0; }

    // Whether both hold the same fields, bit for bit.
    friend constexpr bool same_bits(Extended a, Extended b) {
        return a.sign_exponent_ == b.sign_exponent_ && a.significand_ == b.significand_;
    }

private:
    static constexpr Extended from_magnitude(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0) return {};
        const int shift = std::countl_zero(magnitude);
        return from_fields(
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) + extended_detail::exponent_bias + 63 - shift),
            magnitude << shift);
    }
    // Sign, exponent and significand of a binary format with `fraction_bits`
    // stored fraction bits and the given exponent bias.
    static constexpr Extended from_binary(std::uint64_t bits, int fraction_bits, int exponent_bits, int bias);

    std::uint64_t significand_ = 0;
    std::uint16_t sign_exponent_ = 0;
};

constexpr Extended Extended::from_binary(std::uint64_t bits, int fraction_bits, int exponent_bits, int bias) {
    using namespace extended_detail;
    const bool negative = (bits >> (fraction_bits + exponent_bits)) != 0;
    const std::uint16_t sign = negative ? 0x8000 : 0;
    const auto biased = static_cast<std::int32_t>((bits >> fraction_bits) & ((1u << exponent_bits) - 1));
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << fraction_bits) - 1);
    const int up = 63 - fraction_bits;  // moves the fraction under the integer bit
    if (biased == (1 << exponent_bits) - 1) {
        if (fraction == 0) return from_fields(sign | special_exponent, integer_bit);
        return from_fields(sign | special_exponent, integer_bit | quiet_bit | (fraction << up));
    }
    if (biased == 0) {
        if (fraction == 0) return from_fields(sign, 0);
        // A subnormal value of the narrow format is a normal one here.
        const int shift = std::countl_zero(fraction);
        const std::int32_t exponent = 1 - bias + exponent_bias - (shift - up);
        return from_fields(static_cast<std::uint16_t>(sign | exponent), fraction << shift);
    }
    return from_fields(static_cast<std::uint16_t>(sign | (biased - bias + exponent_bias)),
                       integer_bit | (fraction << up));
}

constexpr Extended::Extended(double value) : Extended(from_binary(bit_image<std::uint64_t>(value), 52, 11, 1023)) {}
constexpr Extended::Extended(float value) : Extended(from_binary(bit_image<std::uint32_t>(value), 23, 8, 127)) {}

// Rounds an extended value to the nearest double (ties to even): the one
// rounding that a store performs, with gradual underflow; values beyond the
// double range become the infinity of their sign, and a NaN keeps its sign
// and the top of its payload.
double store_double(Extended value);

// Truncates toward zero to a signed 64-bit integer. A value the integer
// cannot hold (a NaN, an infinity, a magnitude of 2^63 or more) gives the
// integer indefinite, -2^63, as the processor's conversion does.
std::int64_t truncate_to_int64(Extended value);

// Rounding toward minus infinity to an integral value of the format.
Extended floor(Extended x);

// The natural and the decimal logarithm, 2^y and 10^y, each the exact value
// rounded to nearest (ties to even) in the format: the same bits on every
// machine. A negative argument of a logarithm gives a NaN, zero minus
// infinity; a power beyond the range gives infinity, below it zero.
Extended log(Extended x);
Extended log10(Extended x);
Extended exp2(Extended y);
Extended ten_to_the(Extended y);

// log2(10) rounded to the format.
inline constexpr Extended log2_of_ten = Extended::from_fields(0x4000, 0xD49A784BCD1B8AFEu);

// The low 16 or 32 bits of a 64-bit integer, read as a two's complement value.
inline std::int16_t low_16_bits(std::int64_t value) { return static_cast<std::int16_t>(value); }
inline std::int32_t low_32_bits(std::int64_t value) { return static_cast<std::int32_t>(value); }

// Rounds a stored double to the nearest integer, ties to even, into a signed
// 16-bit value, as a 16-bit integer store does in the processor's default
// rounding. Empty when the nearest integer lies outside -32768 ... 32767 or
// the value is not a number; the caller decides what that means. Every step
// is exact in double arithmetic, whatever the rounding mode, so no extended
// step is needed: this runs at every block access of a division pass.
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
inline double minus_log10(double P) { return store_double(-log10(Extended{P})); }

// The exact steps of a division pass. Between passes every quantity of the
// nested division is a whole number far below 2^53, where the extended steps
// are exact and give what a double holds. These helpers then take the steps
// in doubles: a sum, difference or product of whole numbers is exact
// whenever its double result lies below 2^53 in magnitude, in every rounding
// mode (a rounding cannot cross 2^53, which is a double), so that test is
// the proof; any other operands take the extended steps.
namespace exact {

inline constexpr double double_limit = 9007199254740992.0;  // 2^53

inline bool whole(double x) { return is_whole(x); }
inline bool below_limit(double x) { return x > -double_limit && x < double_limit; }

// C + block of two whole numbers, when exact.
inline std::optional<double> sum(double C, double block) {
    const double s = C + block;
    if (!whole(C) || !whole(block) || !below_limit(s)) return std::nullopt;
    return s;
}

// (D - I * E) * X of four whole numbers, when each step is exact.
inline std::optional<double> carry(double D, double I, double E, double X) {
    const double product = I * E;
    const double remainder = D - product;
    const double result = remainder * X;
    if (!whole(D) || !whole(I) || !whole(E) || !whole(X) || !below_limit(product) || !below_limit(remainder) ||
        !below_limit(result))
        return std::nullopt;
    return result;
}

// D / I, which then is the same truncated toward zero or rounded down, for
// a whole D from 0 to below 2^52 and a whole I from 1 to below 2^31. A
// quotient that is no integer lies at least 1 / I away from the integers
// beside it, more than its extended rounding, so the extended quotient has
// the exact quotient's integer part. Here it is formed as D times 1 / I
// (within one of the exact quotient in any rounding mode) and corrected by
// the exact remainder D - I q, which keeps the division off the chain of
// one block's steps to the next.
inline std::optional<double> quotient(double D, double I) {
    constexpr double bound = 4503599627370496.0;  // 2^52
    if (!(D >= 0 && D < bound && I >= 1 && I < 2147483648.0) || !whole(D) || !whole(I)) return std::nullopt;
    double q = std::trunc(D * (1 / I));
    const double remainder = D - q * I;
    if (remainder < 0) q -= 1;
    else if (remainder >= I) q += 1;
    return q;
}

}  // namespace exact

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
inline Extended carry_of(double D, double I, double E, double X) {
    if (const auto c = exact::carry(D, I, E, X)) return Extended{*c};
    return (Extended{D} - Extended{I} * E) * X;
}
inline double stored_carry(double D, double I, double E, double X) {
    if (const auto c = exact::carry(D, I, E, X)) return *c;
    return store_double((Extended{D} - Extended{I} * E) * X);
}

// floor(D / I), the quotient formed in extended.
inline Extended floor_quotient(double D, double I) {
    if (const auto q = exact::quotient(D, I)) return Extended{*q};
    return floor(Extended{D} / I);
}

// The quotient D / I formed in extended and truncated toward zero through a
// 64-bit integer, as a signed 32-bit value. Empty when the quotient leaves
// the 32-bit range: the low 32 bits of a wider value would be no block of
// the expansion.
inline std::optional<double> int32_quotient(double D, double I) {
    const auto q = exact::quotient(D, I);
    const std::int64_t whole = q ? static_cast<std::int64_t>(*q) : truncate_to_int64(Extended{D} / I);
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<double>(low_32_bits(whole));
}

// 10^n formed in extended precision by squaring and multiplying, exact as
// long as the result's odd part fits the 64-bit significand (n <= 27); a
// negative n gives the reciprocal of 10^-n.
Extended power_of_ten(std::int32_t n);

}  // namespace engine
