// Exact arithmetic for the tests, on GMP rationals: the exact value of a
// six-byte real, and the six-byte value that an exact result must become,
// chopped or rounded to nearest.
#pragma once

#include <gmp.h>

#include "sixreal/sixreal.hpp"
#include "support.hpp"

namespace sixreal::testing {

// An owned GMP rational.
class Rational {
public:
    Rational() { mpq_init(q_); }
    explicit Rational(long numerator, unsigned long denominator = 1) : Rational() {
        mpq_set_si(q_, numerator, denominator);
        mpq_canonicalize(q_);
    }
    ~Rational() { mpq_clear(q_); }
    Rational(const Rational&) = delete;
    Rational& operator=(const Rational&) = delete;

    mpq_ptr get() { return q_; }
    mpq_srcptr get() const { return q_; }

private:
    mpq_t q_;
};

// out = the exact value of x.
void set_exact(mpq_ptr out, const Real& x);

// The exact value x chopped toward zero to 40 significant bits: an overflow
// error when that needs a characteristic above 255, zero when it is below
// the smallest normal value 2^-128.
Outcome chop_exact(mpq_srcptr x);

// The six-byte value nearest to a positive x that is not halfway between
// two six-byte values and lies within range.
Real nearest(mpq_srcptr x);

// What add, subtract, multiply and divide must give, computed exactly:
//   add       the leader (the operand of larger characteristic, b on a tie)
//             plus the follower cut toward zero onto the leader's grid, then
//             chopped to 40 significant bits;
//   subtract  the same with the sign of b inverted;
//   multiply  the exact product chopped, except that characteristics summing
//             to more than 255 + 128 overflow whatever the product;
//   divide    the exact quotient chopped; a zero divisor is error 200.
// A chopped result needing a characteristic above 255 is error 205, one
// below 1 is zero. Scratch rationals are kept between calls.
class Rules {
public:
    Outcome add(const Real& a, const Real& b, bool invert_b);
    Outcome multiply(const Real& a, const Real& b);
    Outcome divide(const Real& a, const Real& b);

private:
    Rational a_, b_, cut_, result_;
};

}  // namespace sixreal::testing
