// The signals whose default action ends the process (with or without a core
// file). A program that changes the terminal's modes catches each ending
// signal it can, puts the modes back and then ends by the same signal; KILL
// cannot be caught and is not listed. The real-time signals, SIGRTMIN to
// SIGRTMAX, also end a process by default; their numbers are known only at
// run time (the C library keeps some).
#pragma once

#include <span>

namespace platform {

std::span<const int> ending_signals();

// Whether the default action of `signal_number` ends the process: a listed
// signal, or a real-time one.
bool ends_by_default(int signal_number);

}  // namespace platform
