// The character sets a terminal shows its text in and sends typed text in,
// and the conversions between each of them and code page 866, the set of
// every text the programs keep. Files and pipes take the code page bytes as
// they are (the set `cp866`); a terminal takes the set its locale names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Charset {
    utf8,
    cp866,  // the code page itself: bytes pass unchanged
    koi8_r,
    koi8_u,
    cp1251,
    iso8859_5,
    ascii,  // a set not known here: only its lower half, ASCII, is shared
};

// Appends one code page byte as `set` shows it; a character the set lacks
// shows as "?". Bytes below 0x80 pass as they are.
void append_in(std::string& out, unsigned char cp866_byte, Charset set);
std::string text_in(std::string_view cp866, Charset set);

// The code page byte of one byte of a single-byte set (not UTF-8): nothing
// when the code page lacks its character.
std::optional<unsigned char> code_page_byte(unsigned char byte, Charset set);

// A text in `set` (a name the system gave) as code page bytes: a character
// the code page lacks, a C1 control and a byte that is no valid UTF-8 each
// become "?".
std::string code_page_text(std::string_view text, Charset set);

}  // namespace platform
