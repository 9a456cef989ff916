// The value of a real token: its digits accumulated into an integer-valued
// real, then scaled by a power of ten, all in chopped six-byte arithmetic.
#include <cstdlib>

#include "sixreal/constants.hpp"
#include "sixreal/sixreal.hpp"

namespace sixreal {

namespace {

// v = v * 10 + each digit in turn, both steps chopped. False when a
// character is not a digit.
bool accumulate(Real& v, std::string_view digits) {
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        v = add(multiply(v, constants::ten), from_integer(c - '0'));
    }
    return true;
}

// 10^n for 0 <= n <= 38: the table power 10^(4 (n div 4)), multiplied by 10
// (chopped) n mod 4 times.
Real power_of_ten(int n) {
    Real power = constants::powers_of_ten[static_cast<std::size_t>(n / 4)];
    for (int i = 0; i < n % 4; ++i) power = multiply(power, constants::ten);
    return power;
}

std::optional<Real> convert(const DecimalText& text) {
    // The digits before and after the point, as one integer. A token with
    // so many digits that this integer leaves the six-byte range (more than
    // 38 of them, not counting zeros in front) has no value of its own: the
    // overflow of the accumulation is a format failure like the overflow of
    // the scaling below, so such a token is rejected rather than given an
    // arbitrary value.
    Real v;
    if (!accumulate(v, text.digits_before_point)) return std::nullopt;
    if (!accumulate(v, text.digits_after_point)) return std::nullopt;

    // The decimal scale, in 64 bits so that no count of digits can overflow it.
    std::int64_t s = std::int64_t{text.exponent} - static_cast<std::int64_t>(text.digits_after_point.size());

    // A scale below -36 takes a first step of 10^-36; then the scale must
    // lie in -38 ... 38.
    if (s < -36) {
        v = divide(v, constants::powers_of_ten[9]);
        s += 36;
    }
    if (s < -38 || s > 38) return std::nullopt;

    // Multiply or divide by 10^|s|; an underflow gives zero.
    const Real power = power_of_ten(static_cast<int>(s < 0 ? -s : s));
    v = s >= 0 ? multiply(v, power) : divide(v, power);

    // The sign.
    return text.negative ? negate(v) : v;
}

}  // namespace

std::optional<Real> from_decimal(const DecimalText& text) {
    // Overflow is the only error the steps can meet (every divisor is a
    // non-zero power of ten); here it is a format failure, not an error.
    try {
        return convert(text);
    } catch (const Error& e) {
        if (e.code == overflow) return std::nullopt;
        throw;
    }
}

}  // namespace sixreal
