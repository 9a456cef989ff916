#include "tests/harness/process.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sarnic::harness {

ExitStatus ExitStatus::from_wait_status(int status) {
    if (WIFSIGNALED(status)) return killed_by(WTERMSIG(status));
    return exited(WEXITSTATUS(status));
}

std::ostream& operator<<(std::ostream& os, const ExitStatus& status) {
    if (status.signal != 0) {
        os << "killed by signal " << status.signal << " (" << strsignal(status.signal) << ")";
    } else {
        os << "exit code " << status.code;
    }
    if (status.timed_out) os << " after its time ran out";
    return os;
}

bool asleep(pid_t id) {
    // The state is the first field after the name, which is in parentheses
    // and may hold blanks and parentheses itself.
    std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end_of_name = line.rfind(')');
    return end_of_name != std::string::npos && line.size() > end_of_name + 2 && line[end_of_name + 2] == 'S';
}

namespace detail {
namespace {

// How long a forked child may take to reach exec.
constexpr auto kExecLimit = std::chrono::seconds(10);

std::string name_of(std::string_view entry) { return std::string(entry.substr(0, entry.find('='))); }

std::string resolve(const std::filesystem::path& program, const std::vector<std::string>& environment) {
    const std::string name = program.string();
    if (name.empty() || name.find('/') != std::string::npos) return name;
    const std::string path = lookup(environment, "PATH").value_or("/usr/local/bin:/usr/bin:/bin");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        const std::string dir = end > start ? path.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return name;  // exec reports that it is missing
}

// The emulator, as words, that starts the programs built for the machine the
// tests themselves are built for; empty when the tests run natively. In a
// cross build CTest starts the tests through it, and a program the tests
// start would otherwise find no way to run.
std::vector<std::string> target_emulator() {
#ifdef SARNIC_TARGET_EMULATOR
    std::vector<std::string> words;
    const std::string_view all = SARNIC_TARGET_EMULATOR;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\t', start);
        if (end == std::string_view::npos) end = all.size();
        if (end > start) words.emplace_back(all.substr(start, end - start));
        start = end + 1;
    }
    return words;
#else
    return {};
#endif
}

// The machine an executable file is built for (the ELF header's e_machine),
// or nullopt when the file is missing, unreadable or no ELF file.
std::optional<std::uint16_t> elf_machine(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    unsigned char header[20];
    const ssize_t got = pread(fd, header, sizeof header, 0);
    close(fd);
    if (got != static_cast<ssize_t>(sizeof header) || std::memcmp(header,
                                                                  "\x7f"
                                                                  "ELF",
                                                                  4) != 0)
        return std::nullopt;
    // e_machine at offset 18, in the byte order EI_DATA (offset 5) names: 1 little, 2 big endian.
    const unsigned low = header[5] == 2 ? header[19] : header[18];
    const unsigned high = header[5] == 2 ? header[18] : header[19];
    return static_cast<std::uint16_t>(low | (high << 8));
}

// Whether `path` is a program for this process's own machine that has to be
// started through the target emulator: only in a cross build, and never a
// program of the machine that runs the tests (the shell, cat).
bool needs_emulator(const std::string& path, const std::vector<std::string>& emulator) {
    if (emulator.empty()) return false;
    static const std::optional<std::uint16_t> own = elf_machine("/proc/self/exe");
    const std::optional<std::uint16_t> machine = elf_machine(path);
    return own && machine && *own == *machine;
}

std::vector<char*> pointers_to(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (auto& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// What the child reports through the exec pipe when it cannot start.
struct ChildFailure {
    int step;  // index into kSteps
    int error;
};
constexpr const char* kSteps[] = {
    "setsid", "open terminal",       "make it the controlling terminal", "set up standard streams", "chdir",
    "exec",   "set a resource limit"};

[[noreturn]] void fail_in_child(int report_fd, int step) {
    const ChildFailure failure{step, errno};
    [[maybe_unused]] const ssize_t n = write(report_fd, &failure, sizeof failure);
    _exit(127);
}

// Runs in the forked child: only async-signal-safe calls from here to exec.
[[noreturn]] void become_child(const Command& command, const ChildStreams& streams, const char* path, char* const* argv,
                               char* const* envp, const char* cwd, int report_fd) {
    // Out of the way of the descriptors the child gets by number.
    if (const int lifted_report = fcntl(report_fd, F_DUPFD_CLOEXEC, 10); lifted_report >= 0) report_fd = lifted_report;
    if (setsid() < 0) fail_in_child(report_fd, 0);
    int terminal = -1;
    if (streams.terminal != nullptr) {
        terminal = open(streams.terminal, O_RDWR | O_CLOEXEC);
        if (terminal < 0) fail_in_child(report_fd, 1);
        if (ioctl(terminal, TIOCSCTTY, 0) < 0) fail_in_child(report_fd, 2);
    }
    // Lift the sources above 0..2 first so that no dup2 overwrites one still needed.
    const int wanted[3] = {streams.in, streams.out, streams.err};
    int lifted[3];
    for (int i = 0; i < 3; ++i) {
        const int source = wanted[i] >= 0 ? wanted[i] : terminal;
        lifted[i] = fcntl(source, F_DUPFD_CLOEXEC, 10);
        if (lifted[i] < 0) fail_in_child(report_fd, 3);
    }
    const int passed_count = static_cast<int>(std::min<std::size_t>(streams.passed.size(), 4));
    int passed[4];
    for (int i = 0; i < passed_count; ++i) {
        passed[i] = fcntl(streams.passed[static_cast<std::size_t>(i)], F_DUPFD_CLOEXEC, 10);
        if (passed[i] < 0) fail_in_child(report_fd, 3);
    }
    for (int i = 0; i < 3; ++i) {
        if (dup2(lifted[i], i) < 0) fail_in_child(report_fd, 3);
    }
    for (int i = 0; i < passed_count; ++i) {
        if (dup2(passed[i], 3 + i) < 0) fail_in_child(report_fd, 3);
    }
    for (const int fd : command.closed) close(fd);
    // Whatever else the test process has open stays out of the program.
    close_range(static_cast<unsigned>(3 + passed_count), ~0U, CLOSE_RANGE_CLOEXEC);

    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &default_action, nullptr);
    struct sigaction ignore_action {};
    ignore_action.sa_handler = SIG_IGN;
    for (const int sig : command.ignored_signals) sigaction(sig, &ignore_action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    if (cwd != nullptr && chdir(cwd) < 0) fail_in_child(report_fd, 4);
    // Last, so that nothing above runs into them. The descriptors the loader
    // opens after exec are free again: those marked close-on-exec are gone.
    for (const ResourceLimit& limit : command.limits) {
        rlimit value{};
        if (getrlimit(limit.resource, &value) < 0) fail_in_child(report_fd, 6);
        value.rlim_cur = limit.value;
        if (setrlimit(limit.resource, &value) < 0) fail_in_child(report_fd, 6);
    }
    execve(path, argv, envp);
    fail_in_child(report_fd, 5);
}

}  // namespace

int ms_until(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, 60'000));
}

std::vector<std::string> make_environment(const EnvChanges& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!changes.contains(name_of(*entry))) result.emplace_back(*entry);
    }
    for (const auto& [name, value] : changes) {
        if (value) result.push_back(name + "=" + *value);
    }
    return result;
}

std::optional<std::string> lookup(const std::vector<std::string>& environment, std::string_view name) {
    for (const auto& entry : environment) {
        if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=') {
            return entry.substr(name.size() + 1);
        }
    }
    return std::nullopt;
}

pid_t spawn(const Command& command, const std::vector<std::string>& environment, const ChildStreams& streams) {
    // Everything the child needs is built before the fork.
    std::string path = resolve(command.program, environment);
    std::vector<std::string> args{command.program.filename().string()};
    if (const std::vector<std::string> emulator = target_emulator(); needs_emulator(path, emulator)) {
        args.assign(emulator.begin(), emulator.end());
        args.front() = std::filesystem::path(emulator.front()).filename().string();
        args.push_back(path);
        path = resolve(emulator.front(), environment);
    }
    args.insert(args.end(), command.args.begin(), command.args.end());
    std::vector<std::string> env = environment;
    const std::vector<char*> argv = pointers_to(args);
    const std::vector<char*> envp = pointers_to(env);
    const std::string cwd = command.cwd.string();

    int report[2];
    if (pipe2(report, O_CLOEXEC) < 0) throw std::runtime_error(std::string("pipe2: ") + strerror(errno));
    const pid_t pid = fork();
    if (pid < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        throw std::runtime_error(std::string("fork: ") + strerror(error));
    }
    if (pid == 0) {
        close(report[0]);
        become_child(command, streams, path.c_str(), argv.data(), envp.data(), cwd.empty() ? nullptr : cwd.c_str(),
                     report[1]);
    }
    close(report[1]);

    // The report pipe closes at exec; a message on it means the child failed.
    ChildFailure failure{};
    ssize_t got = -1;
    bool late = false;
    const auto deadline = Clock::now() + kExecLimit;
    pollfd pfd{report[0], POLLIN, 0};
    while (true) {
        const int ready = poll(&pfd, 1, ms_until(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) late = true;
        if (ready <= 0) break;
        got = read(report[0], &failure, sizeof failure);
        if (got < 0 && errno == EINTR) continue;
        break;
    }
    close(report[0]);
    if (got != 0) {
        kill_and_reap(pid);
        std::string why = "it did not reach exec";
        if (late) why += " in time";
        if (got == static_cast<ssize_t>(sizeof failure)) {
            why = std::string(kSteps[failure.step]) + ": " + strerror(failure.error);
        }
        throw std::runtime_error("cannot start " + path + ": " + why);
    }
    return pid;
}

std::optional<ExitStatus> try_reap(pid_t pid) {
    siginfo_t info{};
    int r;
    do {
        r = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (r < 0 && errno == EINTR);
    if (r < 0 || info.si_pid == 0) return std::nullopt;
    // Until it is reaped its id cannot be reused, so its group is still its own.
    return kill_and_reap(pid);
}

ExitStatus kill_and_reap(pid_t pid) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);  // a no-op when it has already ended
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    return ExitStatus::from_wait_status(status);
}

}  // namespace detail
}  // namespace sarnic::harness
