/*
 * Drives a child process from one thread over three pipes, whose parent ends are non-blocking so
 * that a slow program can't stall the test. The constructor makes the pipes and spawns the child;
 * after that all transfers happen in pump(), one poll round which the sending, closing and waiting
 * methods call or repeat until their own condition or deadline. A closed end is held as -1, which
 * is how the waiting loops learn of end of file. Once status_ is set the child has been reaped,
 * and its process id must not be signalled again.
 */
#include "tests/harness/pipe_run.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace sarnic::harness {
namespace {

using detail::Clock;

// After the program has ended, how long output may still trickle in from
// anything it left holding its pipes.
constexpr auto kDrainQuiet = std::chrono::milliseconds(200);

// The defaults go in first, so a command that sets LC_ALL itself keeps its value; a name mapped to
// nullopt is removed from the inherited environment.
EnvChanges with_locale(const EnvChanges& changes) {
    EnvChanges env{{"LANG", "C.UTF-8"}, {"LC_ALL", std::nullopt}, {"LC_CTYPE", std::nullopt}};
    for (const auto& [name, value] : changes) env[name] = value;
    return env;
}

// A write to a pipe whose reader has gone fails with EPIPE instead of
// raising SIGPIPE in the test process.
ssize_t write_without_sigpipe(int fd, std::string_view bytes) {
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE that was pending before the write isn't ours to consume, so it is left for its
    // owner.
    const bool already_pending = sigismember(&pending, SIGPIPE) == 1;
    sigset_t saved;
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &saved);
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    // The calls below can change errno, and pump() chooses between retrying and closing by the
    // write's own error.
    const int error = errno;
    if (n < 0 && error == EPIPE && !already_pending) {
        const timespec no_wait{};
        while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    errno = error;
    return n;
}

// Close-on-exec keeps the parent's ends out of the program; an inherited write end of its own
// input would keep it from ever seeing end of file.
void make_pipe(int fds[2]) {
    if (pipe2(fds, O_CLOEXEC) < 0) throw std::runtime_error(std::string("pipe2: ") + strerror(errno));
}

void set_nonblocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Fills the pipe whose write end is `fd`, which is in non-blocking mode, to
// the last byte it takes; returns how many that was.
std::size_t fill_pipe(int fd) {
    const std::string filler(4096, '#');
    std::size_t filled = 0;
    for (;;) {
        const ssize_t n = write(fd, filler.data(), filler.size());
        if (n > 0) {
            filled += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            // A page is taken whole or not at all: the last room goes byte by byte.
            while (write(fd, filler.data(), 1) == 1) ++filled;
            return filled;
        } else {
            return filled;
        }
    }
}

}  // namespace

PipeRun::PipeRun(const Command& command) : PipeRun(command, -1) {}

PipeRun::PipeRun(const Command& command, int full_stream) {
    int in[2];
    int out[2];
    int err[2];
    make_pipe(in);
    make_pipe(out);
    make_pipe(err);
    if (full_stream == 1 || full_stream == 2) {
        // The program's end shares its mode with this one.
        const int write_end = full_stream == 1 ? out[1] : err[1];
        // Must come before the filling: on a blocking pipe that nobody reads, the write that finds
        // no room would never return.
        set_nonblocking(write_end);
        filled_ = fill_pipe(write_end);
        held_fd_ = full_stream == 1 ? out[0] : err[0];
    }
    try {
        pid_ = detail::spawn(command, detail::make_environment(with_locale(command.env)),
                             detail::ChildStreams{in[0], out[1], err[1], nullptr});
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so all six ends are closed
        // here.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        throw;
    }
    // While the parent still held a write end of the output pipes, reading them would never report
    // end of file.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_fd_ = out[0];
    err_fd_ = err[0];
    for (int fd : {in_, out_fd_, err_fd_}) set_nonblocking(fd);
}

PipeRun::~PipeRun() {
    // After a reap the id may belong to another process, so the kill is skipped.
    if (!status_) detail::kill_and_reap(pid_);
    for (int* fd : {&in_, &out_fd_, &err_fd_}) close_fd(*fd);
}

PipeResult PipeRun::run(const Command& command, std::string_view input, std::chrono::milliseconds limit) {
    PipeRun program(command);
    program.send(input);
    program.close_input();
    return program.wait_exit(limit);
}

PipeResult PipeRun::run_behind_full_pipe(const Command& command, std::string_view input, int stream) {
    PipeRun program(command, stream);
    program.send(input);
    program.close_input();
    // Reaping inside the condition also ends the wait for a program that exits without sleeping;
    // wait_exit() then finds status_ set and just drains.
    EXPECT_TRUE(program.wait_until([&program] {
        if (!program.status_) program.status_ = detail::try_reap(program.pid_);
        return program.status_ || asleep(program.pid_);
    }));
    // Has to precede wait_exit(), since pump() doesn't poll a held pipe and the program would stay
    // blocked until the limit.
    program.release_output();
    PipeResult result = program.wait_exit();
    std::string& full = stream == 1 ? result.out : result.err;
    // A pipe keeps its order, so the filler comes first: with 65536 filler bytes and an output of
    // 3, the text holds 65539 and the last 3 remain.
    EXPECT_EQ(full.substr(0, program.filled_), std::string(program.filled_, '#'));
    full.erase(0, program.filled_);
    return result;
}

void PipeRun::release_output() { held_fd_ = -1; }

void PipeRun::send(std::string_view bytes) {
    if (closing_) throw std::logic_error("PipeRun::send after close_input");
    pending_.append(bytes);
    pump(0);
}

void PipeRun::close_input() {
    closing_ = true;
    pump(0);
}

void PipeRun::close_output() {
    while (out_fd_ >= 0 && pump(0)) {
    }
    close_fd(out_fd_);
}

::testing::AssertionResult PipeRun::wait_for_output(std::string_view text, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    // Searches everything received so far, so text split over two reads, or received before this
    // call, is found.
    while (out_.find(text) == std::string::npos) {
        if (Clock::now() >= deadline || (out_fd_ < 0 && err_fd_ < 0)) {
            return ::testing::AssertionFailure()
                   << "standard output has no \"" << text << "\" after " << limit.count() << " ms; it is:\n"
                   << out_ << "\nstandard error:\n"
                   << err_;
        }
        pump(detail::ms_until(deadline));
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PipeRun::wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= deadline) return ::testing::AssertionFailure() << "not so after " << limit.count() << " ms";
        // Short rounds, because the condition may depend on something poll doesn't report, such as
        // the process state.
        pump(10);
    }
    while (pump(0)) {
    }
    return ::testing::AssertionSuccess();
}

PipeResult PipeRun::wait_exit(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    auto last_output = Clock::now();
    while (true) {
        if (!status_) status_ = detail::try_reap(pid_);
        if (status_) {
            close_fd(in_);
            const bool quiet = Clock::now() - last_output >= kDrainQuiet;
            if ((out_fd_ < 0 && err_fd_ < 0) || quiet) break;
        } else if (Clock::now() >= deadline) {
            status_ = detail::kill_and_reap(pid_);
            status_->timed_out = true;
            // Restarts the quiet period, so output left in the pipes by the killed program is
            // still collected.
            last_output = Clock::now();
            continue;
        }
        if (pump(10)) last_output = Clock::now();
        // Bounds the drain when a surviving holder of the pipes keeps writing and they never fall
        // quiet.
        if (status_ && Clock::now() >= deadline + kDrainQuiet) break;
    }
    return PipeResult{out_, err_, *status_};
}

bool PipeRun::pump(int wait_ms) {
    if (in_ >= 0 && pending_.empty() && closing_) close_fd(in_);
    pollfd fds[3];
    nfds_t count = 0;
    if (out_fd_ >= 0 && out_fd_ != held_fd_) fds[count++] = {out_fd_, POLLIN, 0};
    if (err_fd_ >= 0 && err_fd_ != held_fd_) fds[count++] = {err_fd_, POLLIN, 0};
    if (in_ >= 0 && !pending_.empty()) fds[count++] = {in_, POLLOUT, 0};
    // With no descriptor to watch, poll simply sleeps for wait_ms, which keeps the waiting loops
    // from spinning.
    const int ready = poll(fds, count, wait_ms);
    if (ready <= 0) return false;

    bool moved = false;
    for (nfds_t i = 0; i < count; ++i) {
        // Hang-ups and errors are reported here too, though not asked for; the read or write below
        // then tells which it is.
        if (fds[i].revents == 0) continue;
        if (fds[i].fd == in_) {
            const ssize_t n = write_without_sigpipe(in_, std::string_view(pending_).substr(written_));
            if (n > 0) {
                // The written part goes only when it is most of the rest, so a long
                // input is not moved up once for every pipe's worth.
                written_ += static_cast<std::size_t>(n);
                // For example, of 1000000 queued bytes written 65536 at a time, the first erase
                // comes after the eighth write, at 524288.
                if (written_ == pending_.size() || written_ > pending_.size() / 2) {
                    pending_.erase(0, written_);
                    written_ = 0;
                }
                moved = true;
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                pending_.clear();  // the program no longer reads its input
                written_ = 0;
                close_fd(in_);
            }
            continue;
        }
        const bool is_out = fds[i].fd == out_fd_;
        int& fd = is_out ? out_fd_ : err_fd_;
        char buffer[65536];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            (is_out ? out_ : err_).append(buffer, static_cast<std::size_t>(n));
            moved = true;
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            close_fd(fd);
        }
    }
    // The queue may have emptied in this very round; closing now gives the program its end of file
    // without another call.
    if (in_ >= 0 && pending_.empty() && closing_) close_fd(in_);
    return moved;
}

// Takes the member by reference and resets it, so closing twice is harmless and a reused
// descriptor number is never closed by mistake.
void PipeRun::close_fd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace sarnic::harness
