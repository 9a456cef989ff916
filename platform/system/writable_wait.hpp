// The wait of a write to a device that takes no more bytes for now (a
// terminal whose output is stopped, a FIFO whose reader lags), made while
// the signals whose handlers write out the output file are held back: only
// the wait itself lets them in, so they end it as they end any other wait,
// and each finds the file's buffer as it stands between two writes.
#pragma once

#include <csignal>

namespace platform {

// Waits until `fd` takes bytes again, letting in the signals `let_in` does
// not hold. False when a break (the interrupt, with the break flag) has
// come, before or during the wait.
bool wait_until_writable(int fd, const sigset_t& let_in) noexcept;

}  // namespace platform
