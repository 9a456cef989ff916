// The six-byte real's composite operations worked out step by step in exact
// arithmetic: each step is the exact rule of testing::Rules (or exact where
// the operation is exact), the fixed values are derived from exact values,
// not taken from the code under test.
#pragma once

#include <optional>

#include "sixreal/internals.hpp"
#include "sixreal/sixreal.hpp"
#include "sixreal/tests/exact.hpp"

namespace sarnic::fuzz {

using sixreal::Real;
using sixreal::testing::Outcome;

class SixrealRules {
public:
    SixrealRules();

    // The value of a real token: the digits accumulated by v = v * 10 +
    // digit, the scale with its first step of 10^-36 below -36, the power of
    // ten as a table power (nearest to 10^4j) times 10, chopped, the sign.
    // Nothing for a scale outside -38 ... 38 or an overflow on the way.
    std::optional<Real> from_decimal(const sixreal::DecimalText& text);

    // The natural logarithm by its series on the significand scaled around 1.
    Outcome ln(const Real& a);

    // Exact operations.
    Outcome integer_part(const Real& a);
    Outcome truncate(const Real& a, std::int32_t& result);
    Outcome from_integer(long n);
    Outcome negate(const Real& a);

    sixreal::testing::Rules& rules() { return rules_; }

private:
    Real add(const Real& a, const Real& b);
    Real multiply(const Real& a, const Real& b);
    Real divide(const Real& a, const Real& b);
    Real exact(long numerator, unsigned long denominator = 1);

    sixreal::testing::Rules rules_;
    sixreal::testing::Rational scratch_;
    Real ten_;
    Real powers_[10];
    Real h_, reciprocals_[6], ln2_, ln2_half_;
};

}  // namespace sarnic::fuzz
