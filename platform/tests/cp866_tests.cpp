/*
 * Checks the code page conversions in both directions. Bytes turned to UTF-8 by append_utf8 are
 * compared with iconv's result, and the same function then feeds Utf8Decoder for the round trip.
 * The decoder takes one UTF-8 unit a call and gives a byte only when a character is complete and
 * has one, so its state must live across calls.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <string_view>

#include "platform/text/cp866.hpp"

namespace cp866 = platform::cp866;

namespace {

// The code page bytes the decoder takes from a UTF-8 text, one unit at a time.
std::string from_utf8(std::string_view utf8) {
    std::string bytes;
    cp866::Utf8Decoder decoder;
    for (const char unit : utf8)
        if (const auto byte = decoder.take(static_cast<unsigned char>(unit))) bytes.push_back(static_cast<char>(*byte));
    return bytes;
}

// What the C library's converter makes of one code page byte.
std::string iconv_utf8(unsigned char byte) {
    iconv_t cd = iconv_open("UTF-8", "CP866");
    // iconv_open reports failure as -1 cast to the handle type, not as null.
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* in_ptr = in;
    char* out_ptr = out;
    size_t in_left = 1, out_left = sizeof out;
    EXPECT_NE(iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left), static_cast<size_t>(-1)) << int{byte};
    iconv_close(cd);
    // iconv lowers out_left by what it wrote: a two-byte letter leaves 6 of 8, so the length is 2.
    return std::string(out, sizeof out - out_left);
}

}  // namespace

TEST(CodePage, EveryByteMatchesTheCLibraryConverter) {
#ifdef SARNIC_TESTS_UNDER_EMULATION
    GTEST_SKIP() << "a static C library for another machine has no converter modules it can load";
#endif
    // The counter is an int because an unsigned char would wrap before reaching 256.
    for (int byte = 0; byte < 256; ++byte) {
        std::string ours;
        cp866::append_utf8(ours, static_cast<unsigned char>(byte));
        EXPECT_EQ(ours, iconv_utf8(static_cast<unsigned char>(byte))) << "byte " << byte;
    }
}

TEST(CodePage, LiteralsAreEncodedAtCompileTime) {
    static constexpr auto text = cp866::encode("Ая ё№: 7");
    static_assert(text.size == 8);
    static_assert(text.bytes[0] == '\x80' && text.bytes[1] == '\xEF' && text.bytes[3] == '\xF1' &&
                  text.bytes[4] == '\xFC');
    EXPECT_EQ(text.view().substr(5), ": 7");
}

TEST(CodePage, TypedUtf8IsReadBackByteForByte) {
    // One decoder serves all 256 bytes, so state left over from one character would spoil the
    // next.
    cp866::Utf8Decoder decoder;
    for (int byte = 0; byte < 256; ++byte) {
        std::string utf8;
        cp866::append_utf8(utf8, static_cast<unsigned char>(byte));
        std::optional<unsigned char> result;
        // Each call overwrites the result, so only the answer to the last unit counts.
        for (char unit : utf8) result = decoder.take(static_cast<unsigned char>(unit));
        ASSERT_TRUE(result.has_value()) << "byte " << byte;
        EXPECT_EQ(*result, byte);
    }
}

TEST(CodePage, Utf8TextsBecomeCodePageBytes) {
    EXPECT_EQ(from_utf8("ф.txt"), "\xE4.txt");
    // The literal is split because "\xACb" would read the b as another hex digit.
    EXPECT_EQ(from_utf8("a"
                        "\xE2\x82\xAC"
                        "b"),
              "ab");  // the euro sign has no byte
    // Overlong forms, surrogates and values past U+10FFFF are no characters.
    EXPECT_EQ(from_utf8("a\xC0\xAF\xE0\x80\xAE\xC1\xBF\xED\xA0\x80\xF4\x90\x80\x80\xD1\x84"), "a\xE4");
}

TEST(CodePage, CharactersOutsideTheCodePageAreDropped) {
    cp866::Utf8Decoder decoder;
    std::string euro = "\xE2\x82\xAC";  // not in the code page
    std::optional<unsigned char> result;
    for (char unit : euro) result = decoder.take(static_cast<unsigned char>(unit));
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(decoder.take('x'), 'x');
}
