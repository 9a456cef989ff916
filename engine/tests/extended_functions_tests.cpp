// The logarithms and powers of the extended type: the values the programs
// compute (the terms 1/A!, ln 10, 10^L) as the processor's library gave them
// on x86-64; and, where MPFR is at hand, random arguments against MPFR's
// correctly rounded results in the same format (64-bit significand, the
// 80-bit exponent range, subnormal results).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "engine/extended.hpp"
#include "engine/stored_steps.hpp"
#include "engine/tests/extended_test_support.hpp"

#if defined(SARNIC_HAVE_MPFR)
#include <mpfr.h>
#endif

namespace {

using engine::Extended;
using namespace extended_testing;  // describe, fields and, on x86-64, the processor's own values
using engine::extended_detail::Elementary;

TEST(ExtendedFunctions, SpecialArguments) {
    const Extended nan = fields(0xFFFF, 0xC000000000000000u);
    const Extended infinity = fields(0x7FFF, std::uint64_t{1} << 63);
    struct Case {
        const char* what;
        Extended result;
        Extended expected;
    };
    const Case cases[] = {
        {"log 1", engine::log(Extended{1}), Extended{}},
        {"log10 1", engine::log10(Extended{1}), Extended{}},
        {"log 0", engine::log(Extended{}), -infinity},
        {"log -1", engine::log(Extended{-1}), nan},
        {"log inf", engine::log(infinity), infinity},
        {"log10 of 10^27 is exact", engine::log10(engine::power_of_ten(27)), Extended{27}},
        {"log10 of 1000", engine::log10(Extended{1000}), Extended{3}},
        {"2^-3 exact", engine::exp2(Extended{-3}), Extended{0.125}},
        {"2^16383.99 is finite", engine::exp2(Extended{16383.99}) < infinity ? Extended{1} : Extended{}, Extended{1}},
        {"2^16384 overflows", engine::exp2(Extended{16384}), infinity},
        {"2^-16445 is the smallest subnormal", engine::exp2(Extended{-16445}), fields(0x0000, 1)},
        {"2^-16446 ties to zero", engine::exp2(Extended{-16446}), Extended{}},
        {"2^-inf", engine::exp2(-infinity), Extended{}},
        {"10^0", engine::ten_to_the(Extended{}), Extended{1}},
        {"10^22 exact", engine::ten_to_the(Extended{22}), engine::power_of_ten(22)},
        {"10^4933 overflows", engine::ten_to_the(Extended{4933}), infinity},
        {"10^-4952 is zero", engine::ten_to_the(Extended{-4952}), Extended{}},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(c.result), describe(c.expected)) << c.what;
}

// Whole powers of ten up to 10^27 are exact: the same as the general
// evaluation gives, and the next ones still go through it.
TEST(ExtendedFunctions, WholePowersOfTenUpTo27AreTheEvaluatedOnes) {
    for (int n = 0; n <= 30; ++n) {
        const auto evaluated = engine::extended_detail::settled_with_words(Elementary::ten_to_the, Extended{n}, 4);
        ASSERT_TRUE(evaluated) << n;
        EXPECT_EQ(describe(engine::ten_to_the(Extended{n})), describe(*evaluated)) << n;
    }
    EXPECT_EQ(describe(engine::ten_to_the(Extended{-0.0})), describe(Extended{1}));
}

#if defined(__x86_64__)

double stored(long double v) { return static_cast<double>(v); }

// The values the programs compute, as they were with the processor's
// library: T for each term 1/A! (sarnic1 and sarnic3 by the decimal
// logarithm, sarnic2 by two natural ones), ln 10, and X = 10^L for whole L
// and for fractional L in steps of 0.1, both ways the programs form it. The
// library's extended results are not always correctly rounded, but the
// doubles the programs store from them are the same.
TEST(ExtendedFunctionsOnX86, TheProgramsValuesAreAsBefore) {
    const long double log2_of_ten = 3.32192809488736234787031942948939017586L;
    EXPECT_EQ(describe(engine::log2_of_ten), describe(from_hardware(log2_of_ten)));
    const Extended ln10 = engine::log(Extended{10});
    EXPECT_EQ(describe(ln10), describe(from_hardware(logl(10.0L))));
    double P = 1;
    for (int A = 1; A <= 177; ++A) {
        P = engine::store_double(Extended{P} / A);
        ASSERT_GT(P, 0) << A;
        EXPECT_EQ(engine::minus_log10(P), stored(-log10l(P))) << A;
        EXPECT_EQ(engine::store_double(-engine::log(Extended{P}) / ln10), stored(-logl(P) / logl(10.0L))) << A;
    }
    const auto check_power = [&](double L) {
        EXPECT_EQ(engine::store_double(engine::ten_to_the(Extended{L})), stored(powl(10.0L, L))) << L;
        const Extended exponent = Extended{L} * engine::log2_of_ten;
        EXPECT_EQ(engine::store_double(engine::exp2(exponent)), stored(exp2l(hardware(exponent)))) << L;
    };
    for (int L = -330; L <= 330; ++L) check_power(L);
    for (int tenths = -400; tenths <= 400; ++tenths) check_power(tenths / 10.0);
}

#endif

#if defined(SARNIC_HAVE_MPFR)

// MPFR in the extended format: precision 64, exponents from the smallest
// subnormal (2^-16445) to the largest value's 2^16384.
class Reference {
public:
    Reference() {
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
        mpfr_inits2(64, x_, y_, scaled_, static_cast<mpfr_ptr>(nullptr));
    }
    ~Reference() { mpfr_clears(x_, y_, scaled_, static_cast<mpfr_ptr>(nullptr)); }

    Extended operator()(Elementary function, Extended x) {
        const int exponent = x.exponent() == 0 ? 1 : x.exponent();
        mpfr_set_ui_2exp(x_, x.significand(), exponent - 16383 - 63, MPFR_RNDN);  // exact
        if (x.is_negative()) mpfr_neg(x_, x_, MPFR_RNDN);
        int inexact = 0;
        switch (function) {
            case Elementary::log: inexact = mpfr_log(y_, x_, MPFR_RNDN); break;
            case Elementary::log10: inexact = mpfr_log10(y_, x_, MPFR_RNDN); break;
            case Elementary::exp2: inexact = mpfr_exp2(y_, x_, MPFR_RNDN); break;
            case Elementary::ten_to_the: inexact = mpfr_exp10(y_, x_, MPFR_RNDN); break;
        }
        inexact = mpfr_check_range(y_, inexact, MPFR_RNDN);
        mpfr_subnormalize(y_, inexact, MPFR_RNDN);
        const std::uint16_t sign = mpfr_signbit(y_) ? std::uint16_t{0x8000} : std::uint16_t{0};
        if (mpfr_nan_p(y_)) return fields(0xFFFF, 0xC000000000000000u);
        if (mpfr_inf_p(y_)) return fields(static_cast<std::uint16_t>(sign | 0x7FFF), std::uint64_t{1} << 63);
        if (mpfr_zero_p(y_)) return fields(sign, 0);
        const long e = mpfr_get_exp(y_);  // y = m 2^e with m in [1/2, 1)
        mpfr_mul_2si(scaled_, y_, 64 - e, MPFR_RNDN);
        mpfr_abs(scaled_, scaled_, MPFR_RNDN);
        const std::uint64_t significand = mpfr_get_ui(scaled_, MPFR_RNDN);
        const long biased = e - 1 + 16383;
        if (biased >= 1) return fields(static_cast<std::uint16_t>(sign | biased), significand);
        return fields(sign, significand >> (1 - biased));
    }

private:
    mpfr_t x_, y_, scaled_;
};

struct Drawn {
    Elementary function;
    const char* name;
    int count;
};

// Arguments over each function's whole range, with many near the values
// the programs use and near the edges: logarithms of every magnitude and
// of values near 1, powers near whole numbers, near overflow and deep in
// the subnormal range.
Extended argument(Elementary function, std::mt19937_64& random) {
    const auto uniform = [&](double low, double high) {
        return low + (high - low) * static_cast<double>(random() >> 11) * 0x1p-53;
    };
    const std::uint64_t significand = random() | std::uint64_t{1} << 63;
    switch (function) {
        case Elementary::log:
        case Elementary::log10: {
            std::int32_t exponent;
            switch (random() % 4) {
                case 0: exponent = 0x3FFF - static_cast<std::int32_t>(random() % 2); break;  // near 1
                case 1: exponent = 0x3FFF - static_cast<std::int32_t>(random() % 1100); break;
                default: exponent = 1 + static_cast<std::int32_t>(random() % 0x7FFE); break;
            }
            if (random() % 50 == 0) return fields(0, random() >> (1 + random() % 63));  // subnormal
            return fields(static_cast<std::uint16_t>(exponent), significand);
        }
        case Elementary::exp2: {
            switch (random() % 4) {
                case 0: return Extended{uniform(-16446, -16300)};
                case 1: return Extended{uniform(16300, 16384)};
                case 2: return Extended{std::round(uniform(-100, 100))} + Extended{uniform(-1e-6, 1e-6)};
                default: return Extended{uniform(-16446, 16384)};
            }
        }
        case Elementary::ten_to_the:
            switch (random() % 3) {
                case 0: return Extended{uniform(-400, 400)};
                case 1: return Extended{std::round(uniform(-330, 330))} + Extended{uniform(-1e-9, 1e-9)};
                default:
                    return fields(static_cast<std::uint16_t>(0x3FFF + random() % 13), significand) *
                           (random() % 2 ? Extended{1} : Extended{-1});
            }
    }
    return {};
}

TEST(ExtendedFunctionsAgainstMpfr, RandomArguments) {
    const Drawn functions[] = {{Elementary::log, "log", 100'000},
                               {Elementary::log10, "log10", 100'000},
                               {Elementary::exp2, "exp2", 50'000},
                               {Elementary::ten_to_the, "10^", 50'000}};
    Reference reference;
    std::mt19937_64 random(56);
    for (const Drawn& f : functions) {
        int mismatches = 0;
        for (int i = 0; i < f.count; ++i) {
            const Extended x = argument(f.function, random);
            const Extended expected = reference(f.function, x);
            const Extended result = engine::extended_detail::settled_with_words(f.function, x, 4).value_or(expected);
            const Extended fast = f.function == Elementary::log     ? engine::log(x)
                                  : f.function == Elementary::log10 ? engine::log10(x)
                                  : f.function == Elementary::exp2  ? engine::exp2(x)
                                                                    : engine::ten_to_the(x);
            if ((!same_bits(fast, expected) || !same_bits(result, expected)) && ++mismatches <= 5)
                ADD_FAILURE() << f.name << "(" << describe(x) << ") = " << describe(fast) << " / " << describe(result)
                              << " instead of " << describe(expected);
        }
        EXPECT_EQ(mismatches, 0) << f.name;
    }
}

#endif

}  // namespace
