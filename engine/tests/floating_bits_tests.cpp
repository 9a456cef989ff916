// The comparison and the widening read from the bits, against the extended
// type's comparison of the same values, which converts them exactly: zeros
// of both signs, subnormal values, infinities and NaNs among random ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/bit_image.hpp"
#include "engine/extended.hpp"
#include "engine/floating_bits.hpp"

namespace {

using engine::bit_image;

// Takes the extended comparison as the oracle, since every double converts to that format exactly,
// so any disagreement lies in how at_most orders the bits.
TEST(FloatingBits, AtMostOrdersAsTheValuesDo) {
    // 50.00000000000001 reads as the double right after 50.0, so that pair differs in the last bit
    // alone; the last entry is a NaN one bit pattern above infinity.
    const std::vector<double> edges = {
        0.0,
        -0.0,
        bit_image<double>(std::uint64_t{1}),
        -bit_image<double>(std::uint64_t{1}),
        std::numeric_limits<double>::denorm_min() * 3,
        std::numeric_limits<double>::min(),
        1.0,
        -1.0,
        50.0,
        50.00000000000001,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        bit_image<double>(std::uint64_t{0x7FF0000000000001u}),
    };
    // Each value meets every other in both orders, and itself, which covers equality, 0.0 against
    // -0.0 and NaN on either side.
    for (const double a : edges)
        for (const double b : edges)
            EXPECT_EQ(engine::at_most(a, b), engine::Extended{a} <= engine::Extended{b})
                << std::hex << bit_image<std::uint64_t>(a) << " <= " << bit_image<std::uint64_t>(b);
    std::mt19937_64 random(50);
    for (int i = 0; i < 100000; ++i) {
        // A shift by 12 clears the sign and the exponent field, so about half of the b values are
        // subnormal or zero, which plain random bits would hardly ever give.
        const auto a = bit_image<double>(random()), b = bit_image<double>(random() >> (random() % 2 ? 0 : 12));
        ASSERT_EQ(engine::at_most(a, b), engine::Extended{a} <= engine::Extended{b})
            << std::hex << bit_image<std::uint64_t>(a) << " <= " << bit_image<std::uint64_t>(b);
    }
}

TEST(FloatingBits, FloatsWidenToTheDoubleOfTheirValue) {
    // 0x007FFFFF and 0x00800000 are the largest subnormal and the smallest normal float;
    // 0x42480000 is 50.0, the equality case of the last check below.
    const std::vector<std::uint32_t> edges = {
        0,           0x80000000u, 1,           0x80000001u, 0x00400000u, 0x007FFFFFu, 0x00800000u, 0x3F800000u,
        0x42480000u, 0x7F7FFFFFu, 0x7F800000u, 0xFF800000u, 0x7FC00000u, 0x7F800001u, 0xFFC00123u,
    };
    std::vector<std::uint32_t> all = edges;
    std::mt19937 random(22);
    for (int i = 0; i < 100000; ++i) all.push_back(static_cast<std::uint32_t>(random()));
    for (const std::uint32_t bits : all) {
        const auto x = bit_image<float>(bits);
        const double wide = engine::widened(x);
        // A NaN need only stay a NaN: its sign and payload are not compared.
        if (engine::Extended{x}.is_nan()) {
            EXPECT_TRUE(engine::Extended{wide}.is_nan()) << std::hex << bits;
        } else {
            EXPECT_TRUE(same_bits(engine::Extended{wide}, engine::Extended{x})) << std::hex << bits;
        }
        EXPECT_EQ(engine::at_most(x, 50.0), engine::Extended{x} <= engine::Extended{50.0}) << std::hex << bits;
    }
}

}  // namespace
