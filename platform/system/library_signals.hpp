// The real-time signals the C library keeps for its own threads (32 and 33
// on Linux, the numbers below SIGRTMIN): sigaction refuses them and
// sigprocmask never blocks them, yet by default they end the process like
// any other real-time signal. A single-threaded program whose C library has
// not given them a handler of its own takes them through the system calls
// themselves, with the very action sigaction gave another signal.
#pragma once

#include <cstdint>

namespace platform::library_signals {

// A set of these signals as the system's signal mask holds them.
using Mask = std::uint64_t;

// Whether `signal_number` is one of them.
bool is_one(int signal_number) noexcept;

// Gives every one of them that still has its default action the action
// `model` has (installed through sigaction); false when the system does not
// let it (an emulator that keeps them, a system of another layout).
bool take_like(int model) noexcept;
// Gives those taken their default action again.
void put_back() noexcept;
// The default action again for one of them (in its handler, before it is
// sent again to end the process).
void put_back(int signal_number) noexcept;

// Holds back those taken, returning the ones held before; release() holds
// back again exactly those of them that `before` held.
Mask hold() noexcept;
void release(Mask before) noexcept;
// Sends `signal_number` to this thread and lets it in at once.
void end_by(int signal_number) noexcept;

}  // namespace platform::library_signals
