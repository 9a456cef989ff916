/*
 * Computes with GMP rationals what the six-byte operations must return, as a reference to compare
 * them with. Operands become rationals through set_exact, Rules combines them without loss except
 * where the rule itself cuts the follower, and chop_exact turns the result back into a value or an
 * overflow error. Both chop_exact and nearest build on split, which leaves its quotient, remainder
 * and divisor in a scratch object shared by the whole thread, so these must be read before the
 * next split.
 */
#include "exact.hpp"

#include <stdexcept>

namespace sixreal::testing {

namespace {

// Scratch integers, reused so that the differential test does not spend its
// time allocating.
struct Scratch {
    // The closing null pointer ends the variable argument list; without it GMP would read past the
    // last integer.
    Scratch() { mpz_inits(numerator, denominator, scaled, quotient, remainder, nullptr); }
    ~Scratch() { mpz_clears(numerator, denominator, scaled, quotient, remainder, nullptr); }
    mpz_t numerator, denominator, scaled, quotient, remainder;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// For x != 0: the exponent e with 2^e <= |x| < 2^(e+1), and in s.quotient and
// s.remainder the integer and fractional parts of |x| * 2^(39 - e), the
// remainder over s.denominator (scaled when 39 - e < 0).
long split(mpq_srcptr x, Scratch& s) {
    mpz_abs(s.numerator, mpq_numref(x));
    mpz_set(s.denominator, mpq_denref(x));
    // The sizes are unsigned and must be converted before subtracting. For 1/3 they are 1 and 2
    // bits, so e starts at -1; the comparison 2 < 3 below lowers it to -2.
    long e = static_cast<long>(mpz_sizeinbase(s.numerator, 2)) - static_cast<long>(mpz_sizeinbase(s.denominator, 2));
    // Now 2^(e-1) < |x| < 2^(e+1); lower e when |x| < 2^e.
    if (e >= 0) {
        mpz_mul_2exp(s.scaled, s.denominator, static_cast<mp_bitcnt_t>(e));
        if (mpz_cmp(s.numerator, s.scaled) < 0) --e;
    } else {
        mpz_mul_2exp(s.scaled, s.numerator, static_cast<mp_bitcnt_t>(-e));
        if (mpz_cmp(s.scaled, s.denominator) < 0) --e;
    }
    const long shift = 39 - e;
    if (shift >= 0) {
        mpz_mul_2exp(s.numerator, s.numerator, static_cast<mp_bitcnt_t>(shift));
    } else {
        mpz_mul_2exp(s.denominator, s.denominator, static_cast<mp_bitcnt_t>(-shift));
    }
    // The quotient now lies in [2^39, 2^40), a normalised significand. For 1/3 the shift is 41,
    // giving 0xAAAAAAAAAA with remainder 2 over 3.
    mpz_tdiv_qr(s.quotient, s.remainder, s.numerator, s.denominator);
    return e;
}

}  // namespace

void set_exact(mpq_ptr out, const Real& x) {
    if (x.is_zero()) {
        mpq_set_ui(out, 0, 1);
        return;
    }
    const Unpacked u = unpack(x);
    // Resets the denominator to 1 as well, since the next line writes only the numerator and out
    // may hold an earlier fraction.
    mpq_set_ui(out, 0, 1);
    mpz_set_ui(mpq_numref(out), u.significand);
    if (u.negative) mpz_neg(mpq_numref(out), mpq_numref(out));
    // 168 is 129, the characteristic of 1, plus the 39 places below the significand's top bit.
    const int power = u.characteristic - 168;
    if (power >= 0) {
        mpq_mul_2exp(out, out, static_cast<mp_bitcnt_t>(power));
    } else {
        mpq_div_2exp(out, out, static_cast<mp_bitcnt_t>(-power));
    }
}

Outcome chop_exact(mpq_srcptr x) {
    if (mpq_sgn(x) == 0) return value(Real{});
    Scratch& s = scratch();
    const long characteristic = split(x, s) + 129;
    if (characteristic > 255) return error(overflow);
    // Underflow is not an error, and a negative x also becomes plain zero.
    if (characteristic < 1) return value(Real{});
    return value(make(static_cast<int>(characteristic), mpz_get_ui(s.quotient), mpq_sgn(x) < 0));
}

Real nearest(mpq_srcptr x) {
    if (mpq_sgn(x) <= 0) throw std::invalid_argument("nearest: not positive");
    Scratch& s = scratch();
    long characteristic = split(x, s) + 129;
    std::uint64_t significand = mpz_get_ui(s.quotient);
    // Compare the fractional part with one half: 2 * remainder against the divisor.
    mpz_mul_2exp(s.remainder, s.remainder, 1);
    const int against_half = mpz_cmp(s.remainder, s.denominator);
    if (against_half == 0) throw std::invalid_argument("nearest: halfway");
    // Rounding up 0xFFFFFFFFFF gives 2^40, one bit too many, so it becomes 2^39 one characteristic
    // higher. The range check has to follow this carry.
    if (against_half > 0 && ++significand == significand_limit) {
        significand = significand_top_bit;
        ++characteristic;
    }
    if (characteristic < 1 || characteristic > 255) throw std::invalid_argument("nearest: range");
    return make(static_cast<int>(characteristic), significand);
}

Outcome Rules::add(const Real& a, const Real& b, bool invert_b) {
    set_exact(a_.get(), a);
    set_exact(b_.get(), b);
    if (invert_b) mpq_neg(b_.get(), b_.get());
    const bool a_leads = a.characteristic() > b.characteristic();
    mpq_srcptr leader = a_leads ? a_.get() : b_.get();
    mpq_srcptr follower = a_leads ? b_.get() : a_.get();
    const int grid = (a_leads ? a : b).characteristic() - 168;  // leader's last place 2^grid

    // The follower cut toward zero onto multiples of 2^grid.
    if (grid >= 0) {
        mpq_div_2exp(cut_.get(), follower, static_cast<mp_bitcnt_t>(grid));
    } else {
        mpq_mul_2exp(cut_.get(), follower, static_cast<mp_bitcnt_t>(-grid));
    }
    // Truncation keeps the cut toward zero for a negative follower too, where a floor would move
    // it away. The denominator is read here, so it can only be set to 1 afterwards.
    mpz_tdiv_q(mpq_numref(cut_.get()), mpq_numref(cut_.get()), mpq_denref(cut_.get()));
    mpz_set_ui(mpq_denref(cut_.get()), 1);
    if (grid >= 0) {
        mpq_mul_2exp(cut_.get(), cut_.get(), static_cast<mp_bitcnt_t>(grid));
    } else {
        mpq_div_2exp(cut_.get(), cut_.get(), static_cast<mp_bitcnt_t>(-grid));
    }
    mpq_add(result_.get(), leader, cut_.get());
    // A carry can leave 41 bits, so the sum is chopped again: (2^40 - 1) + 2 gives 2^40.
    return chop_exact(result_.get());
}

Outcome Rules::multiply(const Real& a, const Real& b) {
    // Tests the larger of the two characteristics the product could have. 2^63 * 2^63 has 192 +
    // 192 - 128 = 256 and overflows, although 2^126 itself would fit at 255.
    if (!a.is_zero() && !b.is_zero() && a.characteristic() + b.characteristic() - 128 > 255) {
        return error(overflow);
    }
    set_exact(a_.get(), a);
    set_exact(b_.get(), b);
    mpq_mul(result_.get(), a_.get(), b_.get());
    return chop_exact(result_.get());
}

Outcome Rules::divide(const Real& a, const Real& b) {
    if (b.is_zero()) return error(division_by_zero);
    set_exact(a_.get(), a);
    set_exact(b_.get(), b);
    mpq_div(result_.get(), a_.get(), b_.get());
    return chop_exact(result_.get());
}

}  // namespace sixreal::testing
