// The process's signal handling, set up by the console: each signal that
// ends a run restores the terminal first and still ends the process by that
// signal, and the break key (Ctrl-C, the interrupt) can be made to set a
// flag instead, which the program looks at when it chooses.
#pragma once

#include <csignal>

namespace platform {

class SignalHandling {
public:
    // `last_words` runs in the handler of a signal that ends the process,
    // before the process ends; it must be async-signal-safe. With
    // `break_flag` the interrupt only sets the break flag.
    SignalHandling(void (*last_words)(), bool break_flag);
    // Puts back the handling the process had before.
    ~SignalHandling();
    SignalHandling(const SignalHandling&) = delete;
    SignalHandling& operator=(const SignalHandling&) = delete;

private:
    static constexpr int handled_count = 5;
    struct sigaction previous_[handled_count] {};
    struct sigaction previous_file_size_ {};
};

bool break_requested();
void clear_break();
// How many breaks have arrived since the start (clear_break leaves it), so a
// reader can tell a new break from one it has already passed on.
unsigned break_count();

// Holds back the signals whose handlers write out the output file while the
// file's buffer changes, so that a handler never sees it half updated.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

}  // namespace platform
