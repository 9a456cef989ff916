/*
 * Converts text between CP866 bytes and UTF-8. Decoding goes unit by unit through Utf8Decoder,
 * which keeps a half-read character between calls, so input may be split anywhere.
 */
#include "platform/cp866.hpp"

namespace platform::cp866 {

// Writes at most three bytes, so the code must be below 0x10000; 0x410 gives 0xD0 0x90.
void append_code_point(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0u | (code >> 6)));
        out.push_back(static_cast<char>(0x80u | (code & 0x3Fu)));
    } else {
        out.push_back(static_cast<char>(0xE0u | (code >> 12)));
        out.push_back(static_cast<char>(0x80u | ((code >> 6) & 0x3Fu)));
        out.push_back(static_cast<char>(0x80u | (code & 0x3Fu)));
    }
}

std::string to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) append_utf8(out, static_cast<unsigned char>(c));
    return out;
}

// A character with no CP866 byte, or one cut off by the end, adds nothing.
std::string from_utf8(std::string_view utf8) {
    std::string out;
    Utf8Decoder decoder;
    for (char unit : utf8)
        if (const auto byte = decoder.feed(static_cast<unsigned char>(unit))) out.push_back(static_cast<char>(*byte));
    return out;
}

std::optional<unsigned char> Utf8Decoder::feed(unsigned char unit) {
    if (pending_ > 0 && (unit & 0xC0u) == 0x80u) {
        // After 0xD0, code_ is 0x10 and pending_ 1; 0x90 then makes 0x410.
        code_ = (code_ << 6) | (unit & 0x3Fu);
        if (--pending_ > 0) return std::nullopt;
        return from_unicode(code_);
    }
    // A new character starts (a broken sequence is abandoned).
    pending_ = 0;
    if (unit < 0x80) return unit;
    if ((unit & 0xE0u) == 0xC0u) {
        code_ = unit & 0x1Fu;
        pending_ = 1;
    } else if ((unit & 0xF0u) == 0xE0u) {
        code_ = unit & 0x0Fu;
        pending_ = 2;
    } else if ((unit & 0xF8u) == 0xF0u) {
        code_ = unit & 0x07u;
        pending_ = 3;
    }
    // Either a lead byte was taken, or the unit starts nothing and pending_ stays 0.
    return std::nullopt;
}

}  // namespace platform::cp866
