// The job-control part of an interactive shell, for terminal sessions that
// stop and resume a program: started as the session leader on the terminal,
// it runs the program (its arguments) as a job in a process group of its
// own, in the foreground, or with a first argument "--background" in the
// background (as "program &" does; the terminal stays the shell's). When the
// job stops, it writes an event with the terminal's modes at that moment,
// takes the terminal back and puts its own modes back, as a shell does before
// its next prompt; a command "f" (fg) gives the terminal to the job again and
// continues it, "b" (bg) continues it in the background. When the job ends,
// this process ends the same way: with its exit code, or by its signal.
//
// Descriptor 3 carries commands to it, descriptor 4 its events.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "tests/harness/job_events.hpp"

namespace {

using sarnic::harness::JobEvent;

constexpr int commands = 3;
constexpr int events = 4;
int terminal = -1;

void send(const JobEvent& event) { [[maybe_unused]] const ssize_t n = write(events, &event, sizeof event); }

[[noreturn]] void end_like(int status) {
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    const int sig = WTERMSIG(status);
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    signal(sig, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    _exit(128 + sig);
}

}  // namespace

int main(int argc, char** argv) {
    const bool background = argc > 1 && std::string_view(argv[1]) == "--background";
    if (background) {
        --argc;
        ++argv;
    }
    if (argc < 2) return 127;
    // A shell ignores the job-control signals itself; its jobs get them back.
    struct sigaction ignore {
    }, previous[3];
    ignore.sa_handler = SIG_IGN;
    const int job_signals[3] = {SIGTSTP, SIGTTIN, SIGTTOU};
    for (int i = 0; i < 3; ++i) sigaction(job_signals[i], &ignore, &previous[i]);
    terminal = open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (terminal < 0) return 127;
    termios own{};
    tcgetattr(terminal, &own);

    const pid_t job = fork();
    if (job < 0) return 127;
    if (job == 0) {
        setpgid(0, 0);
        if (!background) tcsetpgrp(terminal, getpid());
        for (int i = 0; i < 3; ++i) sigaction(job_signals[i], &previous[i], nullptr);
        close(commands);
        close(events);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    setpgid(job, job);
    if (!background) tcsetpgrp(terminal, job);
    send(JobEvent{JobEvent::started, job, {}});

    for (;;) {
        int status = 0;
        if (waitpid(job, &status, WUNTRACED) < 0) {
            if (errno == EINTR) continue;
            return 127;
        }
        if (!WIFSTOPPED(status)) end_like(status);
        JobEvent stopped{JobEvent::stopped, WSTOPSIG(status), {}};
        tcgetattr(terminal, &stopped.modes);
        tcsetpgrp(terminal, getpgrp());
        tcsetattr(terminal, TCSADRAIN, &own);
        send(stopped);
        char command = 0;
        ssize_t n;
        do {
            n = read(commands, &command, 1);
        } while (n < 0 && errno == EINTR);
        if (n != 1) {
            kill(-job, SIGKILL);
            continue;
        }
        if (command == 'f') tcsetpgrp(terminal, job);
        kill(-job, SIGCONT);
    }
}
