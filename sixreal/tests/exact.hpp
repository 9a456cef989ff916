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

}  // namespace sixreal::testing
