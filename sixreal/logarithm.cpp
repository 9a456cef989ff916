// The natural logarithm. With a = 2^k * m, 1 <= m < 2, and m' = m * h near 1,
//   ln a = k ln 2 + ln m' + ln 2 / 2 (h being about 1/sqrt(2)),
//   ln m' = 2 (z + z^3/3 + z^5/5 + ...) with z = (m' - 1) / (m' + 1),
// the series taken to z^13 in nested form. Every step is one chopped
// operation of the six-byte arithmetic, in the order the numbered steps give.
#include "sixreal/constants.hpp"
#include "sixreal/internals.hpp"
#include "sixreal/sixreal.hpp"

namespace sixreal {

namespace {

// Doubles a value by raising its characteristic by one; zero stays zero.
Real twice(const Real& a) {
    if (a.is_zero()) return a;
    detail::Unpacked x = detail::unpack(a);
    if (x.characteristic == 255) throw Error{overflow};
    ++x.characteristic;
    return detail::pack(x);
}

}  // namespace

Real ln(const Real& a) {
    using namespace constants;

    // Only positive values have a logarithm.
    if (a.is_zero() || a.is_negative()) throw Error{invalid_operation};

    // a = 2^k * m with 1 <= m < 2.
    detail::Unpacked parts = detail::unpack(a);
    const int k = parts.characteristic - 129;
    parts.characteristic = 129;
    const Real m = detail::pack(parts);

    // Bring m near 1.
    const Real m_prime = multiply(m, h);

    // z = (m' - 1) / (m' + 1).
    const Real s = add(one, m_prime);
    const Real u = add(minus_one, m_prime);
    const Real z = divide(u, s);

    // w = z^2.
    const Real w = multiply(z, z);

    // p = 1 + w/3 + w^2/5 + ... + w^6/13, innermost term first.
    Real p = multiply(one_thirteenth, w);
    for (const Real& coefficient : {one_eleventh, one_ninth, one_seventh, one_fifth, one_third}) {
        p = multiply(add(p, coefficient), w);
    }
    p = add(p, one);

    // r = 2 p z.
    Real r = twice(multiply(p, z));

    // Undo the factor h.
    r = add(r, ln2_half);

    // Add k ln 2, the product first.
    r = add(multiply(from_integer(k), ln2), r);

    // A result below 2^-26 in magnitude is taken as zero.
    if (r.characteristic() < 103) return Real{};
    return r;
}

}  // namespace sixreal
