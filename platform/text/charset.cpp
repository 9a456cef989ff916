/*
 * Converts text between code page 866 and the other character sets, one byte at a time. Each
 * single-byte set gets two 128-entry tables built at compile time, one per direction, so a
 * conversion at run time is one lookup at byte - 0x80, with 0 meaning no counterpart. Outgoing
 * text goes through append_in; incoming text goes through code_page_byte, or through the UTF-8
 * decoder when the set is UTF-8. UTF-8 and the code page itself have no tables, so callers branch
 * on them first.
 */
#include "platform/text/charset.hpp"

#include <array>
#include <cstddef>

#include "platform/text/charset_tables.hpp"
#include "platform/text/cp866.hpp"

namespace platform {
namespace {

// Both builders skip zero entries, so the tables made from this hold only 0 and no upper byte
// converts.
constexpr std::array<char32_t, 128> nothing_upper{};

// For each code page byte 0x80 ... 0xFF, the byte of `upper` that holds the
// same character; 0 where `upper` lacks it.
constexpr std::array<unsigned char, 128> from_code_page(const std::array<char32_t, 128>& upper) {
    std::array<unsigned char, 128> bytes{};
    // Matches by code point. KOI8-R has А (U+0410) at 0xE1, so for i = 0 the match is at j = 0x61
    // and bytes[0] becomes 0xE1.
    for (std::size_t i = 0; i < 128; ++i)
        for (std::size_t j = 0; j < 128; ++j)
            if (upper[j] != 0 && upper[j] == cp866::upper_half[i]) bytes[i] = static_cast<unsigned char>(0x80u + j);
    return bytes;
}

// For each byte 0x80 ... 0xFF of `upper`, the code page byte of its
// character; 0 where the code page lacks it.
constexpr std::array<unsigned char, 128> to_code_page(const std::array<char32_t, 128>& upper) {
    std::array<unsigned char, 128> bytes{};
    for (std::size_t j = 0; j < 128; ++j)
        if (upper[j] != 0)
            if (const auto byte = cp866::from_unicode(upper[j])) bytes[j] = *byte;
    return bytes;
}

struct Conversion {
    std::array<unsigned char, 128> from_code_page;
    std::array<unsigned char, 128> to_code_page;
};

constexpr Conversion conversion_of(const std::array<char32_t, 128>& upper) {
    return {from_code_page(upper), to_code_page(upper)};
}

constexpr Conversion koi8_r = conversion_of(charset_tables::koi8_r);
constexpr Conversion koi8_u = conversion_of(charset_tables::koi8_u);
constexpr Conversion cp1251 = conversion_of(charset_tables::cp1251);
constexpr Conversion iso8859_5 = conversion_of(charset_tables::iso8859_5);
constexpr Conversion nothing = conversion_of(nothing_upper);

// Every Russian letter (А ... я, Ё, ё) is in each of the four sets.
constexpr bool holds_every_russian_letter(const Conversion& c) {
    // Indexes 0x00 ... 0x2F are А ... п and 0x60 ... 0x71 are р ... я, Ё, ё; the box drawing
    // between them may be missing from a set.
    for (std::size_t i = 0; i < 0x72; ++i) {
        const bool letter = i < 0x30 || i >= 0x60;
        if (letter && c.from_code_page[i] == 0) return false;
    }
    return true;
}
static_assert(holds_every_russian_letter(koi8_r) && holds_every_russian_letter(koi8_u) &&
              holds_every_russian_letter(cp1251) && holds_every_russian_letter(iso8859_5));

// The conversion of a single-byte set other than the code page.
const Conversion& conversion(Charset set) {
    switch (set) {
        case Charset::koi8_r: return koi8_r;
        case Charset::koi8_u: return koi8_u;
        case Charset::cp1251: return cp1251;
        case Charset::iso8859_5: return iso8859_5;
        // Reached for ascii, and for utf8 when code_page_byte is given it, which then yields
        // nothing for upper bytes.
        default: return nothing;
    }
}

}  // namespace

void append_in(std::string& out, unsigned char cp866_byte, Charset set) {
    if (cp866_byte < 0x80 || set == Charset::cp866) {
        out.push_back(static_cast<char>(cp866_byte));
    } else if (set == Charset::utf8) {
        cp866::append_utf8(out, cp866_byte);
    } else {
        const unsigned char byte = conversion(set).from_code_page[cp866_byte - 0x80u];
        out.push_back(byte != 0 ? static_cast<char>(byte) : '?');
    }
}

std::string text_in(std::string_view cp866, Charset set) {
    std::string out;
    // Two bytes per character is only an estimate: box drawing takes three in UTF-8, and the
    // string then grows.
    out.reserve(set == Charset::utf8 ? cp866.size() * 2 : cp866.size());
    for (const char c : cp866) append_in(out, static_cast<unsigned char>(c), set);
    return out;
}

std::optional<unsigned char> code_page_byte(unsigned char byte, Charset set) {
    if (byte < 0x80 || set == Charset::cp866) return byte;
    const unsigned char cp866_byte = conversion(set).to_code_page[byte - 0x80u];
    if (cp866_byte == 0) return std::nullopt;
    return cp866_byte;
}

std::string code_page_text(std::string_view text, Charset set) {
    std::string out;
    if (set != Charset::utf8) {
        for (const char c : text)
            out.push_back(static_cast<char>(code_page_byte(static_cast<unsigned char>(c), set).value_or('?')));
        return out;
    }
    cp866::Utf8Decoder decoder;
    // Reads decoder.code(), so it must run before the next feed() overwrites that value.
    const auto put = [&](cp866::Utf8Decoder::Step step) {
        if (step == cp866::Utf8Decoder::Step::complete)
            out.push_back(static_cast<char>(cp866::from_unicode(decoder.code()).value_or('?')));
        else if (step != cp866::Utf8Decoder::Step::pending) out.push_back('?');
    };
    for (const char c : text) {
        const auto unit = static_cast<unsigned char>(c);
        cp866::Utf8Decoder::Step step = decoder.feed(unit);
        // The byte that cut a character short was not consumed, so it is fed again. For D0 41, the
        // 41 first yields "?" for the broken D0 and then "A". The second feed cannot be cut short,
        // as nothing is pending.
        if (step == cp866::Utf8Decoder::Step::cut_short) {
            put(step);
            step = decoder.feed(unit);
        }
        put(step);
    }
    // A text that ends inside a character gets one "?" for the unfinished part.
    if (decoder.midway()) out.push_back('?');
    return out;
}

}  // namespace platform
