#include "platform/keyboard.hpp"

#include <cerrno>
#include <csignal>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include "platform/cp866.hpp"
#include "platform/terminal.hpp"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int wait_ms = static_cast<int>(Keyboard::sequence_wait.count());
// A sequence longer than this is no key's; the decoder stops reading it.
constexpr int longest_sequence = 64;

constexpr Key break_key = Key::of(Key::Kind::break_key);
constexpr Key other_key = Key::extended_key(ExtendedKey::other);

// The key of a CSI sequence ending in "~", by its first parameter.
Key tilde_key(int parameter) {
    switch (parameter) {
        case 1: case 7: return Key::extended_key(ExtendedKey::home);
        case 2: return Key::extended_key(ExtendedKey::insert);
        case 3: return Key::extended_key(ExtendedKey::del);
        case 4: case 8: return Key::extended_key(ExtendedKey::end);
        case 5: return Key::extended_key(ExtendedKey::page_up);
        case 6: return Key::extended_key(ExtendedKey::page_down);
        case 11: return Key::extended_key(ExtendedKey::f1);
        case 12: return Key::extended_key(ExtendedKey::f2);
        case 13: return Key::extended_key(ExtendedKey::f3);
        case 14: return Key::extended_key(ExtendedKey::f4);
        case 15: return Key::extended_key(ExtendedKey::f5);
        case 17: return Key::extended_key(ExtendedKey::f6);
        case 18: return Key::extended_key(ExtendedKey::f7);
        case 19: return Key::extended_key(ExtendedKey::f8);
        case 20: return Key::extended_key(ExtendedKey::f9);
        case 21: return Key::extended_key(ExtendedKey::f10);
        case 23: return Key::extended_key(ExtendedKey::f11);
        case 24: return Key::extended_key(ExtendedKey::f12);
        default: return other_key;
    }
}

// The key of a final letter shared by CSI and SS3 sequences.
Key letter_key(unsigned char final) {
    switch (final) {
        case 'A': return Key::extended_key(ExtendedKey::up);
        case 'B': return Key::extended_key(ExtendedKey::down);
        case 'C': return Key::extended_key(ExtendedKey::right);
        case 'D': return Key::extended_key(ExtendedKey::left);
        case 'H': return Key::extended_key(ExtendedKey::home);
        case 'F': return Key::extended_key(ExtendedKey::end);
        case 'P': return Key::extended_key(ExtendedKey::f1);
        case 'Q': return Key::extended_key(ExtendedKey::f2);
        case 'R': return Key::extended_key(ExtendedKey::f3);
        case 'S': return Key::extended_key(ExtendedKey::f4);
        default: return other_key;
    }
}

bool is_parameter(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool is_final(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

}  // namespace

Keyboard::Keyboard()
    : Keyboard(Terminal::get().present() ? Terminal::get().fd() : STDIN_FILENO,
               Terminal::get().present() ? Source::terminal : Source::stream,
               Terminal::get().present() && Terminal::get().utf8()) {}

// Breaks from before the keyboard existed are no keys of its.
Keyboard::Keyboard(int fd, Source source, bool utf8)
    : fd_(fd), source_(source), utf8_(utf8), breaks_reported_(break_count()) {}

bool Keyboard::fill(int wait, Read& why) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(wait < 0 ? 0 : wait);
    for (;;) {
        // The interrupt is held back while the flag is looked at and let in
        // only inside the wait itself, so a break that arrives in between
        // still cuts the wait short instead of being slept through.
        sigset_t interrupt;
        sigset_t previous;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, SIGINT);
        pthread_sigmask(SIG_BLOCK, &interrupt, &previous);
        const unsigned breaks = break_count();
        if (breaks != breaks_reported_) {
            pthread_sigmask(SIG_SETMASK, &previous, nullptr);
            breaks_reported_ = breaks;
            why = Read::interrupted;
            return false;
        }
        pollfd descriptor{fd_, POLLIN, 0};
        timespec limit{};
        if (wait >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count();
            const long long nanoseconds = left > 0 ? left : 0;
            limit.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
            limit.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
        }
        const int ready = ppoll(&descriptor, 1, wait >= 0 ? &limit : nullptr, &previous);
        const int poll_error = errno;
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        if (ready < 0) {
            if (poll_error == EINTR) continue;  // the loop's top reports a break
            at_end_ = true;
            why = Read::end;
            return false;
        }
        if (ready == 0) {
            why = Read::timeout;
            return false;
        }
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            have_ = static_cast<std::size_t>(n);
            next_ = 0;
            return true;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // The end of a file or pipe, a terminal hung up, or a descriptor that
        // cannot be read: no key will come any more.
        at_end_ = true;
        why = Read::end;
        return false;
    }
}

Keyboard::Read Keyboard::read_byte(unsigned char& byte, int wait) {
    if (next_ == have_) {
        if (at_end_) return Read::end;
        Read why{};
        if (!fill(wait, why)) return why;
    }
    byte = buffer_[next_++];
    return Read::byte;
}

void Keyboard::unread(unsigned char byte) {
    // Only ever called right after read_byte() gave a byte from the buffer.
    buffer_[--next_] = byte;
}

Key Keyboard::next() {
    for (;;) {
        unsigned char b = 0;
        const Read r = read_byte(b, -1);
        if (r == Read::interrupted) return break_key;
        if (r != Read::byte) return Key::of(Key::Kind::end_of_input);

        if (source_ == Source::stream) {
            const bool line_feed_after_cr = b == '\n' && after_cr_;
            after_cr_ = b == '\r';
            if (line_feed_after_cr) continue;
            if (b == '\n') return Key::character(enter_code);
        }
        if (b == '\r') return Key::character(enter_code);
        if (b == 0x1B) return after_escape();
        if (b == 0x7F || b == 0x08) return Key::character(backspace_code);
        if (b < 0x80 || !utf8_) return Key::character(b);
        if (const std::optional<Key> key = utf8_character(b)) return *key;
        // A broken UTF-8 sequence yields no key.
    }
}

Key Keyboard::after_escape() {
    unsigned char b = 0;
    const Read r = read_byte(b, wait_ms);
    if (r == Read::interrupted) return break_key;
    if (r != Read::byte) return Key::of(Key::Kind::escape);
    if (b == '[') return control_sequence();
    if (b == 'O') return single_shift();
    if (source_ == Source::terminal && b != 0x1B) {
        // A key held with Alt arrives as ESC and the key's own bytes at once:
        // an extended key, which takes the whole character with it.
        if (b >= 0x80 && utf8_) utf8_character(b);
        return other_key;
    }
    unread(b);
    return Key::of(Key::Kind::escape);
}

Key Keyboard::control_sequence() {
    unsigned char b = 0;
    Read r = read_byte(b, wait_ms);
    if (r == Read::interrupted) return break_key;
    if (r != Read::byte) return other_key;
    if (b == '[') {
        // The function keys F1 ... F5 of the Linux console: ESC [ [ A ... E.
        r = read_byte(b, wait_ms);
        if (r == Read::interrupted) return break_key;
        if (r != Read::byte) return other_key;
        if (b >= 'A' && b <= 'E') return Key::extended_key(static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::f1) + (b - 'A')));
        return other_key;
    }
    int first_parameter = -1;
    bool first_done = false;
    bool plain = true;  // no private marker and no intermediate byte
    for (int length = 0; length < longest_sequence; ++length) {
        if (is_final(b)) {
            if (!plain) return other_key;
            if (b == '~') return tilde_key(first_parameter);
            return letter_key(b);
        }
        if (is_parameter(b)) {
            if (b >= '0' && b <= '9') {
                if (!first_done) first_parameter = (first_parameter < 0 ? 0 : first_parameter) * 10 + (b - '0');
                if (first_parameter > 9999) first_parameter = 9999;  // no key has such a number
            } else if (b == ';' || b == ':') {
                first_done = true;
            } else {
                plain = false;  // < = > ?
            }
        } else if (is_intermediate(b)) {
            plain = false;
        } else {
            // A byte no sequence holds: the sequence was cut short, and the
            // byte is a key of its own.
            unread(b);
            return other_key;
        }
        r = read_byte(b, wait_ms);
        if (r == Read::interrupted) return break_key;
        if (r != Read::byte) return other_key;
    }
    return other_key;
}

Key Keyboard::single_shift() {
    unsigned char b = 0;
    for (int length = 0; length < longest_sequence; ++length) {
        const Read r = read_byte(b, wait_ms);
        if (r == Read::interrupted) return break_key;
        if (r != Read::byte) return other_key;
        // Some terminals put a modifier between: ESC O 5 P.
        if ((b >= '0' && b <= '9') || b == ';') continue;
        if (is_final(b)) return letter_key(b);
        unread(b);
        return other_key;
    }
    return other_key;
}

std::optional<Key> Keyboard::utf8_character(unsigned char lead) {
    int extra = 0;
    char32_t code = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        extra = 1;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        extra = 2;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
        extra = 3;
        code = lead & 0x07u;
    } else {
        return std::nullopt;  // a continuation byte without its lead
    }
    for (int i = 0; i < extra; ++i) {
        unsigned char b = 0;
        const Read r = read_byte(b, wait_ms);
        if (r == Read::interrupted) return break_key;
        if (r != Read::byte) return std::nullopt;
        if ((b & 0xC0u) != 0x80u) {
            unread(b);
            return std::nullopt;
        }
        code = (code << 6) | (b & 0x3Fu);
    }
    if (const auto byte = cp866::from_unicode(code)) return Key::character(*byte);
    return other_key;
}

}  // namespace platform
