#include "fuzz/nearest_binary.hpp"

#include <gmp.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace sarnic::fuzz {
namespace {

// Beyond these powers of ten every non-zero decimal of this many digits is
// out of both formats' range, above or below; the exact value is not formed.
constexpr long long far_power = 400;

// The value nearest to d in a binary format of `precision` significand bits
// whose normal values have exponents emin ... emax.
long double nearest(const Decimal& d, int precision, int emin, int emax) {
    std::string_view digits = d.digits;
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    const long double sign = d.negative ? -1.0L : 1.0L;
    if (digits.empty()) return sign * 0.0L;
    const long long count = static_cast<long long>(digits.size());
    // 10^(power + count - 1) <= |d| < 10^(power + count).
    if (d.power + count - 1 > far_power) return sign * std::numeric_limits<long double>::infinity();
    if (d.power + count < -far_power) return sign * 0.0L;

    mpz_t num, den, scaled, quotient, remainder;
    mpz_inits(num, den, scaled, quotient, remainder, nullptr);
    const std::string text(digits);
    mpz_set_str(num, text.c_str(), 10);
    mpz_set_ui(den, 1);
    if (d.power >= 0) {
        mpz_ui_pow_ui(scaled, 10, static_cast<unsigned long>(d.power));
        mpz_mul(num, num, scaled);
    } else {
        mpz_ui_pow_ui(den, 10, static_cast<unsigned long>(-d.power));
    }
    // e = floor(log2 |d|): 2^e <= num / den < 2^(e + 1).
    long e = static_cast<long>(mpz_sizeinbase(num, 2)) - static_cast<long>(mpz_sizeinbase(den, 2));
    if (e >= 0) {
        mpz_mul_2exp(scaled, den, static_cast<mp_bitcnt_t>(e));
        if (mpz_cmp(num, scaled) < 0) --e;
    } else {
        mpz_mul_2exp(scaled, num, static_cast<mp_bitcnt_t>(-e));
        if (mpz_cmp(scaled, den) < 0) --e;
    }
    // The last place of the result: 2^q, subnormal values sharing emin's.
    const long q = (e < emin ? emin : e) - (precision - 1);
    if (q >= 0) {
        mpz_mul_2exp(den, den, static_cast<mp_bitcnt_t>(q));
    } else {
        mpz_mul_2exp(num, num, static_cast<mp_bitcnt_t>(-q));
    }
    mpz_tdiv_qr(quotient, remainder, num, den);
    mpz_mul_2exp(remainder, remainder, 1);
    const int against_half = mpz_cmp(remainder, den);
    if (against_half > 0 || (against_half == 0 && mpz_odd_p(quotient))) mpz_add_ui(quotient, quotient, 1);
    const auto significand = static_cast<std::uint64_t>(mpz_get_ui(quotient));
    mpz_clears(num, den, scaled, quotient, remainder, nullptr);

    // Rounding up may have carried into 2^precision: one binade higher.
    const long top = q + (significand >> precision != 0 ? precision : precision - 1);
    if (top > emax) return sign * std::numeric_limits<long double>::infinity();
    return sign * std::ldexp(static_cast<long double>(significand), static_cast<int>(q));
}

}  // namespace

float nearest_float(const Decimal& d) { return static_cast<float>(nearest(d, 24, -126, 127)); }

double nearest_double(const Decimal& d) { return static_cast<double>(nearest(d, 53, -1022, 1023)); }

long long digits_value(std::string_view digits, long long cap) {
    long long value = 0;
    for (const char c : digits) {
        if (value <= cap) value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace sarnic::fuzz
