// The parts of the six-byte real that its operations share and that are no
// part of its public face (sixreal/sixreal.hpp): the value taken apart, the
// steps that take a value apart and lay it out again, and the primitives
// that drop bits, normalise and divide significands.

// The type comes first. This header is also reached from the end of
// sixreal/sixreal.hpp (through the inline arithmetic), once the type is
// complete; so its guard stands after this include, not before it.
#include "sixreal/sixreal.hpp"

#ifndef SIXREAL_INTERNALS_HPP
#define SIXREAL_INTERNALS_HPP

#include <bit>
#include <cassert>
#include <cstdint>

#include "sixreal/wide.hpp"

namespace sixreal::detail {

inline constexpr std::uint64_t significand_top_bit = std::uint64_t{1} << 39;
inline constexpr std::uint64_t significand_limit = std::uint64_t{1} << 40;

// A value taken apart. For zero: characteristic 0, significand 0, not negative.
// Otherwise 1 <= characteristic <= 255 and 2^39 <= significand < 2^40.
struct Unpacked {
    bool negative = false;
    int characteristic = 0;
    std::uint64_t significand = 0;
};

// The held word of a value, which only the steps below read and write.
struct Access {
    static constexpr std::uint64_t word(const Real& x) noexcept { return x.word_; }
    static constexpr Real of_word(std::uint64_t word) noexcept { return Real(word); }
    static constexpr int characteristic_shift = Real::characteristic_shift;
    static constexpr std::uint64_t sign_bit = Real::sign_bit;
};

constexpr Unpacked unpack(const Real& x) noexcept {
    return {x.is_negative(), x.characteristic(), Access::word(x) & (significand_limit - 1)};
}

// Lays a normalised value out. The caller has already dealt with zero,
// underflow and overflow: the characteristic is 1 ... 255 and the
// significand has its top bit, bit 39, set.
constexpr Real pack(const Unpacked& u) noexcept {
    assert(u.characteristic >= 1 && u.characteristic <= 255);
    assert(u.significand >= significand_top_bit && u.significand < significand_limit);
    return Access::of_word((u.negative ? Access::sign_bit : 0) |
                           static_cast<std::uint64_t>(u.characteristic) << Access::characteristic_shift |
                           u.significand);
}

inline constexpr int bias_of_integers = 168;  // ch at which the significand's unit is 1
inline constexpr int largest_characteristic = 255;

// Drops the `dropped` lowest bits of a magnitude: the value moves toward zero
// onto a grid `dropped` bits coarser. Together with chopped_quotient below
// (and the 39 bits a product loses in wide::product_over_2_39), this is
// where an operation loses the bits of its exact result.
constexpr std::uint64_t chop(std::uint64_t magnitude, int dropped) noexcept {
    assert(dropped >= 0 && dropped < 64);
    return magnitude >> dropped;
}

// floor(dividend * 2^shift / divisor): the quotient of two significands
// scaled onto the 40-bit grid, chopped to an integer.
constexpr std::uint64_t chopped_quotient(std::uint64_t dividend, int shift, std::uint64_t divisor) noexcept {
    const std::uint64_t quotient = wide::scaled_quotient(dividend, shift, divisor);
    assert(quotient < significand_limit);
    return quotient;
}

// Shifts a non-zero significand below 2^40 left until bit 39 is set,
// lowering the characteristic once per bit; zeros come in from the right, so
// nothing is lost. If the characteristic reaches 0 on the way, the value is
// below the smallest normal value and the result is zero.
constexpr Real normalize(bool negative, int characteristic, std::uint64_t significand) noexcept {
    assert(significand != 0 && significand < significand_limit);
    const int shift = std::countl_zero(significand) - (64 - 40);
    if (characteristic <= shift) return Real{};
    return pack({negative, characteristic - shift, significand << shift});
}

}  // namespace sixreal::detail

#endif  // SIXREAL_INTERNALS_HPP
