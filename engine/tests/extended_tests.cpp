// The extended type: its rounding at the edges that matter (ties, gradual
// underflow, overflow, cancellation, the integer indefinite) from tables of
// fields, on every machine; and on x86-64 every operation against the
// processor's own 80-bit arithmetic on millions of operands drawn to hit
// those edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/extended.hpp"
#include "engine/stored_steps.hpp"
#include "engine/tests/extended_test_support.hpp"

namespace {

using engine::Extended;
using namespace extended_testing;  // describe, fields and, on x86-64, the processor's own values

// The integer bit of an extended significand. The format stores it openly, unlike a double's
// hidden bit, so 1.0 is exponent 0x3FFF with exactly this significand.
constexpr std::uint64_t top = std::uint64_t{1} << 63;

// Comparing images instead of values tells -0 from +0 and lets a NaN equal itself, which == on
// doubles would not.
std::uint64_t bits(double d) { return engine::bit_image<std::uint64_t>(d); }

// Each source converts without rounding, since 64 significand bits and a 15-bit exponent hold them
// all. For -3, which is -1.5 * 2, the exponent is 0x3FFF + 1 = 0x4000, the sign bit makes it
// 0xC000, and 1.5 * 2^63 gives the significand 0xC000000000000000.
TEST(Extended, ConversionsAreExact) {
    struct Case {
        Extended converted;
        std::uint16_t sign_exponent;
        std::uint64_t significand;
    };
    const Case cases[] = {
        {Extended{0.0}, 0x0000, 0},
        {Extended{-0.0}, 0x8000, 0},
        {Extended{1.0}, 0x3FFF, top},
        {Extended{0.5f}, 0x3FFE, top},
        {Extended{-3}, 0xC000, 0xC000000000000000u},
        {Extended{std::numeric_limits<std::int64_t>::min()}, 0xC03E, top},
        {Extended{std::numeric_limits<std::uint64_t>::max()}, 0x403E, ~std::uint64_t{0}},
        {Extended{std::numeric_limits<double>::denorm_min()}, 0x3BCD, top},  // 2^-1074, normal here
        {Extended{std::numeric_limits<float>::denorm_min()}, 0x3F6A, top},   // 2^-149
        {Extended{std::numeric_limits<double>::max()}, 0x43FE, 0xFFFFFFFFFFFFF800u},
        {Extended{-std::numeric_limits<double>::infinity()}, 0xFFFF, top},
        // A signalling NaN becomes quiet; the payload moves under the top.
        {Extended{engine::bit_image<double>(std::uint64_t{0x7FF0000000000001})}, 0x7FFF, 0xC000000000000800u},
    };
    // Going through describe compares sign, exponent and significand literally, so zeros of
    // different sign differ and NaN payloads count; a failure prints both sets of fields.
    for (const Case& c : cases) EXPECT_EQ(describe(c.converted), describe(fields(c.sign_exponent, c.significand)));
}

// A double keeps 53 of the 64 significand bits, so for a normal result the low 11 bits are rounded
// away and 0x400 is exactly half a unit. With 0x400 the kept part is even and stays; with 0xC00
// the kept part ends in 1, so the tie goes up to 2. Below the normal doubles more bits are
// dropped, and the tie moves up with them.
TEST(Extended, StoreToDoubleRoundsToNearestEven) {
    struct Case {
        Extended value;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {fields(0x3FFF, top | 0x400), 0x3FF0000000000000u},          // 1 + 2^-53: a tie, to even
        {fields(0x3FFF, top | 0xC00), 0x3FF0000000000002u},          // 1 + 3 * 2^-53: a tie, to even
        {fields(0x3FFF, top | 0x401), 0x3FF0000000000001u},          // above the tie
        {fields(0x3FFF, ~std::uint64_t{0}), 0x4000000000000000u},    // carries into the exponent
        {fields(0x43FE, ~std::uint64_t{0}), 0x7FF0000000000000u},    // rounds beyond the largest double
        {fields(0x43FE, 0xFFFFFFFFFFFFFBFFu), 0x7FEFFFFFFFFFFFFFu},  // just below that edge
        {fields(0xC3FF, top), 0xFFF0000000000000u},                  // -2^1024
        {fields(0x3BCC, top), 0x0000000000000000u},                  // 2^-1075: half the smallest, to even 0
        {fields(0x3BCC, top | 1), 0x0000000000000001u},              // just above half
        {fields(0x3BCD, 0xC000000000000000u), 0x0000000000000002u},  // 1.5 * 2^-1074: a tie, to even 2
        {fields(0x3C00, ~std::uint64_t{0}), 0x0010000000000000u},    // the largest subnormal rounds up to normal
        {fields(0x0000, 1), 0x0000000000000000u},                    // an extended subnormal
        {fields(0x8001, top), 0x8000000000000000u},                  // keeps the sign of zero
        {fields(0xFFFF, 0xC000000000000000u), 0xFFF8000000000000u},  // the default NaN
    };
    for (const Case& c : cases) EXPECT_EQ(bits(engine::store_double(c.value)), c.expected) << describe(c.value);
}

// The operands are built so that the exact result lies on, or one bit beside, a rounding boundary.
// The unit of 1 is 2^-63, so adding 2^-64 (exponent 0x3FBF) is a tie: 1 is even and stays, while 1
// + 2^-63 is odd and moves up to 1 + 2^-62.
TEST(Extended, ArithmeticEdges) {
    struct Case {
        const char* what;
        Extended result;
        Extended expected;
    };
    const Extended one{1};
    const Extended tiny = fields(0x0000, 1);  // 2^-16445
    // Exponent 0x7FFF is kept for infinities and NaNs, so 0x7FFE with all ones is the largest
    // finite value. Its unit has exponent 0x7FBF, which makes 0x7FBE below half a unit; the odd
    // significand sends that tie upward to infinity.
    const Extended largest = fields(0x7FFE, ~std::uint64_t{0});
    const Extended one_ulp_up = fields(0x3FFF, top | 1);
    // The results are computed while the table is built. In 1 / 3 the significand is 2^65 / 3,
    // whose fraction of two thirds rounds the last digit from A to B. The floor of -(2^63 - 0.5)
    // checks that rounding away from zero can carry out of the significand and raise the exponent.
    const Case cases[] = {
        {"tie to even downward", one + fields(0x3FBF, top), one},
        {"tie to even upward", one_ulp_up + fields(0x3FBF, top), fields(0x3FFF, top | 2)},
        {"above the tie", one + fields(0x3FBF, top | 1), one_ulp_up},
        {"cancellation is exact", one_ulp_up - one, fields(0x3FC0, top)},
        {"x - x is +0", one - one, Extended{}},
        {"-0 + -0 is -0", Extended{-0.0} + Extended{-0.0}, Extended{-0.0}},
        {"subnormal sum becomes normal", fields(0x0000, top - 1) + tiny, fields(0x0001, top)},
        {"gradual underflow of a product", fields(0x0001, top) * Extended{0.5}, fields(0x0000, top >> 1)},
        {"half the smallest subnormal ties to 0", tiny * Extended{0.5}, Extended{}},
        {"above half rounds to the smallest", tiny * Extended{0.75}, tiny},
        {"overflow to infinity", largest * Extended{2}, fields(0x7FFF, top)},
        {"largest plus half an ulp ties to infinity", largest + fields(0x7FBE, top), fields(0x7FFF, top)},
        {"1 / 3", one / Extended{3}, fields(0x3FFD, 0xAAAAAAAAAAAAAAABu)},
        {"2 / 3", Extended{2} / Extended{3}, fields(0x3FFE, 0xAAAAAAAAAAAAAAABu)},
        {"division by zero", Extended{-1} / Extended{}, fields(0xFFFF, top)},
        {"0 / 0 is the default NaN", Extended{} / Extended{}, fields(0xFFFF, 0xC000000000000000u)},
        {"inf - inf is the default NaN", fields(0x7FFF, top) - fields(0x7FFF, top),
         fields(0xFFFF, 0xC000000000000000u)},
        {"floor of -0.5", engine::floor(Extended{-0.5}), Extended{-1}},
        {"floor of 0.5", engine::floor(Extended{0.5}), Extended{}},
        {"floor of -0", engine::floor(Extended{-0.0}), Extended{-0.0}},
        {"floor of -(2^63 - 0.5)", engine::floor(fields(0xC03D, ~std::uint64_t{0})), fields(0xC03E, top)},
        {"floor of 2^62 + 0.5", engine::floor(fields(0x403D, top | 1)), fields(0x403D, top)},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(c.result), describe(c.expected)) << c.what;
}

// Truncation drops the fraction toward zero, so -2.75 gives -2. The largest extended value below
// 2^63 is 2^63 - 0.5, which must still give the largest integer, while the next value up is
// already out of range.
TEST(Extended, TruncationGivesTheIntegerIndefiniteOutOfRange) {
    // This is also the correct answer for -2^63, so that row cannot tell a converted value from an
    // out-of-range one; the row just beyond it can only be the indefinite.
    constexpr std::int64_t indefinite = std::numeric_limits<std::int64_t>::min();
    struct Case {
        Extended value;
        std::int64_t expected;
    };
    const Case cases[] = {
        {Extended{-2.75}, -2},
        {Extended{0.999}, 0},
        {fields(0x403D, ~std::uint64_t{0}), std::numeric_limits<std::int64_t>::max()},  // 2^63 - 1
        {fields(0x403E, top), indefinite},                                              // 2^63
        {fields(0xC03E, top), indefinite},                                              // -2^63 itself
        {fields(0xC03E, top | 1), indefinite},
        {fields(0x7FFF, top), indefinite},
        {fields(0xFFFF, 0xC000000000000000u), indefinite},
        {fields(0x0000, 5), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::truncate_to_int64(c.value), c.expected) << describe(c.value);
}

// Order follows value, not the raw fields: both zeros are equal, a subnormal lies below the
// smallest normal, and for negative operands the larger magnitude is the smaller number. A NaN is
// unordered, so every relation tried with it is false.
TEST(Extended, ComparesAsNumbers) {
    const Extended nan = fields(0xFFFF, 0xC000000000000000u);
    EXPECT_TRUE(Extended{-0.0} == Extended{});
    EXPECT_TRUE(Extended{-1} < Extended{-0.5});
    EXPECT_TRUE(fields(0x0000, 1) < fields(0x0001, top));
    EXPECT_TRUE(fields(0x8001, top) < fields(0x8000, 1));
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < Extended{1} || nan > Extended{1} || nan <= nan);
    // The bounds are neighbouring doubles, as doubles near 3.3 are 2^-51 apart, about 4.4e-16. The
    // constant can lie strictly between them only if it carries bits beyond double precision.
    EXPECT_TRUE(engine::log2_of_ten > Extended{3.3219280948873622} &&
                engine::log2_of_ten < Extended{3.3219280948873626});
}

TEST(StoredSteps, ExactSumsAndQuotientsAgreeWithTheExtendedSteps) {
    // The short way of whole sums against the extended step it stands for,
    // at the edges of where it applies, and the 32-bit quotient's range.
    const double limit = 9007199254740992.0;  // 2^53
    // E is the second summand, not an expected quotient: some rows hold the floor of D / I, others
    // a value such as 0.5 or 1e299 that tests the sums with a fraction or a huge operand.
    struct Case {
        double D, I, E;
    };
    const Case cases[] = {
        // clang-format off
        {12345678.0, 7.0, 1763668.0},      {limit - 1, 177, 50888131382717},
        {limit - 1, 2, 4503599627370495},  {4503599627370497.0, 1, 4503599627370496.0},
        {-7.0, 2.0, -4.0},                 {limit, 3, 0.5},
        {1e300, 7, 1e299},                 {123.0, 0.5, 246.0},
        {-limit + 1, 1, -1},               {limit - 2, 1, 1},
        // clang-format on
    };
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.D) + " / " + std::to_string(c.I);
        // The stored sum must equal the extended sum after its rounding to double; the next check
        // compares the extended sum itself, before any store.
        EXPECT_EQ(bits(engine::stored_sum(c.D, c.E)), bits(engine::store_double(Extended{c.D} + c.E))) << at;
        EXPECT_EQ(describe(engine::sum_of(c.D, c.E)), describe(Extended{c.D} + c.E)) << at;
        // Truncation goes toward zero, so -7 / 2 gives -3 here although that row's E is -4.
        const std::int64_t whole = engine::truncate_to_int64(Extended{c.D} / c.I);
        const auto quotient = engine::int32_quotient(c.D, c.I);
        // The quotient must be present exactly when the truncated value fits 32 bits: 12345678 / 7
        // gives 1763668, while (2^53 - 1) / 2 must give none. For 1e300 / 7 the truncation yields
        // the 64-bit indefinite, which also falls outside this range.
        if (whole >= INT32_MIN && whole <= INT32_MAX) {
            // An assertion that ends the test, because the next line dereferences the quotient.
            ASSERT_TRUE(quotient) << at;
            EXPECT_EQ(*quotient, static_cast<double>(whole)) << at;
        } else {
            EXPECT_FALSE(quotient) << at;
        }
    }
}

#if defined(__x86_64__)

// Truncation by the processor's own conversion, which gives the integer
// indefinite out of range (a C++ conversion would be undefined there).
std::int64_t hardware_truncate(long double v) {
    std::int64_t result;
    // The instruction truncates whatever rounding mode is set and pops its operand off the x87
    // stack. The "st" clobber tells the compiler that the register is gone; without it the
    // compiler's view of the stack would be wrong.
    asm("fisttpll %0" : "=m"(result) : "t"(v) : "st");
    return result;
}

double hardware_store(long double v) {
    double result;
    // The store rounds the 80-bit value once, straight to double, in the current rounding mode,
    // which is to nearest even unless changed. It pops the stack, hence the same clobber.
    asm("fstpl %0" : "=m"(result) : "t"(v) : "st");
    return result;
}

// Operands drawn toward the edges: significands with long runs of zeros or
// ones (ties and carries), exponents near the subnormal range, near the
// overflow edge and near each other (cancellation), and now and then a zero,
// an infinity or a NaN.
class Operands {
public:
    // A fixed seed repeats the same operands on each run of a build, so a reported mismatch can be
    // reproduced.
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    // Half the draws are shaped and half stay uniform. A shift of 60 in the first case leaves only
    // the top four bits; the third case sets two bits, or one when both positions coincide. The
    // integer bit is left to chance, so callers must set or clear it.
    std::uint64_t significand() {
        std::uint64_t s = random_();
        switch (random_() % 6) {
            case 0: s &= ~std::uint64_t{0} << (random_() % 64); break;  // low zeros
            case 1: s |= ~std::uint64_t{0} >> (random_() % 64); break;  // low ones
            case 2: s = (std::uint64_t{1} << (random_() % 64)) | (std::uint64_t{1} << (random_() % 64)); break;
            default: break;
        }
        return s;
    }

    // Three kinds of 64 give a zero, an infinity or a NaN, and the others pick an exponent region
    // by their remainder modulo 4. None of those regions reaches 0x7FFF: the last one takes a
    // remainder below it, so at most 0x7FFE.
    Extended any() {
        const unsigned kind = static_cast<unsigned>(random_() % 64);
        const std::uint16_t sign = (random_() & 1) ? 0x8000 : 0;
        if (kind == 0) return fields(sign, 0);
        if (kind == 1) return fields(sign | 0x7FFF, top);
        // Bit 62 makes the NaN quiet, and the shift by 2 confines the random payload to the bits
        // below it.
        if (kind == 2) return fields(sign | 0x7FFF, top | std::uint64_t{1} << 62 | (random_() >> 2));
        std::int32_t exponent;
        switch (kind % 4) {
            case 0: exponent = static_cast<std::int32_t>(random_() % 80); break;           // subnormal edge
            case 1: exponent = 0x7FFE - static_cast<std::int32_t>(random_() % 80); break;  // overflow edge
            case 2: exponent = 0x3FFF + static_cast<std::int32_t>(random_() % 200) - 100; break;
            default: exponent = static_cast<std::int32_t>(random_() % 0x7FFF); break;
        }
        return with_exponent(sign, exponent, significand());
    }

    // A second operand near the first: the same or a close exponent.
    Extended near(Extended a) {
        // An infinity or NaN has no useful neighbours, so it gets an unrelated partner, as does a
        // quarter of the other operands.
        if (random_() % 4 == 0 || a.exponent() == 0x7FFF) return any();
        const std::uint16_t sign = (random_() & 1) ? 0x8000 : 0;
        // The offset runs from -70 to 69, wider than the 64-bit significand, so alignment
        // sometimes shifts the smaller operand wholly below the larger. Half the time the next
        // line narrows it to -1, 0 or 1, where subtraction cancels leading bits.
        std::int32_t exponent = a.exponent() + static_cast<std::int32_t>(random_() % 140) - 70;
        if (random_() % 2) exponent = a.exponent() + static_cast<std::int32_t>(random_() % 3) - 1;
        std::uint64_t s = a.significand();
        switch (random_() % 3) {
            case 0: s ^= std::uint64_t{1} << (random_() % 64); break;
            // Unsigned arithmetic wraps, so this adds -2 to 2 even though the remainder minus 2
            // may pass below zero. A carry into or out of the integer bit is put right by
            // with_exponent.
            case 1: s += random_() % 5 - 2; break;
            default: s = significand(); break;
        }
        // Without the clamp, a's exponent 10 with offset -70 would give -60, whose bits would
        // spill into the sign when the fields are joined; at the top it keeps the operand finite.
        return with_exponent(sign, std::clamp(exponent, 0, 0x7FFE), s);
    }

    std::mt19937_64& random() { return random_; }

private:
    // The exponent must lie from 0 to 0x7FFE, since it is joined to the sign by a plain OR.
    static Extended with_exponent(std::uint16_t sign, std::int32_t exponent, std::uint64_t s) {
        // The only encodings the type makes: the integer bit set exactly for
        // the normal exponents.
        s = exponent == 0 ? s & ~top : s | top;
        return fields(static_cast<std::uint16_t>(sign | exponent), s);
    }
    std::mt19937_64 random_;
};

// Rounds for each of the two hardware tests; with five bit comparisons a round, each test makes
// 7.5 million.
constexpr int operations = 1'500'000;

TEST(ExtendedAgainstHardware, ArithmeticAndFloor) {
    Operands draw(12);
    int mismatches = 0;
    // Results are compared bit for bit, so signs of zero and NaN payloads must match too. Only the
    // first ten mismatches are printed, but the count goes on and the check after the loop reports
    // the total.
    const auto check = [&](const char* what, Extended a, Extended b, Extended soft, long double hard) {
        if (same_bits(soft, from_hardware(hard))) return;
        if (++mismatches <= 10)
            ADD_FAILURE() << what << " " << describe(a) << " " << describe(b) << ": " << describe(soft)
                          << " instead of " << describe(from_hardware(hard));
    };
    for (int i = 0; i < operations; ++i) {
        const Extended a = draw.any();
        const Extended b = draw.near(a);
        // Both operands are long double, so the operators below work on the full 80-bit values and
        // round once, as the software results must.
        const long double x = hardware(a), y = hardware(b);
        check("+", a, b, a + b, x + y);
        check("-", a, b, a - b, x - y);
        check("*", a, b, a * b, x * y);
        check("/", a, b, a / b, x / y);
        check("floor", a, a, engine::floor(a), std::floor(x));
        // A NaN makes the comparison unordered, which is not equal to 0, so both sides are false
        // for it just as for unequal numbers.
        EXPECT_EQ((a <=> b) == 0, x == y);
        EXPECT_EQ(a < b, x < y);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ExtendedAgainstHardware, Conversions) {
    Operands draw(34);
    int mismatches = 0;
    const auto count = [&](bool same, const std::string& what) {
        if (!same && ++mismatches <= 10) ADD_FAILURE() << what;
    };
    for (int i = 0; i < operations; ++i) {
        // To double and to a 64-bit integer, most values near either range.
        Extended a = draw.any();
        // Even rounds replace the exponent with one from -1100 to 1099 around that of 1.0. That
        // spans the doubles, whose normal exponents run from -1022 to 1023, and reaches past both
        // overflow and the smallest subnormal, 2^-1074. Only the sign of the first draw survives.
        if (i % 2 == 0) {
            const auto exponent = static_cast<std::uint16_t>(0x3FFF + static_cast<int>(draw.random()() % 2200) - 1100);
            a = fields(static_cast<std::uint16_t>((a.sign_exponent() & 0x8000) | exponent), draw.significand() | top);
        }
        // A quarter of the rounds take exponents from -3 to 66, from fractions that truncate to 0
        // to values beyond 2^63. The last quarter keeps the unrestricted draw, with its zeros,
        // infinities and NaNs.
        if (i % 4 == 1) {
            const auto exponent = static_cast<std::uint16_t>(0x3FFF + static_cast<int>(draw.random()() % 70) - 3);
            a = fields(static_cast<std::uint16_t>((a.sign_exponent() & 0x8000) | exponent), draw.significand() | top);
        }
        const long double x = hardware(a);
        count(bits(engine::store_double(a)) == bits(hardware_store(x)), "to double " + describe(a));
        count(engine::truncate_to_int64(a) == hardware_truncate(x), "to int64 " + describe(a));
        // From double, float and integers.
        const std::uint64_t raw = draw.significand() ^ (draw.random()() << 52);
        // The XOR above randomizes the top 12 bits, a double's sign and exponent, while the lower
        // bits keep the shaped runs. Any pattern may occur, NaNs included, which is why the
        // results are compared as bits.
        const double d = engine::bit_image<double>(raw);
        // Bits 17 to 48 of the same draw form the float.
        const float f = engine::bit_image<float>(static_cast<std::uint32_t>(raw >> 17));
        const auto n = static_cast<std::int64_t>(raw);
        count(same_bits(Extended{d}, from_hardware(static_cast<long double>(d))), "from double");
        count(same_bits(Extended{f}, from_hardware(static_cast<long double>(f))), "from float");
        count(same_bits(Extended{n}, from_hardware(static_cast<long double>(n))), "from int64");
    }
    // Fails the test with the full count, including mismatches past the ten that were printed.
    EXPECT_EQ(mismatches, 0);
}

#endif

}  // namespace
