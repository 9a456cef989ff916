// The arithmetic of the six-byte real, included by sixreal/sixreal.hpp. Each
// operation unpacks its operands, deals with the special cases, forms its
// significand in 64-bit integers (the exact product and quotient of two
// significands through sixreal/wide.hpp), chops it onto the 40-bit grid in a named step
// and packs the result. The numbered comments are the steps of each
// operation's rule.
#pragma once

#include "sixreal/internals.hpp"
#include "sixreal/sixreal.hpp"

namespace sixreal {

inline Real from_integer(std::int32_t n) noexcept {
    if (n == 0) return Real{};
    // The magnitude, 2^31 for the most negative integer, taken in 64 bits.
    const std::int64_t wide = n;
    const auto magnitude = static_cast<std::uint64_t>(wide < 0 ? -wide : wide);
    // At the characteristic of integers the significand is the integer itself;
    // normalising only shifts it left, so the value stays exact.
    return detail::normalize(n < 0, detail::bias_of_integers, magnitude);
}

inline Real negate(const Real& a) noexcept {
    if (a.is_zero()) return a;
    detail::Unpacked x = detail::unpack(a);
    x.negative = !x.negative;
    return detail::pack(x);
}

inline Real add(const Real& a, const Real& b) {
    using detail::chop;

    // A zero operand leaves the other one.
    if (b.is_zero()) return a;
    if (a.is_zero()) return b;

    // The leader has the larger characteristic, b when they are equal.
    const detail::Unpacked x = detail::unpack(a);
    const detail::Unpacked y = detail::unpack(b);
    const bool a_leads = x.characteristic > y.characteristic;
    const detail::Unpacked& leader = a_leads ? x : y;
    const detail::Unpacked& follower = a_leads ? y : x;
    const int d = leader.characteristic - follower.characteristic;

    // A follower 40 or more binary places down does not reach the leader's grid.
    if (d >= 40) return a_leads ? a : b;

    // The follower is moved onto the leader's grid, losing its low bits.
    const std::uint64_t follower_significand = chop(follower.significand, d);

    // Same signs: the sum, with a carry into 2^40 chopped away.
    if (leader.negative == follower.negative) {
        std::uint64_t sum = leader.significand + follower_significand;
        int characteristic = leader.characteristic;
        if (sum >= detail::significand_limit) {
            sum = chop(sum, 1);
            ++characteristic;
            if (characteristic > detail::largest_characteristic) fail(overflow);
        }
        return detail::pack({leader.negative, characteristic, sum});
    }

    // Opposite signs: the difference, exact on the leader's grid.
    bool negative = leader.negative;
    std::uint64_t difference = 0;
    if (follower_significand > leader.significand) {  // only when d = 0
        difference = follower_significand - leader.significand;
        negative = follower.negative;
    } else {
        difference = leader.significand - follower_significand;
    }
    if (difference == 0) return Real{};
    return detail::normalize(negative, leader.characteristic, difference);
}

inline Real subtract(const Real& a, const Real& b) { return add(a, negate(b)); }

inline Real multiply(const Real& a, const Real& b) {
    using detail::chop;

    // A zero operand gives zero.
    if (a.is_zero() || b.is_zero()) return Real{};

    // The tentative characteristic, tested for overflow before normalisation.
    const detail::Unpacked x = detail::unpack(a);
    const detail::Unpacked y = detail::unpack(b);
    const int sum = x.characteristic + y.characteristic;
    if (sum < 128) return Real{};
    int characteristic = sum - 128;
    if (characteristic > detail::largest_characteristic) fail(overflow);

    // The 80-bit product of the significands (2^78 <= product < 2^80), of
    // which the upper 40 bits are kept; when its top bit is clear the 40 bits
    // one place lower are kept instead. Both lie in the product less its 39
    // lowest bits; the choice is made without a branch, as which way it goes
    // is as good as random.
    const std::uint64_t top_41_bits = wide::product_over_2_39(x.significand, y.significand);
    const int top_bit_clear = top_41_bits < detail::significand_limit ? 1 : 0;
    const std::uint64_t significand = chop(top_41_bits, 1 - top_bit_clear);
    characteristic -= top_bit_clear;

    // Underflow gives zero (a characteristic of 0, or -1 when a tentative 0
    // was lowered with the product above); the sign is the exclusive or of the signs.
    if (characteristic <= 0) return Real{};
    return detail::pack({x.negative != y.negative, characteristic, significand});
}

inline Real divide(const Real& a, const Real& b) {
    using detail::chopped_quotient;

    // Division by zero is an error; zero divided is zero.
    if (b.is_zero()) fail(division_by_zero);
    if (a.is_zero()) return Real{};

    // The tentative characteristic.
    const detail::Unpacked x = detail::unpack(a);
    const detail::Unpacked y = detail::unpack(b);
    const int difference = x.characteristic - y.characteristic;
    if (difference >= 128) fail(overflow);
    if (difference < -128) return Real{};
    int characteristic = difference + 128;

    // q = M(a) / M(b) lies between 1/2 and 2; 40 bits of it are kept:
    // floor(q * 2^39) with the characteristic t + 1 when q >= 1, otherwise
    // floor(q * 2^40) with t. (Chosen without a branch.)
    const int at_least_one = x.significand >= y.significand ? 1 : 0;
    characteristic += at_least_one;
    if (characteristic > detail::largest_characteristic) fail(overflow);
    const std::uint64_t significand = chopped_quotient(x.significand, 40 - at_least_one, y.significand);

    // Underflow gives zero; the sign is the exclusive or of the signs.
    if (characteristic == 0) return Real{};
    return detail::pack({x.negative != y.negative, characteristic, significand});
}

inline std::strong_ordering compare(const Real& a, const Real& b) noexcept {
    // Different signs decide at once; a value with a clear sign bit, zero
    // included, is the greater.
    if (a.is_negative() != b.is_negative()) {
        return a.is_negative() ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    // Same sign: characteristics, then significands (zero unpacks to 0 and 0).
    const detail::Unpacked x = detail::unpack(a);
    const detail::Unpacked y = detail::unpack(b);
    std::strong_ordering magnitudes = x.characteristic <=> y.characteristic;
    if (magnitudes == std::strong_ordering::equal) magnitudes = x.significand <=> y.significand;
    return a.is_negative() ? 0 <=> magnitudes : magnitudes;
}

inline Real integer_part(const Real& a) noexcept {
    detail::Unpacked x = detail::unpack(a);
    if (x.characteristic >= detail::bias_of_integers) return a;  // already an integer
    if (x.characteristic <= 128) return Real{};                  // magnitude below 1, or zero
    // Clear the significand bits below the units position, toward zero.
    const int fraction_bits = detail::bias_of_integers - x.characteristic;  // 1 ... 39
    x.significand &= ~((std::uint64_t{1} << fraction_bits) - 1);
    return detail::pack(x);
}

inline std::int32_t truncate(const Real& a) {
    const detail::Unpacked x = detail::unpack(a);
    if (x.characteristic > 159) fail(invalid_operation);  // magnitude 2^31 or more
    // Below 1/2 the rule gives 0 at once; between 1/2 and 1 the integer part is
    // 0 as well, so every magnitude below 1 (and zero) gives 0.
    if (x.characteristic <= 128) return 0;
    const std::uint64_t magnitude = detail::chop(x.significand, detail::bias_of_integers - x.characteristic);
    const auto value = static_cast<std::int32_t>(magnitude);  // below 2^31
    return x.negative ? -value : value;
}

inline std::optional<std::uint64_t> whole_value(const Real& a) noexcept {
    if (a.is_zero()) return 0;
    const detail::Unpacked x = detail::unpack(a);
    // From characteristic 169 on the value is 2^40 or more; up to 128 it lies
    // below 1.
    if (x.negative || x.characteristic > detail::bias_of_integers || x.characteristic <= 128) return std::nullopt;
    const int fraction_bits = detail::bias_of_integers - x.characteristic;  // 0 ... 39
    if ((x.significand & ((std::uint64_t{1} << fraction_bits) - 1)) != 0) return std::nullopt;
    return x.significand >> fraction_bits;
}

inline Real from_whole(std::uint64_t n) noexcept {
    assert(n < whole_limit);
    if (n == 0) return Real{};
    return detail::normalize(false, detail::bias_of_integers, n);
}

}  // namespace sixreal
