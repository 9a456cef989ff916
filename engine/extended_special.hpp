// The special values of the extended type, built here and nowhere else:
// the zeros, the infinities, the NaN an invalid operation gives, the quiet
// form of a NaN and the NaN an operation passes on. The type recognises them
// itself (is_zero, is_infinite, is_nan); the conversions from double and
// float carry the narrower formats' special values over field by field.
#pragma once

#include <cstdint>

#include "engine/extended.hpp"
#include "engine/extended_internals.hpp"

namespace engine::extended_detail {

constexpr std::uint16_t sign_of(bool negative) { return negative ? sign_bit : 0; }

constexpr Extended zero(bool negative) { return Extended::from_fields(sign_of(negative), 0); }

constexpr Extended infinity(bool negative) {
    return Extended::from_fields(static_cast<std::uint16_t>(sign_of(negative) | special_exponent), integer_bit);
}

// The NaN an invalid operation gives: negative, quiet, no payload.
constexpr Extended default_nan() {
    return Extended::from_fields(static_cast<std::uint16_t>(sign_bit | special_exponent), integer_bit | quiet_bit);
}

// A NaN with its quiet bit set, sign and payload kept.
constexpr Extended quiet(Extended nan) {
    return Extended::from_fields(nan.sign_exponent(), nan.significand() | quiet_bit);
}

// The result of an operation with a NaN operand: the quiet form of the NaN
// with the larger significand (the first one when they are equal), as the
// processor chooses.
constexpr Extended propagate_nan(Extended a, Extended b) {
    if (!a.is_nan()) return quiet(b);
    if (!b.is_nan()) return quiet(a);
    if ((b.significand() | quiet_bit) > (a.significand() | quiet_bit)) return quiet(b);
    return quiet(a);
}

}  // namespace engine::extended_detail
