// Runs a program on a pseudo-terminal of its own, as its controlling
// terminal, and keeps the screen the program draws on it.
//
//   PtySession s(Command{program, {}, dir.path(), {}});
//   ASSERT_TRUE(s.wait_for("..."));
//   s.send("50\r");
//   ASSERT_TRUE(s.wait_for("..."));
//   EXPECT_EQ(s.row(3), "...");
//   s.press(Key::escape);
//   EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <termios.h>

#include "tests/harness/process.hpp"
#include "tests/harness/screen.hpp"

namespace sarnic::harness {

struct PtyOptions {
    int rows = 25;
    int cols = 80;
    // Standard output goes to this file instead of the terminal.
    std::optional<std::filesystem::path> stdout_file;
    // Standard input comes from this file instead of the terminal, which
    // stays the controlling terminal (answers piped in from a shell).
    std::optional<std::filesystem::path> stdin_file;
    // Whether the terminal reads UTF-8; by default, whether the program's
    // locale (LC_ALL, LC_CTYPE, LANG) names UTF-8.
    std::optional<bool> utf8;
    // Runs the program as a job of a job-control shell, so that it can be
    // stopped and brought back with fg (stop(), resume()).
    bool job_control = false;
    // With job_control: the job starts in the background, as "program &".
    bool in_background = false;
};

// The terminal starts in the cooked modes a terminal emulator gives a shell
// (ECHO, ICANON, ISIG, IEXTEN, OPOST|ONLCR, ICRNL, IXON; IUTF8 when UTF-8).
// Under the command's own changes, the environment has TERM=xterm-256color,
// LANG=C.UTF-8 and no LC_ALL, LC_CTYPE, COLUMNS or LINES.
class PtySession {
public:
    using ms = std::chrono::milliseconds;

    // Throws std::runtime_error when the program cannot be started.
    explicit PtySession(const Command& command, const PtyOptions& options = {});
    ~PtySession();  // kills and reaps the program if it still runs
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Types bytes at the keyboard, e.g. "50\r", "\x1b[A", "\x03", "\x7f".
    // Fails the test when the program does not take them within 5 s.
    void send(std::string_view bytes);
    void press(Key key, unsigned modifiers = no_modifier) { send(screen_.key_bytes(key, modifiers)); }

    // Pumps output until none arrives for `quiet`; fails the test when output
    // is still arriving at `limit`. Only for what no condition can tell.
    bool settle(ms quiet = ms(150), ms limit = std::chrono::seconds(5));
    // Pumps output until `condition()` holds, then reads the output that is
    // already waiting, so that the screen shows all the program wrote before.
    [[nodiscard]] ::testing::AssertionResult wait_until(const std::function<bool()>& condition,
                                                        ms limit = std::chrono::seconds(5));
    // wait_until the program sleeps in the kernel: for a wait the test knows
    // comes next, once the program has taken what was typed (a read that
    // waits for a key, the opening of a FIFO that waits for a reader).
    [[nodiscard]] ::testing::AssertionResult wait_asleep(ms limit = std::chrono::seconds(5));
    // Pumps output until `utf8_text` shows within one row of the screen.
    [[nodiscard]] ::testing::AssertionResult wait_for(std::string_view utf8_text, ms limit = std::chrono::seconds(5));
    // Pumps output until the program has written `bytes` (as they are: for a
    // terminal in a character set the screen cannot read) at or after the
    // transcript's byte `from`.
    [[nodiscard]] ::testing::AssertionResult wait_for_bytes(std::string_view bytes, std::size_t from = 0,
                                                            ms limit = std::chrono::seconds(5));

    // Waits for the program to end, reading what it wrote until the last byte,
    // so the screen is final. A program still running at `limit` is killed and
    // its status says so.
    ExitStatus wait_exit(ms limit = std::chrono::seconds(10));
    bool running();
    // Sends a signal to the program, or to its process group as the terminal
    // does for the keys that raise signals.
    void send_signal(int sig);
    void send_signal_to_group(int sig);
    pid_t pid() const { return job_ > 0 ? job_ : pid_; }

    // Changes the window's size as a terminal emulator does: the kernel sends
    // WINCH to the foreground process group, and the screen takes the new size.
    void resize(int rows, int cols);

    // Job control (PtyOptions::job_control). stop() sends `sig` to the job's
    // process group and waits until it has stopped; the shell then takes the
    // terminal back and puts its own modes back, as before a prompt.
    // resume() is fg: the terminal goes back to the job, which continues.
    [[nodiscard]] ::testing::AssertionResult stop(int sig = SIGTSTP, ms limit = std::chrono::seconds(5));
    // Waits until the job has stopped by itself (TTOU, TTIN), then as stop().
    [[nodiscard]] ::testing::AssertionResult wait_stopped(ms limit = std::chrono::seconds(5));
    // The signal that stopped the job at the last stop.
    int stop_signal() const { return stop_signal_; }
    void resume();
    // bg: the job continues, the terminal stays with the shell.
    void resume_in_background();
    // The terminal's modes at the moment the job had stopped, before the
    // shell changed them.
    const termios& modes_at_stop() const { return modes_at_stop_; }

    // The terminal's modes as the program left them, at any moment, also after
    // it has ended.
    termios modes() const;
    // The modes the terminal had when the program started.
    const termios& initial_modes() const { return initial_modes_; }

    const Screen& screen() const { return screen_; }
    std::string row(int r) const { return screen_.row(r); }
    std::string row_raw(int r) const { return screen_.row_raw(r); }
    std::vector<std::string> text() const { return screen_.text(); }
    Cell cell(int r, int c) const { return screen_.cell(r, c); }
    Position cursor() const { return screen_.cursor(); }
    std::string dump() const { return screen_.dump(); }

    // Every byte the program has written to the terminal so far.
    const std::string& transcript() const { return transcript_; }

private:
    // Reads output and writes queued input, waiting at most `wait_ms` for
    // either. Returns whether any output arrived.
    bool pump(int wait_ms);
    // After the program has ended: reads until the terminal closes or falls quiet.
    void drain();
    void command_shell(char command);

    Screen screen_;
    termios initial_modes_{};
    termios modes_at_stop_{};
    int stop_signal_ = 0;
    pid_t job_ = -1;  // the program, when it runs as a job of the shell
    int shell_commands_ = -1;
    int shell_events_ = -1;
    int master_ = -1;
    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
    bool closed_ = false;  // the program's side of the terminal is closed
    std::string to_program_;
    std::string transcript_;
};

}  // namespace sarnic::harness
