#include "platform/signals.hpp"

#include <iterator>

namespace platform {
namespace {

// The signals that end a run: the interrupt, a request to end, the terminal
// hung up, quit, and a reader of the output that went away.
constexpr int handled[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// What the handlers need, kept where they can reach it without locks.
void (*volatile g_last_words)() = nullptr;
volatile sig_atomic_t g_break_enabled = 0;
volatile sig_atomic_t g_break = 0;
volatile sig_atomic_t g_break_count = 0;

void end_by_signal(int signal_number) {
    if (auto action = g_last_words) action();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal_number, &dfl, nullptr);
    raise(signal_number);
}

void on_signal(int signal_number) {
    if (signal_number == SIGINT && g_break_enabled) {
        g_break = 1;
        g_break_count = g_break_count + 1;
        return;
    }
    end_by_signal(signal_number);
}

}  // namespace

SignalHandling::SignalHandling(void (*last_words)(), bool break_flag) {
    static_assert(std::size(handled) == handled_count);
    g_last_words = last_words;
    g_break_enabled = break_flag ? 1 : 0;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < handled_count; ++i) {
        sigaction(handled[i], nullptr, &previous_[i]);
        // A signal the invoking shell ignores stays ignored.
        if (previous_[i].sa_handler != SIG_IGN) sigaction(handled[i], &action, nullptr);
    }
    // Under a file size limit (ulimit -f) a write that would pass it then
    // fails with EFBIG and the program reports it like any failed write; by
    // default the signal would end the process with a core dump instead.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previous_file_size_);
}

SignalHandling::~SignalHandling() {
    for (int i = 0; i < handled_count; ++i) sigaction(handled[i], &previous_[i], nullptr);
    sigaction(SIGXFSZ, &previous_file_size_, nullptr);
    g_break_enabled = 0;
    g_last_words = nullptr;
}

bool break_requested() { return g_break != 0; }
void clear_break() { g_break = 0; }
unsigned break_count() { return static_cast<unsigned>(g_break_count); }

SignalsHeld::SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : {SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace platform
