/*
 * Builds decimal conversion, the natural logarithm and the integer operations as chains of single
 * steps, each giving a Real that the next one takes. The constructor prepares the constants that
 * from_decimal and ln read. Steps inside these two throw on an error outcome and the function's
 * own catch deals with it, while the integer operations return the outcome directly. The exact
 * operations overwrite the shared scratch_, so one object cannot serve two threads at once.
 */
#include "fuzz/sixreal_rules.hpp"

#include <cstdint>
#include <string>

namespace sarnic::fuzz {
namespace {

using sixreal::Error;
using sixreal::testing::chop_exact;
using sixreal::testing::make;
using sixreal::testing::Rational;
using sixreal::testing::set_exact;

// ln 2 to 60 places, far more than a 40-bit value needs to be the nearest.
constexpr const char* ln2_digits = "0.693147180559945309417232121458176568075500134360255254120680";

Real must(const Outcome& o) {
    if (o.error != 0) throw Error{o.error};
    return o.value;
}

}  // namespace

SixrealRules::SixrealRules() {
    ten_ = exact(10);
    Rational power;
    for (int j = 0; j < 10; ++j) {
        mpz_ui_pow_ui(mpq_numref(power.get()), 10, static_cast<unsigned long>(4 * j));
        mpz_set_ui(mpq_denref(power.get()), 1);
        powers_[j] = sixreal::testing::nearest(power.get());
    }
    // h: one unit of the last place above the value nearest to 1/sqrt(2),
    // as its characteristic and significand.
    h_ = make(128, 0xB504F333FB);
    // Entry i becomes 1 / (2i + 3), the coefficients of the series in ln.
    const unsigned long odd[6] = {3, 5, 7, 9, 11, 13};
    for (int i = 0; i < 6; ++i) {
        mpq_set_ui(power.get(), 1, odd[i]);
        reciprocals_[i] = sixreal::testing::nearest(power.get());
    }
    mpq_set_str(power.get(), std::string(ln2_digits + 2).c_str(), 10);
    // The digits were read as a whole number, so 10^60 under them puts the point back. Both parts
    // end in 0, hence the reduction that GMP requires before further arithmetic.
    mpz_ui_pow_ui(mpq_denref(power.get()), 10, std::string(ln2_digits + 2).size());
    mpq_canonicalize(power.get());
    ln2_ = sixreal::testing::nearest(power.get());
    mpq_div_2exp(power.get(), power.get(), 1);
    ln2_half_ = sixreal::testing::nearest(power.get());
}

Real SixrealRules::exact(long numerator, unsigned long denominator) {
    mpq_set_si(scratch_.get(), numerator, denominator);
    mpq_canonicalize(scratch_.get());
    return must(chop_exact(scratch_.get()));
}

Real SixrealRules::add(const Real& a, const Real& b) { return must(rules_.add(a, b, false)); }
Real SixrealRules::multiply(const Real& a, const Real& b) { return must(rules_.multiply(a, b)); }
Real SixrealRules::divide(const Real& a, const Real& b) { return must(rules_.divide(a, b)); }

// For "12.5" with exponent 0 the digits give 125 and s is -1, so the result is 125 / 10.
std::optional<Real> SixrealRules::from_decimal(const sixreal::DecimalText& text) {
    try {
        Real v;
        for (const std::string_view part : {text.digits_before_point, text.digits_after_point}) {
            for (const char c : part) {
                if (c < '0' || c > '9') return std::nullopt;
                v = add(multiply(v, ten_), exact(c - '0'));
            }
        }
        long long s = text.exponent - static_cast<long long>(text.digits_after_point.size());
        // A scale of -40 divides by 10^36 and later by 10^4; scales down to -74 thus pass the test
        // below.
        if (s < -36) {
            v = divide(v, powers_[9]);
            s += 36;
        }
        if (s < -38 || s > 38) return std::nullopt;
        const long long magnitude = s < 0 ? -s : s;
        // The index is at most 38 / 4 = 9, the last entry; up to three factors of ten remain.
        Real power = powers_[magnitude / 4];
        for (long long i = 0; i < magnitude % 4; ++i) power = multiply(power, ten_);
        v = s >= 0 ? multiply(v, power) : divide(v, power);
        if (text.negative) v = must(negate(v));
        return v;
    } catch (const Error& e) {
        if (e.code == sixreal::overflow) return std::nullopt;
        throw;
    }
}

// With a = m * 2^k and m in [1, 2), m * h_ lies around 1, and z = (m * h_ - 1) / (m * h_ + 1)
// stays below about 0.172 in magnitude. The result is k ln 2 + (ln 2) / 2 + 2 (z + z^3/3 + ... +
// z^13/13), where the half of ln 2 makes up for h_.
Outcome SixrealRules::ln(const Real& a) {
    if (a.is_zero() || a.is_negative()) return sixreal::testing::error(sixreal::invalid_operation);
    try {
        const sixreal::detail::Unpacked u = sixreal::detail::unpack(a);
        const Real k = exact(u.characteristic - 129);
        const Real m = make(129, u.significand);
        const Real scaled = multiply(m, h_);
        const Real s = add(exact(1), scaled);
        const Real t = add(exact(-1), scaled);
        const Real z = divide(t, s);
        const Real w = multiply(z, z);
        // Horner's scheme from the highest term down; the loop leaves w/3 + ... + w^6/13.
        Real p = multiply(reciprocals_[5], w);
        for (int i = 4; i >= 0; --i) p = multiply(add(p, reciprocals_[i]), w);
        p = add(p, exact(1));
        Real r = multiply(p, z);
        r = multiply(r, exact(2));  // doubled: the characteristic one higher
        r = add(r, ln2_half_);
        r = add(multiply(k, ln2_), r);
        // Cancellation near a = 1 leaves a tiny remainder; a magnitude below 2^-26 becomes zero.
        if (r.characteristic() < 103) r = Real{};
        return sixreal::testing::value(r);
    } catch (const Error& e) {
        return sixreal::testing::error(e.code);
    }
}

Outcome SixrealRules::integer_part(const Real& a) {
    set_exact(scratch_.get(), a);
    mpz_tdiv_q(mpq_numref(scratch_.get()), mpq_numref(scratch_.get()), mpq_denref(scratch_.get()));
    mpz_set_ui(mpq_denref(scratch_.get()), 1);
    return chop_exact(scratch_.get());
}

Outcome SixrealRules::truncate(const Real& a, std::int32_t& result) {
    set_exact(scratch_.get(), a);
    mpz_tdiv_q(mpq_numref(scratch_.get()), mpq_numref(scratch_.get()), mpq_denref(scratch_.get()));
    mpz_set_ui(mpq_denref(scratch_.get()), 1);
    // Must precede mpz_get_si, which would return just the low bits of a larger number. On an
    // error `result` keeps its former value.
    if (!mpz_fits_slong_p(mpq_numref(scratch_.get()))) return sixreal::testing::error(sixreal::invalid_operation);
    const long n = mpz_get_si(mpq_numref(scratch_.get()));
    // Magnitude 2^31 or more, the most negative integer included, is an error.
    if (n >= 2147483648L || n <= -2147483648L) return sixreal::testing::error(sixreal::invalid_operation);
    result = static_cast<std::int32_t>(n);
    return sixreal::testing::value(Real{});
}

Outcome SixrealRules::from_integer(long n) {
    mpq_set_si(scratch_.get(), n, 1);
    return chop_exact(scratch_.get());
}

Outcome SixrealRules::negate(const Real& a) {
    set_exact(scratch_.get(), a);
    mpq_neg(scratch_.get(), scratch_.get());
    return chop_exact(scratch_.get());
}

}  // namespace sarnic::fuzz
