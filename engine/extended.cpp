// The operations of the extended type: each unpacks its operands, settles
// the special ones, forms the exact significand (with the bits below it in
// an extra word) and ends in round_and_pack.
#include "engine/extended.hpp"

#include <limits>
#include <utility>

#include "engine/extended_internals.hpp"
#include "engine/extended_special.hpp"
#include "engine/wide_integer.hpp"

namespace engine {

using namespace extended_detail;
using wide::Wide;

namespace {

constexpr Unpacked unpack(Extended x) {
    return {x.is_negative(), x.exponent() == 0 ? 1 : x.exponent(), x.significand()};
}

// A finite nonzero value with its significand shifted up to the top bit
// (the exponent then may fall below 1).
constexpr Unpacked unpack_normalized(Extended x) {
    Unpacked u = unpack(x);
    const int shift = std::countl_zero(u.significand);
    u.significand <<= shift;
    u.exponent -= shift;
    return u;
}

// |a| + |b| with the sign given, both finite and nonzero.
Extended add_magnitudes(Unpacked a, Unpacked b, bool negative) {
    if (a.exponent < b.exponent) std::swap(a, b);
    const Wide aligned = wide::shift_right_jam({b.significand, 0}, a.exponent - b.exponent);
    std::uint64_t sum = a.significand + aligned.high;
    std::uint64_t extra = aligned.low;
    std::int32_t exponent = a.exponent;
    if (sum < a.significand) {  // carried out of the top bit
        extra = (sum << 63) | (extra >> 1) | (extra & 1);
        sum = (sum >> 1) | integer_bit;
        ++exponent;
    }
    return normalize_round_and_pack(negative, exponent, sum, extra);
}

// |a| - |b| with a's sign given (flipped when |b| is larger), both finite
// and nonzero. An exact zero difference is +0.
Extended subtract_magnitudes(Unpacked a, Unpacked b, bool negative) {
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        std::swap(a, b);
        negative = !negative;
    }
    if (a.exponent == b.exponent && a.significand == b.significand) return zero(false);
    const Wide aligned = wide::shift_right_jam({b.significand, 0}, a.exponent - b.exponent);
    const std::uint64_t borrow = aligned.low != 0 ? 1 : 0;
    return normalize_round_and_pack(negative, a.exponent, a.significand - aligned.high - borrow, 0 - aligned.low);
}

Extended add(Extended a, Extended b, bool negate_b) {
    const bool b_negative = b.is_negative() != negate_b;
    if (a.is_nan() || b.is_nan()) return propagate_nan(a, b);
    if (a.is_infinite()) {
        if (b.is_infinite() && a.is_negative() != b_negative) return default_nan();
        return a;
    }
    if (b.is_infinite()) return infinity(b_negative);
    if (b.is_zero()) return a.is_zero() ? zero(a.is_negative() && b_negative) : a;
    if (a.is_zero()) return negate_b ? -b : b;
    const Unpacked x = unpack(a);
    Unpacked y = unpack(b);
    y.negative = b_negative;
    if (x.negative == y.negative) return add_magnitudes(x, y, x.negative);
    return subtract_magnitudes(x, y, x.negative);
}

}  // namespace

namespace extended_detail {

Extended round_and_pack(bool negative, std::int32_t exponent, std::uint64_t significand, std::uint64_t extra) {
    const std::uint16_t sign = sign_of(negative);
    if (exponent <= 0) {
        // Below the normal range: the significand moves down to exponent 1
        // and is rounded there; rounding up can make it normal again.
        const std::uint64_t value = wide::round_half_even(wide::shift_right_jam({significand, extra}, 1 - exponent));
        return Extended::from_fields(static_cast<std::uint16_t>(sign | ((value & integer_bit) != 0 ? 1 : 0)), value);
    }
    significand = wide::round_half_even({significand, extra});
    if (significand == 0) {  // rounded up from all ones: the next power of two
        significand = integer_bit;
        ++exponent;
    }
    if (exponent >= special_exponent) return infinity(negative);
    return Extended::from_fields(static_cast<std::uint16_t>(sign | exponent), significand);
}

Extended normalize_round_and_pack(bool negative, std::int32_t exponent, std::uint64_t significand,
                                  std::uint64_t extra) {
    if (significand == 0) {
        if (extra == 0) return zero(negative);
        significand = extra;
        extra = 0;
        exponent -= 64;
    }
    const int shift = std::countl_zero(significand);
    if (shift != 0) {
        significand = (significand << shift) | (extra >> (64 - shift));
        extra <<= shift;
        exponent -= shift;
    }
    return round_and_pack(negative, exponent, significand, extra);
}

}  // namespace extended_detail

Extended operator+(Extended a, Extended b) { return add(a, b, false); }
Extended operator-(Extended a, Extended b) { return add(a, b, true); }

Extended operator*(Extended a, Extended b) {
    const bool negative = a.is_negative() != b.is_negative();
    if (a.is_nan() || b.is_nan()) return propagate_nan(a, b);
    if (a.is_infinite() || b.is_infinite()) {
        if (a.is_zero() || b.is_zero()) return default_nan();
        return infinity(negative);
    }
    if (a.is_zero() || b.is_zero()) return zero(negative);
    const Unpacked x = unpack_normalized(a), y = unpack_normalized(b);
    const Wide product = wide::multiply(x.significand, y.significand);
    return normalize_round_and_pack(negative, x.exponent + y.exponent - exponent_bias + 1, product.high, product.low);
}

Extended operator/(Extended a, Extended b) {
    const bool negative = a.is_negative() != b.is_negative();
    if (a.is_nan() || b.is_nan()) return propagate_nan(a, b);
    if (a.is_infinite()) return b.is_infinite() ? default_nan() : infinity(negative);
    if (b.is_infinite()) return zero(negative);
    if (b.is_zero()) return a.is_zero() ? default_nan() : infinity(negative);
    if (a.is_zero()) return zero(negative);
    const Unpacked x = unpack_normalized(a), y = unpack_normalized(b);
    // The quotient's top bit comes from the first division step: a
    // significand below the divisor's gains one bit.
    std::int32_t exponent = x.exponent - y.exponent + exponent_bias;
    wide::QuotientRemainder first{};
    if (x.significand < y.significand) {
        first = wide::divide({x.significand, 0}, y.significand);
        --exponent;
    } else {
        first = wide::divide({x.significand >> 1, x.significand << 63}, y.significand);
    }
    const wide::QuotientRemainder next = wide::divide({first.remainder, 0}, y.significand);
    return round_and_pack(negative, exponent, first.quotient, next.quotient | (next.remainder != 0 ? 1 : 0));
}

double store_double(Extended value) {
    const std::uint64_t sign = value.is_negative() ? std::uint64_t{1} << 63 : 0;
    constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << 52) - 1;
    constexpr std::uint64_t special_exponent_bits = std::uint64_t{0x7FF} << 52;
    const double infinity_of_sign = bit_image<double>(sign | special_exponent_bits);
    if (value.is_infinite()) return infinity_of_sign;
    if (value.is_nan()) {
        // Quiet, the top 51 bits of its payload kept.
        const std::uint64_t payload = (value.significand() >> 11) & fraction_mask;
        return bit_image<double>(sign | special_exponent_bits | (std::uint64_t{1} << 51) | payload);
    }
    // Extended subnormals lie far below half the smallest double.
    if (value.exponent() == 0) return bit_image<double>(sign);
    const std::int32_t biased = value.exponent() - exponent_bias + 1023;
    if (biased >= 0x7FF) return infinity_of_sign;
    // Normal doubles keep the top 53 bits; below the normal range the
    // value is counted in units of the smallest subnormal, 2^-1074.
    const std::int32_t drop = biased >= 1 ? 11 : 12 - biased;
    const std::uint64_t mantissa = wide::round_half_even(wide::shift_right_jam({value.significand(), 0}, drop));
    if (biased < 1) return bit_image<double>(sign | mantissa);  // 2^52 is the smallest normal's bits
    // A rounding up to 2^53 carries into the exponent.
    const std::uint64_t bits = (static_cast<std::uint64_t>(biased - 1) << 52) + mantissa;
    if ((bits >> 52) >= 0x7FF) return infinity_of_sign;
    return bit_image<double>(sign | bits);
}

std::int64_t truncate_to_int64(Extended value) {
    constexpr std::int64_t indefinite = std::numeric_limits<std::int64_t>::min();
    if (value.exponent() == special_exponent) return indefinite;
    const std::int32_t power = value.exponent() - exponent_bias;  // of the integer bit
    if (power < 0) return 0;
    if (power >= 63) return indefinite;  // -2^63 itself is the indefinite's value
    const std::uint64_t magnitude = value.significand() >> (63 - power);
    return static_cast<std::int64_t>(value.is_negative() ? 0 - magnitude : magnitude);
}

Extended floor(Extended x) {
    if (x.is_nan()) return propagate_nan(x, x);
    if (x.is_infinite() || x.is_zero()) return x;
    const std::int32_t power = x.exponent() - exponent_bias;
    if (power >= 63) return x;
    if (power < 0) return x.is_negative() ? Extended{-1} : zero(false);
    const std::uint64_t unit = std::uint64_t{1} << (63 - power);
    const std::uint64_t fraction = x.significand() & (unit - 1);
    if (fraction == 0) return x;
    if (!x.is_negative()) return Extended::from_fields(x.sign_exponent(), x.significand() - fraction);
    // Rounding a negative value down adds one unit to its magnitude.
    const std::uint64_t magnitude = x.significand() - fraction + unit;
    if (magnitude == 0) return Extended::from_fields(static_cast<std::uint16_t>(x.sign_exponent() + 1), integer_bit);
    return Extended::from_fields(x.sign_exponent(), magnitude);
}

}  // namespace engine
