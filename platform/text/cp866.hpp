// Code page 866: the single-byte character set of every text the programs
// show or store. Program texts are written as readable UTF-8 in the source and
// turned into their code page bytes at compile time; the terminal side turns
// bytes into the terminal's character set (charset.hpp), UTF-8 among them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::cp866 {

// Unicode code point of each byte 0x80 ... 0xFF; bytes below 0x80 are ASCII.
inline constexpr std::array<char32_t, 128> upper_half = {
    // clang-format off
    // 0x80 ... 0x9F: capital letters А ... Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // 0xA0 ... 0xAF: small letters а ... п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    // 0xB0 ... 0xDF: shades, box drawing and blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0 ... 0xEF: small letters р ... я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    // 0xF0 ... 0xFF: Ё ё Є є Ї ї Ў ў, degree, bullet, middle dot, root,
    // numero, currency, black square, no-break space
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
    // clang-format on
};

constexpr char32_t to_unicode(unsigned char byte) { return byte < 0x80 ? char32_t{byte} : upper_half[byte - 0x80u]; }

constexpr std::optional<unsigned char> from_unicode(char32_t code) {
    if (code < 0x80) return static_cast<unsigned char>(code);
    for (std::size_t i = 0; i < upper_half.size(); ++i)
        if (upper_half[i] == code) return static_cast<unsigned char>(0x80u + i);
    return std::nullopt;
}

// Appends the UTF-8 form of a code point below 0x10000.
void append_code_point(std::string& out, char32_t code);

// Appends the UTF-8 form of one code page byte.
inline void append_utf8(std::string& out, unsigned char byte) { append_code_point(out, to_unicode(byte)); }

// The one UTF-8 decoder: fed one byte at a time, it says whether the byte
// completed a character, is part of one, starts none, or cut short the
// character before it (that byte was not taken and starts afresh).
class Utf8Decoder {
public:
    enum class Step { pending, complete, invalid, cut_short };

    // Only the shortest form of a character is taken: a lead byte that only
    // begins longer forms (C0, C1), one beyond U+10FFFF (F5 ... FF), and a
    // second byte that would make a longer form (after E0 or F0), a
    // surrogate (after ED) or a value past U+10FFFF (after F4) are invalid.
    constexpr Step feed(unsigned char unit) {
        if (pending_ > 0) {
            if (unit < low_ || unit > high_) {
                pending_ = 0;
                return Step::cut_short;
            }
            low_ = 0x80;
            high_ = 0xBF;
            code_ = (code_ << 6) | (unit & 0x3Fu);
            return --pending_ > 0 ? Step::pending : Step::complete;
        }
        if (unit < 0x80) {
            code_ = unit;
            return Step::complete;
        }
        low_ = 0x80;
        high_ = 0xBF;
        if (unit >= 0xC2 && unit <= 0xDF) {
            code_ = unit & 0x1Fu;
            pending_ = 1;
        } else if (unit >= 0xE0 && unit <= 0xEF) {
            code_ = unit & 0x0Fu;
            pending_ = 2;
            if (unit == 0xE0) low_ = 0xA0;
            if (unit == 0xED) high_ = 0x9F;
        } else if (unit >= 0xF0 && unit <= 0xF4) {
            code_ = unit & 0x07u;
            pending_ = 3;
            if (unit == 0xF0) low_ = 0x90;
            if (unit == 0xF4) high_ = 0x8F;
        } else {
            return Step::invalid;  // a continuation byte without its lead, or a lead of no character
        }
        return Step::pending;
    }
    // The code point of the character the last feed() completed.
    constexpr char32_t code() const { return code_; }
    // A character has begun and is not complete.
    constexpr bool midway() const { return pending_ > 0; }
    constexpr void reset() { pending_ = 0; }

    // Feeds one byte of typed or named text; returns the code page byte once
    // a character is complete. Characters the code page lacks are dropped,
    // and so is a broken sequence.
    constexpr std::optional<unsigned char> take(unsigned char unit) {
        Step step = feed(unit);
        if (step == Step::cut_short) step = feed(unit);
        return step == Step::complete ? from_unicode(code_) : std::nullopt;
    }

private:
    char32_t code_ = 0;
    int pending_ = 0;
    // The range the next continuation byte must fall in.
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

// A code page text fixed at compile time: `Text<N>` holds at most N - 1 bytes.
template <std::size_t N>
struct Text {
    std::array<char, N> bytes{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {bytes.data(), size}; }
    constexpr operator std::string_view() const { return view(); }
};

// The code page bytes of a UTF-8 string literal, converted at compile time;
// malformed input or a character outside the code page is not a constant
// expression, so a bad literal fails to compile.
template <std::size_t N>
consteval Text<N> encode(const char (&utf8)[N]) {
    Text<N> text;
    Utf8Decoder decoder;
    for (std::size_t at = 0; at < N - 1; ++at) {
        const Utf8Decoder::Step step = decoder.feed(static_cast<unsigned char>(utf8[at]));
        if (step == Utf8Decoder::Step::pending) continue;
        if (step != Utf8Decoder::Step::complete) throw "malformed UTF-8 in a program text";
        const auto byte = from_unicode(decoder.code());
        if (!byte) throw "a program text holds a character outside code page 866";
        text.bytes[text.size++] = static_cast<char>(*byte);
    }
    if (decoder.midway()) throw "malformed UTF-8 in a program text";
    return text;
}

}  // namespace platform::cp866
