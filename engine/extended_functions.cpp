// The logarithms and powers of the extended type, each rounded correctly:
// the value is approximated in fixed point with a bound on its error, and
// the result is taken once both ends of that error interval round to the
// same extended value; otherwise the approximation is repeated with twice
// the fraction words.
//
// The bounds. With W fraction words, u = 2^-(64 W) is one unit of the last
// fraction bit. Sums, differences and products with a whole number are
// exact; a product or quotient of two fixed values and a quotient by a whole
// number truncate, off by less than u (fixed_point.hpp). An error of the
// approximated value below e units therefore needs, beside each step, the
// rounding errors it makes and the errors of its inputs times how much the
// step magnifies them; each bound below is derived so and then rounded up,
// usually by far, to the whole number of units the code uses. The rounding
// to the format is monotonic, so when v - e u and v + e u round to the same
// value, so does every value between them, the exact one included.
//
// What the bounds do not give: that four words always settle. An exact value
// that four words leave unsettled lies within about 2^-185 of its size from
// a midpoint of the format (the bounds' worst, a logarithm near 1), a chance
// of about 2^-120 for a value drawn at random; every argument the
// comparison with MPFR draws settles and is correctly rounded, and such an
// argument would get the rounding of the approximation's centre, off from
// the exact value by less than that. An exact value that is a midpoint
// cannot occur: a logarithm or power is exact in the format (ln 1, log10
// of 10^n, 2^n, 10^n up to n = 27), irrational, or one of the rationals
// 10^n for a whole n outside 0 ... 27, which are no midpoints: below 0 no
// binary fraction at all, above 27 a whole number whose odd part is longer
// than 65 bits.
#include <utility>

#include "engine/extended.hpp"
#include "engine/extended_internals.hpp"
#include "engine/extended_special.hpp"
#include "engine/fixed_point.hpp"
#include "engine/wide_integer.hpp"

namespace engine {

using namespace extended_detail;
using fixed_point::Fixed;

namespace {

// ln(x) for x in [1, 2) starts from the nearest of 32 centres 1 + (2j + 1)/64:
// ln(x) = ln(centre) + 2 atanh((x - centre) / (x + centre)).
constexpr int centre_count = 32;
constexpr int centre_shift = 6;  // centres in units of 2^-6

// Terms of the series of 2 atanh(s) for |s| < 2^-7.
constexpr int log_terms(int W) { return fixed_point::atanh_terms(W, 14); }

template <int W>
struct Constants {
    std::array<Fixed<W>, log_terms(W)> odd_reciprocal;  // 1 / (2k + 1)
    Fixed<W> ln2;
    Fixed<W> inverse_ln10;
    Fixed<W> log2_of_10;
    std::array<Fixed<W>, centre_count> ln_centre;
};

// Each constant is formed with one word more and then shortened: the
// shortening drops less than u, and the longer value's own error is a few
// hundred units of its last bit at most (each two_atanh below is off by
// under 8 of them, ln(centre 31) sums 32 of those, ln 10 four, and the
// quotients 1 / ln 10 and ln 10 / ln 2 are off by under 100), a part in
// 2^55 of u. Each constant is off by less than (1 + 2^-55) u, "under
// 1.01 u" below.
template <int W>
constexpr Constants<W> make_constants() {
    constexpr int P = W + 1;
    const Fixed<P> one = fixed_point::from_integer<P>(1);
    const Fixed<P> ln2 = fixed_point::two_atanh(one / 3u, fixed_point::atanh_terms(P, 3));  // ln((1 + 1/3) / (1 - 1/3))
    const Fixed<P> ln10 = ln2 * 3 + fixed_point::two_atanh(one / 9u, fixed_point::atanh_terms(P, 6));  // 8 * 1.25
    Constants<W> c;
    for (int k = 0; k < log_terms(W); ++k)
        c.odd_reciprocal[static_cast<std::size_t>(k)] = fixed_point::odd_reciprocal<W>(k);
    c.ln2 = fixed_point::shortened(ln2);
    c.inverse_ln10 = fixed_point::shortened(one / ln10);
    c.log2_of_10 = fixed_point::shortened(ln10 / ln2);
    // ln(centre j) = ln(centre j-1) + 2 atanh(1 / (64 + 2j)), from
    // ln(centre 0) = 2 atanh(1/129): short series, each term small.
    Fixed<P> ln_centre = fixed_point::two_atanh(one / 129u, fixed_point::atanh_terms(P, 14));
    c.ln_centre[0] = fixed_point::shortened(ln_centre);
    for (int j = 1; j < centre_count; ++j) {
        ln_centre = ln_centre + fixed_point::two_atanh(one / static_cast<std::uint32_t>(64 + 2 * j),
                                                       fixed_point::atanh_terms(P, 12));
        c.ln_centre[static_cast<std::size_t>(j)] = fixed_point::shortened(ln_centre);
    }
    return c;
}

template <int W>
inline constexpr Constants<W> constants = make_constants<W>();

// Terms of the exponential series that leave an error below 2^-(64 W + 6)
// for arguments below 0.7: the first n with 0.7^n / n! below that, for the
// series' rest after the term r^n / n! is below r^(n+1) / (n+1)! times
// 1 / (1 - r / (n + 2)), under a tenth of 0.7^n / n!. The terms are taken
// in doubles, off by a few parts in 2^53, which that tenth leaves room for.
constexpr int exp_terms(int W) {
    double term = 1;
    double bound = 1;
    for (int i = 0; i < 64 * W + 6; ++i) bound /= 2;
    int n = 1;
    while (true) {
        term = term * 0.7 / n;
        if (term < bound) return n;
        ++n;
    }
}

// An approximation of value * 2^power with an error of at most `error`
// units of its last fraction bit.
template <int W>
struct Approximation {
    Fixed<W> value;
    std::uint64_t error = 0;
    std::int32_t power = 0;
};

// value * 2^power rounded to the format.
template <int W>
Extended round_fixed(const Fixed<W>& v, std::int32_t power) {
    const bool negative = v.is_negative();
    const Fixed<W> m = fixed_point::magnitude(v);
    int top = W;
    while (top >= 0 && m.word[top] == 0) --top;
    if (top < 0) return zero(negative);
    const auto word = [&](int i) { return i >= 0 ? m.word[i] : std::uint64_t{0}; };
    const int lz = std::countl_zero(word(top));
    const std::uint64_t w0 = word(top), w1 = word(top - 1), w2 = word(top - 2);
    bool sticky = false;
    for (int i = 0; i < top - 2; ++i) sticky = sticky || word(i) != 0;
    std::uint64_t significand = w0, extra = w1;
    if (lz != 0) {
        significand = (w0 << lz) | (w1 >> (64 - lz));
        extra = (w1 << lz) | (w2 >> (64 - lz));
        sticky = sticky || (w2 << lz) != 0;
    } else {
        sticky = sticky || w2 != 0;
    }
    // The top bit is worth 2^(64 top + 63 - lz - 64 W + power).
    const std::int32_t exponent = 64 * top + 63 - lz - Fixed<W>::fraction_bits + power + exponent_bias;
    return round_and_pack(negative, exponent, significand, extra | (sticky ? 1 : 0));
}

template <int W>
std::optional<Extended> settle(const Approximation<W>& a) {
    Fixed<W> error;
    error.word[0] = a.error;
    const Extended low = round_fixed(a.value - error, a.power);
    const Extended high = round_fixed(a.value + error, a.power);
    if (same_bits(low, high)) return low;
    return std::nullopt;
}

// n / d for |n| <= 2^-6 and d in [2, 4), with an error below 1.51 u: a
// 64-bit reciprocal of d, then corrections by the exact remainder, each
// gaining at least 60 bits.
//
// The reciprocal r = y 2^-64 (exact in fixed point) is 1/d (1 - p) with
// 0 <= p < 2^-61 (derived below). Let e be the error of a quotient q:
// q = n/d + e. A correction forms d q with an error t1 (|t1| < u), the exact
// difference n - d q - t1 = -d e - t1, and its product with r with an error
// t2, so the new q is n/d + p e - t1 r + t2: its error is below
// 2^-61 |e| + u/2 + u. The first q = n r is off by |n/d| p + u < 2^-68 + u;
// each correction multiplies what is left above 1.5 u by 2^-61. The loop
// corrects twice for two words, four times for four, the error before the
// last correction then being under 2^-251 + 1.5 u, so after it below 1.51 u.
template <int W>
Fixed<W> quotient_by_sum(const Fixed<W>& n, const Fixed<W>& d) {
    // The top 64 bits of d (d * 2^62, less than one unit too small), and
    // y = 2^126 / (those bits + 1) truncated. With top + 1 = d' 2^62, d < d'
    // <= d + 2^-62, so 2^64 / d' is below 2^64 / d and above it less
    // 2^64 2^-62 / d^2 <= 1; truncated, y lies in (2^64 / d - 2, 2^64 / d]:
    // y 2^-64 is within 2^-63 of 1 / d, below it, which is 1/d (1 - p) with
    // p < 2^-63 d < 2^-61. (Bits all ones would make top + 1 overflow; then
    // d >= 4 - 2^-62, and y = 2^62 makes 1/4, within 2^-64 of 1 / d.)
    const std::uint64_t top = (d.word[W] << 62) | (d.word[W - 1] >> 2);
    const std::uint64_t y =
        top == ~std::uint64_t{0} ? std::uint64_t{1} << 62 : wide::divide({std::uint64_t{1} << 62, 0}, top + 1).quotient;
    const Fixed<W> reciprocal = fixed_point::from_scaled<W>(y, -64);
    Fixed<W> q = n * reciprocal;  // within |n / d| 2^-60 <= 2^-67
    for (int gained = 67; gained < Fixed<W>::fraction_bits + 2; gained += 60) q = q + (n - d * q) * reciprocal;
    return q;
}

// ln(x) for a finite x > 0 other than 1, with an error below |k| + 24 units
// for x = m 2^k, 1 <= m < 2:
//   ln x = k ln 2 + ln(centre) + 2 atanh(s), s = (m - centre) / (m + centre).
// m and the centre are exact; the centre is the middle of the 1/32 wide
// interval of m (its five bits after the point), so |m - centre| <= 2^-6
// and, as m + centre > 2, |s| < 2^-7.
// - k ln 2: ln 2 is off by less than (1 + 2^-55) u, so k ln 2 by less
//   than |k| u + 2^-40 u, as |k| is below 2^15.
// - ln(centre): under 1.01 u.
// - s: under 1.51 u (quotient_by_sum); 2 atanh magnifies it by 2 / (1 -
//   s^2) < 2.001: under 3.03 u.
// - 2 atanh of the computed s: the series to the term s^21 (two words) or
//   s^39 (four words) leaves less than 2^-(64 W + 20); the Horner steps,
//   with s^2 under 2^-14 and each partial sum under 1.0001, are off by
//   2^-14 of the step before plus 1.0001 u (s^2's error times the sum),
//   u (the product) and u (1 / (2k + 1)): under 3.001 u; times s and the
//   product's truncation, under 1.03 u; doubled, under 2.06 u.
// Together under |k| u + 6.2 u: |k| + 24 leaves room.
template <int W>
Approximation<W> approximate_log(Extended x) {
    const Constants<W>& c = constants<W>;
    std::uint64_t significand = x.significand();
    std::int32_t exponent = x.exponent() == 0 ? 1 : x.exponent();
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    exponent -= shift;
    const std::int64_t k = exponent - exponent_bias;  // x = (significand / 2^63) * 2^k
    const auto j = static_cast<int>((significand >> (63 - 5)) & (centre_count - 1));
    const Fixed<W> m = fixed_point::from_scaled<W>(significand, -63);
    const Fixed<W> centre =
        fixed_point::from_scaled<W>(static_cast<std::uint64_t>((1 << centre_shift) + 2 * j + 1), -centre_shift);
    const Fixed<W> s = quotient_by_sum(m - centre, m + centre);  // |s| < 2^-7
    const Fixed<W> ln =
        c.ln2 * k + c.ln_centre[static_cast<std::size_t>(j)] +
        fixed_point::two_atanh(s, log_terms(W), [&](int i) { return c.odd_reciprocal[static_cast<std::size_t>(i)]; });
    const std::uint64_t magnitude_k = static_cast<std::uint64_t>(k < 0 ? -k : k);
    return {ln, magnitude_k + 24, 0};
}

template <int W>
Approximation<W> approximate_log10(Extended x) {
    Approximation<W> ln = approximate_log<W>(x);
    ln.value = ln.value * constants<W>.inverse_ln10;
    // ln's error times 1/ln 10 < 0.4343, and |ln x| <= 0.6932 (|k| + 1)
    // times the error of 1/ln 10 (under 1.01 u), and the product's
    // truncation: under 1.14 |k| + 12.2 units, which 2 (|k| + 24) + 32 bounds.
    ln.error = 2 * ln.error + 32;
    return ln;
}

// e^r for 0 <= r < 0.7: 1 + r (1 + r/2 (1 + r/3 (...))).
template <int W>
Fixed<W> exponential(const Fixed<W>& r) {
    const Fixed<W> one = fixed_point::from_integer<W>(1);
    Fixed<W> sum = one;
    for (int n = exp_terms(W); n >= 1; --n) sum = one + (r * sum) / static_cast<std::uint32_t>(n);
    return sum;
}

// The extended value y, truncated toward zero, in fixed point; |y| < 2^62.
template <int W>
Fixed<W> to_fixed(Extended y) {
    const Fixed<W> magnitude =
        fixed_point::from_scaled<W>(y.significand(), (y.exponent() == 0 ? 1 : y.exponent()) - exponent_bias - 63);
    return y.is_negative() ? -magnitude : magnitude;
}

// 2^t for t in fixed point, with t's error in units of its last bit, as
// 2^floor(t) times p = e^r, r = (t - floor(t)) ln 2 in [0, 0.7); p lies in
// [1, 2). Its error is below 2 t_error + 32 units:
// - r: the error of ln 2 (under 1.01 u) times a fraction below 1 and the
//   product's truncation, under 2.01 u; e^r magnifies it by under 2.001:
//   under 4.03 u.
// - e^r of the computed r in Horner form, sum = 1 + (r sum) / n from the
//   last term down: each step is off by (0.7 times the last step's error
//   + u) / n + u, under 2.31 u for n >= 2 and so under 3.62 u at n = 1;
//   the series' rest adds under 2^-(64 W + 6), a 64th of u (exp_terms).
// - t itself: 2^t and 2^t' differ by 2^t (2^(t' - t) - 1), below p ln 2
//   |t' - t| (1 + 2^-100) < 1.387 t_error units of p, also where floor(t)
//   and floor(t') differ.
// Together under 1.387 t_error + 7.7 units.
template <int W>
Approximation<W> approximate_power_of_two(const Fixed<W>& t, std::uint64_t t_error) {
    Fixed<W> fraction = t;
    const auto whole = static_cast<std::int64_t>(t.word[W]);  // floor(t)
    fraction.word[W] = 0;
    const Fixed<W> power = exponential(fraction * constants<W>.ln2);
    return {power, 2 * t_error + 32, static_cast<std::int32_t>(whole)};
}

// The logarithms' special arguments; empty for a finite x > 0 other than 1.
std::optional<Extended> logarithm_special(Extended x) {
    if (x.is_nan()) return quiet(x);
    if (x.is_zero()) return infinity(true);
    if (x.is_negative()) return default_nan();
    if (x.is_infinite()) return infinity(false);
    if (same_bits(x, Extended{1})) return Extended{};
    return std::nullopt;
}

// The powers' special arguments and those whose result lies beyond the
// range on either side; empty for the others.
std::optional<Extended> power_special(Extended y, Extended overflow_from, Extended zero_below) {
    if (y.is_nan()) return quiet(y);
    if (!(y < overflow_from)) return infinity(false);
    if (!(y > zero_below)) return Extended{};
    return std::nullopt;
}

// The special arguments of each function and those whose result lies
// beyond the range; empty for the others.
std::optional<Extended> special_value(Elementary function, Extended x) {
    switch (function) {
        case Elementary::log:
        case Elementary::log10: return logarithm_special(x);
        // 2^16384 is beyond the largest value; 2^-16446 is half the smallest
        // subnormal, which rounds to the even zero, and less gives zero too.
        case Elementary::exp2: return power_special(x, Extended{16384}, Extended{-16446});
        // 10^4933 is beyond the largest value, 10^-4952 below half the
        // smallest subnormal.
        case Elementary::ten_to_the: return power_special(x, Extended{4933}, Extended{-4952});
    }
    return std::nullopt;
}

template <int W>
Approximation<W> approximate(Elementary function, Extended x) {
    switch (function) {
        case Elementary::log: return approximate_log<W>(x);
        case Elementary::log10: return approximate_log10<W>(x);
        case Elementary::exp2: return approximate_power_of_two<W>(to_fixed<W>(x), 1);
        case Elementary::ten_to_the: {
            // t = y log2(10) with y truncated to fixed point (under u),
            // times log2(10) (3.322, the constant under 1.01 u) and
            // truncated (under u): t is off by under 3.322 u + |y| 1.01 u
            // + u, less than 2 b + 5 units with b = trunc(|y|) + 1 > |y|.
            const auto bound = static_cast<std::uint64_t>(truncate_to_int64(x.is_negative() ? -x : x)) + 1;
            return approximate_power_of_two<W>(to_fixed<W>(x) * constants<W>.log2_of_10, 2 * bound + 5);
        }
    }
    return {};
}

// Tries two and then four fraction words; an approximation that four words
// still leave undecided (none is known) gives the value nearest its centre.
Extended evaluate(Elementary function, Extended x) {
    if (const auto special = special_value(function, x)) return *special;
    if (const auto r = settle(approximate<2>(function, x))) return *r;
    const auto precise = approximate<4>(function, x);
    if (const auto r = settle(precise)) return *r;
    return round_fixed(precise.value, precise.power);
}

}  // namespace

Extended log(Extended x) { return evaluate(Elementary::log, x); }
Extended log10(Extended x) { return evaluate(Elementary::log10, x); }
Extended exp2(Extended y) { return evaluate(Elementary::exp2, y); }
Extended ten_to_the(Extended y) {
    // 10^n for a whole n from 0 to 27 is exact in the format (its odd part
    // 5^n fits the significand), so it is its own correct rounding; so is
    // every power of ten on the way, so each product by ten is exact.
    constexpr std::int64_t largest_exact = 27;
    if (!y.is_negative() && !(y > Extended{largest_exact})) {
        const std::int64_t n = truncate_to_int64(y);
        if (Extended{n} == y) {
            Extended power = 1;
            for (std::int64_t i = 0; i < n; ++i) power *= Extended{10};
            return power;
        }
    }
    return evaluate(Elementary::ten_to_the, y);
}

namespace extended_detail {

std::optional<Extended> settled_with_words(Elementary function, Extended x, int words) {
    if (const auto special = special_value(function, x)) return *special;
    return words <= 2 ? settle(approximate<2>(function, x)) : settle(approximate<4>(function, x));
}

}  // namespace extended_detail

}  // namespace engine
