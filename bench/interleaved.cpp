// The interleaved process benchmark: each program, its hand-written
// reference and the do-nothing program are started in turn, round after
// round, the order rotated by one every round, so that whatever else the
// machine does falls on all of them alike. Every binary runs once a round:
// a reference run for several programs from one file would run more often
// than each program and find more of itself still in the caches (by a few
// hundredths of a millisecond), so each program has a copy of its own.
// Every process is started with posix_spawn in a session of its own (no
// controlling terminal), its standard input a pipe holding the answers, its
// standard output and error one pipe; each is timed from the spawn to its
// waitpid. Its output is read once it has ended and must equal, in every
// round, what it wrote in the first run; a program's output must equal its
// reference's, byte for byte.
//
//   interleaved [--rounds=N] DO_NOTHING ANSWERS_DIR PROGRAM REFERENCE [PROGRAM REFERENCE]...
//   interleaved --check DO_NOTHING ANSWERS_DIR PROGRAM REFERENCE [PROGRAM REFERENCE]...
//
// A PROGRAM named P reads ANSWERS_DIR/P.txt; its REFERENCE, a copy of the
// hand-written program, runs as REFERENCE P with the same answers. N is 300
// to 1,000 (500 when not given). Outputs and answers are limited to 4,096
// bytes, what any pipe holds. --check runs each command once, compares the
// bytes and times nothing; its references may be one file.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int warm_up_rounds = 20;
constexpr int fewest_rounds = 300;
constexpr int most_rounds = 1000;
constexpr int default_rounds = 500;
// What a pipe holds at the least (one page): an output within it never
// blocks a program whose pipe is read only after its end.
constexpr std::size_t least_pipe_buffer = 4096;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "interleaved: %s\n", what.c_str());
    std::exit(1);
}

[[noreturn]] void fail_errno(const std::string& what) { fail(what + ": " + std::strerror(errno)); }

// Everything a descriptor gives until its end; `what` names it in a complaint.
std::string read_to_end(int fd, const std::string& what) {
    std::string bytes;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) != 0) {
        if (n < 0) {
            if (errno == EINTR) continue;
            fail_errno(what);
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
}

std::string read_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail_errno(path);
    std::string bytes = read_to_end(fd, path);
    ::close(fd);
    return bytes;
}

// One command of the benchmark and what it did.
struct Command {
    std::string label;
    std::vector<std::string> argv;
    std::string answers;
    std::string output;             // what the first run wrote
    std::vector<double> durations;  // milliseconds, one a timed round
};

// A pipe whose two ends close on exec; the child gets its ends by dup2.
struct Pipe {
    int read_end = -1;
    int write_end = -1;
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) fail_errno("pipe");
        read_end = fds[0];
        write_end = fds[1];
    }
    ~Pipe() { close_both(); }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    static void close_end(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    void close_both() {
        close_end(read_end);
        close_end(write_end);
    }
};

double now_ms() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs a command once; returns its duration in milliseconds and puts what
// it wrote into `output`. With `drain` the output is read while it runs (the
// first run, when its size is not known yet); otherwise only after its end,
// which the pipe's buffer allows once the first run has shown the size.
double run(const Command& command, std::string& output, bool drain) {
    Pipe input;
    Pipe out;
    // The answers fit the pipe's buffer (checked when they are read).
    if (::write(input.write_end, command.answers.data(), command.answers.size()) !=
        static_cast<ssize_t>(command.answers.size()))
        fail_errno("writing the answers of " + command.label);
    Pipe::close_end(input.write_end);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (::posix_spawn_file_actions_init(&actions) != 0 || ::posix_spawnattr_init(&attributes) != 0)
        fail("posix_spawn setup");
    ::posix_spawn_file_actions_adddup2(&actions, input.read_end, STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, out.write_end, STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, out.write_end, STDERR_FILENO);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    std::vector<char*> argv;
    for (const std::string& word : command.argv) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    const double start = now_ms();
    const int spawned = ::posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
    if (spawned != 0) {
        errno = spawned;
        fail_errno("starting " + command.argv[0]);
    }
    if (drain) {
        Pipe::close_end(out.write_end);
        output = read_to_end(out.read_end, "the output of " + command.label);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) fail_errno("waitpid");
    const double end = now_ms();

    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    if (!drain) {
        Pipe::close_end(out.write_end);
        output = read_to_end(out.read_end, "the output of " + command.label);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(command.label + " did not end with exit code 0 (status " + std::to_string(status) + ")");
    return end - start;
}

// Where two outputs first differ, for the complaint.
std::string first_difference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return "they differ from byte " + std::to_string(at) + " on (" + std::to_string(a.size()) + " and " +
           std::to_string(b.size()) + " bytes)";
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

std::string load_average() {
    std::string text = read_file("/proc/loadavg");
    // The first three fields: the last 1, 5 and 15 minutes.
    std::size_t end = 0;
    for (int field = 0; field < 3 && end != std::string::npos; ++field) end = text.find(' ', end + 1);
    return text.substr(0, end);
}

// Fails when two of the paths name one file: each binary must run once a round.
void check_distinct_files(const std::vector<std::string>& paths) {
    std::vector<std::pair<dev_t, ino_t>> files;
    for (const std::string& path : paths) {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) fail_errno(path);
        const std::pair<dev_t, ino_t> file{status.st_dev, status.st_ino};
        if (std::find(files.begin(), files.end(), file) != files.end())
            fail(path + " is a file already timed: give each program and reference a copy of its own");
        files.push_back(file);
    }
}

std::string base_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void usage() {
    std::fprintf(stderr,
                 "usage: interleaved [--rounds=N | --check] DO_NOTHING ANSWERS_DIR PROGRAM REFERENCE\n"
                 "                   [PROGRAM REFERENCE]...\n"
                 "  N from %d to %d, %d when not given\n",
                 fewest_rounds, most_rounds, default_rounds);
    std::exit(2);
}

// One row of the table: a label and a figure a program.
void row(const char* label, const std::vector<double>& figures, const char* format) {
    std::printf("%-36s", label);
    for (double figure : figures) std::printf(format, figure);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = default_rounds;
    bool check_only = false;
    int at = 1;
    for (; at < argc && std::strncmp(argv[at], "--", 2) == 0; ++at) {
        const std::string_view option = argv[at];
        if (option == "--check") {
            check_only = true;
        } else if (option.starts_with("--rounds=")) {
            char* end = nullptr;
            const long value = std::strtol(argv[at] + 9, &end, 10);
            if (*end != '\0' || value < fewest_rounds || value > most_rounds) usage();
            rounds = static_cast<int>(value);
        } else {
            usage();
        }
    }
    if (argc - at < 4 || (argc - at) % 2 != 0) usage();
    const std::string do_nothing = argv[at];
    const std::string answers_dir = argv[at + 1];

    // The floor first, then each program with its reference.
    std::vector<Command> commands;
    commands.push_back({"do_nothing", {do_nothing}, "", "", {}});
    std::vector<std::string> names;
    for (int i = at + 2; i < argc; i += 2) {
        const std::string name = base_name(argv[i]);
        const std::string reference = argv[i + 1];
        const std::string answers = read_file(answers_dir + "/" + name + ".txt");
        if (answers.size() > least_pipe_buffer) fail(name + ": the answers do not surely fit a pipe");
        names.push_back(name);
        commands.push_back({name, {argv[i]}, answers, "", {}});
        commands.push_back({"hand-written " + name, {reference, name}, answers, "", {}});
    }

    // The first run of each: its bytes, a program's against its reference's.
    for (Command& command : commands) {
        run(command, command.output, true);
        if (command.output.size() > least_pipe_buffer)
            fail(command.label + " writes more than a pipe surely holds unread");
    }
    if (!commands[0].output.empty()) fail("do_nothing wrote something");
    for (std::size_t p = 0; p < names.size(); ++p) {
        const Command& program = commands[1 + 2 * p];
        const Command& reference = commands[2 + 2 * p];
        if (program.output != reference.output)
            fail(names[p] + " and its hand-written reference write different bytes: " +
                 first_difference(program.output, reference.output));
        std::printf("bytes: %s writes the %zu bytes of its hand-written reference\n", names[p].c_str(),
                    program.output.size());
    }
    if (check_only) return 0;
    std::vector<std::string> binaries;
    for (const Command& command : commands) binaries.push_back(command.argv[0]);
    check_distinct_files(binaries);

    const std::string load_before = load_average();
    const std::size_t count = commands.size();
    std::string output;
    for (int round = 0; round < warm_up_rounds + rounds; ++round) {
        for (std::size_t i = 0; i < count; ++i) {
            Command& command = commands[(static_cast<std::size_t>(round) + i) % count];
            const double duration = run(command, output, false);
            if (output != command.output)
                fail(command.label + " wrote other bytes in round " + std::to_string(round) + ": " +
                     first_difference(output, command.output));
            if (round >= warm_up_rounds) command.durations.push_back(duration);
        }
    }
    const std::string load_after = load_average();

    // Per program: medians and fastest runs of it, its reference and the floor.
    const double floor_median = median(commands[0].durations);
    const double floor_fastest = fastest(commands[0].durations);
    std::vector<double> program_median, reference_median, floor_row, over_floor, over_reference, reference_over_floor,
        paired, fastest_over_reference;
    for (std::size_t p = 0; p < names.size(); ++p) {
        const Command& program = commands[1 + 2 * p];
        const Command& reference = commands[2 + 2 * p];
        const double pm = median(program.durations);
        const double rm = median(reference.durations);
        program_median.push_back(pm);
        reference_median.push_back(rm);
        floor_row.push_back(floor_median);
        over_floor.push_back(pm / floor_median);
        over_reference.push_back(pm / rm);
        reference_over_floor.push_back(rm / floor_median);
        // The two runs of one round were close in time: their ratio is what
        // the machine's changing load moves least.
        std::vector<double> ratios;
        for (std::size_t r = 0; r < program.durations.size(); ++r)
            ratios.push_back(program.durations[r] / reference.durations[r]);
        paired.push_back(median(ratios));
        fastest_over_reference.push_back(fastest(program.durations) / fastest(reference.durations));
    }

    std::printf("%d rounds of %zu processes after %d warm-up rounds, the order rotated every round\n", rounds, count,
                warm_up_rounds);
    std::printf("load average before: %s; after: %s\n", load_before.c_str(), load_after.c_str());
    std::printf("%-36s", "");
    for (const std::string& name : names) std::printf("%10s", name.c_str());
    std::printf("\n");
    row("program, median ms", program_median, "%10.3f");
    row("hand-written, median ms", reference_median, "%10.3f");
    row("do-nothing, median ms", floor_row, "%10.3f");
    row("program / do-nothing, median", over_floor, "%10.2f");
    row("program / hand-written, median", over_reference, "%10.2f");
    row("hand-written / do-nothing, median", reference_over_floor, "%10.2f");
    row("program / hand-written, per round", paired, "%10.2f");
    row("program / hand-written, fastest", fastest_over_reference, "%10.2f");
    std::printf("%-36s", "program / hand-written <= 1.10");
    for (double ratio : over_reference) std::printf("%10s", ratio <= 1.10 ? "met" : "missed");
    std::printf("\n(do-nothing fastest %.3f ms; \"per round\": the median of each round's ratio)\n", floor_fastest);
    return 0;
}
