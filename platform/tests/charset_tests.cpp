// The terminal character sets: every byte of each one converted to and from
// the code page, checked against the C library's converters, and names from
// the command line read into code page bytes.
#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <optional>
#include <string>

#include "platform/text/charset.hpp"
#include "platform/text/charset_tables.hpp"

namespace {

using platform::Charset;

struct Set {
    Charset set;
    const char* name;  // the C library's converter
    const std::array<char32_t, 128>* upper_half;
};
constexpr Set single_byte_sets[] = {
    {Charset::koi8_r, "KOI8-R", &platform::charset_tables::koi8_r},
    {Charset::koi8_u, "KOI8-U", &platform::charset_tables::koi8_u},
    {Charset::cp1251, "CP1251", &platform::charset_tables::cp1251},
    {Charset::iso8859_5, "ISO-8859-5", &platform::charset_tables::iso8859_5},
};

// What the C library's converter makes of one byte; nothing where it
// reports the character missing from the target.
std::optional<std::string> converted(unsigned char byte, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << from << " to " << to;
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* in_ptr = in;
    char* out_ptr = out;
    size_t in_left = 1, out_left = sizeof out;
    const bool done = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!done) return std::nullopt;
    return std::string(out, sizeof out - out_left);
}

char32_t code_point_of(const std::string& utf32be) {
    char32_t code = 0;
    for (const char c : utf32be) code = (code << 8) | static_cast<unsigned char>(c);
    return code;
}

// A static C library for another machine has no converter modules it can load.
#ifdef SARNIC_TESTS_UNDER_EMULATION
constexpr bool no_converters = true;
#else
constexpr bool no_converters = false;
#endif

}  // namespace

TEST(Charset, EachSetsCharactersAreTheCLibrarys) {
    if (no_converters) GTEST_SKIP() << "no converter modules under emulation";
    for (const Set& s : single_byte_sets) {
        for (int byte = 0x80; byte < 0x100; ++byte) {
            SCOPED_TRACE(testing::Message() << s.name << " byte " << byte);
            const std::optional<std::string> utf32 = converted(static_cast<unsigned char>(byte), s.name, "UTF-32BE");
            char32_t expected = utf32 ? code_point_of(*utf32) : 0;
            if (expected >= 0x80 && expected < 0xA0) expected = 0;  // a C1 control is no character shown
            EXPECT_EQ((*s.upper_half)[static_cast<std::size_t>(byte - 0x80)], expected);
        }
    }
}

TEST(Charset, CodePageBytesShowAsTheCLibraryConvertsThem) {
    if (no_converters) GTEST_SKIP() << "no converter modules under emulation";
    for (const Set& s : single_byte_sets) {
        for (int byte = 0; byte < 0x100; ++byte) {
            SCOPED_TRACE(testing::Message() << s.name << " code page byte " << byte);
            const auto b = static_cast<unsigned char>(byte);
            std::string ours;
            platform::append_in(ours, b, s.set);
            EXPECT_EQ(ours, converted(b, "CP866", s.name).value_or("?"));
        }
    }
}

TEST(Charset, TypedBytesAreReadBackAsTheCLibraryConvertsThem) {
    if (no_converters) GTEST_SKIP() << "no converter modules under emulation";
    for (const Set& s : single_byte_sets) {
        for (int byte = 0; byte < 0x100; ++byte) {
            SCOPED_TRACE(testing::Message() << s.name << " byte " << byte);
            const auto b = static_cast<unsigned char>(byte);
            const std::optional<std::string> theirs = converted(b, s.name, "CP866");
            const std::optional<unsigned char> ours = platform::code_page_byte(b, s.set);
            ASSERT_EQ(ours.has_value(), theirs.has_value());
            if (ours) {
                EXPECT_EQ(std::string(1, static_cast<char>(*ours)), *theirs);
            }
        }
    }
}

TEST(Charset, TheCodePageItselfPassesAndAsciiShowsOnlyItsLowerHalf) {
    for (int byte = 0; byte < 0x100; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        EXPECT_EQ(platform::text_in(std::string(1, static_cast<char>(b)), Charset::cp866),
                  std::string(1, static_cast<char>(b)));
        EXPECT_EQ(platform::code_page_byte(b, Charset::cp866), b);
        EXPECT_EQ(platform::text_in(std::string(1, static_cast<char>(b)), Charset::ascii),
                  b < 0x80 ? std::string(1, static_cast<char>(b)) : "?");
        EXPECT_EQ(platform::code_page_byte(b, Charset::ascii),
                  b < 0x80 ? std::optional<unsigned char>(b) : std::nullopt);
    }
}

TEST(Charset, NamesOfTheSystemBecomeCodePageText) {
    const struct {
        const char* text;
        Charset set;
        const char* cp866;
    } cases[] = {
        // clang-format off
        {"\xD1\x84.txt", Charset::utf8, "\xE4.txt"},             // ф
        {"a\x1b]2;x\x07", Charset::utf8, "a\x1b]2;x\x07"},       // C0 controls stay: messages mark them
        {"\xC2\x9B" "2J", Charset::utf8, "?2J"},                 // a C1 control
        {"\x9B" "2J", Charset::utf8, "?2J"},                     // a byte of no character
        {"\xC0\xAF" "x", Charset::utf8, "??x"},                  // an overlong form
        {"\xED\xA0\x80" "x", Charset::utf8, "???x"},             // a surrogate
        {"\xF4\x90\x80\x80", Charset::utf8, "????"},             // past U+10FFFF
        {"\xD1", Charset::utf8, "?"},                            // cut short by the end
        {"\xC3\xA9\xE2\x82\xAC", Charset::utf8, "??"},           // é and € are not in the code page
        {"\xC6.txt", Charset::koi8_r, "\xE4.txt"},               // ф
        {"\xF4.txt", Charset::cp1251, "\xE4.txt"},
        {"\xE4.txt", Charset::iso8859_5, "\xE4.txt"},
        {"\x9B\xA4", Charset::iso8859_5, "?\xF2"},               // a C1 control; Є
        {"\x98", Charset::cp1251, "?"},                          // undefined
        {"\xE4", Charset::ascii, "?"},
        {"\xE4\x9B", Charset::cp866, "\xE4\x9B"},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::code_page_text(c.text, c.set), c.cp866) << testing::PrintToString(std::string(c.text));
}
