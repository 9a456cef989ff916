// The six-byte layout: field positions, the zero image, the range and the
// exact conversion to double.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sixreal/constants.hpp"
#include "sixreal/sixreal.hpp"
#include "support.hpp"

namespace sixreal {
namespace {

using testing::image;
using testing::make;

TEST(SixrealLayout, SmallConstantsHaveTheirImages) {
    EXPECT_EQ(hex(from_integer(1)), "81 00 00 00 00 00");
    EXPECT_EQ(hex(constants::half), "80 00 00 00 00 00");
    // 10 is 1.25 * 2^3: the characteristic is 129 + 3 = 0x84, and the fraction 0.25 is bit 5 of
    // the last byte. The leading 1 is not stored, as its place holds the sign.
    EXPECT_EQ(hex(from_integer(10)), "84 00 00 00 00 20");
    EXPECT_EQ(constants::one, from_integer(1));
    EXPECT_EQ(constants::minus_one, from_integer(-1));
    EXPECT_EQ(constants::ten, from_integer(10));
    EXPECT_EQ(to_double(constants::half), 0.5);
}

TEST(SixrealLayout, FieldsSitWhereTheLayoutPutsThem) {
    // Characteristic in byte 0, fraction bits 0..38 from byte 1 up, sign in
    // the top bit of byte 5.
    const Unpacked third = unpack(image("7F AA AA AA AA 2A"));
    EXPECT_FALSE(third.negative);
    EXPECT_EQ(third.characteristic, 0x7F);
    EXPECT_EQ(third.significand, 0xAAAAAAAAAAU);

    // The bytes all differ, so a swapped order would show. In 0x85 the top bit is the sign; unpack
    // puts the implied leading 1 in the same place, so the significand also begins with 85.
    const Unpacked u = unpack(image("90 01 02 03 04 85"));
    EXPECT_TRUE(u.negative);
    EXPECT_EQ(u.characteristic, 0x90);
    EXPECT_EQ(u.significand, 0x8504030201U);
    EXPECT_EQ(hex(pack(u)), "90 01 02 03 04 85");
    EXPECT_EQ(to_double(pack(u)), -std::ldexp(static_cast<double>(0x8504030201U), 0x90 - 168));
}

TEST(SixrealLayout, CharacteristicZeroIsZeroWhateverTheOtherBytes) {
    const Real junk = image("00 12 34 56 78 9A");
    EXPECT_TRUE(junk.is_zero());
    EXPECT_FALSE(junk.is_negative());
    // The stray bytes are gone when read back, so equality and later arithmetic see one single
    // zero.
    EXPECT_EQ(hex(junk), "00 00 00 00 00 00");
    EXPECT_EQ(junk, Real{});
    EXPECT_EQ(to_double(junk), 0.0);
    EXPECT_EQ(add(junk, constants::one), constants::one);
}

TEST(SixrealLayout, RangeEndsConvertExactly) {
    // The ends are (2^40 - 1) * 2^87 and 2^39 * 2^-167 = 2^-128. A double has 53 significant bits
    // and a wider exponent range, so both convert without rounding and can be compared with
    // EXPECT_EQ.
    const Real largest = make(255, significand_limit - 1);
    const Real smallest = make(1, significand_top_bit);
    EXPECT_EQ(hex(largest), "FF FF FF FF FF 7F");
    EXPECT_EQ(hex(smallest), "01 00 00 00 00 00");
    EXPECT_EQ(to_double(largest), std::ldexp(static_cast<double>(significand_limit - 1), 87));
    EXPECT_NEAR(to_double(largest), 1.7014118346e38, 1e28);
    EXPECT_EQ(to_double(smallest), std::ldexp(1.0, -128));
    EXPECT_EQ(to_double(negate(smallest)), -std::ldexp(1.0, -128));
}

TEST(SixrealLayout, IntegersConvertExactly) {
    // A 40-bit significand holds every 32-bit integer exactly. The minimum is the delicate case,
    // because its magnitude 2^31 does not fit std::int32_t.
    const std::int32_t cases[] = {
        0,      1,          -1,          2,          3,           7,
        10,     255,        256,         -1000,      65535,       65536,
        999999, 1234567891, -1234567891, 2147483647, -2147483647, std::numeric_limits<std::int32_t>::min()};
    for (const std::int32_t n : cases) {
        EXPECT_EQ(to_double(from_integer(n)), static_cast<double>(n)) << n;
    }
    // The characteristic is 129 + 31 = 0xA0; the fraction is zero and only the sign bit is set.
    EXPECT_EQ(hex(from_integer(std::numeric_limits<std::int32_t>::min())), "A0 00 00 00 00 80");
    EXPECT_EQ(hex(from_integer(0)), "00 00 00 00 00 00");
}

TEST(SixrealLayout, NegateFlipsOnlyTheSignAndKeepsZeroPositive) {
    EXPECT_EQ(hex(negate(from_integer(10))), "84 00 00 00 00 A0");
    EXPECT_EQ(negate(negate(from_integer(10))), from_integer(10));
    // Flipping the sign bit blindly would leave 80 in the last byte.
    EXPECT_EQ(hex(negate(Real{})), "00 00 00 00 00 00");
}

}  // namespace
}  // namespace sixreal
