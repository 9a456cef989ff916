// The exact product and quotient of two significands (integers below 2^40),
// whose full results need up to 80 bits, formed with nothing but 64-bit
// integer arithmetic: no wider integer type from the compiler, the same
// operations on every target. Each splits one operand so that every partial
// result stays within 64 bits; nothing is estimated, so nothing needs
// correcting.
#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

namespace sixreal::wide {

inline constexpr std::uint64_t below_2_40 = (std::uint64_t{1} << 40) - 1;

// floor(a * b / 2^39) for a, b below 2^40, which is below 2^41: the product
// less its 39 lowest bits. b is split into 20-bit halves, b = b1 * 2^20 + b0,
// so that a * b1 and a * b0 are below 2^60; then
//   floor(a * b / 2^39) = floor((a * b1 + floor(a * b0 / 2^20)) / 2^19),
// as dropping low bits in two steps drops the same bits as in one.
constexpr std::uint64_t product_over_2_39(std::uint64_t a, std::uint64_t b) noexcept {
    assert(a <= below_2_40 && b <= below_2_40);
    const std::uint64_t upper = a * (b >> 20);
    const std::uint64_t lower = a * (b & 0xFFFFFU);
    return (upper + (lower >> 20)) >> 19;
}

// floor(a * 2^shift / b) for a, b below 2^40 with a < 2b (so the quotient is
// below 2^(shift + 1)) and 24 <= shift <= 40.
//
// A divisor with at least shift - 24 zero bits at its low end (the
// significand of a small integer, for one) loses them, and the scale as
// many: a * 2^(shift - zeros) is then below 2^64 and one 64-bit division
// gives the quotient. Otherwise, long division with two quotient digits, of
// 24 and shift - 24 bits: each partial dividend is below b * 2^24, within
// 64 bits, so one 64-bit division gives each digit exactly.
constexpr std::uint64_t scaled_quotient(std::uint64_t a, int shift, std::uint64_t b) noexcept {
    assert(a <= below_2_40 && b != 0 && b <= below_2_40 && a / 2 < b);
    assert(shift >= 24 && shift <= 40);
    const int zeros = std::min(std::countr_zero(b), shift);
    if (shift - zeros <= 24) return (a << (shift - zeros)) / (b >> zeros);

    const std::uint64_t first_partial = a << 24;
    const std::uint64_t first_digit = first_partial / b;
    const std::uint64_t remainder = first_partial - first_digit * b;
    const int rest = shift - 24;
    return (first_digit << rest) | ((remainder << rest) / b);
}

}  // namespace sixreal::wide
