// Runs a program with its standard streams on pipes, in a session of its
// own with no controlling terminal, so opening /dev/tty fails in it.
//
//   const PipeResult r = PipeRun::run(Command{program, {}, dir.path(), {}}, "50\n");
//   EXPECT_EQ(r.status, ExitStatus::exited(0));
//   EXPECT_EQ(r.out, "...");
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/harness/process.hpp"

namespace sarnic::harness {

struct PipeResult {
    std::string out;  // everything written to standard output
    std::string err;  // everything written to standard error
    ExitStatus status;
};

// Under the command's own changes, the environment has LANG=C.UTF-8 and no
// LC_ALL or LC_CTYPE, so that the test's locale does not leak in.
class PipeRun {
public:
    // Starts the program; its standard input stays open until close_input().
    // Throws std::runtime_error when it cannot be started.
    explicit PipeRun(const Command& command);
    ~PipeRun();  // kills and reaps the program if it still runs
    PipeRun(const PipeRun&) = delete;
    PipeRun& operator=(const PipeRun&) = delete;

    // Runs the program to its end with `input` as the whole of its standard
    // input. A program still running at `limit` is killed and its status says so.
    static PipeResult run(const Command& command, std::string_view input,
                          std::chrono::milliseconds limit = std::chrono::seconds(10));

    // Runs the program to its end with `input` as the whole of its standard
    // input, its standard output (`stream` 1) or error (2) a pipe in
    // non-blocking mode, as a parent's event loop can leave it, and full
    // when the program starts: its reader takes nothing until the program
    // sleeps (waiting for room) or has ended, then everything. The result
    // holds what the program wrote, without the bytes that filled the pipe.
    static PipeResult run_behind_full_pipe(const Command& command, std::string_view input, int stream);

    // Queues bytes for standard input; they are written as the program reads.
    void send(std::string_view bytes);
    // Ends standard input once the queued bytes are written.
    void close_input();
    // The reader of standard output goes away: the program's next write to it
    // fails with EPIPE, or raises the PIPE signal. What came before stays in out().
    void close_output();

    // Pumps until standard output holds `text`.
    [[nodiscard]] ::testing::AssertionResult wait_for_output(std::string_view text,
                                                             std::chrono::milliseconds limit = std::chrono::seconds(5));

    // Pumps until `done` holds, then takes every byte that has arrived.
    [[nodiscard]] ::testing::AssertionResult wait_until(const std::function<bool()>& done,
                                                        std::chrono::milliseconds limit = std::chrono::seconds(5));

    pid_t pid() const { return pid_; }
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

    // Waits for the program to end and for its output to be complete. A
    // program still running at `limit` is killed and its status says so.
    PipeResult wait_exit(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    // `full_stream` 1 or 2: that stream starts as a full pipe in non-blocking
    // mode, and its reader waits for release_output().
    PipeRun(const Command& command, int full_stream);
    void release_output();

    // Moves bytes through the pipes, waiting at most `wait_ms` for any to move.
    // Returns whether any did.
    bool pump(int wait_ms);
    void close_fd(int& fd);

    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
    int in_ = -1;
    int out_fd_ = -1;
    int err_fd_ = -1;
    std::string pending_;
    std::size_t written_ = 0;  // bytes at the start of pending_ already written
    bool closing_ = false;
    std::string out_;
    std::string err_;
    int held_fd_ = -1;        // a pipe whose reader waits for release_output()
    std::size_t filled_ = 0;  // the bytes that filled it before the start
};

}  // namespace sarnic::harness
