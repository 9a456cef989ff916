// The exact product and quotient of significands against GMP integers, on
// the ends of their ranges and on seeded random operands.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "sixreal/wide.hpp"

namespace sixreal::wide {
namespace {

constexpr std::uint64_t smallest = std::uint64_t{1} << 39;  // the smallest significand
constexpr std::uint64_t largest = below_2_40;               // the largest

// An owned GMP integer set from a 64-bit value.
class Integer {
public:
    explicit Integer(std::uint64_t value) {
        mpz_init(z_);
        mpz_import(z_, 1, 1, sizeof value, 0, 0, &value);
    }
    ~Integer() { mpz_clear(z_); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    mpz_ptr get() { return z_; }
    // The value, which the caller knows to be below 2^64.
    std::uint64_t value() const {
        std::uint64_t word = 0;
        mpz_export(&word, nullptr, 1, sizeof word, 0, 0, z_);
        return word;
    }

private:
    mpz_t z_;
};

std::uint64_t exact_product_over_2_39(std::uint64_t a, std::uint64_t b) {
    Integer x(a), y(b);
    mpz_mul(x.get(), x.get(), y.get());
    mpz_fdiv_q_2exp(x.get(), x.get(), 39);
    return x.value();
}

std::uint64_t exact_scaled_quotient(std::uint64_t a, int shift, std::uint64_t b) {
    Integer x(a), y(b);
    mpz_mul_2exp(x.get(), x.get(), static_cast<mp_bitcnt_t>(shift));
    mpz_fdiv_q(x.get(), x.get(), y.get());
    return x.value();
}

struct Case {
    std::uint64_t a, b;
};

// The ends of the range, where a carry or a digit at its limit would show.
constexpr Case ends[] = {
    {smallest, smallest},
    {smallest, largest},
    {largest, smallest},
    {largest, largest},
    {largest - 1, largest},
    {smallest + 1, largest},
    {0xFFFFF00000U, 0x80000FFFFFU},
    {0xAAAAAAAAAAU, 0xD555555555U},
    {0x800000001U << 4, 0xFFFFFFFFFFU},
};

TEST(SixrealWide, ProductAtTheEnds) {
    for (const Case& c : ends) {
        EXPECT_EQ(product_over_2_39(c.a, c.b), exact_product_over_2_39(c.a, c.b)) << c.a << " * " << c.b;
        EXPECT_EQ(product_over_2_39(c.b, c.a), exact_product_over_2_39(c.b, c.a)) << c.b << " * " << c.a;
    }
    EXPECT_EQ(product_over_2_39(largest, largest), (std::uint64_t{1} << 41) - 4);
}

TEST(SixrealWide, QuotientAtTheEnds) {
    for (const Case& c : ends) {
        for (const int shift : {24, 39, 40}) {
            if (c.a / 2 >= c.b) continue;
            EXPECT_EQ(scaled_quotient(c.a, shift, c.b), exact_scaled_quotient(c.a, shift, c.b))
                << c.a << " * 2^" << shift << " / " << c.b;
        }
    }
    EXPECT_EQ(scaled_quotient(largest, 39, smallest), largest);   // (2^40 - 1) / 2^39 * 2^39
    EXPECT_EQ(scaled_quotient(smallest, 40, largest), smallest);  // just above 2^79 / 2^40
}

TEST(SixrealWide, RandomSignificandsAgreeWithExactIntegers) {
    std::mt19937_64 random(0x5EED0040);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t a = smallest | (random() & (smallest - 1));
        const std::uint64_t b = smallest | (random() & (smallest - 1));
        ASSERT_EQ(product_over_2_39(a, b), exact_product_over_2_39(a, b)) << a << " * " << b;
        const int shift = a >= b ? 39 : 40;  // as the division of the six-byte real takes them
        ASSERT_EQ(scaled_quotient(a, shift, b), exact_scaled_quotient(a, shift, b))
            << a << " * 2^" << shift << " / " << b;
    }
}

TEST(SixrealWide, DivisorsWithZerosAtTheLowEndAgreeWithExactIntegers) {
    // The significands of the integers 1 ... 4096 and of a few wider values
    // whose low zeros straddle the count at which one division suffices.
    std::mt19937_64 random(0x5EED0041);
    for (std::uint64_t n = 1; n <= 4096; ++n) {
        std::uint64_t b = n;
        while (b < smallest) b <<= 1;
        for (const std::uint64_t a : {smallest, largest, smallest | (random() & (smallest - 1))}) {
            const int shift = a >= b ? 39 : 40;
            ASSERT_EQ(scaled_quotient(a, shift, b), exact_scaled_quotient(a, shift, b)) << a << " / " << b;
        }
    }
    for (const int zeros : {14, 15, 16, 17}) {
        for (int i = 0; i < 1000; ++i) {
            const std::uint64_t b = (smallest | (random() & (smallest - 1))) >> zeros << zeros | std::uint64_t{1}
                                                                                                     << zeros;
            const std::uint64_t a = smallest | (random() & (smallest - 1));
            const int shift = a >= b ? 39 : 40;
            ASSERT_EQ(scaled_quotient(a, shift, b), exact_scaled_quotient(a, shift, b)) << a << " / " << b;
        }
    }
}

}  // namespace
}  // namespace sixreal::wide
