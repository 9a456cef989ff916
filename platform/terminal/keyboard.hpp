// The keyboard: keys decoded from the controlling terminal in key mode, or
// from standard input when there is no terminal. A key is a character (a
// code page byte), an extended key (cursor, function and editing keys, from
// their escape sequences, read to their last byte so that nothing of them
// arrives as characters), Esc alone, the break (Ctrl-C while the break flag
// is enabled), or the end of the input.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/text/charset.hpp"
#include "platform/text/cp866.hpp"

namespace platform {

enum class ExtendedKey {
    // clang-format off
    up, down, left, right,
    home, end, insert, del, page_up, page_down,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    // clang-format on
    other,  // a sequence or key with no name here, or a typed character
            // outside the code page
};

struct Key {
    enum class Kind { character, extended, escape, break_key, end_of_input };

    Kind kind = Kind::end_of_input;
    unsigned char code = 0;                     // for a character
    ExtendedKey extended = ExtendedKey::other;  // for an extended key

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

// Where a key comes from: a character terminal or stream (the key decoder
// below says how its bytes are read).
enum class KeySourceKind {
    terminal,  // bytes as a terminal in key mode sends them
    stream,    // a file or pipe: LF, CR and CR LF each end a line once
};

// Turns bytes into keys; it is fed bytes and never reads a descriptor
// itself. Characters come in `charset` (`cp866` passes bytes as they are);
// one the code page lacks is an extended key, a byte of no character in
// UTF-8 is no key. A key that needs the silence after its bytes to be known (Esc
// alone, a sequence cut short) comes when the reader reports that silence.
class KeyDecoder {
public:
    KeyDecoder(KeySourceKind source, Charset charset) : source_(source), charset_(charset) {}

    // Feeds one byte; the keys it completes are queued for take().
    void feed(unsigned char byte);
    // No byte came within the wait (or the input ended): what the bytes so
    // far stand for becomes a key (Esc, an extended key), or nothing.
    void silence();
    // A break came: the bytes of an unfinished key are dropped.
    void discard();
    // A key has begun and is not complete.
    bool midway() const { return state_ != State::ground; }
    // The key under way is one whose end only the silence after its bytes
    // tells (Esc alone, a sequence cut short). A started UTF-8 character is
    // not: it waits for its continuation bytes however late they come (a
    // slow link can split a letter), and only a byte that cannot continue it
    // or the end of the input drops it.
    bool awaits_silence() const { return midway() && state_ != State::utf8 && state_ != State::alt_utf8; }
    bool has_key() const { return queued_ > 0; }
    // The oldest key not taken yet, if any.
    std::optional<Key> take();

private:
    enum class State { ground, escape, csi_start, csi_bracket, csi, ss3, utf8, alt_utf8 };

    void ground(unsigned char byte);
    void escape(unsigned char byte);
    void csi(unsigned char byte);
    void ss3(unsigned char byte);
    void utf8_continuation(unsigned char byte);
    void emit(Key key);
    // The key ends; `byte` is no part of it and is read again as the start
    // of what follows.
    void emit_then_reread(Key key, unsigned char byte);

    KeySourceKind source_;
    Charset charset_;
    State state_ = State::ground;
    bool after_cr_ = false;  // a stream's LF right after CR is the same line end
    int length_ = 0;         // bytes of the sequence under way
    int first_parameter_ = -1;
    bool first_done_ = false;
    bool plain_ = true;  // no private marker and no intermediate byte
    cp866::Utf8Decoder utf8_decoder_;
    Key queue_[2];
    int queued_ = 0;
};

// What a line editor reads keys from: a view of any object with next(),
// which waits for the next key (the end of the input once it has ended),
// and ready(), true when a key can be given without waiting for input.
class KeySource {
public:
    // Implicit: a view is made wherever a source is handed on.
    template <class Source>
        requires(!std::is_same_v<std::remove_cv_t<Source>, KeySource>)
    KeySource(Source& source)
        : source_(&source),
          next_([](void* s) { return static_cast<Source*>(s)->next(); }),
          ready_([](const void* s) { return static_cast<const Source*>(s)->ready(); }) {}

    Key next() const { return next_(source_); }
    bool ready() const { return ready_(source_); }

private:
    void* source_;
    Key (*next_)(void*);
    bool (*ready_)(const void*);
};

// The reader of a descriptor: its bytes go through the key decoder, with
// the wait for the rest of an escape sequence and the break.
class Keyboard {
public:
    using Source = KeySourceKind;

    // How long the rest of an escape sequence may take to arrive; an ESC
    // followed by nothing within it is the Esc key.
    static constexpr std::chrono::milliseconds sequence_wait{50};

    // Reads `fd` as `source`, typed characters in `charset`.
    Keyboard(int fd, Source source, Charset charset);

    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Waits for the next key. A break (Ctrl-C with the break flag enabled)
    // is reported once, whether it came while the read waited or before:
    // breaks that arrive together count as one. After the end of the input
    // the end is reported at once, every time.
    Key next();
    bool ready() const { return decoder_.has_key() || next_ < have_; }

    // Called while a key is waited for, whenever the screen is to be drawn
    // again (a resize, a resume): the wait goes on after it.
    void on_redraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }

private:
    enum class Read { byte, timeout, interrupted, end };

    // Reads more bytes, waiting at most `wait_ms` (-1: as long as it takes).
    bool fill(int wait_ms, Read& why);

    int fd_;
    KeyDecoder decoder_;
    bool at_end_ = false;
    unsigned breaks_reported_ = 0;  // the breaks passed on so far
    std::function<void()> redraw_;
    unsigned char buffer_[256];
    std::size_t have_ = 0;
    std::size_t next_ = 0;
};

}  // namespace platform
