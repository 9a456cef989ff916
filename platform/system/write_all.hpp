// The one loop that hands bytes to a descriptor until the system has taken
// them all: it goes on after an interruption and after a partial write, and
// stops at the first refusal. It calls nothing but write, so the signal
// handlers use it too.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

struct Written {
    std::size_t stored = 0;  // the bytes the system took
    int reason = 0;          // why it stopped short (a system error number), 0 when all went
    bool all() const { return reason == 0; }
};

// A write that stores nothing although bytes were asked for counts as a
// full medium. With `give_up`, an interruption after which it says true
// ends the loop with EINTR (a break while a device keeps the write waiting).
Written write_all(int fd, std::string_view bytes, bool (*give_up)() = nullptr) noexcept;

}  // namespace platform
