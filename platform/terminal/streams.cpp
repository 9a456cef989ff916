#include "platform/terminal/streams.hpp"

#include <cerrno>
#include <unistd.h>
#include <utility>

#include "platform/system/write_all.hpp"

namespace platform {

TextOutput::TextOutput(int fd, const Terminal& terminal) : TextOutput(fd, ::isatty(fd) == 1, terminal.charset()) {}

TextOutput::TextOutput(int fd, bool terminal, Charset charset)
    : fd_(fd), terminal_(terminal), charset_(terminal ? charset : Charset::cp866) {}

TextOutput::~TextOutput() { flush(); }

void TextOutput::write(std::string_view cp866) {
    // The row is ended at the 80th column only where the window holds 80
    // columns (or does not know its width); a narrower one wraps by itself.
    const int window_columns = terminal_ ? Terminal::columns_of(fd_) : 0;
    const bool end_rows = terminal_ && (window_columns == 0 || window_columns >= screen_columns);
    for (char c : cp866) {
        const auto byte = static_cast<unsigned char>(c);
        append_in(pending_, byte, charset_);
        if (terminal_ && advance(byte) && end_rows) pending_ += "\r\n";
    }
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

bool TextInput::fill() {
    if (at_end_) return false;
    if (tied_ != nullptr) tied_->flush();
    if (next_ > 0) {
        buffer_.erase(0, next_);
        next_ = 0;
    }
    char chunk[512];
    ssize_t n;
    do {
        n = ::read(fd_, chunk, sizeof chunk);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        at_end_ = true;
        return false;
    }
    const std::size_t before = buffer_.size();
    for (ssize_t i = 0; i < n; ++i) {
        const auto unit = static_cast<unsigned char>(chunk[i]);
        const std::optional<unsigned char> byte =
            charset_ == Charset::utf8 ? decoder_.take(unit) : code_page_byte(unit, charset_);
        if (byte) buffer_.push_back(static_cast<char>(*byte));
    }
    if (terminal_ && tied_ != nullptr) tied_->echoed(std::string_view(buffer_).substr(before));
    return true;
}

}  // namespace platform
