// The out-of-line parts of the arithmetic: the error each operation throws
// and the conversion to double. The operations themselves are inline, in
// sixreal/arithmetic.hpp.
#include <cmath>

#include "sixreal/internals.hpp"
#include "sixreal/sixreal.hpp"

namespace sixreal {

void fail(int code) { throw Error{code}; }

double to_double(const Real& a) noexcept {
    if (a.is_zero()) return 0.0;
    const detail::Unpacked x = detail::unpack(a);
    // A 40-bit integer and a power of two between 2^-167 and 2^87: exact.
    const double magnitude =
        std::ldexp(static_cast<double>(x.significand), x.characteristic - detail::bias_of_integers);
    return x.negative ? -magnitude : magnitude;
}

}  // namespace sixreal
