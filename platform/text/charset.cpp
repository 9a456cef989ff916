#include "platform/text/charset.hpp"

#include <cstddef>

#include "platform/text/cp866.hpp"

namespace platform {
namespace {

// KOI8-R: box drawing, signs, then the small and the capital letters in the order of the Latin ones.
constexpr std::array<char32_t, 128> koi8_r_upper = {
    // clang-format off
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,
    // clang-format on
};

// KOI8-U: KOI8-R with the Ukrainian letters in eight of its box-drawing places.
constexpr std::array<char32_t, 128> koi8_u_upper = [] {
    std::array<char32_t, 128> upper = koi8_r_upper;
    const struct {
        unsigned char byte;
        char32_t code;
    } ukrainian[] = {{0xA4, 0x0454}, {0xA6, 0x0456}, {0xA7, 0x0457}, {0xAD, 0x0491},
                     {0xB4, 0x0404}, {0xB6, 0x0406}, {0xB7, 0x0407}, {0xBD, 0x0490}};
    for (const auto& letter : ukrainian) upper[letter.byte - 0x80u] = letter.code;
    return upper;
}();

// The 64 letters А ... я in order from `first` on.
constexpr void put_russian_letters(std::array<char32_t, 128>& upper, unsigned char first) {
    for (char32_t i = 0; i < 64; ++i) upper[first - 0x80u + i] = 0x0410 + i;
}

// CP1251: the other Cyrillic letters and signs, then А ... я; 0x98 is undefined.
constexpr std::array<char32_t, 128> cp1251_upper = [] {
    std::array<char32_t, 128> upper = {
        // clang-format off
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
        // clang-format on
    };
    put_russian_letters(upper, 0xC0);
    return upper;
}();

// ISO-8859-5: C1 controls (0), then the other Cyrillic letters around А ... я.
constexpr std::array<char32_t, 128> iso8859_5_upper = [] {
    std::array<char32_t, 128> upper{};
    const std::array<char32_t, 16> before = {0x00A0, 0x0401, 0x0402, 0x0403, 0x0404, 0x0405, 0x0406, 0x0407,
                                             0x0408, 0x0409, 0x040A, 0x040B, 0x040C, 0x00AD, 0x040E, 0x040F};
    const std::array<char32_t, 16> after = {0x2116, 0x0451, 0x0452, 0x0453, 0x0454, 0x0455, 0x0456, 0x0457,
                                            0x0458, 0x0459, 0x045A, 0x045B, 0x045C, 0x00A7, 0x045E, 0x045F};
    for (std::size_t i = 0; i < 16; ++i) {
        upper[0x20 + i] = before[i];
        upper[0x70 + i] = after[i];
    }
    put_russian_letters(upper, 0xB0);
    return upper;
}();

constexpr std::array<char32_t, 128> nothing_upper{};

// For each code page byte 0x80 ... 0xFF, the byte of `upper` that holds the
// same character; 0 where `upper` lacks it.
constexpr std::array<unsigned char, 128> from_code_page(const std::array<char32_t, 128>& upper) {
    std::array<unsigned char, 128> bytes{};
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

constexpr Conversion koi8_r = conversion_of(koi8_r_upper);
constexpr Conversion koi8_u = conversion_of(koi8_u_upper);
constexpr Conversion cp1251 = conversion_of(cp1251_upper);
constexpr Conversion iso8859_5 = conversion_of(iso8859_5_upper);
constexpr Conversion nothing = conversion_of(nothing_upper);

// Every Russian letter (А ... я, Ё, ё) is in each of the four sets.
constexpr bool holds_every_russian_letter(const Conversion& c) {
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
        default: return nothing;
    }
}

}  // namespace

const std::array<char32_t, 128>& upper_half_of(Charset set) {
    switch (set) {
        case Charset::koi8_r: return koi8_r_upper;
        case Charset::koi8_u: return koi8_u_upper;
        case Charset::cp1251: return cp1251_upper;
        case Charset::iso8859_5: return iso8859_5_upper;
        case Charset::cp866:
        case Charset::utf8: return cp866::upper_half;
        case Charset::ascii: return nothing_upper;
    }
    return nothing_upper;
}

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
    const auto put = [&](cp866::Utf8Decoder::Step step) {
        if (step == cp866::Utf8Decoder::Step::complete)
            out.push_back(static_cast<char>(cp866::from_unicode(decoder.code()).value_or('?')));
        else if (step != cp866::Utf8Decoder::Step::pending) out.push_back('?');
    };
    for (const char c : text) {
        const auto unit = static_cast<unsigned char>(c);
        cp866::Utf8Decoder::Step step = decoder.feed(unit);
        if (step == cp866::Utf8Decoder::Step::cut_short) {
            put(step);
            step = decoder.feed(unit);
        }
        put(step);
    }
    if (decoder.midway()) out.push_back('?');
    return out;
}

}  // namespace platform
