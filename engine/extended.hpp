// `Extended`, a value of the 80-bit extended format (sign, 15-bit exponent,
// 64-bit significand with an explicit integer bit) computed in integer
// arithmetic only: every operation rounds to nearest, ties to even, with
// gradual underflow, the same way on every machine and whatever rounding
// mode or precision the floating-point unit is set to. Its conversions,
// operators, rounding to double, truncation, floor and four correctly
// rounded functions. The steps that the double programs form in this format
// and store are engine/stored_steps.hpp.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>

#include "engine/bit_image.hpp"
#include "engine/extended_internals.hpp"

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

    constexpr bool is_negative() const { return (sign_exponent_ & extended_detail::sign_bit) != 0; }
    constexpr std::int32_t exponent() const { return sign_exponent_ & 0x7FFF; }
    constexpr bool is_nan() const {
        return exponent() == extended_detail::special_exponent && (significand_ << 1) != 0;
    }
    constexpr bool is_infinite() const {
        return exponent() == extended_detail::special_exponent && (significand_ << 1) == 0;
    }
    constexpr bool is_zero() const { return exponent() == 0 && significand_ == 0; }

    friend constexpr Extended operator-(Extended x) {
        x.sign_exponent_ ^= extended_detail::sign_bit;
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

    // Ordered as numbers: a NaN is unordered, -0 equals +0. Inline, since the
    // term search compares N with every T of its table.
    friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
        if (a.is_nan() || b.is_nan()) return std::partial_ordering::unordered;
        if (a.is_zero() && b.is_zero()) return std::partial_ordering::equivalent;
        if (a.is_negative() != b.is_negative()) {
            return a.is_negative() ? std::partial_ordering::less : std::partial_ordering::greater;
        }
        // Same sign: the fields order the magnitudes.
        std::partial_ordering magnitude = std::partial_ordering::equivalent;
        if (a.exponent() != b.exponent()) {
            magnitude = a.exponent() < b.exponent() ? std::partial_ordering::less : std::partial_ordering::greater;
        } else if (a.significand() != b.significand()) {
            magnitude =
                a.significand() < b.significand() ? std::partial_ordering::less : std::partial_ordering::greater;
        }
        if (!a.is_negative()) return magnitude;
        return 0 <=> magnitude;
    }
    friend bool operator==(Extended a, Extended b) { return (a <=> b) == 0; }

    // Whether both hold the same fields, bit for bit.
    friend constexpr bool same_bits(Extended a, Extended b) {
        return a.sign_exponent_ == b.sign_exponent_ && a.significand_ == b.significand_;
    }

private:
    static constexpr Extended from_magnitude(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0) return {};
        const int shift = std::countl_zero(magnitude);
        return from_fields(static_cast<std::uint16_t>((negative ? extended_detail::sign_bit : 0) +
                                                      extended_detail::exponent_bias + 63 - shift),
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
    const std::uint16_t sign = negative ? sign_bit : 0;
    const auto biased = static_cast<std::int32_t>((bits >> fraction_bits) & ((1u << exponent_bits) - 1));
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << fraction_bits) - 1);
    const int up = 63 - fraction_bits;  // moves the fraction under the integer bit
    if (biased == (1 << exponent_bits) - 1) {
        // An infinity keeps its fraction of 0; a NaN becomes quiet, its
        // payload under the quiet bit.
        const std::uint64_t quiet = fraction != 0 ? quiet_bit : 0;
        return from_fields(sign | special_exponent, integer_bit | quiet | (fraction << up));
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
// machine (extended_functions.cpp gives the error bounds that make it so).
// A negative argument of a logarithm gives a NaN, zero minus infinity; a
// power beyond the range gives infinity, below it zero.
Extended log(Extended x);
Extended log10(Extended x);
Extended exp2(Extended y);
Extended ten_to_the(Extended y);

}  // namespace engine
