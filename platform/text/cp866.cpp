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

std::string to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) append_utf8(out, static_cast<unsigned char>(c));
    return out;
}

std::string from_utf8(std::string_view utf8) {
    std::string out;
    Utf8Decoder decoder;
    for (char unit : utf8)
        if (const auto byte = decoder.take(static_cast<unsigned char>(unit))) out.push_back(static_cast<char>(*byte));
    return out;
}

}  // namespace platform::cp866
