// The wait with a signal mask of the browser's C library, which has poll but
// no ppoll: the mask is put in place for the wait and the former one back
// after it. Signals come only while the program waits (the terminal driver
// delivers them between its events), so no signal falls between the steps.
#include <cerrno>
#include <climits>
#include <csignal>
#include <poll.h>
#include <time.h>

extern "C" int ppoll(struct pollfd* fds, nfds_t count, const struct timespec* limit, const sigset_t* mask) {
    int milliseconds = -1;
    if (limit != nullptr) {
        // Rounded up, so that a wait is never cut shorter than asked.
        const long long whole = static_cast<long long>(limit->tv_sec) * 1000 + (limit->tv_nsec + 999'999) / 1'000'000;
        milliseconds = whole > INT_MAX ? INT_MAX : static_cast<int>(whole);
    }
    sigset_t previous;
    if (mask != nullptr) pthread_sigmask(SIG_SETMASK, mask, &previous);
    const int ready = poll(fds, count, milliseconds);
    const int poll_error = errno;
    if (mask != nullptr) pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = poll_error;
    return ready;
}
