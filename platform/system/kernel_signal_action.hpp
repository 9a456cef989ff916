// The record of a signal's action as the kernel's rt_sigaction system call
// reads and writes it, which is not the C library's struct sigaction: the
// kernel's fields in the kernel's order, declared for each architecture the
// programs are built and tested on. The C library fills the return
// trampoline field (with the SA_RESTORER flag) where the architecture has
// one; a record read from one signal and written to another keeps it.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

namespace platform::kernel {

// The kernel's signal set: 64 signals in words of the machine's width,
// signal n at bit (n - 1) % W of word (n - 1) / W for words of W bits.
struct SignalSet {
    static constexpr std::size_t word_bits = sizeof(unsigned long) * CHAR_BIT;
    unsigned long words[64 / word_bits];
};

// The record on the architectures below: the handler, the flags, the return
// trampoline, the set of signals held while the handler runs.
struct SignalAction {
    void (*handler)(int);
    unsigned long flags;
    void (*restorer)();
    SignalSet mask;
};

// The architectures whose record this is, each with its size in bytes.
#if defined(__x86_64__)  // x86-64
inline constexpr std::size_t signal_action_size = 32;
#elif defined(__i386__)       // i386
inline constexpr std::size_t signal_action_size = 20;
#elif defined(__aarch64__)    // AArch64
inline constexpr std::size_t signal_action_size = 32;
#elif defined(__arm__)        // 32-bit Arm
inline constexpr std::size_t signal_action_size = 20;
#elif defined(__s390x__)      // s390x
inline constexpr std::size_t signal_action_size = 32;
#elif defined(__powerpc64__)  // 64-bit PowerPC
inline constexpr std::size_t signal_action_size = 32;
#else
// Another architecture: its record is not declared here, and nothing is read
// or written through the system call. (64-bit RISC-V, for one, has no
// trampoline field, and its user-mode emulator writes a record of 32 bytes
// where its kernel's has 24.)
inline constexpr std::size_t signal_action_size = 0;
#endif
inline constexpr bool signal_action_declared = signal_action_size != 0;
static_assert(!signal_action_declared || sizeof(SignalAction) == signal_action_size);

}  // namespace platform::kernel
