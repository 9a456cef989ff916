// Signals in the browser, where no kernel sends them: the terminal driver
// delivers the keys' signals (Ctrl-C, Ctrl-\) and the resize through
// sarnic_deliver_signal, and raise() is the C library's with the default
// action carried out, as a kernel would: a signal whose default is to end
// the process ends the run with the status a shell shows for it (128 plus
// the signal's number), and the page is told which signal it was.
#include <csignal>
#include <cstdlib>
#include <emscripten.h>

#include "platform/system/ending_signals.hpp"

// What the C library keeps of the signals (its sigaction and sigprocmask).
extern "C" struct sigaction __sig_actions[_NSIG];
extern "C" sigset_t __sig_pending;
extern "C" bool __sig_is_blocked(int sig);

// Tells the page the signal that ends the run, before the exit.
EM_JS(void, sarnic_tell_ending_signal, (int signal_number), { Module["endingSignal"] = signal_number; });

extern "C" int raise(int signal_number) {
    if (signal_number <= 0 || signal_number >= _NSIG) return -1;
    if (__sig_is_blocked(signal_number)) {
        sigaddset(&__sig_pending, signal_number);
        return 0;
    }
    const struct sigaction action = __sig_actions[signal_number];
    if (action.sa_flags & SA_SIGINFO) {
        siginfo_t info{};
        info.si_signo = signal_number;
        action.sa_sigaction(signal_number, &info, nullptr);
    } else if (action.sa_handler == SIG_DFL) {
        // Stops have no job control to return to here: like the signals
        // whose default is to be ignored, they do nothing.
        if (platform::ends_by_default(signal_number)) {
            sarnic_tell_ending_signal(signal_number);
            _Exit(128 + signal_number);
        }
    } else if (action.sa_handler != SIG_IGN) {
        action.sa_handler(signal_number);
    }
    return 0;
}

// Delivers a signal while the program waits; says whether the wait it cut
// short goes on (the handler asked for restarted calls, or nothing handled
// it) rather than failing with EINTR.
extern "C" EMSCRIPTEN_KEEPALIVE int sarnic_deliver_signal(int signal_number) {
    if (signal_number <= 0 || signal_number >= _NSIG) return 1;
    const struct sigaction action = __sig_actions[signal_number];
    const bool handled =
        !(action.sa_flags & SA_SIGINFO) ? action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN : true;
    const bool blocked = __sig_is_blocked(signal_number);
    raise(signal_number);
    return !handled || blocked || (action.sa_flags & SA_RESTART) ? 1 : 0;
}
