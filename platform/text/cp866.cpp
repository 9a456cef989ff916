/*
 * Encodes a code point as one to three UTF-8 bytes; U+0410 has 0x10 above its low six bits and
 * 0x10 in them, giving D0 90.
 */
#include "platform/text/cp866.hpp"

namespace platform::cp866 {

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

}  // namespace platform::cp866
