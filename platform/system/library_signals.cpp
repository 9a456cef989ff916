#include "platform/system/library_signals.hpp"

#include <csignal>
#include <cstddef>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::library_signals {
namespace {

// The system's own first real-time signal; the C library's SIGRTMIN lies
// above the ones it keeps.
constexpr int system_first_realtime = 32;
// The system's signal mask: one bit per signal, signal n at bit n - 1.
constexpr std::size_t mask_bytes = sizeof(Mask);

// The system's record of a signal's action, copied as it stands: on the
// machines below its first word is the handler, and a copy of another
// signal's record carries everything else the C library put there (flags,
// the return trampoline, the mask held during the handler).
#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__) || defined(__s390x__)
constexpr bool layout_known = true;
#else
constexpr bool layout_known = false;
#endif
struct Action {
    alignas(8) unsigned char bytes[64];
};
constexpr int slots = 4;  // more than the C library keeps
Action g_previous[slots];
volatile Mask g_taken = 0;

Mask bit(int signal_number) { return Mask{1} << (signal_number - 1); }

bool read_action(int signal_number, Action& action) {
    std::memset(action.bytes, 0, sizeof action.bytes);
    return syscall(SYS_rt_sigaction, signal_number, nullptr, action.bytes, mask_bytes) == 0;
}

bool write_action(int signal_number, const Action& action) {
    return syscall(SYS_rt_sigaction, signal_number, action.bytes, nullptr, mask_bytes) == 0;
}

bool has_default(const Action& action) {
    void* handler = nullptr;
    std::memcpy(&handler, action.bytes, sizeof handler);
    return handler == nullptr;  // SIG_DFL
}

Mask set_mask(int how, Mask mask) {
    Mask before = 0;
    syscall(SYS_rt_sigprocmask, how, &mask, &before, mask_bytes);
    return before;
}

}  // namespace

bool is_one(int signal_number) noexcept { return signal_number >= system_first_realtime && signal_number < SIGRTMIN; }

bool take_like(int model) noexcept {
    if (!layout_known) return false;
    Action ours;
    if (!read_action(model, ours)) return false;
    for (int s = system_first_realtime; s < SIGRTMIN && s < system_first_realtime + slots; ++s) {
        Action& previous = g_previous[s - system_first_realtime];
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
    if (const Mask held_here = g_taken & ~before; held_here != 0) set_mask(SIG_UNBLOCK, held_here);
    if (const Mask held_before = g_taken & before; held_before != 0) set_mask(SIG_BLOCK, held_before);
}

void end_by(int signal_number) noexcept {
    syscall(SYS_tgkill, getpid(), gettid(), signal_number);
    set_mask(SIG_UNBLOCK, bit(signal_number));
}

}  // namespace platform::library_signals
