// Starting a program under test and collecting how it ended: the parts that
// pipe runs and terminal sessions share.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

namespace sarnic::harness {

// Changes to the inherited environment: a value sets the variable, nullopt
// removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// A soft resource limit the program starts under (setrlimit's RLIMIT_...);
// the hard limit stays as the test has it.
struct ResourceLimit {
    int resource;
    rlim_t value;
};

// What a program is and where it runs.
struct Command {
    std::filesystem::path program;  // a path; a bare name is looked up in PATH
    std::vector<std::string> args;  // argv[1] onwards; argv[0] is the program's file name
    std::filesystem::path cwd;      // empty: the test's own working directory
    EnvChanges env;                 // applied over the test's environment
    // The faults the program starts with: limits, standard streams closed at
    // exec (e.g. {1}: no standard output at all), and signals whose
    // disposition is "ignored" at exec (every other signal is at its default).
    std::vector<ResourceLimit> limits = {};
    std::vector<int> closed = {};
    std::vector<int> ignored_signals = {};
};

// How a process ended. `timed_out` says the harness killed it after its time
// ran out; the status is then that of the kill.
struct ExitStatus {
    int code = -1;   // exit code when it exited
    int signal = 0;  // the signal that ended it, 0 when it exited
    bool timed_out = false;

    static ExitStatus exited(int code) { return {code, 0, false}; }
    static ExitStatus killed_by(int signal) { return {-1, signal, false}; }
    static ExitStatus from_wait_status(int status);

    bool operator==(const ExitStatus&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ExitStatus& status);

// Whether the process or thread `id` sleeps in the kernel, as in a read
// that waits for input.
bool asleep(pid_t id);

namespace detail {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, for poll(); 0 once it has passed.
int ms_until(Clock::time_point deadline);

// The environment `changes` make of the test's own, as NAME=value strings.
std::vector<std::string> make_environment(const EnvChanges& changes);

// The value a NAME=value list gives NAME, if any.
std::optional<std::string> lookup(const std::vector<std::string>& environment, std::string_view name);

// Where the child's standard streams go. -1 means the terminal at
// `terminal`, which then becomes the child's controlling terminal.
struct ChildStreams {
    int in = -1;
    int out = -1;
    int err = -1;
    const char* terminal = nullptr;
    // Descriptors the child gets as 3, 4, ... in this order (at most 4).
    std::vector<int> passed = {};
};

// Forks and execs `command` in a new session with `streams` as its standard
// streams, then closes the command's closed descriptors, sets its limits and
// its ignored signals. Throws std::runtime_error with the reason when the exec fails.
pid_t spawn(const Command& command, const std::vector<std::string>& environment, const ChildStreams& streams);

// Reaps `pid` if it has ended, without waiting, and kills whatever it left
// running in its process group.
std::optional<ExitStatus> try_reap(pid_t pid);

// Kills `pid` and the process group it leads, then reaps `pid`, which gives
// its own status when it had already ended.
ExitStatus kill_and_reap(pid_t pid);

}  // namespace detail
}  // namespace sarnic::harness
