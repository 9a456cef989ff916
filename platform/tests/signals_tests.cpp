// When the signal handling puts its handlers in: at once, or only when the
// run first has something for them to put back.
#include <csignal>
#include <gtest/gtest.h>

#include "platform/signals.hpp"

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

}  // namespace
