#include "platform/system/signals.hpp"

#include <cerrno>

#include "platform/system/ending_signals.hpp"
#include "platform/system/library_signals.hpp"

namespace platform {
namespace {

// Signal numbers run from 1 to SIGRTMAX, at most 64 on Linux.
constexpr int signal_slots = 65;

// What the handlers need, kept where they can reach it without locks.
void (*volatile g_last_words)() = nullptr;
StopActions g_stop_actions;
volatile sig_atomic_t g_break_enabled = 0;
volatile sig_atomic_t g_break = 0;
volatile sig_atomic_t g_break_count = 0;
volatile sig_atomic_t g_redraw = 0;
// The handling each signal had before, given back at the end and used when
// a handled signal ends the process (the default action, or the handler a
// sanitizer runtime installed).
struct sigaction g_previous[signal_slots] {};
bool g_taken[signal_slots]{};
bool g_handling_made = false;  // a SignalHandling is in place
bool g_everything_taken = false;

// The faults a program's own instruction raises: its handler, once the
// terminal is back, lets the instruction run again into the former handling.
bool is_fault(int signal_number) {
    return signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE || signal_number == SIGILL ||
           signal_number == SIGTRAP || signal_number == SIGSYS;
}

// The last words run once: a signal that comes while another one's last
// words run (one the handler cannot hold back: a signal the C library
// keeps, a fault) leaves the ending to the first.
volatile sig_atomic_t g_ending = 0;

void end_by_signal(int signal_number, const siginfo_t* info) {
    // A fault from the program's own instruction comes again when the
    // handler returns, into the handling of before.
    const bool from_instruction = is_fault(signal_number) && info != nullptr && info->si_code > 0;
    if (g_ending) {
        if (from_instruction) sigaction(signal_number, &g_previous[signal_number], nullptr);
        return;
    }
    g_ending = 1;
    if (auto action = g_last_words) action();
    if (library_signals::is_one(signal_number)) {
        library_signals::put_back(signal_number);
        library_signals::end_by(signal_number);
        return;
    }
    sigaction(signal_number, &g_previous[signal_number], nullptr);
    if (from_instruction) return;
    // Every other signal is sent again and let in here, while the handler
    // still holds back the rest, so that the process ends by this one.
    raise(signal_number);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
}

void stop_by_signal(int signal_number) {
    if (auto action = g_stop_actions.before_stop) action();
    struct sigaction ours {};
    sigaction(signal_number, nullptr, &ours);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal_number, &dfl, nullptr);
    // The signal is held back inside its own handler: it stops the process
    // as soon as it is let in, and the process goes on from here at CONT.
    raise(signal_number);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    sigprocmask(SIG_BLOCK, &just_this, nullptr);
    sigaction(signal_number, &ours, nullptr);
    // The system drops the stop of an orphaned process group (a session
    // leader, a program whose shell is gone): the run then goes on at once,
    // and without a CONT. The terminal is taken again here either way; after
    // a real stop the CONT does it once more, in the foreground only.
    if (auto action = g_stop_actions.after_resume) action();
    g_redraw = 1;
}

void on_signal(int signal_number, siginfo_t* info, void*) {
    const int saved_errno = errno;
    if (signal_number == SIGINT && g_break_enabled) {
        g_break = 1;
        g_break_count = g_break_count + 1;
    } else if (signal_number == SIGWINCH) {
        g_redraw = 1;
    } else if (signal_number == SIGCONT) {
        if (auto action = g_stop_actions.after_resume) action();
        g_redraw = 1;
    } else if (signal_number == SIGTSTP) {
        stop_by_signal(signal_number);
    } else {
        end_by_signal(signal_number, info);
    }
    errno = saved_errno;
}

// Each handler holds back every other signal that comes from outside
// meanwhile (not the faults, which cannot wait): a second ending signal
// cannot break into the first one's last words, nor a stop into them.
struct sigaction ending_action() {
    struct sigaction action {};
    action.sa_sigaction = on_signal;
    action.sa_flags = SA_SIGINFO;
    sigfillset(&action.sa_mask);
    for (const int s : ending_signals())
        if (is_fault(s)) sigdelset(&action.sa_mask, s);
    return action;
}

// Returns whether the signal has the action now.
bool take(int signal_number, const struct sigaction& action) {
    if (signal_number <= 0 || signal_number >= signal_slots || g_taken[signal_number]) return false;
    sigaction(signal_number, nullptr, &g_previous[signal_number]);
    // A signal the invoking shell ignores stays ignored.
    if (g_previous[signal_number].sa_handler == SIG_IGN) return false;
    if (sigaction(signal_number, &action, nullptr) != 0) return false;
    g_taken[signal_number] = true;
    return true;
}

// The signals SignalsHeld holds back: those that arrive from outside and end
// the run through its last words (not the break key, whose handler may only
// set a flag, nor the faults, which cannot wait).
sigset_t held_signals() {
    sigset_t held;
    sigemptyset(&held);
    for (const int s : ending_signals())
        if (s != SIGINT && s != SIGPIPE && s != SIGXFSZ && s != SIGABRT && !is_fault(s)) sigaddset(&held, s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&held, s);
    return held;
}

}  // namespace

SignalHandling::SignalHandling(void (*last_words)(), bool break_flag, StopActions stop_actions, Taking taking) {
    g_handling_made = true;
    g_last_words = last_words;
    g_stop_actions = stop_actions;
    g_break_enabled = break_flag ? 1 : 0;
    if (break_flag) take(SIGINT, ending_action());
    // Under a file size limit (ulimit -f) a write that would pass it then
    // fails with EFBIG and the program reports it like any failed write; by
    // default the signal would end the process with a core dump instead.
    // Standard output may be such a file, so this holds from the start.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &g_previous[SIGXFSZ]);
    g_taken[SIGXFSZ] = true;
    if (taking == Taking::at_once) take_everything();
}

void SignalHandling::take_everything() {
    if (!g_handling_made || g_everything_taken) return;
    g_everything_taken = true;
    const struct sigaction action = ending_action();
    int model = 0;  // a signal that has the ending action
    for (const int s : ending_signals())
        if (s != SIGXFSZ && take(s, action)) model = s;
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
        if (take(s, action)) model = s;
    // The C library's own real-time signals get the same action through the
    // system call (sigaction refuses them).
    if (model != 0) library_signals::take_like(model);
    // A stop, a resume and a resize do not cut short what the program waits
    // for, except the wait for a key, which they wake to draw the screen.
    struct sigaction restarting = action;
    restarting.sa_flags |= SA_RESTART;
    for (const int s : {SIGTSTP, SIGCONT, SIGWINCH}) take(s, restarting);
}

SignalHandling::~SignalHandling() {
    library_signals::put_back();
    for (int s = 1; s < signal_slots; ++s) {
        if (!g_taken[s]) continue;
        sigaction(s, &g_previous[s], nullptr);
        g_taken[s] = false;
    }
    g_handling_made = false;
    g_everything_taken = false;
    g_ending = 0;
    g_break_enabled = 0;
    g_break = 0;
    g_last_words = nullptr;
    g_stop_actions = {};
}

bool break_requested() { return g_break != 0; }
unsigned break_count() { return static_cast<unsigned>(g_break_count); }

bool redraw_pending() { return g_redraw != 0; }
bool take_redraw_request() {
    const bool requested = g_redraw != 0;
    g_redraw = 0;
    return requested;
}

sigset_t wake_signals() {
    sigset_t wake;
    sigemptyset(&wake);
    for (const int s : {SIGINT, SIGWINCH, SIGCONT}) sigaddset(&wake, s);
    return wake;
}

SignalsHeld::SignalsHeld() {
    static const sigset_t held = held_signals();
    sigprocmask(SIG_BLOCK, &held, &previous_);
    previous_library_ = library_signals::hold();
}

SignalsHeld::~SignalsHeld() {
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
    library_signals::release(previous_library_);
}

}  // namespace platform
