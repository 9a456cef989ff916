// add, subtract, multiply and divide against exact rational arithmetic, over
// pairs of operands drawn from a seeded generator that favours the places
// where the rules decide something.
//
// What each operation must give is the exact rule of testing::Rules.
//
// SIXREAL_SEED and SIXREAL_PAIRS in the environment set the seed and the
// number of pairs; a mismatch reports the seed, the pair and the operands.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

#include "exact.hpp"
#include "sixreal/sixreal.hpp"
#include "support.hpp"

namespace sixreal {
namespace {

using testing::make;
using testing::Outcome;
using testing::outcome_of;

std::uint64_t environment_number(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtoull(text, nullptr, 0);
}

const std::uint64_t seed = environment_number("SIXREAL_SEED", 0x5EED0005);
// Three million pairs per operation take about 5 s each in a release build
// and 10 s with the sanitizers.
const std::uint64_t pair_count = environment_number("SIXREAL_PAIRS", 3000000);

class Generator {
public:
    explicit Generator(std::uint64_t s) : random_(s) {}

    std::pair<Real, Real> pair() {
        const int mode = below(12);
        bool negative_a = coin();
        bool negative_b = coin();
        int ch_a = characteristic();
        int ch_b = characteristic();
        std::uint64_t m_a = significand();
        std::uint64_t m_b = significand();
        switch (mode) {
            case 0:  // independent operands
                break;
            case 1:  // equal characteristics
                ch_b = ch_a;
                break;
            case 2:  // the follower about 40 places down
                ch_b = ch_a + (coin() ? 1 : -1) * (36 + below(9));
                break;
            case 3:  // a carry into 2^40: same sign, near-full significands
                negative_b = negative_a;
                ch_b = ch_a - below(3);
                m_a = significand_limit - 1 - static_cast<std::uint64_t>(below(1 << 12));
                m_b = significand_limit - 1 - static_cast<std::uint64_t>(below(1 << 12));
                break;
            case 4:  // cancellation: nearly equal magnitudes
                ch_b = ch_a + below(3) - 1;
                m_b = clamp_significand(m_a - 512 + static_cast<std::uint64_t>(below(1024)));
                break;
            case 5:  // products near the ends of the range
                ch_b = (coin() ? 128 : 383) - ch_a + below(5) - 2;
                break;
            case 6:  // quotients near the ends of the range
                ch_b = ch_a - (coin() ? -128 : 127) + below(5) - 2;
                break;
            case 7:  // small operands: results near the smallest value
                ch_a = 1 + below(45);
                ch_b = 1 + below(45);
                break;
            case 8:  // large operands: results near the largest value
                ch_a = 247 + below(9);
                ch_b = 247 + below(9);
                break;
            case 9:  // same magnitude, so a - a and a + (-a)
                ch_b = ch_a;
                m_b = m_a;
                break;
            case 10:  // products whose low 39 bits are all ones, where a chop that
                      // is one unit off shows
                m_a |= 1;
                m_b = significand_top_bit | ((0 - inverse_of_odd(m_a)) & (significand_top_bit - 1));
                break;
            default:  // zero operands
                if (coin()) ch_a = 0;
                if (coin() || ch_a != 0) ch_b = 0;
                break;
        }
        return {operand(negative_a, ch_a, m_a), operand(negative_b, ch_b, m_b)};
    }

private:
    // The inverse of an odd number modulo 2^64, by Newton's iteration.
    static std::uint64_t inverse_of_odd(std::uint64_t m) {
        std::uint64_t x = m;
        for (int i = 0; i < 6; ++i) x *= 2 - m * x;
        return x;
    }

    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool coin() { return (random_() & 1) != 0; }

    // A characteristic, often at or next to an end of the range or near 1.
    int characteristic() {
        switch (below(4)) {
            case 0: return 1 + below(6);
            case 1: return 250 + below(6);
            case 2: return 124 + below(10);
            default: return 1 + below(255);
        }
    }

    // A significand, often at or next to 2^39 or 2^40 - 1, or sparse.
    std::uint64_t significand() {
        switch (below(6)) {
            case 0: return significand_top_bit + static_cast<std::uint64_t>(below(256));
            case 1: return significand_limit - 1 - static_cast<std::uint64_t>(below(256));
            case 2: {  // a few bits
                std::uint64_t m = significand_top_bit;
                for (int i = below(4); i >= 0; --i) m |= std::uint64_t{1} << below(39);
                return m;
            }
            case 3: {  // a run of ones below the top bit
                const int length = below(40);
                return significand_top_bit | (((std::uint64_t{1} << length) - 1) << (39 - length));
            }
            default: return significand_top_bit | (random_() & (significand_top_bit - 1));
        }
    }

    static std::uint64_t clamp_significand(std::uint64_t m) {
        if (m < significand_top_bit) return significand_top_bit;
        if (m >= significand_limit) return significand_limit - 1;
        return m;
    }

    // Characteristics pushed out of range by a mode fold back onto its ends.
    static Real operand(bool negative, int ch, std::uint64_t m) {
        if (ch == 0) return Real{};
        if (ch < 1) ch = 1;
        if (ch > 255) ch = 255;
        return make(ch, m, negative);
    }

    std::mt19937_64 random_;
};

enum class Operation { add, subtract, multiply, divide };

const char* name(Operation op) {
    switch (op) {
        case Operation::add: return "add";
        case Operation::subtract: return "subtract";
        case Operation::multiply: return "multiply";
        default: return "divide";
    }
}

std::string describe(const Outcome& o) {
    if (o.error != 0) return "error " + std::to_string(o.error);
    return hex(o.value);
}

void run(Operation op) {
    Generator generator(seed);
    testing::Rules oracle;
    std::uint64_t mismatches = 0;
    // How often the checked pairs reach each edge, to show that they do.
    std::uint64_t errors = 0, zeros_from_non_zeros = 0, smallest_binade = 0, largest_binade = 0;

    for (std::uint64_t i = 0; i < pair_count; ++i) {
        // Named copies, not a structured binding: the operation lambdas below
        // capture them.
        const std::pair<Real, Real> operands = generator.pair();
        const Real a = operands.first;
        const Real b = operands.second;
        Outcome got;
        Outcome expected;
        switch (op) {
            case Operation::add:
                got = outcome_of([&] { return sixreal::add(a, b); });
                expected = oracle.add(a, b, false);
                break;
            case Operation::subtract:
                got = outcome_of([&] { return sixreal::subtract(a, b); });
                expected = oracle.add(a, b, true);
                break;
            case Operation::multiply:
                got = outcome_of([&] { return sixreal::multiply(a, b); });
                expected = oracle.multiply(a, b);
                break;
            case Operation::divide:
                got = outcome_of([&] { return sixreal::divide(a, b); });
                expected = oracle.divide(a, b);
                break;
        }
        if (got != expected) {
            ADD_FAILURE() << "seed " << seed << ", pair " << i << ": " << name(op) << "(" << hex(a) << ", " << hex(b)
                          << ") gave " << describe(got) << ", exact rule " << describe(expected);
            if (++mismatches == 10) return;
        }
        if (expected.error != 0) {
            ++errors;
        } else if (expected.value.is_zero()) {
            if (!a.is_zero() && !b.is_zero()) ++zeros_from_non_zeros;
        } else if (expected.value.characteristic() == 1) {
            ++smallest_binade;
        } else if (expected.value.characteristic() == 255) {
            ++largest_binade;
        }
    }
    EXPECT_EQ(mismatches, 0U) << "seed " << seed;
    if (pair_count >= 100000) {
        EXPECT_GT(errors, 0U);
        EXPECT_GT(zeros_from_non_zeros, 0U);
        EXPECT_GT(smallest_binade, 0U);
        EXPECT_GT(largest_binade, 0U);
    }
    std::printf(
        "%s: %llu pairs from seed %llu, %llu errors, %llu zeros, %llu in the lowest and "
        "%llu in the highest binade\n",
        name(op), static_cast<unsigned long long>(pair_count), static_cast<unsigned long long>(seed),
        static_cast<unsigned long long>(errors), static_cast<unsigned long long>(zeros_from_non_zeros),
        static_cast<unsigned long long>(smallest_binade), static_cast<unsigned long long>(largest_binade));
}

TEST(SixrealDifferential, Add) { run(Operation::add); }
TEST(SixrealDifferential, Subtract) { run(Operation::subtract); }
TEST(SixrealDifferential, Multiply) { run(Operation::multiply); }
TEST(SixrealDifferential, Divide) { run(Operation::divide); }

}  // namespace
}  // namespace sixreal
