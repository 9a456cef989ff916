/*
 * Keeps the signals with fixed numbers in one table and tests the real-time range separately; a
 * caller that walks ending_signals() does not meet the real-time ones.
 */
#include "platform/system/ending_signals.hpp"

#include <algorithm>
#include <csignal>

namespace platform {
namespace {

// The guarded signals do not exist on every system.
constexpr int ending[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

}  // namespace

std::span<const int> ending_signals() { return ending; }

bool ends_by_default(int signal_number) {
    return std::find(std::begin(ending), std::end(ending), signal_number) != std::end(ending) ||
           (signal_number >= SIGRTMIN && signal_number <= SIGRTMAX);
}

}  // namespace platform
