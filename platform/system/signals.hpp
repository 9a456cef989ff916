// The process's signal handling, set up by the console. Every signal whose
// default action ends the process (the real-time ones too, and those the C
// library keeps) restores the terminal first, once, and still ends the
// process by that signal; the break key
// (Ctrl-C, the interrupt) can be made to set a flag instead, which the
// program looks at when it chooses. A stop (TSTP) gives the terminal back
// before the process stops, the resume (or the end of a stop the system did
// not carry out) takes it again, and a resume or a change of the window's
// size asks for the screen to be drawn again.
#pragma once

#include <csignal>
#include <cstdint>

namespace platform {

// What the console does at a stop and a resume; each must be
// async-signal-safe.
struct StopActions {
    void (*before_stop)() = nullptr;   // before the process stops at TSTP
    void (*after_resume)() = nullptr;  // when the process continues (CONT), or did not stop
};

class SignalHandling {
public:
    // When the handlers of the ending signals and of the stop, the resume and
    // the resize go in: at once, or only when the run first has something
    // for them to put back (take_everything()). Until then a signal acts as
    // it did before the program started, which is what the handlers would
    // end in anyway; the break flag's handler and the ignored file size
    // signal are in place from the start either way.
    enum class Taking { at_once, when_needed };

    // `last_words` runs in the handler of a signal that ends the process,
    // before the process ends; it must be async-signal-safe. With
    // `break_flag` the interrupt only sets the break flag.
    SignalHandling(void (*last_words)(), bool break_flag, StopActions stop_actions = {},
                   Taking taking = Taking::at_once);
    // Puts in every handler not yet in place; nothing when all are, or when
    // no signal handling has been set up.
    static void take_everything();
    // Puts back the handling the process had before; a break it caught goes
    // with it.
    ~SignalHandling();
    SignalHandling(const SignalHandling&) = delete;
    SignalHandling& operator=(const SignalHandling&) = delete;
};

bool break_requested();
// How many breaks have arrived since the start, so a reader can tell a new
// break from one it has already passed on.
unsigned break_count();

// The window changed its size or the process was resumed since the screen
// was last drawn: pending() looks, take() looks and clears.
bool redraw_pending();
bool take_redraw_request();

// The signals a wait for input lets in to cut it short: the break, a
// resize and a resume.
sigset_t wake_signals();

// Holds back the signals whose handlers write out the output file while the
// file's buffer changes, so that a handler never sees it half updated.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

    // The signal mask from before: what a wait inside lets in, so that those
    // signals still end a wait that would otherwise never end.
    const sigset_t& previous() const { return previous_; }

private:
    sigset_t previous_;
    std::uint64_t previous_library_ = 0;  // the C library's own signals held before
};

}  // namespace platform
