// The keyboard: keys decoded from the controlling terminal in key mode, or
// from standard input when there is no terminal. A key is a character (a
// code page byte), an extended key (cursor, function and editing keys, from
// their escape sequences, read to their last byte so that nothing of them
// arrives as characters), Esc alone, the break (Ctrl-C while the break flag
// is enabled), or the end of the input.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

namespace platform {

enum class ExtendedKey {
    up, down, left, right,
    home, end, insert, del, page_up, page_down,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    other,  // a sequence or key with no name here, or a typed character
            // outside the code page
};

struct Key {
    enum class Kind { character, extended, escape, break_key, end_of_input };

    Kind kind = Kind::end_of_input;
    unsigned char code = 0;                      // for a character
    ExtendedKey extended = ExtendedKey::other;   // for an extended key

    static constexpr Key character(unsigned char c) { return {Kind::character, c, ExtendedKey::other}; }
    static constexpr Key extended_key(ExtendedKey k) { return {Kind::extended, 0, k}; }
    static constexpr Key of(Kind kind) { return {kind, 0, ExtendedKey::other}; }

    friend constexpr bool operator==(const Key& a, const Key& b) {
        if (a.kind != b.kind) return false;
        if (a.kind == Kind::character) return a.code == b.code;
        if (a.kind == Kind::extended) return a.extended == b.extended;
        return true;
    }
};

// Character codes with a meaning of their own: Enter comes as 13 (also for
// a line feed read from a file or pipe), and both the DEL byte and Ctrl-H as
// Backspace, 8. Every other control code comes as itself.
inline constexpr unsigned char enter_code = 13;
inline constexpr unsigned char backspace_code = 8;

class Keyboard {
public:
    enum class Source {
        terminal,  // bytes as a terminal in key mode sends them
        stream,    // a file or pipe: LF, CR and CR LF each end a line once
    };

    // How long the rest of an escape sequence may take to arrive; an ESC
    // followed by nothing within it is the Esc key.
    static constexpr std::chrono::milliseconds sequence_wait{50};

    // The controlling terminal when there is one (the program puts it into
    // key mode), reading UTF-8 as its locale says; otherwise standard input.
    Keyboard();
    // Reads `fd` as `source`; `utf8` says typed characters come as UTF-8.
    Keyboard(int fd, Source source, bool utf8);

    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Waits for the next key. A break (Ctrl-C with the break flag enabled)
    // is reported once, whether it came while the read waited or before:
    // breaks that arrive together count as one. After the end of the input
    // the end is reported at once, every time.
    Key next();

private:
    enum class Read { byte, timeout, interrupted, end };

    // The next byte, waiting at most `wait_ms` (-1: as long as it takes).
    Read read_byte(unsigned char& byte, int wait_ms);
    // Makes `byte` the next one read_byte() gives.
    void unread(unsigned char byte);
    bool fill(int wait_ms, Read& why);

    Key after_escape();
    Key control_sequence();
    Key single_shift();
    // The rest of a UTF-8 character; empty for a broken sequence.
    std::optional<Key> utf8_character(unsigned char lead);

    int fd_;
    Source source_;
    bool utf8_;
    bool at_end_ = false;
    bool after_cr_ = false;        // a stream's LF right after CR is the same line end
    unsigned breaks_reported_ = 0;  // the breaks passed on so far
    unsigned char buffer_[256];
    std::size_t have_ = 0;
    std::size_t next_ = 0;
};

}  // namespace platform
