#include "sarnic4/text_file.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "sarnic4/run_error.hpp"

namespace sarnic4 {
namespace {

// Holds back the signals whose handlers call write_out() while the buffer
// changes, so that the handler never sees it half updated.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : {SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

void write_raw(int fd, const char* bytes, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

int TextFile::create(std::string_view name, bool typed_on_utf8_terminal) {
    const std::string system_name =
        platform::system_file_name(name.substr(0, std::min(name.size(), name_used)), typed_on_utf8_terminal);
    {
        const SignalsHeld held;
        filled_ = 0;
        expected_size_ = 0;
        failed_ = false;
        creating_ = 1;
    }
    // The creation may wait as long as it takes (a FIFO waits for its
    // reader), so the signals stay deliverable meanwhile; their handler
    // leaves the file alone until it is open, and nothing is buffered yet.
    const int reason = file_.create(system_name, platform::OutputFile::Creation::replace);
    const SignalsHeld held;
    creating_ = 0;
    if (reason != 0) return file_error_code(reason);
    struct stat status {};
    device_ = fstat(file_.descriptor(), &status) == 0 && S_ISCHR(status.st_mode);
    return 0;
}

int TextFile::write(std::string_view bytes) {
    const SignalsHeld held;
    expected_size_ = 0;
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), chunk - filled_);
        std::copy_n(bytes.data(), n, buffer_.data() + filled_);
        filled_ += n;
        bytes.remove_prefix(n);
        if (filled_ == chunk)
            if (const int code = flush(); code != 0) return code;
    }
    return device_ ? flush() : 0;
}

int TextFile::close() {
    const SignalsHeld held;
    const int code = flush();
    const int reason = file_.close();
    if (code != 0) return code;
    return reason == 0 ? 0 : file_error_code(reason);
}

int TextFile::flush() {
    if (filled_ == 0 || failed_) return 0;
    const int reason = file_.write(std::string_view(buffer_.data(), filled_));
    filled_ = 0;
    if (reason == 0) return 0;
    failed_ = true;
    return file_error_code(reason);
}

void TextFile::expect(std::string_view bytes) {
    const SignalsHeld held;
    expected_size_ = std::min(bytes.size(), expected_.size());
    std::copy_n(bytes.data(), expected_size_, expected_.data());
}

void TextFile::write_pending(int fd) noexcept {
    if (!failed_) {
        write_raw(fd, buffer_.data(), filled_);
        write_raw(fd, expected_.data(), expected_size_);
    }
    filled_ = 0;
    expected_size_ = 0;
}

void TextFile::write_out() noexcept {
    const SignalsHeld held;
    if (!file_.is_open()) return;
    write_pending(file_.descriptor());
    file_.close();
}

void TextFile::write_out_in_handler() noexcept {
    if (creating_) return;
    const int fd = file_.descriptor();
    if (fd < 0) return;
    write_pending(fd);
    ::close(fd);
}

}  // namespace sarnic4
