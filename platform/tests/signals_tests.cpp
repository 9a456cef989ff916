// When the signal handling puts its handlers in: at once, or only when the
// run first has something for them to put back; the last words, which run
// once however many ending signals come; and the kernel's record of an
// action, through which the C library's own signals are taken.
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "platform/system/kernel_signal_action.hpp"
#include "platform/system/signals.hpp"
#include "platform/terminal/console.hpp"
#include "tests/harness/temp_dir.hpp"

namespace {

using platform::SignalHandling;

// Whether a signal is handled by a handler of the process's own.
bool caught(int signal_number) {
    struct sigaction now {};
    sigaction(signal_number, nullptr, &now);
    return (now.sa_flags & SA_SIGINFO) != 0 || (now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN);
}

bool ignored(int signal_number) {
    struct sigaction now {};
    sigaction(signal_number, nullptr, &now);
    return (now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_IGN;
}

TEST(SignalHandling, TakesTheEndingSignalsAtOnceOrWhenFirstNeeded) {
    struct Case {
        SignalHandling::Taking taking;
        bool caught_from_the_start;
    };
    const Case cases[] = {
        {SignalHandling::Taking::at_once, true},
        {SignalHandling::Taking::when_needed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.taking));
        ASSERT_FALSE(caught(SIGTERM));
        {
            const SignalHandling signals(nullptr, true, {}, c.taking);
            // The break flag and the file size limit hold from the start.
            EXPECT_TRUE(caught(SIGINT));
            EXPECT_TRUE(ignored(SIGXFSZ));
            for (const int s : {SIGTERM, SIGHUP, SIGRTMIN, SIGWINCH, SIGTSTP})
                EXPECT_EQ(caught(s), c.caught_from_the_start) << s;
            SignalHandling::take_everything();
            for (const int s : {SIGTERM, SIGHUP, SIGRTMIN, SIGWINCH, SIGTSTP}) EXPECT_TRUE(caught(s)) << s;
        }
        // All put back as they were.
        for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGRTMIN, SIGWINCH, SIGTSTP}) EXPECT_FALSE(caught(s)) << s;
        EXPECT_FALSE(ignored(SIGXFSZ));
    }
}

TEST(SignalHandling, TakesNothingWithoutAHandlingSetUpAndLeavesIgnoredSignalsIgnored) {
    SignalHandling::take_everything();
    EXPECT_FALSE(caught(SIGTERM));

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    sigaction(SIGHUP, &ignore, &before);
    {
        const SignalHandling signals(nullptr, false, {}, SignalHandling::Taking::when_needed);
        SignalHandling::take_everything();
        EXPECT_TRUE(ignored(SIGHUP));
        EXPECT_TRUE(caught(SIGTERM));
    }
    EXPECT_TRUE(ignored(SIGHUP));
    sigaction(SIGHUP, &before, nullptr);
}

// The signal sent during the first one's last words.
volatile sig_atomic_t g_second = 0;
void send_second() noexcept { kill(getpid(), g_second); }

// A run that writes `lines` to the file `name`, has `shown` on the screen and
// not yet in the file, and is ended by TERM, with `second` sent just after
// the last words have written the file.
void end_with_a_second_signal(const std::string& name, const std::string& lines, const std::string& shown, int second) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    platform::Console console({});
    platform::OutputFile& file = console.output_file();
    if (file.create(name, platform::OutputFile::Creation::replace, 128) || file.write(lines)) _exit(1);
    file.expect(shown);
    g_second = second;
    platform::OutputFile::after_written_out = send_second;
    raise(SIGTERM);
    _exit(2);
}

// A second ending signal that comes during TERM's last words, just after the
// file's buffer and the line on the screen have gone to the file (a session
// that ends sends TERM and HUP microseconds apart): the last words run once,
// the file holds every line once, and the process ends by the first signal.
TEST(SignalHandling, LastWordsRunOnceWhenASecondEndingSignalComes) {
    std::vector<int> seconds = {SIGHUP, SIGQUIT, SIGTERM};
#ifndef SARNIC_TESTS_UNDER_EMULATION  // the emulator keeps real-time signals for itself
    seconds.push_back(SIGRTMIN);
    // The real-time signals the C library keeps for itself (32 and 33).
    for (int s = 32; s < SIGRTMIN; ++s) seconds.push_back(s);
#endif
    const std::string lines = "7182818284\r\n5904523536\r\n";
    const std::string shown = "0287471352\r\n";
    for (const int second : seconds) {
        SCOPED_TRACE(second);
        sarnic::harness::TempDir dir;
        const std::string name = (dir / "e.txt").string();
        EXPECT_EXIT(end_with_a_second_signal(name, lines, shown, second), ::testing::KilledBySignal(SIGTERM), "");
        EXPECT_EQ(dir.read("e.txt"), lines + shown);
    }
}

void quiet_handler(int) {}

bool holds(const platform::kernel::SignalSet& set, int signal_number) {
    constexpr std::size_t w = platform::kernel::SignalSet::word_bits;
    const auto bit = static_cast<std::size_t>(signal_number - 1);
    return ((set.words[bit / w] >> (bit % w)) & 1u) != 0;
}

// The record read through the system call holds what sigaction set, field
// by field, and no byte past it is written; one written back is what
// sigaction then reads.
TEST(KernelSignalAction, HoldsWhatSigactionSetAndGivesItBack) {
    if (!platform::kernel::signal_action_declared) GTEST_SKIP() << "no record declared for this architecture";
    const int held_high = SIGRTMIN + 6;  // in the second word where words have 32 bits
    struct sigaction before {};
    sigaction(SIGUSR1, nullptr, &before);
    struct sigaction set {};
    set.sa_handler = quiet_handler;
    set.sa_flags = SA_RESTART;
    sigemptyset(&set.sa_mask);
    sigaddset(&set.sa_mask, SIGUSR2);
    sigaddset(&set.sa_mask, held_high);
    ASSERT_EQ(sigaction(SIGUSR1, &set, nullptr), 0);

    struct {
        platform::kernel::SignalAction action;
        unsigned char guard[32];
    } read;
    std::memset(&read, 0xA5, sizeof read);
    ASSERT_EQ(syscall(SYS_rt_sigaction, SIGUSR1, nullptr, &read.action, sizeof read.action.mask), 0);
    EXPECT_EQ(read.action.handler, &quiet_handler);
    EXPECT_NE(read.action.flags & SA_RESTART, 0u);
    for (int s = 1; s <= 64; ++s) EXPECT_EQ(holds(read.action.mask, s), s == SIGUSR2 || s == held_high) << s;
    for (const unsigned char byte : read.guard) EXPECT_EQ(byte, 0xA5);

    platform::kernel::SignalAction written = read.action;
    written.mask = {};
    written.mask.words[(SIGTERM - 1) / platform::kernel::SignalSet::word_bits] |=
        1ul << ((SIGTERM - 1) % platform::kernel::SignalSet::word_bits);
    ASSERT_EQ(syscall(SYS_rt_sigaction, SIGUSR1, &written, nullptr, sizeof written.mask), 0);
    struct sigaction after {};
    sigaction(SIGUSR1, nullptr, &after);
    EXPECT_EQ(after.sa_handler, &quiet_handler);
    EXPECT_EQ(sigismember(&after.sa_mask, SIGTERM), 1);
    EXPECT_EQ(sigismember(&after.sa_mask, SIGUSR2), 0);
    sigaction(SIGUSR1, &before, nullptr);
}

}  // namespace
