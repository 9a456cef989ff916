#include "platform/system/output_file.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/signals.hpp"
#include "platform/system/writable_wait.hpp"
#include "platform/system/write_all.hpp"
#include "platform/text/cp866.hpp"

namespace platform {

OutputFile::~OutputFile() { close(); }

SystemFailure OutputFile::create(const std::string& system_name, Creation creation, std::size_t chunk) {
    // From here on a signal that ends the run writes the file out first.
    SignalHandling::take_everything();
    close();
    {
        const SignalsHeld held;
        chunk_ = std::min(chunk, largest_chunk);
        filled_ = 0;
        expected_size_ = 0;
        failed_ = false;
        creating_ = 1;
    }
    if (system_name.empty()) {
        creating_ = 0;
        return SystemFailure::of(ENOENT);
    }
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    flags |= creation == Creation::new_only ? O_EXCL : O_TRUNC;
    // The creation may wait as long as it takes (a FIFO waits for its
    // reader), so the signals stay deliverable meanwhile; their handler
    // leaves the file alone until it is open, and nothing is buffered yet.
    // The break key ends the wait: the open is not made again after it.
    int fd = -1;
    do {
        fd = ::open(system_name.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR && !break_requested());
    const int reason = fd < 0 ? errno : 0;
    const SignalsHeld held;
    fd_ = fd;
    creating_ = 0;
    if (fd_ < 0) return SystemFailure::of(reason);
    // Created new or emptied: a regular file starts with no bytes.
    struct stat status {};
    const bool known = fstat(fd_, &status) == 0;
    regular_ = known && S_ISREG(status.st_mode);
    device_ = known && S_ISCHR(status.st_mode);
    // The buffered bytes go out while the ending signals are held back; a
    // device that takes no more then makes a write stop short instead of
    // waiting, and the wait that follows lets those signals in.
    if (chunk_ > 0 && !regular_) {
        const int status_flags = ::fcntl(fd_, F_GETFL);
        if (status_flags >= 0) ::fcntl(fd_, F_SETFL, status_flags | O_NONBLOCK);
    }
    length_ = 0;
    whole_lines_ = 0;
    return {};
}

SystemFailure OutputFile::write(std::string_view bytes) {
    if (fd_ < 0) return SystemFailure::of(EBADF);
    if (chunk_ == 0) return store(bytes);
    const SignalsHeld held;
    expected_size_ = 0;
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), chunk_ - filled_);
        std::copy_n(bytes.data(), n, buffer_.data() + filled_);
        filled_ += n;
        bytes.remove_prefix(n);
        if (filled_ == chunk_)
            if (const SystemFailure failure = flush(held)) return failure;
    }
    return device_ ? flush(held) : SystemFailure{};
}

SystemFailure OutputFile::store(std::string_view bytes) {
    // A device that keeps the write waiting (a FIFO nobody reads, a printer
    // that is off) lets the break key end it.
    const Written written = write_all(fd_, bytes, Waiting::until_break);
    note_stored(bytes.substr(0, written.stored));
    if (written.all()) return {};
    cut_back();
    return SystemFailure::of(written.reason);
}

void OutputFile::note_stored(std::string_view stored) {
    const std::size_t last_line_end = stored.rfind('\n');
    if (last_line_end != std::string_view::npos) whole_lines_ = length_ + static_cast<long long>(last_line_end) + 1;
    length_ += static_cast<long long>(stored.size());
}

void OutputFile::cut_back() {
    // A full disk or the file size limit took only a part: the file is cut
    // back to its last line end, so it keeps every whole line it received
    // (also those at the start of a larger write) and no piece of a line.
    if (regular_ && length_ > whole_lines_ && ::ftruncate(fd_, static_cast<off_t>(whole_lines_)) == 0) {
        length_ = whole_lines_;
        ::lseek(fd_, static_cast<off_t>(length_), SEEK_SET);
    }
}

SystemFailure OutputFile::flush(const SignalsHeld& held) {
    if (filled_ == 0 || failed_) return {};
    int reason = 0;
    while (filled_ > 0 && reason == 0) {
        const std::string_view pending(buffer_.data(), filled_);
        // The wait below, not write_all's, lets in the signals held here.
        const Written written = write_all(fd_, pending, Waiting::never);
        note_stored(pending.substr(0, written.stored));
        // The buffer keeps only what the system has not taken yet, so the
        // handler of a signal that ends the run in the wait below writes no
        // byte twice.
        std::copy(buffer_.data() + written.stored, buffer_.data() + filled_, buffer_.data());
        filled_ -= written.stored;
        reason = written.reason;
        if (reason == EAGAIN || reason == EWOULDBLOCK) reason = wait_until_writable(fd_, held.previous()) ? 0 : EINTR;
    }
    if (reason == 0) return {};
    filled_ = 0;
    failed_ = true;
    cut_back();
    return SystemFailure::of(reason);
}

SystemFailure OutputFile::close() {
    if (fd_ < 0) return {};
    const SignalsHeld held;
    const SystemFailure flushed = flush(held);
    const int result = ::close(fd_);
    const int reason = result == 0 || errno == EINTR ? 0 : errno;
    fd_ = -1;
    if (flushed) return flushed;
    return SystemFailure::of(reason);
}

void OutputFile::expect(std::string_view bytes) {
    const SignalsHeld held;
    expected_size_ = std::min(bytes.size(), expected_.size());
    std::copy_n(bytes.data(), expected_size_, expected_.data());
}

void OutputFile::write_pending() noexcept {
    // On the way out nothing waits for a device that takes no more bytes.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    if (!failed_) {
        write_all(fd_, std::string_view(buffer_.data(), filled_), Waiting::never);
        write_all(fd_, std::string_view(expected_.data(), expected_size_), Waiting::never);
        if (auto hook = after_written_out) hook();
    }
    filled_ = 0;
    expected_size_ = 0;
}

void OutputFile::write_out() noexcept {
    const SignalsHeld held;
    if (fd_ < 0) return;
    write_pending();
    ::close(fd_);
    fd_ = -1;
}

void OutputFile::write_out_in_handler() noexcept {
    if (creating_ || fd_ < 0) return;
    write_pending();
    ::close(fd_);
    fd_ = -1;
}

std::string system_file_name(std::string_view cp866_name, Charset typed_in) { return text_in(cp866_name, typed_in); }

}  // namespace platform
