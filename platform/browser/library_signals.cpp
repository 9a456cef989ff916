// The browser's C library keeps no signals for threads of its own, and its
// signals are its own emulation: there is nothing below sigaction to take.
#include "platform/system/library_signals.hpp"

namespace platform::library_signals {

bool is_one(int) noexcept { return false; }
bool take_like(int) noexcept { return false; }
void put_back() noexcept {}
void put_back(int) noexcept {}
Mask hold() noexcept { return 0; }
void release(Mask) noexcept {}
void end_by(int) noexcept {}

}  // namespace platform::library_signals
