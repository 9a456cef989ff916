#include "platform/terminal/streams.hpp"

#include <cerrno>
#include <cstddef>
#include <unistd.h>
#include <utility>

#include "platform/system/write_all.hpp"

namespace platform {

TextOutput::TextOutput(int fd, const Terminal& terminal) : TextOutput(fd, ::isatty(fd) == 1, terminal.charset()) {}

TextOutput::TextOutput(int fd, bool terminal, Charset charset)
    : fd_(fd), terminal_(terminal), charset_(terminal ? charset : Charset::cp866) {}

TextOutput::~TextOutput() { flush(); }

void TextOutput::write(std::string_view cp866) {
    // A file or pipe takes the code page bytes as they are, in one copy.
    if (!terminal_) {
        pending_.append(cp866);
        return;
    }
    // The row is ended at the 80th column only where the window holds 80
    // columns (or does not know its width); a narrower one wraps by itself.
    const int window_columns = Terminal::columns_of(fd_);
    const bool end_rows = window_columns == 0 || window_columns >= screen_columns;
    std::size_t shown = 0;  // the bytes of `cp866` already in pending_
    for (std::size_t i = 0; i < cp866.size(); ++i) {
        if (advance(static_cast<unsigned char>(cp866[i])) && end_rows) {
            append_shown(cp866.substr(shown, i + 1 - shown));
            pending_ += "\r\n";
            shown = i + 1;
        }
    }
    append_shown(cp866.substr(shown));
}

void TextOutput::append_shown(std::string_view cp866) {
    if (charset_ == Charset::cp866) {
        pending_.append(cp866);
        return;
    }
    for (const char c : cp866) append_in(pending_, static_cast<unsigned char>(c), charset_);
}

void TextOutput::echoed(std::string_view typed) {
    // The terminal wrapped its echo itself.
    if (terminal_)
        for (char c : typed) advance(static_cast<unsigned char>(c));
}

bool TextOutput::advance(unsigned char byte) {
    switch (byte) {
        case '\r':
        case '\n':  // the terminal's output processing returns the carriage too
            cursor_.carriage_return();
            return false;
        case '\b': cursor_.back(); return false;
        default: return byte >= 0x20 && cursor_.put();
    }
}

bool TextOutput::flush() {
    const bool ok = write_all(fd_, pending_).all();
    pending_.clear();
    return ok;
}

TextInput::TextInput(int fd, TextOutput* tied, const Terminal& terminal)
    : fd_(fd), tied_(tied), terminal_(::isatty(fd) == 1), charset_(terminal_ ? terminal.charset() : Charset::cp866) {}

TextInput::TextInput(std::string bytes)
    : fd_(-1), tied_(nullptr), terminal_(false), charset_(Charset::cp866), at_end_(true), buffer_(std::move(bytes)) {}

int TextInput::peek(std::size_t ahead) {
    while (buffer_.size() - next_ <= ahead)
        if (!fill()) return end;
    return static_cast<unsigned char>(buffer_[next_ + ahead]);
}

int TextInput::get() {
    const int c = peek();
    if (c != end) ++next_;
    return c;
}

std::string_view TextInput::typed_next() {
    if (peek() == end) return {};
    if (charset_ == Charset::cp866) return std::string_view(buffer_).substr(next_, 1);
    const std::size_t from = next_ == 0 ? 0 : typed_end_[next_ - 1];
    return std::string_view(typed_).substr(from, typed_end_[next_] - from);
}

void TextInput::take_typed(unsigned char byte) {
    buffer_.push_back(static_cast<char>(byte));
    typed_end_.push_back(typed_.size());
}

bool TextInput::fill() {
    if (at_end_) return false;
    if (tied_ != nullptr) tied_->flush();
    if (next_ > 0) {
        buffer_.erase(0, next_);
        if (charset_ != Charset::cp866) {
            const std::size_t taken = typed_end_[next_ - 1];
            typed_.erase(0, taken);
            typed_end_.erase(typed_end_.begin(), typed_end_.begin() + static_cast<std::ptrdiff_t>(next_));
            for (std::size_t& e : typed_end_) e -= taken;
        }
        next_ = 0;
    }
    char chunk[512];
    ssize_t n;
    do {
        n = ::read(fd_, chunk, sizeof chunk);
    } while (n < 0 && errno == EINTR);
    const std::size_t before = buffer_.size();
    if (n <= 0) {
        at_end_ = true;
        // A character cut short by the end of the input.
        if (!decoder_.midway()) return false;
        decoder_.reset();
        take_typed('?');
        return true;
    }
    for (ssize_t i = 0; i < n; ++i) {
        const auto unit = static_cast<unsigned char>(chunk[i]);
        if (charset_ == Charset::cp866) {
            buffer_.push_back(static_cast<char>(unit));
            continue;
        }
        // Every typed character, and every byte of none, is one code page
        // byte, "?" where the code page has no such character.
        if (charset_ != Charset::utf8) {
            typed_.push_back(static_cast<char>(unit));
            take_typed(code_page_byte(unit, charset_).value_or('?'));
            continue;
        }
        cp866::Utf8Decoder::Step step = decoder_.feed(unit);
        if (step == cp866::Utf8Decoder::Step::cut_short) {
            take_typed('?');
            step = decoder_.feed(unit);
        }
        typed_.push_back(static_cast<char>(unit));
        if (step == cp866::Utf8Decoder::Step::complete) take_typed(cp866::from_unicode(decoder_.code()).value_or('?'));
        else if (step != cp866::Utf8Decoder::Step::pending) take_typed('?');
    }
    if (terminal_ && tied_ != nullptr) tied_->echoed(std::string_view(buffer_).substr(before));
    return true;
}

}  // namespace platform
