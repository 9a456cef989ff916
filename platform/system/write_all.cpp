#include "platform/system/write_all.hpp"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

#include "platform/system/signals.hpp"
#include "platform/system/writable_wait.hpp"

namespace platform {
namespace {

// Waits until `fd` takes bytes again; false when a break ends the wait.
bool wait_for_room(int fd, Waiting waiting) noexcept {
    if (waiting == Waiting::until_break) {
        sigset_t let_in;
        pthread_sigmask(SIG_BLOCK, nullptr, &let_in);
        return wait_until_writable(fd, let_in);
    }
    // A signal that interrupts the wait is handled as one that interrupts
    // a blocking write: the write is tried again. A wait the system cannot
    // make (no descriptor may be waited on under a limit of 0) leaves the
    // write to be tried again at once.
    pollfd descriptor{fd, POLLOUT, 0};
    poll(&descriptor, 1, -1);
    return true;
}

}  // namespace

Written write_all(int fd, std::string_view bytes, Waiting waiting) noexcept {
    Written written;
    while (written.stored < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written.stored, bytes.size() - written.stored);
        if (n < 0) {
            const int reason = errno;
            if (reason == EINTR && (waiting != Waiting::until_break || !break_requested())) continue;
            if ((reason == EAGAIN || reason == EWOULDBLOCK) && waiting != Waiting::never) {
                if (wait_for_room(fd, waiting)) continue;
                written.reason = EINTR;
                break;
            }
            written.reason = reason;
            break;
        }
        if (n == 0) {
            written.reason = ENOSPC;
            break;
        }
        written.stored += static_cast<std::size_t>(n);
    }
    return written;
}

}  // namespace platform
