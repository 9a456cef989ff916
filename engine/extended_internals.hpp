// The parts of the extended type that its operations share and that are no
// part of its public face: the fields of the format, the unpacked form and
// the one step that rounds and packs a result. The bit primitives on 128-bit
// values are engine/wide_integer.hpp; the special values are
// engine/extended_special.hpp.
#pragma once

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
inline constexpr std::uint16_t sign_bit = 0x8000;

// A finite nonzero value with its sign, its exponent as in the packed form
// (subnormal values read with exponent 1) and its significand.
struct Unpacked {
    bool negative = false;
    std::int32_t exponent = 0;
    std::uint64_t significand = 0;
};

// Rounds sign, exponent (as in the packed form, may lie outside 1 ... 32766)
// and a significand with its top bit set, followed by the extra word of the
// bits below it (its top bit worth half a unit of the significand's last
// place, its lowest bit sticky), to the nearest value of the format, ties to even: gradual underflow below the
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
