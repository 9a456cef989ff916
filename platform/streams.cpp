/*
 * Buffers text between code page bytes and a descriptor, converting from or to UTF-8 only for a
 * terminal that uses it. Output waits in memory until a flush. Input arrives in chunks, and the
 * tied output is flushed before each read, so a prompt is visible while the program waits.
 */
#include "platform/streams.hpp"

#include <cerrno>
#include <unistd.h>
#include <utility>

#include "platform/terminal.hpp"

namespace platform {

TextOutput::TextOutput(int fd)
    : fd_(fd), terminal_(::isatty(fd) == 1), utf8_(terminal_ && Terminal::get().utf8()) {}

TextOutput::~TextOutput() { flush(); }

void TextOutput::write(std::string_view cp866) {
    if (utf8_) {
        for (char c : cp866) cp866::append_utf8(pending_, static_cast<unsigned char>(c));
    } else {
        pending_.append(cp866);
    }
}

bool TextOutput::flush() {
    // The buffer is emptied even when the write fails, so lost bytes are not sent again.
    const bool ok = write_all(fd_, pending_);
    pending_.clear();
    return ok;
}

TextInput::TextInput(int fd, TextOutput* tied)
    : fd_(fd), tied_(tied), terminal_(::isatty(fd) == 1), utf8_(terminal_ && Terminal::get().utf8()) {}

// Starting at the end keeps fill() from ever reading descriptor -1.
TextInput::TextInput(std::string bytes)
    : fd_(-1), tied_(nullptr), terminal_(false), utf8_(false), at_end_(true), buffer_(std::move(bytes)) {}

int TextInput::peek(std::size_t ahead) {
    // One fill() may add nothing, as when a read brings only part of a UTF-8 character, so the
    // length is tested again each time.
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
    // A read error other than EINTR counts as the end of the input, and the end is final.
    if (n <= 0) {
        at_end_ = true;
        return false;
    }
    for (ssize_t i = 0; i < n; ++i) {
        const auto unit = static_cast<unsigned char>(chunk[i]);
        if (!utf8_) {
            buffer_.push_back(static_cast<char>(unit));
        } else if (auto byte = decoder_.feed(unit)) {
            buffer_.push_back(static_cast<char>(*byte));
        }
    }
    return true;
}

}  // namespace platform
