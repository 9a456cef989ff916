# The browser backend takes over parts of emscripten's libraries that are
# not its public interface: the C library's signal state (__sig_actions,
# __sig_pending, __sig_is_blocked), which signal_delivery.cpp reads and
# writes, and the JavaScript library's fd_read, __syscall_poll and
# __syscall_ioctl with the FS and SYSCALLS objects they use, which
# terminal_library.js replaces. Those change between releases without
# notice, so configuring stops, with the reason, on an emscripten outside
# the releases the backend is written for (Debian 12's and Debian 13's),
# or on one whose C library lacks the signal state.
set(sarnic_emscripten_oldest 3.1.6)
set(sarnic_emscripten_newest 3.1.69)
if(NOT EMSCRIPTEN_VERSION)
  message(FATAL_ERROR "The browser build needs emscripten's CMake toolchain file, which tells the emscripten "
    "version (EMSCRIPTEN_VERSION); configure with the web preset.")
endif()
if(EMSCRIPTEN_VERSION VERSION_LESS sarnic_emscripten_oldest OR EMSCRIPTEN_VERSION VERSION_GREATER sarnic_emscripten_newest)
  message(FATAL_ERROR "emscripten ${EMSCRIPTEN_VERSION}: the browser backend (platform/browser) is written for "
    "emscripten ${sarnic_emscripten_oldest} to ${sarnic_emscripten_newest}. It replaces parts of emscripten's "
    "libraries that are not their public interface (the C library's __sig_actions, __sig_pending and "
    "__sig_is_blocked; the JavaScript library's fd_read, __syscall_poll and __syscall_ioctl), which may differ in "
    "this release. Build with an emscripten of that range, or check the backend against this one and widen the "
    "range in platform/browser/toolchain_check.cmake.")
endif()

try_compile(sarnic_emscripten_signal_state
  SOURCE_FROM_CONTENT signal_state.cpp [=[
#include <csignal>
extern "C" struct sigaction __sig_actions[_NSIG];
extern "C" sigset_t __sig_pending;
extern "C" bool __sig_is_blocked(int sig);
int main() { return __sig_is_blocked(SIGINT) + sigismember(&__sig_pending, SIGINT) + (__sig_actions[SIGINT].sa_flags != 0); }
]=]
  OUTPUT_VARIABLE sarnic_emscripten_signal_state_output)
if(NOT sarnic_emscripten_signal_state)
  message(FATAL_ERROR "emscripten ${EMSCRIPTEN_VERSION}: its C library does not link the signal state the browser "
    "backend's signal delivery (platform/browser/signal_delivery.cpp) reads and writes: __sig_actions, "
    "__sig_pending and __sig_is_blocked. The compiler said:\n${sarnic_emscripten_signal_state_output}")
endif()
message(STATUS "emscripten ${EMSCRIPTEN_VERSION}: the browser backend's private parts of its libraries are there")
