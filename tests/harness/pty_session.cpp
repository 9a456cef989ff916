/*
 * Runs a program on a new pseudo-terminal and lets a test type at it, watch its screen and wait
 * for its end. The constructor sets up the terminal, spawns the program or a job-control shell
 * around it, and then makes the master non-blocking. From there, terminal input and output go
 * through pump(): queued bytes flow to the program, while output goes to both the transcript and
 * the screen. The waiting methods are loops around pump() with a deadline, so output moves just
 * while a test is inside one of them. Once the process is reaped, status_ holds its result and
 * guards against reaping it again.
 */
#include "tests/harness/pty_session.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "tests/harness/job_events.hpp"

namespace sarnic::harness {
namespace {

using detail::Clock;

constexpr auto kSendLimit = std::chrono::seconds(5);
// After the program has ended, how long anything it left behind on the
// terminal may go on writing before the screen counts as final.
constexpr auto kDrainQuiet = std::chrono::milliseconds(100);
// Bounds drain() when a leftover process keeps writing, since steady output would otherwise
// restart the quiet period without end.
constexpr auto kDrainLimit = std::chrono::seconds(2);

std::vector<std::string> environment_for(const Command& command) {
    EnvChanges env{{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"},       {"LC_ALL", std::nullopt},
                   {"LC_CTYPE", std::nullopt}, {"COLUMNS", std::nullopt}, {"LINES", std::nullopt}};
    // Written after the defaults, so the command has the last word: it can replace TERM, or bring
    // back LINES, which the defaults remove.
    for (const auto& [name, value] : command.env) env[name] = value;
    return detail::make_environment(env);
}

// Whether the locale the environment selects for characters is UTF-8.
bool names_utf8(const std::vector<std::string>& environment) {
    std::string locale;
    // This is the locale precedence of POSIX, in which an empty value counts as unset. With
    // LC_ALL="" and LANG=C.UTF-8, the loop passes over LC_ALL and settles on LANG.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const auto value = detail::lookup(environment, name);
        if (value && !value->empty()) {
            locale = *value;
            break;
        }
    }
    // Lower case lets one search cover different spellings: "en_US.UTF8" becomes "en_us.utf8" and
    // matches the second pattern. The parameter is unsigned char because tolower() is undefined
    // for negative values other than EOF.
    std::transform(locale.begin(), locale.end(), locale.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return locale.find("utf-8") != std::string::npos || locale.find("utf8") != std::string::npos;
}

// Both the screen and the terminal's IUTF8 flag take their answer from here, so the two agree on
// how bytes form characters.
bool decide_utf8(const Command& command, const PtyOptions& options) {
    return options.utf8.value_or(names_utf8(environment_for(command)));
}

termios cooked_modes(bool utf8) {
    termios t{};
    // IUTF8 makes the kernel's line editing erase a whole multi-byte character rather than its
    // last byte.
    t.c_iflag = BRKINT | ICRNL | IXON | IMAXBEL | (utf8 ? IUTF8 : 0);
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS8 | CREAD | HUPCL;
    t.c_lflag = ISIG | ICANON | IEXTEN | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE;
    // With ISIG set, typing this byte raises SIGINT instead of reaching the program as input.
    // Control codes are the letter's low five bits: 'C' is 0x43, and 0x43 & 0x1f is 0x03.
    t.c_cc[VINTR] = 0x03;
    t.c_cc[VQUIT] = 0x1c;
    t.c_cc[VERASE] = 0x7f;
    t.c_cc[VKILL] = 0x15;
    t.c_cc[VEOF] = 0x04;
    t.c_cc[VTIME] = 0;
    t.c_cc[VMIN] = 1;
    t.c_cc[VSTART] = 0x11;
    t.c_cc[VSTOP] = 0x13;
    t.c_cc[VSUSP] = 0x1a;
    t.c_cc[VREPRINT] = 0x12;
    t.c_cc[VDISCARD] = 0x0f;
    t.c_cc[VWERASE] = 0x17;
    t.c_cc[VLNEXT] = 0x16;
    cfsetispeed(&t, B38400);
    cfsetospeed(&t, B38400);
    return t;
}

// The message takes its reason from errno, so call this before anything else can change errno.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + strerror(errno)); }

}  // namespace

PtySession::PtySession(const Command& command, const PtyOptions& options)
    : screen_(options.rows, options.cols, decide_utf8(command, options)) {
    // O_NOCTTY keeps the terminal from becoming the test's own controlling terminal, and O_CLOEXEC
    // keeps the master out of programs the test starts.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) fail("posix_openpt");
    char slave[128];
    int out_file = -1;
    int in_file = -1;
    int commands[2] = {-1, -1};
    int events[2] = {-1, -1};
    // The destructor does not run for an object whose constructor throws, so the handler below has
    // to release whatever was acquired so far.
    try {
        if (grantpt(master_) < 0) fail("grantpt");
        if (unlockpt(master_) < 0) fail("unlockpt");
        if (ptsname_r(master_, slave, sizeof slave) != 0) fail("ptsname_r");
        // Modes and size set through the master are the terminal's own.
        const termios modes = cooked_modes(decide_utf8(command, options));
        if (tcsetattr(master_, TCSANOW, &modes) < 0) fail("tcsetattr");
        // Read back rather than copied from `modes`, so that later comparisons start from what the
        // kernel really stored.
        if (tcgetattr(master_, &initial_modes_) < 0) fail("tcgetattr");
        winsize size{};
        size.ws_row = static_cast<unsigned short>(options.rows);
        size.ws_col = static_cast<unsigned short>(options.cols);
        if (ioctl(master_, TIOCSWINSZ, &size) < 0) fail("TIOCSWINSZ");
        if (options.stdout_file) {
            out_file = open(options.stdout_file->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (out_file < 0) fail("open " + options.stdout_file->string());
        }
        if (options.stdin_file) {
            in_file = open(options.stdin_file->c_str(), O_RDONLY | O_CLOEXEC);
            if (in_file < 0) fail("open " + options.stdin_file->string());
        }
        // Without a file, in_file and out_file are still -1, which selects the terminal for that
        // stream. Standard error goes to the terminal in either case.
        detail::ChildStreams streams{in_file, out_file, -1, slave};
        Command started = command;
        if (options.job_control) {
            if (pipe2(commands, O_CLOEXEC) < 0 || pipe2(events, O_CLOEXEC) < 0) fail("pipe2");
            // The order fixes the numbers in the shell: it reads commands on descriptor 3 and
            // writes events on 4.
            streams.passed = {commands[0], events[1]};
            started.program = SARNIC_JOB_SHELL;
            started.args.insert(started.args.begin(), command.program.string());
            // Inserted last so that it comes first: program "p" with argument "x" gives the shell
            // "--background", "p", "x".
            if (options.in_background) started.args.insert(started.args.begin(), "--background");
        }
        pid_ = detail::spawn(started, environment_for(command), streams);
        if (options.job_control) {
            close(std::exchange(commands[0], -1));
            // If the test kept this write end open, a read of the events would not see end of file
            // when the shell ends. Setting the variable to -1 also stops the handler below from
            // closing the descriptor twice.
            close(std::exchange(events[1], -1));
            shell_commands_ = std::exchange(commands[1], -1);
            shell_events_ = std::exchange(events[0], -1);
            JobEvent event{};
            if (read(shell_events_, &event, sizeof event) != static_cast<ssize_t>(sizeof event) ||
                event.kind != JobEvent::started)
                throw std::runtime_error("the job-control shell did not start the program");
            // Serves as both the job's process id and its process group id, as in kill(-job_,
            // ...).
            job_ = event.value;
        }
    } catch (...) {
        for (const int fd :
             {out_file, in_file, commands[0], commands[1], events[0], events[1], shell_commands_, shell_events_})
            if (fd >= 0) close(fd);
        if (pid_ > 0) detail::kill_and_reap(pid_);
        close(master_);
        throw;
    }
    if (out_file >= 0) close(out_file);
    if (in_file >= 0) close(in_file);
    // poll() promises room for some bytes, not for the whole queue, so a blocking write in pump()
    // could hang. The flag is added to those already set.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
    // With job control, pid_ is the shell, so the job's own process group is signalled separately.
    if (job_ > 0) kill(-job_, SIGKILL);
    if (!status_) detail::kill_and_reap(pid_);
    for (const int fd : {shell_commands_, shell_events_})
        if (fd >= 0) close(fd);
    close(master_);
}

void PtySession::send(std::string_view bytes) {
    to_program_.append(bytes);
    const auto deadline = Clock::now() + kSendLimit;
    // Replies that the screen produces meanwhile join the same queue, so this also waits for them
    // to be taken.
    while (!to_program_.empty() && !closed_) {
        if (Clock::now() >= deadline) {
            ADD_FAILURE() << "the program did not take " << to_program_.size() << " typed bytes within "
                          << kSendLimit.count() << " s; the screen:\n"
                          << dump();
            // The untaken bytes stay queued, and later calls of pump() go on offering them.
            return;
        }
        pump(std::min(detail::ms_until(deadline), 10));
    }
    if (!to_program_.empty()) {
        ADD_FAILURE() << "the program's terminal is closed; " << to_program_.size() << " typed bytes were lost";
        to_program_.clear();
    }
}

bool PtySession::settle(ms quiet, ms limit) {
    const auto deadline = Clock::now() + limit;
    auto last_output = Clock::now();
    while (true) {
        const auto now = Clock::now();
        // Tested before the deadline, so quiet reached just at the limit still succeeds. A closed
        // terminal counts as settled, as no more output can come.
        if (now - last_output >= quiet || closed_) return true;
        if (now >= deadline) {
            ADD_FAILURE() << "output still arriving after " << limit.count() << " ms; the screen:\n" << dump();
            return false;
        }
        // With quiet at 150 ms and the last output 40 ms after the start, the wait ends at 190 ms
        // unless more arrives, which moves that end on.
        const auto quiet_end = last_output + quiet;
        if (pump(detail::ms_until(std::min(quiet_end, deadline)))) last_output = Clock::now();
    }
}

::testing::AssertionResult PtySession::wait_until(const std::function<bool()>& condition, ms limit) {
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() >= deadline) {
            return ::testing::AssertionFailure()
                   << "the condition does not hold after " << limit.count() << " ms; the screen:\n"
                   << dump();
        }
        // The condition may depend on something other than output, such as a process state, so it
        // is looked at again at least about every 10 ms.
        pump(std::min(detail::ms_until(deadline), 10));
    }
    // The deadline also bounds this loop, so a program that writes without pause cannot hold the
    // test here.
    while (pump(0) && Clock::now() < deadline) {
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PtySession::wait_asleep(ms limit) {
    return wait_until([this] { return asleep(pid()); }, limit);
}

::testing::AssertionResult PtySession::wait_for(std::string_view utf8_text, ms limit) {
    const auto deadline = Clock::now() + limit;
    while (!screen_.contains(utf8_text)) {
        if (Clock::now() >= deadline || closed_) {
            return ::testing::AssertionFailure()
                   << "\"" << utf8_text << "\" is not on the screen after " << limit.count() << " ms"
                   << (closed_ ? " (the terminal is closed)" : "") << "; the screen:\n"
                   << dump();
        }
        pump(std::min(detail::ms_until(deadline), 50));
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PtySession::wait_for_bytes(std::string_view bytes, std::size_t from, ms limit) {
    const auto deadline = Clock::now() + limit;
    // Searches again from `from` on each pass, so a sequence split between two reads is still
    // found.
    while (transcript_.size() < from || transcript_.find(bytes, from) == std::string::npos) {
        if (Clock::now() >= deadline || closed_) {
            return ::testing::AssertionFailure()
                   << ::testing::PrintToString(std::string(bytes)) << " is not in the output after " << limit.count()
                   << " ms" << (closed_ ? " (the terminal is closed)" : "") << "; the output from byte " << from << ": "
                   << ::testing::PrintToString(transcript_.substr(std::min(from, transcript_.size())));
        }
        pump(std::min(detail::ms_until(deadline), 50));
    }
    return ::testing::AssertionSuccess();
}

ExitStatus PtySession::wait_exit(ms limit) {
    const auto deadline = Clock::now() + limit;
    // Output is pumped while waiting, because a program blocked on a full terminal could not end.
    // A later call finds status_ set and returns the same result.
    while (!status_) {
        status_ = detail::try_reap(pid_);
        if (status_) break;
        if (Clock::now() >= deadline) {
            status_ = detail::kill_and_reap(pid_);
            status_->timed_out = true;
            break;
        }
        pump(std::min(detail::ms_until(deadline), 10));
    }
    // Bytes written just before the end may still wait in the terminal after the process is
    // reaped.
    drain();
    return *status_;
}

bool PtySession::running() {
    // Reaping here consumes the process's status, so it is kept for wait_exit().
    if (!status_) status_ = detail::try_reap(pid_);
    return !status_;
}

void PtySession::send_signal(int sig) {
    // Once a process is reaped, its id may be given to another one, hence the check first.
    if (running()) kill(pid(), sig);
}

void PtySession::send_signal_to_group(int sig) {
    if (running()) kill(-pid(), sig);
}

void PtySession::resize(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    if (ioctl(master_, TIOCSWINSZ, &size) < 0) fail("TIOCSWINSZ");
    // No pump() runs between the two changes, so output read from here on meets a screen of the
    // new size. If the ioctl fails, the screen keeps its old size.
    screen_.resize(rows, cols);
}

::testing::AssertionResult PtySession::stop(int sig, ms limit) {
    // Without this check, job_ at -1 would turn kill(-job_, sig) into a signal to process 1.
    if (job_ <= 0) return ::testing::AssertionFailure() << "the session has no job control";
    kill(-job_, sig);
    return wait_stopped(limit);
}

::testing::AssertionResult PtySession::wait_stopped(ms limit) {
    if (job_ <= 0) return ::testing::AssertionFailure() << "the session has no job control";
    const auto deadline = Clock::now() + limit;
    JobEvent event{};
    std::size_t got = 0;
    // A pipe read may return part of the event, so `got` counts the bytes until the structure is
    // whole.
    while (got < sizeof event) {
        // The job may write while it stops: its output keeps flowing.
        pump(0);
        pollfd pfd{shell_events_, POLLIN, 0};
        if (poll(&pfd, 1, std::min(detail::ms_until(deadline), 10)) > 0) {
            const ssize_t n = read(shell_events_, reinterpret_cast<char*>(&event) + got, sizeof event - got);
            if (n <= 0) return ::testing::AssertionFailure() << "the job ended instead of stopping";
            got += static_cast<std::size_t>(n);
        } else if (Clock::now() >= deadline) {
            return ::testing::AssertionFailure()
                   << "the job did not stop within " << limit.count() << " ms; the screen:\n"
                   << dump();
        }
    }
    // Stored before the kind is checked, so an unexpected event also replaces the values of the
    // last stop.
    modes_at_stop_ = event.modes;
    stop_signal_ = event.value;
    if (event.kind != JobEvent::stopped) return ::testing::AssertionFailure() << "an unexpected event from the shell";
    return ::testing::AssertionSuccess() << "stopped by signal " << event.value;
}

void PtySession::resume() { command_shell('f'); }

void PtySession::resume_in_background() { command_shell('b'); }

// Sends one byte and does not wait for the shell to act on it, so a test that needs the job
// running again has to wait for a sign of that.
void PtySession::command_shell(char command) {
    if (shell_commands_ < 0) {
        ADD_FAILURE() << "the session has no job control";
        return;
    }
    if (write(shell_commands_, &command, 1) != 1) ADD_FAILURE() << "the job-control shell is gone";
}

termios PtySession::modes() const {
    termios t{};
    if (tcgetattr(master_, &t) < 0) fail("tcgetattr");
    return t;
}

bool PtySession::pump(int wait_ms) {
    if (closed_) {
        // With no descriptors, poll() just sleeps, which keeps callers that loop on a closed
        // terminal from spinning.
        poll(nullptr, 0, wait_ms);
        return false;
    }
    const std::string replies = screen_.take_replies();
    to_program_.append(replies);
    // POLLOUT is requested just when input is queued. A terminal with room is ready for writing at
    // once, so poll() would otherwise return immediately instead of waiting for output.
    pollfd pfd{master_, static_cast<short>(POLLIN | (to_program_.empty() ? 0 : POLLOUT)), 0};
    if (poll(&pfd, 1, wait_ms) <= 0) return false;

    if ((pfd.revents & POLLOUT) != 0) {
        const ssize_t n = write(master_, to_program_.data(), to_program_.size());
        // A short write leaves the rest at the front of the queue for the next call.
        if (n > 0) to_program_.erase(0, static_cast<std::size_t>(n));
    }
    bool arrived = false;
    // A hangup still leads to a read, since output may be left over. The terminal counts as closed
    // once a read finds its end or fails for good.
    if ((pfd.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        char buffer[16384];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) {
            const std::string_view bytes(buffer, static_cast<std::size_t>(n));
            transcript_.append(bytes);
            screen_.feed(bytes);
            arrived = true;
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            closed_ = true;  // EIO: nothing holds the program's side open any more
        }
    }
    return arrived;
}

void PtySession::drain() {
    const auto deadline = Clock::now() + kDrainLimit;
    auto last_output = Clock::now();
    // Ends at the close of the terminal, after 100 ms without output, or after 2 s in total,
    // whichever comes first.
    while (!closed_ && Clock::now() - last_output < kDrainQuiet && Clock::now() < deadline) {
        if (pump(10)) last_output = Clock::now();
    }
}

}  // namespace sarnic::harness
