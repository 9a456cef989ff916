#include "platform/system/writable_wait.hpp"

#include <poll.h>

#include "platform/system/signals.hpp"

namespace platform {

bool wait_until_writable(int fd, const sigset_t& let_in) noexcept {
    // The interrupt is held back while its flag is looked at and let in only
    // inside the wait, so one that arrives in between still ends the wait
    // instead of being slept through.
    const sigset_t wake = wake_signals();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &wake, &before);
    bool broken = break_requested();
    if (!broken) {
        pollfd descriptor{fd, POLLOUT, 0};
        ppoll(&descriptor, 1, nullptr, &let_in);
        broken = break_requested();
    }
    // Only what was held back here is let in again (a mask set whole would
    // also let in the C library's own signals that the caller holds).
    sigset_t held_here = wake;
    for (int s = 1; s < SIGRTMIN; ++s)
        if (sigismember(&before, s) == 1) sigdelset(&held_here, s);
    pthread_sigmask(SIG_UNBLOCK, &held_here, nullptr);
    return !broken;
}

}  // namespace platform
