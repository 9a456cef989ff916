// The write loop on a pipe in non-blocking mode that is full, as a parent's
// event loop can leave standard output: it waits for room as often as the
// pipe fills and loses no byte, stops at once where it may not wait, and
// stops at a break where the break may end the wait.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/system/signals.hpp"
#include "platform/system/write_all.hpp"
#include "tests/harness/process.hpp"

namespace {

using platform::Waiting;
using platform::write_all;

// A pipe whose write end is in non-blocking mode and full.
struct FullPipe {
    int read_end = -1;
    int write_end = -1;
    std::size_t filled = 0;
    FullPipe() {
        int ends[2];
        if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
        read_end = ends[0];
        write_end = ends[1];
        const std::string page(4096, '#');
        for (ssize_t n; (n = ::write(write_end, page.data(), page.size())) > 0;) filled += static_cast<std::size_t>(n);
    }
    ~FullPipe() {
        ::close(read_end);
        ::close(write_end);
    }
    FullPipe(const FullPipe&) = delete;
    FullPipe& operator=(const FullPipe&) = delete;
};

TEST(WriteAll, WaitsForRoomOnAFullNonBlockingPipeAndLosesNothing) {
#ifdef SARNIC_TESTS_UNDER_EMULATION
    GTEST_SKIP() << "the emulator answers for the process's own /proc entries, without a thread's state";
#endif
    FullPipe pipe;
    std::string bytes;
    for (int i = 0; bytes.size() < 200'000; ++i) bytes += std::to_string(i) + ",";
    const pid_t writer = gettid();
    std::atomic<bool> written_out = false;
    // The reader takes at most a page, and only while the writer sleeps, so
    // the pipe fills again and again; once the writer is done, the rest.
    auto reader = std::async(std::launch::async, [&] {
        std::string got;
        char page[4096];
        for (;;) {
            while (!written_out && !sarnic::harness::asleep(writer)) std::this_thread::yield();
            const ssize_t n = ::read(pipe.read_end, page, sizeof page);
            if (n > 0) got.append(page, static_cast<std::size_t>(n));
            else if (written_out) return got;
        }
    });
    const platform::Written written = write_all(pipe.write_end, bytes);
    written_out = true;
    EXPECT_TRUE(written.all());
    EXPECT_EQ(written.stored, bytes.size());
    EXPECT_EQ(reader.get(), std::string(pipe.filled, '#') + bytes);
}

TEST(WriteAll, StopsAtAFullPipeWhereItMayNotWaitAndAtABreakWhereTheBreakEndsTheWait) {
    FullPipe pipe;
    const platform::Written at_once = write_all(pipe.write_end, "e", Waiting::never);
    EXPECT_EQ(at_once.reason, EAGAIN);
    EXPECT_EQ(at_once.stored, 0u);
#ifdef SARNIC_TESTS_UNDER_EMULATION
    GTEST_SKIP() << "the emulator answers for the process's own /proc entries, without a thread's state";
#endif

    const platform::SignalHandling signals(nullptr, true);  // its end takes the break with it
    const pthread_t writer = pthread_self();
    const pid_t writer_id = gettid();
    auto interrupter = std::async(std::launch::async, [&] {
        while (!sarnic::harness::asleep(writer_id)) std::this_thread::yield();
        pthread_kill(writer, SIGINT);
    });
    const platform::Written broken = write_all(pipe.write_end, "e", Waiting::until_break);
    interrupter.get();
    EXPECT_EQ(broken.reason, EINTR);
    EXPECT_EQ(broken.stored, 0u);
    EXPECT_TRUE(platform::break_requested());
}

}  // namespace
