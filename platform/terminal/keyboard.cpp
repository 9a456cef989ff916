#include "platform/terminal/keyboard.hpp"

#include <cerrno>
#include <csignal>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include "platform/system/signals.hpp"
#include "platform/text/cp866.hpp"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int wait_ms = static_cast<int>(Keyboard::sequence_wait.count());
// A sequence longer than this is no key's; the decoder stops reading it.
constexpr int longest_sequence = 64;

constexpr unsigned char esc = 0x1B;
constexpr Key break_key = Key::of(Key::Kind::break_key);
constexpr Key escape_key = Key::of(Key::Kind::escape);
constexpr Key end_key = Key::of(Key::Kind::end_of_input);
constexpr Key other_key = Key::extended_key(ExtendedKey::other);

// The key of a CSI sequence ending in "~", by its first parameter.
Key tilde_key(int parameter) {
    switch (parameter) {
        // clang-format off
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
        // clang-format on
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

void KeyDecoder::emit(Key key) {
    queue_[queued_++] = key;
    state_ = State::ground;
}

void KeyDecoder::emit_then_reread(Key key, unsigned char byte) {
    emit(key);
    ground(byte);
}

std::optional<Key> KeyDecoder::take() {
    if (queued_ == 0) return std::nullopt;
    const Key key = queue_[0];
    queue_[0] = queue_[1];
    --queued_;
    return key;
}

void KeyDecoder::feed(unsigned char byte) {
    switch (state_) {
        case State::ground: return ground(byte);
        case State::escape: return escape(byte);
        case State::csi_start:
            if (byte == '[') {
                // The function keys F1 ... F5 of the Linux console: ESC [ [ A ... E.
                state_ = State::csi_bracket;
                return;
            }
            state_ = State::csi;
            length_ = 0;
            first_parameter_ = -1;
            first_done_ = false;
            plain_ = true;
            return csi(byte);
        case State::csi_bracket:
            if (byte >= 'A' && byte <= 'E')
                return emit(
                    Key::extended_key(static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::f1) + (byte - 'A'))));
            return emit(other_key);
        case State::csi: return csi(byte);
        case State::ss3: return ss3(byte);
        case State::utf8:
        case State::alt_utf8: return utf8_continuation(byte);
    }
}

void KeyDecoder::ground(unsigned char b) {
    if (source_ == KeySourceKind::stream) {
        const bool line_feed_after_cr = b == '\n' && after_cr_;
        after_cr_ = b == '\r';
        if (line_feed_after_cr) return;
        if (b == '\n') return emit(Key::character(enter_code));
    }
    if (b == '\r') return emit(Key::character(enter_code));
    if (b == esc) {
        state_ = State::escape;
        return;
    }
    if (b == 0x7F || b == 0x08) return emit(Key::character(backspace_code));
    if (b < 0x80 || charset_ == Charset::cp866) return emit(Key::character(b));
    if (charset_ != Charset::utf8) {
        const std::optional<unsigned char> byte = code_page_byte(b, charset_);
        return emit(byte ? Key::character(*byte) : other_key);
    }
    // A byte that starts no UTF-8 character yields no key.
    if (utf8_decoder_.feed(b) == cp866::Utf8Decoder::Step::pending) state_ = State::utf8;
}

void KeyDecoder::escape(unsigned char b) {
    if (b == '[') {
        state_ = State::csi_start;
        return;
    }
    if (b == 'O') {
        state_ = State::ss3;
        length_ = 0;
        return;
    }
    if (source_ == KeySourceKind::terminal && b != esc) {
        // A key held with Alt arrives as ESC and the key's own bytes at once:
        // an extended key, which takes the whole character with it.
        if (b >= 0x80 && charset_ == Charset::utf8 && utf8_decoder_.feed(b) == cp866::Utf8Decoder::Step::pending) {
            state_ = State::alt_utf8;
            return;
        }
        return emit(other_key);
    }
    emit_then_reread(escape_key, b);
}

void KeyDecoder::csi(unsigned char b) {
    // The byte after the longest sequence ends it and is dropped with it.
    if (length_ == longest_sequence) return emit(other_key);
    ++length_;
    if (is_final(b)) {
        if (!plain_) return emit(other_key);
        if (b == '~') return emit(tilde_key(first_parameter_));
        return emit(letter_key(b));
    }
    if (is_parameter(b)) {
        if (b >= '0' && b <= '9') {
            if (!first_done_) first_parameter_ = (first_parameter_ < 0 ? 0 : first_parameter_) * 10 + (b - '0');
            if (first_parameter_ > 9999) first_parameter_ = 9999;  // no key has such a number
        } else if (b == ';' || b == ':') {
            first_done_ = true;
        } else {
            plain_ = false;  // < = > ?
        }
    } else if (is_intermediate(b)) {
        plain_ = false;
    } else {
        // A byte no sequence holds: the sequence was cut short, and the
        // byte is a key of its own.
        emit_then_reread(other_key, b);
    }
}

void KeyDecoder::ss3(unsigned char b) {
    // Some terminals put a modifier between: ESC O 5 P.
    if ((b >= '0' && b <= '9') || b == ';') {
        if (++length_ == longest_sequence) emit(other_key);
        return;
    }
    if (is_final(b)) return emit(letter_key(b));
    emit_then_reread(other_key, b);
}

void KeyDecoder::utf8_continuation(unsigned char b) {
    const bool alt = state_ == State::alt_utf8;
    switch (utf8_decoder_.feed(b)) {
        case cp866::Utf8Decoder::Step::pending: return;
        case cp866::Utf8Decoder::Step::complete: {
            if (alt) return emit(other_key);
            const auto byte = cp866::from_unicode(utf8_decoder_.code());
            return emit(byte ? Key::character(*byte) : other_key);
        }
        case cp866::Utf8Decoder::Step::invalid:
        case cp866::Utf8Decoder::Step::cut_short:
            // A broken character yields no key of its own.
            if (alt) return emit_then_reread(other_key, b);
            state_ = State::ground;
            return ground(b);
    }
}

void KeyDecoder::silence() {
    switch (state_) {
        case State::ground: return;
        case State::escape: return emit(escape_key);
        case State::utf8:
            utf8_decoder_.reset();
            state_ = State::ground;
            return;
        case State::alt_utf8: utf8_decoder_.reset(); return emit(other_key);
        default: return emit(other_key);
    }
}

void KeyDecoder::discard() {
    utf8_decoder_.reset();
    state_ = State::ground;
}

// Breaks from before the keyboard existed are no keys of its.
Keyboard::Keyboard(int fd, Source source, Charset charset)
    : fd_(fd), decoder_(source, charset), breaks_reported_(break_count()) {}

bool Keyboard::fill(int wait, Read& why) {
    // A wait without a limit needs no clock.
    const auto deadline = wait < 0 ? Clock::time_point{} : Clock::now() + std::chrono::milliseconds(wait);
    for (;;) {
        // The interrupt, a resize and a resume are held back while their
        // flags are looked at and let in only inside the wait itself, so one
        // that arrives in between still cuts the wait short instead of being
        // slept through.
        const sigset_t wake = wake_signals();
        sigset_t previous;
        pthread_sigmask(SIG_BLOCK, &wake, &previous);
        const unsigned breaks = break_count();
        if (breaks != breaks_reported_) {
            pthread_sigmask(SIG_SETMASK, &previous, nullptr);
            breaks_reported_ = breaks;
            why = Read::interrupted;
            return false;
        }
        if (redraw_ && redraw_pending()) redraw_();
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
        // A wait the system cannot make (under a descriptor limit of 0 no
        // descriptor may be waited on, or it lacks the memory) is no end of
        // the input: the read below waits by itself. The silence after an
        // ESC is then not timed, and the byte after it tells what it was.
        if (ready < 0 && poll_error == EINTR) continue;  // the loop's top reports a break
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

Key Keyboard::next() {
    for (;;) {
        if (const std::optional<Key> key = decoder_.take()) return *key;
        if (next_ == have_) {
            Read why = Read::end;
            if (at_end_ || !fill(decoder_.awaits_silence() ? wait_ms : -1, why)) {
                if (why == Read::interrupted) {
                    decoder_.discard();
                    return break_key;
                }
                if (decoder_.midway()) {
                    decoder_.silence();
                    continue;
                }
                if (why == Read::timeout) continue;
                return end_key;
            }
        }
        decoder_.feed(buffer_[next_++]);
    }
}

}  // namespace platform
