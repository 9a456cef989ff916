// Long division of unsigned numbers held as 32-bit digits, least
// significant first: the one division of many-word numbers that the 128-bit
// primitives and the fixed-point numbers share. A quotient digit is
// estimated from the remainder's top two digits and the divisor's top one,
// corrected by the divisor's next digit so that it is at most one too large,
// and the one too large is found by the sign of the subtraction and undone
// by adding the divisor back.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine::long_division {

using Digit = std::uint32_t;
inline constexpr std::uint64_t digit_base = std::uint64_t{1} << 32;

// Divides by one digit d >= 1 from the top down: each quotient digit
// replaces the dividend's digit, and the remainder comes back.
template <std::size_t extent>
constexpr Digit divide_by_digit(std::span<Digit, extent> digits, Digit d) {
    std::uint64_t rest = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        const std::uint64_t current = (rest << 32) | digits[i];
        digits[i] = static_cast<Digit>(current / d);
        rest = current % d;
    }
    return static_cast<Digit>(rest);
}

// Shifts every digit left by `shift` bits (0 to 31), the bits carried out
// of the top digit lost.
template <std::size_t extent>
constexpr void shift_left(std::span<Digit, extent> digits, int shift) {
    if (shift == 0) return;
    for (std::size_t i = digits.size(); i-- > 1;) digits[i] = (digits[i] << shift) | (digits[i - 1] >> (32 - shift));
    digits[0] <<= shift;
}

// Shifts every digit right by `shift` bits (0 to 31).
template <std::size_t extent>
constexpr void shift_right(std::span<Digit, extent> digits, int shift) {
    if (shift == 0) return;
    for (std::size_t i = 0; i + 1 < digits.size(); ++i)
        digits[i] = (digits[i] >> shift) | (digits[i + 1] << (32 - shift));
    digits.back() >>= shift;
}

// The quotient digit of the remainder's top digits (top, next, third) by a
// divisor whose top digits are (first, second), first with its top bit set:
// the estimate (top, next) / first, lowered while it exceeds a digit or its
// product with (first, second) exceeds (top, next, third). It is then the
// true digit or one more.
constexpr std::uint64_t estimate_digit(Digit top, Digit next, Digit third, Digit first, Digit second) {
    const std::uint64_t leading = (static_cast<std::uint64_t>(top) << 32) | next;
    std::uint64_t estimate = leading / first;
    std::uint64_t rest = leading % first;
    while (estimate >= digit_base || estimate * second > ((rest << 32) | third)) {
        --estimate;
        rest += first;
        if (rest >= digit_base) break;
    }
    return estimate;
}

// window -= estimate * divisor, over the divisor's digits and the one
// digit above them; true when that went below zero.
template <std::size_t window_extent, std::size_t extent>
constexpr bool subtract_multiple(std::span<Digit, window_extent> window, std::span<Digit, extent> divisor,
                                 std::uint64_t estimate) {
    std::int64_t borrow = 0;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < divisor.size(); ++i) {
        const std::uint64_t product = estimate * divisor[i] + carry;
        carry = product >> 32;
        const std::int64_t difference =
            static_cast<std::int64_t>(window[i]) - borrow - static_cast<std::int64_t>(product & 0xFFFFFFFFu);
        window[i] = static_cast<Digit>(difference);
        borrow = difference < 0 ? 1 : 0;
    }
    const std::size_t top = divisor.size();
    const std::int64_t difference = static_cast<std::int64_t>(window[top]) - borrow - static_cast<std::int64_t>(carry);
    window[top] = static_cast<Digit>(difference);
    return difference < 0;
}

// window += divisor, undoing one subtraction too many.
template <std::size_t window_extent, std::size_t extent>
constexpr void add_back(std::span<Digit, window_extent> window, std::span<Digit, extent> divisor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < divisor.size(); ++i) {
        const std::uint64_t sum = static_cast<std::uint64_t>(window[i]) + divisor[i] + carry;
        window[i] = static_cast<Digit>(sum);
        carry = sum >> 32;
    }
    const std::size_t top = divisor.size();
    window[top] = static_cast<Digit>(window[top] + carry);
}

// The n + 1 digits of `digits` from `at` on: of a fixed size when the
// divisor's is.
template <std::size_t divisor_extent, std::size_t extent>
constexpr auto window_at(std::span<Digit, extent> digits, std::size_t at, std::size_t n) {
    if constexpr (divisor_extent == std::dynamic_extent) {
        return digits.subspan(at, n + 1);
    } else {
        return std::span<Digit, divisor_extent + 1>(digits.data() + at, divisor_extent + 1);
    }
}

// The quotient of `dividend` by `divisor` into `quotient`, whose digits the
// dividend has beyond the divisor's: dividend.size() == quotient.size() +
// divisor.size(), with the dividend's top divisor.size() digits below the
// divisor so that the quotient fits. The divisor's top digit is nonzero;
// it may have one digit or more. The remainder is left in the dividend's
// low divisor.size() digits, the rest of them zero; the divisor comes back
// as it was. Spans of fixed sizes let the compiler lay out every loop.
template <std::size_t dividend_extent, std::size_t divisor_extent, std::size_t quotient_extent>
constexpr void divide(std::span<Digit, dividend_extent> dividend, std::span<Digit, divisor_extent> divisor,
                      std::span<Digit, quotient_extent> quotient) {
    const std::size_t n = divisor.size();
    if (n == 1) {
        const Digit rest = divide_by_digit(dividend, divisor[0]);
        for (std::size_t i = 0; i < quotient.size(); ++i) quotient[i] = dividend[i];
        for (std::size_t i = 0; i < dividend.size(); ++i) dividend[i] = 0;
        dividend[0] = rest;
        return;
    }
    // Scaled so that the divisor's top digit has its top bit set, which
    // keeps every estimate within one of the true digit; the dividend's top
    // digits stay below the divisor, so no bit is carried out of it.
    const int shift = std::countl_zero(divisor[n - 1]);
    shift_left(divisor, shift);
    shift_left(dividend, shift);
    for (std::size_t j = quotient.size(); j-- > 0;) {
        const auto window = window_at<divisor_extent>(dividend, j, n);
        std::uint64_t estimate =
            estimate_digit(window[n], window[n - 1], window[n - 2], divisor[n - 1], divisor[n - 2]);
        if (subtract_multiple(window, divisor, estimate)) {
            --estimate;
            add_back(window, divisor);
        }
        quotient[j] = static_cast<Digit>(estimate);
    }
    shift_right(window_at<divisor_extent>(dividend, 0, n).first(n), shift);
    shift_right(divisor, shift);
}

}  // namespace engine::long_division
