// The one loop that hands bytes to a descriptor until the system has taken
// them all: it goes on after an interruption and after a partial write,
// waits while a descriptor in non-blocking mode takes no more for now (a
// pipe that a parent's event loop left so, whose reader lags), and stops at
// the first refusal. It calls only async-signal-safe functions, so the
// signal handlers use it too.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

struct Written {
    std::size_t stored = 0;  // the bytes the system took
    int reason = 0;          // why it stopped short (a system error number), 0 when all went
    bool all() const { return reason == 0; }
};

// How a write meets a descriptor that takes no more bytes for now: it waits
// for room with the signals the caller lets in, so that a signal that ends
// the process ends the wait as it ends a write that blocks.
enum class Waiting {
    through_breaks,  // a break (the interrupt with the break flag) is let pass, as by a write that blocks
    until_break,     // a break, before or during the wait, ends it: the write stops with EINTR
    never,           // no wait: the write stops with EAGAIN (the caller waits itself, or may not wait)
};

// A write that stores nothing although bytes were asked for counts as a
// full medium.
Written write_all(int fd, std::string_view bytes, Waiting waiting = Waiting::through_breaks) noexcept;

}  // namespace platform
