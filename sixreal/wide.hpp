// Unsigned integers one word wider than 64 bits, as two 64-bit words: the
// exact product of two 64-bit words and the quotient of a double word by a
// word, both formed from 32-bit halves with nothing but 64-bit arithmetic,
// so that they need no wider integer type from the compiler.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

namespace sixreal::wide {

// high * 2^64 + low.
struct Wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  friend constexpr bool operator==(const Wide&, const Wide&) noexcept = default;
};

inline constexpr std::uint64_t low_half = 0xFFFFFFFFU;

// a * b exactly, by schoolbook multiplication of the 32-bit halves: four
// 32 x 32 -> 64-bit products summed with their carries.
constexpr Wide multiply_wide(std::uint64_t a, std::uint64_t b) noexcept {
  const std::uint64_t a_low = a & low_half;
  const std::uint64_t a_high = a >> 32;
  const std::uint64_t b_low = b & low_half;
  const std::uint64_t b_high = b >> 32;
  const std::uint64_t low_low = a_low * b_low;
  const std::uint64_t low_high = a_low * b_high;
  const std::uint64_t high_low = a_high * b_low;
  const std::uint64_t high_high = a_high * b_high;
  // The column of weight 2^32 sums three values below 2^32: below 2^34.
  const std::uint64_t middle = (low_low >> 32) + (low_high & low_half) + (high_low & low_half);
  return {high_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
          (middle << 32) | (low_low & low_half)};
}

// value * 2^shift, for 0 < shift < 64.
constexpr Wide shift_left(std::uint64_t value, int shift) noexcept {
  assert(shift > 0 && shift < 64);
  return {value >> (64 - shift), value << shift};
}

// floor(value / 2^shift) for 0 < shift < 64, when it fits in 64 bits.
constexpr std::uint64_t shift_right(const Wide& value, int shift) noexcept {
  assert(shift > 0 && shift < 64);
  assert((value.high >> shift) == 0);
  return (value.high << (64 - shift)) | (value.low >> shift);
}

// floor(dividend / divisor) for a quotient that fits in 64 bits, that is
// dividend.high < divisor. Long division in base 2^32: the divisor is shifted
// until its top bit is set (the dividend with it, the quotient unchanged),
// then each of the two quotient digits is estimated from the top digits of
// the partial remainder and the divisor's top digit, and lowered while the
// divisor's second digit shows it too large (at most twice).
constexpr std::uint64_t divide_wide(const Wide& dividend, std::uint64_t divisor) noexcept {
  assert(divisor != 0 && dividend.high < divisor);
  constexpr std::uint64_t digit_base = std::uint64_t{1} << 32;
  const int shift = std::countl_zero(divisor);
  const std::uint64_t v = divisor << shift;
  const std::uint64_t v_high = v >> 32;
  const std::uint64_t v_low = v & low_half;
  // The shifted dividend: its top word (still below v) and its two low digits.
  const std::uint64_t top =
      shift == 0 ? dividend.high : (dividend.high << shift) | (dividend.low >> (64 - shift));
  const std::uint64_t rest = dividend.low << shift;
  const std::uint64_t digits[2] = {rest >> 32, rest & low_half};

  std::uint64_t remainder = top;  // below v throughout
  std::uint64_t quotient = 0;
  for (const std::uint64_t next_digit : digits) {
    std::uint64_t q = remainder / v_high;
    std::uint64_t r = remainder - q * v_high;
    // The first test keeps the product below 2^64; r < 2^32 keeps the second.
    while (q >= digit_base || q * v_low > ((r << 32) | next_digit)) {
      --q;
      r += v_high;
      if (r >= digit_base) break;
    }
    // The new remainder is below v; the arithmetic wraps modulo 2^64 on the way.
    remainder = ((remainder << 32) | next_digit) - q * v;
    quotient = (quotient << 32) | q;
  }
  return quotient;
}

}  // namespace sixreal::wide
