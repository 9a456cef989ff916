// The exact value of a decimal number, and the single or double nearest to
// it (ties to even, subnormal values included, infinity past the largest
// value), from GMP rationals: the oracle of the readers that round decimal
// answers to nearest.
#pragma once

#include <string_view>

namespace sarnic::fuzz {

// A decimal number: the digits (before and after the point, as one integer)
// times ten to `power`.
struct Decimal {
    bool negative = false;
    std::string_view digits;
    long long power = 0;
};

float nearest_float(const Decimal& d);
double nearest_double(const Decimal& d);

// The value of a run of decimal digits, growing no further past `cap`.
long long digits_value(std::string_view digits, long long cap);

}  // namespace sarnic::fuzz
