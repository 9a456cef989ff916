// Fixed-point numbers of W 64-bit fraction words and one integer word, in
// two's complement: the working precision of the logarithms and powers of
// the extended type. Sums, differences and products with a whole number are
// exact; a product or quotient of two values and a quotient by a whole
// number truncate its magnitude, computed exactly in integers, so its error
// is below one unit of the last word.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/long_division.hpp"
#include "engine/wide_integer.hpp"

namespace engine::fixed_point {

// A fixed array of N words indexed by an int: the word loops below count
// with signed indices, some of them downward past zero.
template <class T, int N>
struct Words {
    std::array<T, static_cast<std::size_t>(N)> at{};

    constexpr T& operator[](int i) { return at[static_cast<std::size_t>(i)]; }
    constexpr const T& operator[](int i) const { return at[static_cast<std::size_t>(i)]; }
    friend constexpr bool operator==(const Words&, const Words&) = default;
};

template <int W>
struct Fixed {
    static constexpr int fraction_bits = 64 * W;
    // Word 0 is the lowest fraction word, word W the integer part: the
    // value is floor(value) in word W and value - floor(value) below it.
    Words<std::uint64_t, W + 1> word{};

    constexpr bool is_negative() const { return (word[W] >> 63) != 0; }
    friend constexpr bool operator==(const Fixed&, const Fixed&) = default;
};

template <int W>
constexpr Fixed<W> from_integer(std::int64_t value) {
    Fixed<W> f;
    f.word[W] = static_cast<std::uint64_t>(value);
    return f;
}

// value * 2^power, truncated toward zero below the last fraction bit.
template <int W>
constexpr Fixed<W> from_scaled(std::uint64_t value, std::int32_t power) {
    Fixed<W> f;
    const std::int32_t position = power + Fixed<W>::fraction_bits;  // of value's lowest bit
    if (position <= -64 || value == 0) return f;
    if (position < 0) {
        f.word[0] = value >> -position;
        return f;
    }
    const int index = position / 64, shift = position % 64;
    if (index <= W) f.word[index] = value << shift;
    if (shift != 0 && index + 1 <= W) f.word[index + 1] = value >> (64 - shift);
    return f;
}

template <int W>
constexpr Fixed<W> operator+(const Fixed<W>& a, const Fixed<W>& b) {
    Fixed<W> sum;
    std::uint64_t carry = 0;
    for (int i = 0; i <= W; ++i) {
        const std::uint64_t partial = a.word[i] + carry;
        const std::uint64_t total = partial + b.word[i];
        carry = (partial < carry ? 1 : 0) + (total < partial ? 1 : 0);
        sum.word[i] = total;
    }
    return sum;
}

template <int W>
constexpr Fixed<W> operator-(const Fixed<W>& a) {
    Fixed<W> negated;
    std::uint64_t carry = 1;
    for (int i = 0; i <= W; ++i) {
        negated.word[i] = ~a.word[i] + carry;
        carry = (carry != 0 && negated.word[i] == 0) ? 1 : 0;
    }
    return negated;
}

template <int W>
constexpr Fixed<W> operator-(const Fixed<W>& a, const Fixed<W>& b) {
    return a + -b;
}

template <int W>
constexpr Fixed<W> magnitude(const Fixed<W>& a) {
    return a.is_negative() ? -a : a;
}

// The product, its magnitude truncated.
template <int W>
constexpr Fixed<W> operator*(const Fixed<W>& a, const Fixed<W>& b) {
    const Fixed<W> x = magnitude(a), y = magnitude(b);
    Words<std::uint64_t, 2 * W + 2> full{};
    for (int i = 0; i <= W; ++i) {
        if (x.word[i] == 0) continue;
        std::uint64_t carry = 0;
        for (int j = 0; j <= W; ++j) {
            const wide::Wide p = wide::multiply(x.word[i], y.word[j]);
            std::uint64_t low = p.low + carry;
            std::uint64_t high = p.high + (low < carry ? 1 : 0);
            const std::uint64_t total = full[i + j] + low;
            high += total < low ? 1 : 0;
            full[i + j] = total;
            carry = high;
        }
        full[i + W + 1] += carry;
    }
    Fixed<W> product;
    for (int i = 0; i <= W; ++i) product.word[i] = full[i + W];
    return a.is_negative() != b.is_negative() ? -product : product;
}

// The product with a whole number, exact while it stays in range.
template <int W>
constexpr Fixed<W> operator*(const Fixed<W>& a, std::int64_t k) {
    const Fixed<W> x = magnitude(a);
    const std::uint64_t m = k < 0 ? 0u - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
    Fixed<W> product;
    std::uint64_t carry = 0;
    for (int i = 0; i <= W; ++i) {
        const wide::Wide p = wide::multiply(x.word[i], m);
        product.word[i] = p.low + carry;
        carry = p.high + (product.word[i] < carry ? 1 : 0);
    }
    return a.is_negative() != (k < 0) ? -product : product;
}

// A value's magnitude as 32-bit digits, least significant first, from
// digit `offset` on.
template <int W, int N>
constexpr void to_digits(const Fixed<W>& x, Words<long_division::Digit, N>& digits, int offset) {
    for (int i = 0; i <= W; ++i) {
        digits[offset + 2 * i] = static_cast<long_division::Digit>(x.word[i]);
        digits[offset + 2 * i + 1] = static_cast<long_division::Digit>(x.word[i] >> 32);
    }
}

// The value whose words are the lowest 2 (W + 1) digits.
template <int W, int N>
constexpr Fixed<W> from_digits(const Words<long_division::Digit, N>& digits) {
    Fixed<W> f;
    for (int i = 0; i <= W; ++i) f.word[i] = (static_cast<std::uint64_t>(digits[2 * i + 1]) << 32) | digits[2 * i];
    return f;
}

// The quotient by a whole number from 1 to 2^32 - 1, its magnitude truncated.
template <int W>
constexpr Fixed<W> operator/(const Fixed<W>& a, std::uint32_t d) {
    Words<long_division::Digit, 2 * (W + 1)> digits{};
    to_digits(magnitude(a), digits, 0);
    long_division::divide_by_digit(std::span(digits.at), d);
    const Fixed<W> quotient = from_digits<W>(digits);
    return a.is_negative() ? -quotient : quotient;
}

// The quotient a / b, its magnitude truncated; b must not be zero and the
// quotient must stay below 2^63: the long division of a * 2^(64 W), with a
// zero digit on top, by b's significant digits.
template <int W>
constexpr Fixed<W> operator/(const Fixed<W>& a, const Fixed<W>& b) {
    constexpr int digits = 2 * (W + 1);
    Words<long_division::Digit, 2 * W + digits + 1> dividend{};
    Words<long_division::Digit, digits> divisor{};
    to_digits(magnitude(a), dividend, 2 * W);
    to_digits(magnitude(b), divisor, 0);
    int n = digits;
    while (n > 1 && divisor[n - 1] == 0) --n;
    Words<long_division::Digit, 2 * W + digits + 1> quotient{};
    const auto q_size = static_cast<std::size_t>(2 * W + digits + 1 - n);
    long_division::divide(std::span<long_division::Digit>(dividend.at),
                          std::span(divisor.at).first(static_cast<std::size_t>(n)),
                          std::span(quotient.at).first(q_size));
    const Fixed<W> result = from_digits<W>(quotient);
    return a.is_negative() != b.is_negative() ? -result : result;
}

// The value with its lowest fraction word dropped (truncated toward minus
// infinity), one word less precise.
template <int W>
constexpr Fixed<W - 1> shortened(const Fixed<W>& a) {
    Fixed<W - 1> s;
    for (int i = 0; i < W; ++i) s.word[i] = a.word[i + 1];
    return s;
}

// 2 atanh(s) = ln((1 + s) / (1 - s)) for |s| <= 1/3 by its series
// 2 (s + s^3/3 + s^5/5 + ...), `terms` terms, in Horner form;
// odd_reciprocal(k) gives 1 / (2k + 1).
template <int W, class OddReciprocal>
constexpr Fixed<W> two_atanh(const Fixed<W>& s, int terms, OddReciprocal odd_reciprocal) {
    const Fixed<W> square = s * s;
    Fixed<W> sum = odd_reciprocal(terms - 1);
    for (int k = terms - 2; k >= 0; --k) sum = square * sum + odd_reciprocal(k);
    return (s * sum) * 2;
}

template <int W>
constexpr Fixed<W> odd_reciprocal(int k) {
    return from_integer<W>(1) / static_cast<std::uint32_t>(2 * k + 1);
}

template <int W>
constexpr Fixed<W> two_atanh(const Fixed<W>& s, int terms) {
    return two_atanh(s, terms, odd_reciprocal<W>);
}

// Terms of the series above that leave an error below 2^-(64 W + 4) for
// |s|^2 <= 2^-bits_per_term with bits_per_term >= 3. The rest after T terms
// is 2 (s^(2T+1) / (2T+1) + ...) <= 2 |s| (s^2)^T / ((2T + 1) (1 - s^2)),
// and with s^2 <= 1/8 the factor 2 |s| / ((2T + 1) (1 - s^2)) is below 1;
// T = floor((64 W + 8) / b) + 2 exceeds (64 W + 8) / b + 1, so (s^2)^T <=
// 2^(-b T) is below 2^-(64 W + 8 + b): the rest is below 2^-(64 W + 11).
constexpr int atanh_terms(int W, int bits_per_term) { return (64 * W + 8) / bits_per_term + 2; }

}  // namespace engine::fixed_point
