/*
 * Installs the ending handler on the real-time signals below SIGRTMIN by raw system calls and
 * undoes it later. take_like() copies a model signal's action onto each such signal still at its
 * default, saves the former action in g_previous and marks the signal in g_taken. put_back(),
 * hold() and release() act only on what g_taken marks, so they do nothing before a successful
 * take_like().
 */
#include "platform/system/library_signals.hpp"

#include <csignal>
#include <cstddef>
#include <iterator>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/system/kernel_signal_action.hpp"

namespace platform::library_signals {
namespace {

// The system's own first real-time signal; the C library's SIGRTMIN lies
// above the ones it keeps.
constexpr int system_first_realtime = 32;

// A record read from another signal carries everything the C library put
// there: the handler, the flags, the return trampoline, the held mask.
using Action = kernel::SignalAction;
constexpr int slots = 4;  // more than the C library keeps
Action g_previous[slots];
// Signal s is bit s - 1, so 32 sets 0x80000000. Volatile because put_back() also changes it inside
// a signal handler.
volatile Mask g_taken = 0;

Mask bit(int signal_number) { return Mask{1} << (signal_number - 1); }

kernel::SignalSet set_of(Mask mask) {
    kernel::SignalSet set{};
    // With 32-bit words signal 33, bit 32 of the mask, becomes bit 0 of the second word.
    for (std::size_t w = 0; w < std::size(set.words); ++w)
        set.words[w] = static_cast<unsigned long>(mask >> (w * kernel::SignalSet::word_bits));
    return set;
}

Mask mask_of(const kernel::SignalSet& set) {
    Mask mask = 0;
    for (std::size_t w = 0; w < std::size(set.words); ++w)
        mask |= Mask{set.words[w]} << (w * kernel::SignalSet::word_bits);
    return mask;
}

bool read_action(int signal_number, Action& action) {
    action = Action{};
    // The kernel takes the size of the mask, not of the whole record, and refuses any other size.
    return syscall(SYS_rt_sigaction, signal_number, nullptr, &action, sizeof action.mask) == 0;
}

bool write_action(int signal_number, const Action& action) {
    return syscall(SYS_rt_sigaction, signal_number, &action, nullptr, sizeof action.mask) == 0;
}

bool has_default(const Action& action) { return action.handler == SIG_DFL; }

Mask set_mask(int how, Mask mask) {
    const kernel::SignalSet wanted = set_of(mask);
    kernel::SignalSet before{};
    syscall(SYS_rt_sigprocmask, how, &wanted, &before, sizeof before);
    return mask_of(before);
}

}  // namespace

bool is_one(int signal_number) noexcept { return signal_number >= system_first_realtime && signal_number < SIGRTMIN; }

bool take_like(int model) noexcept {
    if (!kernel::signal_action_declared) return false;
    Action ours;
    if (!read_action(model, ours)) return false;
    for (int s = system_first_realtime; s < SIGRTMIN && s < system_first_realtime + slots; ++s) {
        Action& previous = g_previous[s - system_first_realtime];
        // The taken test comes first: reading a taken signal again would overwrite its saved
        // action with ours.
        if ((g_taken & bit(s)) != 0 || !read_action(s, previous) || !has_default(previous)) continue;
        if (write_action(s, ours)) g_taken = g_taken | bit(s);
    }
    return g_taken != 0;
}

void put_back() noexcept {
    for (int s = system_first_realtime; s < system_first_realtime + slots; ++s) put_back(s);
}

void put_back(int signal_number) noexcept {
    if (!is_one(signal_number) || (g_taken & bit(signal_number)) == 0) return;
    write_action(signal_number, g_previous[signal_number - system_first_realtime]);
    g_taken = g_taken & ~bit(signal_number);
}

Mask hold() noexcept { return g_taken == 0 ? 0 : set_mask(SIG_BLOCK, g_taken); }

void release(Mask before) noexcept {
    // With 32 and 33 taken and only 33 in `before`, 32 is let in and 33 is blocked again, since
    // restoring the mask through sigprocmask may have let it in.
    if (const Mask held_here = g_taken & ~before; held_here != 0) set_mask(SIG_UNBLOCK, held_here);
    if (const Mask held_before = g_taken & before; held_before != 0) set_mask(SIG_BLOCK, held_before);
}

void end_by(int signal_number) noexcept {
    // Inside its own handler the signal stays pending until the unblocking below; put_back() must
    // come first, or the handler would run again.
    syscall(SYS_tgkill, getpid(), gettid(), signal_number);
    set_mask(SIG_UNBLOCK, bit(signal_number));
}

}  // namespace platform::library_signals
