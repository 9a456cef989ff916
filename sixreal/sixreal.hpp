// The six-byte real: a binary floating-point value with a 40-bit significand,
// an 8-bit biased characteristic and no special values, in which every
// operation chops (truncates toward zero) instead of rounding.
//
// Its image, six bytes, least significant first:
//   byte 0      characteristic ch, 0 ... 255; ch = 0 means zero
//   bytes 1..4  fraction bits 0 ... 31
//   byte 5      bits 0..6: fraction bits 32 ... 38; bit 7: sign (1 = negative)
// For ch != 0 the value is (-1)^sign * M * 2^(ch - 168), where the significand
// M = 2^39 + fraction, so 2^39 <= M < 2^40. Every zero this code produces is
// six zero bytes: there is no negative zero, and nothing lies between zero
// and the smallest normal value 2^-128.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sixreal {

// Error codes an operation can end with; the program turns them into its
// run-time error report.
inline constexpr int division_by_zero = 200;   // divide by a zero value
inline constexpr int overflow = 205;           // add, multiply or divide too large
inline constexpr int invalid_operation = 207;  // truncate out of range, ln of a value <= 0

// The one way an operation fails: it throws this, carrying one of the codes
// above. A plain value with no virtual table, as the programs' other errors
// are: the programs report it by its code, never by a text.
struct Error {
    int code;
};

namespace detail {
struct Access;  // the held word, for the operations (sixreal/internals.hpp)
}

// A value of the type. Its six-byte image in the layout above is bytes();
// an image becomes a value through from_bytes(). Inside, it is held taken
// apart in one 64-bit word that the operations read and write with a few
// shifts and masks: bits 0..39 the significand M with its top bit present
// (0 for zero), bits 40..47 the characteristic, bit 63 the sign.
class Real {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real() noexcept = default;  // zero

    // A stored image of six bytes. A characteristic of 0 makes the value zero
    // whatever the other bytes hold, so such an image becomes the six zero bytes.
    static constexpr Real from_bytes(const Bytes& image) noexcept {
        if (image[0] == 0) return Real{};
        std::uint64_t fraction = image[5] & 0x7FU;
        for (std::size_t i = 4; i >= 1; --i) fraction = (fraction << 8) | image[i];
        const std::uint64_t sign = (image[5] & 0x80U) != 0 ? sign_bit : 0;
        return Real(sign | std::uint64_t{image[0]} << characteristic_shift | top_bit | fraction);
    }

    constexpr Bytes bytes() const noexcept {
        Bytes image{};
        if (is_zero()) return image;
        image[0] = characteristic();
        std::uint64_t fraction = word_ & (top_bit - 1);
        for (std::size_t i = 1; i <= 5; ++i) {
            image[i] = static_cast<std::uint8_t>(fraction & 0xFFU);
            fraction >>= 8;
        }
        if (is_negative()) image[5] = static_cast<std::uint8_t>(image[5] | 0x80U);
        return image;
    }

    constexpr std::uint8_t characteristic() const noexcept {
        return static_cast<std::uint8_t>(word_ >> characteristic_shift);
    }
    constexpr bool is_zero() const noexcept { return word_ == 0; }
    constexpr bool is_negative() const noexcept { return (word_ & sign_bit) != 0; }

    // Equal words; since every zero is held alike, this is equality of values.
    friend constexpr bool operator==(const Real&, const Real&) noexcept = default;

private:
    static constexpr int characteristic_shift = 40;
    static constexpr std::uint64_t top_bit = std::uint64_t{1} << 39;
    static constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;

    constexpr explicit Real(std::uint64_t word) noexcept : word_(word) {}
    friend struct detail::Access;

    std::uint64_t word_ = 0;
};

// Operations. Each chops its result toward zero onto the 40-bit grid, turns
// a result below 2^-128 into zero and throws Error as noted. The arithmetic
// is defined inline (sixreal/arithmetic.hpp), as it is the inner loop of its
// callers.
inline Real from_integer(std::int32_t n) noexcept;   // exact
inline Real negate(const Real& a) noexcept;          // sign inverted; zero stays zero
inline Real add(const Real& a, const Real& b);       // 205
inline Real subtract(const Real& a, const Real& b);  // a + (-b); 205
inline Real multiply(const Real& a, const Real& b);  // 205
inline Real divide(const Real& a, const Real& b);    // 200 when b is zero; 205
inline std::strong_ordering compare(const Real& a, const Real& b) noexcept;
inline Real integer_part(const Real& a) noexcept;  // fraction bits cleared, toward zero
inline std::int32_t truncate(const Real& a);       // toward zero; 207 at magnitude >= 2^31
Real ln(const Real& a);                            // 207 when a <= 0

// Whole numbers below 2^40, which the 40-bit significand holds exactly: an
// operation on two of them whose exact result is again one of them gives
// that result, as chopping leaves a value on the grid unchanged.
inline constexpr std::uint64_t whole_limit = std::uint64_t{1} << 40;
inline std::optional<std::uint64_t> whole_value(const Real& a) noexcept;  // empty unless whole, 0 ... 2^40 - 1
inline Real from_whole(std::uint64_t n) noexcept;                         // exact; n below 2^40

// Throws Error{code}; kept out of line, away from the operations' fast paths.
[[noreturn]] void fail(int code);

// The exact value as a double (40 bits always fit), for display and tests.
double to_double(const Real& a) noexcept;

// A real token already split by the reader: its sign, its digits before and
// after the point, and the value of its power-of-ten suffix (0 if none).
struct DecimalText {
    bool negative = false;
    std::string_view digits_before_point;
    std::string_view digits_after_point;
    int exponent = 0;
};

// The value of a real token, or nothing when the token is a format failure:
// its scale is out of range, or the value overflows while it is formed.
std::optional<Real> from_decimal(const DecimalText& text);

}  // namespace sixreal

#include "sixreal/arithmetic.hpp"
