// Long division in 32-bit digits: cases where the first estimate of a digit
// is too large by one or two, where only the subtraction finds it one too
// large and adds the divisor back, and a one-digit divisor; each checked by
// multiplying back, and random ones beside them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/long_division.hpp"

namespace {

using engine::long_division::Digit;
using Digits = std::vector<Digit>;

// quotient * divisor + remainder, as many digits as the dividend has.
Digits multiply_back(const Digits& quotient, const Digits& divisor, const Digits& remainder, std::size_t size) {
    Digits sum(size + 1, 0);
    for (std::size_t i = 0; i < remainder.size(); ++i) sum[i] = remainder[i];
    for (std::size_t i = 0; i < quotient.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < divisor.size(); ++j) {
            const std::uint64_t t = static_cast<std::uint64_t>(quotient[i]) * divisor[j] + sum[i + j] + carry;
            sum[i + j] = static_cast<Digit>(t);
            carry = t >> 32;
        }
        for (std::size_t k = i + divisor.size(); carry != 0 && k < sum.size(); ++k) {
            const std::uint64_t t = static_cast<std::uint64_t>(sum[k]) + carry;
            sum[k] = static_cast<Digit>(t);
            carry = t >> 32;
        }
    }
    sum.resize(size);
    return sum;
}

// Whether a < b, both of the same number of digits.
bool below(const Digits& a, const Digits& b) {
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i];
    return false;
}

struct Case {
    Digits dividend;  // least significant digit first
    Digits divisor;
    Digits quotient;  // expected; empty where only multiplying back checks it
};

void expect_divides(const Case& c) {
    Digits dividend = c.dividend, divisor = c.divisor;
    Digits quotient(dividend.size() - divisor.size());
    engine::long_division::divide(std::span(dividend), std::span(divisor), std::span(quotient));
    ASSERT_EQ(divisor, c.divisor) << "the divisor comes back as it was";
    const Digits remainder(dividend.begin(), dividend.begin() + static_cast<std::ptrdiff_t>(divisor.size()));
    for (std::size_t i = divisor.size(); i < dividend.size(); ++i) EXPECT_EQ(dividend[i], 0u) << "digit " << i;
    EXPECT_TRUE(below(remainder, divisor));
    EXPECT_EQ(multiply_back(quotient, divisor, remainder, c.dividend.size()), c.dividend);
    if (!c.quotient.empty()) {
        EXPECT_EQ(quotient, c.quotient);
    }
}

TEST(LongDivision, QuotientTimesDivisorPlusRemainderIsTheDividend) {
    const Case cases[] = {
        // One digit too large from the first estimate, found by the
        // subtraction: the divisor is added back.
        {{0x00000000, 0x00000000, 0x80000000, 0x7FFFFFFF}, {0x00000001, 0x00000000, 0x80000000}, {0xFFFFFFFE}},
        {{0x00000003, 0x00000000, 0x80000000, 0x00000000}, {0x00000001, 0x00000000, 0x20000000}, {0x00000003}},
        // The estimate lowered by the divisor's second digit.
        {{0x00000000, 0x00000000, 0x00008000, 0x00007FFF}, {0x00000001, 0x00000000, 0x00008000}, {0xFFFE0000}},
        {{0x00000000, 0xFFFFFFFE, 0x00008000}, {0xFFFFFFFF, 0x00008000}, {0xFFFFFFFF}},
        // Two digits by two, the top digit's top bit set: no scaling.
        {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF}, {0xFFFFFFFF, 0xFFFFFFFF}, {0xFFFFFFFF, 0xFFFFFFFF}},
        {{0x00000000, 0x00000000, 0x00000000, 0x80000000}, {0x00000001, 0x80000000}, {0xFFFFFFFE, 0xFFFFFFFF}},
        // One digit.
        {{0x00000007, 0x00000000, 0x00000002}, {0x00000003}, {0xAAAAAAAD, 0xAAAAAAAA}},
        {{0xFFFFFFFF, 0xFFFFFFFF, 0x00000000}, {0xFFFFFFFF}, {0x00000001, 0x00000001}},
    };
    for (const Case& c : cases) expect_divides(c);

    std::mt19937 random(26);
    for (int i = 0; i < 20000; ++i) {
        const std::size_t n = 1 + random() % 4, m = 1 + random() % 4;
        Case c{Digits(n + m), Digits(n), {}};
        for (Digit& d : c.divisor) d = static_cast<Digit>(random() >> (random() % 32));
        if (c.divisor[n - 1] == 0) c.divisor[n - 1] = 1;
        for (Digit& d : c.dividend) d = static_cast<Digit>(random());
        // The top n digits below the divisor: their top digit below the
        // divisor's.
        c.dividend[n + m - 1] = c.dividend[n + m - 1] % c.divisor[n - 1];
        expect_divides(c);
    }
}

}  // namespace
