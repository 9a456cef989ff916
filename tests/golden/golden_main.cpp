// The byte comparison of the four programs: every answer set of the tables
// in tests/golden/answers runs through pipes in a fresh directory, and each
// run is reduced to a record (exit status, standard output and error, every
// file left) and a 64-bit hash of it. One line per answer set: the program,
// the set's index in its table, the hash.
//
// Check the build's programs against the recorded expectation:
//   build/release/tests/golden/sarnic_golden --check tests/golden/expected.txt
// Check another build, e.g. an aarch64 one under user-mode emulation:
//   sarnic_golden --programs build/aarch64 --emulator qemu-aarch64-static --check tests/golden/expected.txt
//
// Options:
//   --check FILE     compare with FILE; print the first differences in full, exit 1 on any
//   --write FILE     record the lines into FILE
//   --dump           print every record in full instead of its hash
//   --programs DIR   where sarnic1 ... sarnic4 are (DIR/sarnicN or DIR/sarnicN/sarnicN);
//                    default: this build's programs
//   --emulator CMD   words put in front of each program's path (split at blanks)
//   --jobs N         runs at a time (default 4)
//   --only sarnicN   only this program (may be repeated)
//   --index I        only the answer set I of each program
//   --every N        only the answer sets whose index is a multiple of N
//   --table DIR      where the answer tables are (default: the source tree's)
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/golden/answer_set.hpp"
#include "tests/golden/run_record.hpp"

namespace {

namespace fs = std::filesystem;
using golden::AnswerSet;
using golden::Record;

constexpr const char* program_names[] = {"sarnic1", "sarnic2", "sarnic3", "sarnic4"};
constexpr const char* built_programs[] = {SARNIC1_PATH, SARNIC2_PATH, SARNIC3_PATH, SARNIC4_PATH};
// How many differences --check shows in full.
constexpr std::size_t differences_shown = 5;

struct Options {
    std::optional<fs::path> check;
    std::optional<fs::path> write;
    bool dump = false;
    std::optional<fs::path> programs;
    golden::Launcher launcher;
    unsigned jobs = 4;
    std::vector<std::string> only;
    std::optional<std::size_t> index;
    std::size_t every = 1;
    fs::path table = GOLDEN_TABLE_DIR;
};

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "sarnic_golden: " << problem << "\n"
              << "usage: sarnic_golden [--check FILE | --write FILE | --dump] [--programs DIR] [--emulator CMD]\n"
              << "                     [--jobs N] [--only sarnicN]... [--index I] [--every N] [--table DIR]\n";
    std::exit(2);
}

std::vector<std::string> words_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

template <typename Number>
Number number_of(const std::string& text, const char* option) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) usage(std::string(option) + " needs a number");
    return value;
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(option + " needs a value");
            return argv[++i];
        };
        if (option == "--check") {
            options.check = value();
        } else if (option == "--write") {
            options.write = value();
        } else if (option == "--dump") {
            options.dump = true;
        } else if (option == "--programs") {
            options.programs = value();
        } else if (option == "--emulator") {
            options.launcher.emulator = words_of(value());
            // A path is taken from here; a bare name is looked up in PATH.
            auto& program = options.launcher.emulator;
            if (!program.empty() && program.front().find('/') != std::string::npos) {
                program.front() = fs::absolute(program.front()).string();
            }
        } else if (option == "--jobs") {
            options.jobs = std::max(1u, number_of<unsigned>(value(), "--jobs"));
        } else if (option == "--only") {
            const std::string name = value();
            if (std::find(std::begin(program_names), std::end(program_names), name) == std::end(program_names)) {
                usage("no program " + name);
            }
            options.only.push_back(name);
        } else if (option == "--index") {
            options.index = number_of<std::size_t>(value(), "--index");
        } else if (option == "--every") {
            options.every = std::max<std::size_t>(1, number_of<std::size_t>(value(), "--every"));
        } else if (option == "--table") {
            options.table = value();
        } else {
            usage("unknown option " + option);
        }
    }
    if ((options.check ? 1 : 0) + (options.write ? 1 : 0) + (options.dump ? 1 : 0) > 1) {
        usage("--check, --write and --dump exclude each other");
    }
    return options;
}

// Absolute, since each run starts in a directory of its own.
fs::path program_path(const Options& options, std::size_t program) {
    if (!options.programs) return built_programs[program];
    const fs::path flat = fs::absolute(*options.programs / program_names[program]);
    if (fs::is_regular_file(flat)) return flat;
    return flat / program_names[program];  // a build tree
}

// One run to make: which program, which set of its table.
struct Job {
    std::size_t program;
    std::size_t index;
    const AnswerSet* set;
    fs::path path;
};

std::string key_of(const Job& job) { return std::string(program_names[job.program]) + " " + std::to_string(job.index); }

std::vector<Record> run_all(const std::vector<Job>& jobs, const Options& options) {
    std::vector<Record> records(jobs.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::string failure;
    const auto work = [&] {
        for (std::size_t i; (i = next++) < jobs.size() && !failed;) {
            try {
                records[i] = golden::run_answer_set(options.launcher, jobs[i].path, *jobs[i].set);
            } catch (const std::exception& e) {
                if (!failed.exchange(true)) failure = key_of(jobs[i]) + ": " + e.what();
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::min<std::size_t>(options.jobs, jobs.size()); ++t) pool.emplace_back(work);
    for (auto& thread : pool) thread.join();
    if (failed) {
        std::cerr << "sarnic_golden: " << failure << "\n";
        std::exit(2);
    }
    return records;
}

// The lines of an expectation file: key ("sarnicN INDEX") to hash.
std::map<std::string, std::string> read_expected(const fs::path& file) {
    std::ifstream in(file);
    if (!in) usage("cannot read " + file.string());
    std::map<std::string, std::string> expected;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        const auto last_blank = line.rfind(' ');
        if (last_blank == std::string::npos) usage(file.string() + ": a line without a hash: " + line);
        expected[line.substr(0, last_blank)] = line.substr(last_blank + 1);
    }
    return expected;
}

int check(const std::vector<Job>& jobs, const std::vector<Record>& records, const Options& options) {
    const auto expected = read_expected(*options.check);
    std::size_t differences = 0;
    std::map<std::string, std::size_t> per_program;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const std::string key = key_of(jobs[i]);
        const auto found = expected.find(key);
        const std::string hash = golden::hex_hash(records[i]);
        if (found != expected.end() && found->second == hash) continue;
        ++per_program[program_names[jobs[i].program]];
        if (differences++ < differences_shown) {
            std::cout << "DIFFERENT " << key << ": expected "
                      << (found == expected.end() ? std::string("no record") : found->second) << ", got " << hash
                      << "\n  answer set: " << golden::format_line(*jobs[i].set) << "\n"
                      << golden::describe(records[i]);
        }
    }
    // A whole run of the tables must meet every expected line.
    std::size_t unmet = 0;
    if (options.only.empty() && !options.index && options.every == 1) {
        std::map<std::string, bool> keys;
        for (const auto& job : jobs) keys[key_of(job)] = true;
        for (const auto& [key, hash] : expected) {
            if (!keys.contains(key)) ++unmet;
        }
    }
    for (const auto& [name, count] : per_program) std::cout << name << ": " << count << " different\n";
    if (unmet > 0) std::cout << unmet << " expected records have no answer set in the tables\n";
    std::cout << jobs.size() << " answer sets, " << differences << " different\n";
    return differences == 0 && unmet == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);

    std::vector<std::vector<AnswerSet>> tables;
    std::vector<Job> jobs;
    try {
        for (const char* name : program_names) {
            tables.push_back(golden::read_table(options.table / (std::string(name) + ".txt")));
        }
    } catch (const std::exception& e) {
        usage(e.what());
    }
    for (std::size_t p = 0; p < tables.size(); ++p) {
        if (!options.only.empty() &&
            std::find(options.only.begin(), options.only.end(), program_names[p]) == options.only.end()) {
            continue;
        }
        const fs::path path = program_path(options, p);
        for (std::size_t i = 0; i < tables[p].size(); ++i) {
            if (options.index && *options.index != i) continue;
            if (i % options.every != 0) continue;
            jobs.push_back(Job{p, i, &tables[p][i], path});
        }
    }

    const std::vector<Record> records = run_all(jobs, options);
    if (options.check) return check(jobs, records, options);

    std::ofstream file;
    if (options.write) {
        file.open(*options.write, std::ios::trunc);
        if (!file) usage("cannot write " + options.write->string());
        file << "# sarnic_golden records: program, index of the answer set in its table, hash of the record\n";
    }
    std::ostream& out = options.write ? static_cast<std::ostream&>(file) : std::cout;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (options.dump) {
            out << key_of(jobs[i]) << ": " << golden::format_line(*jobs[i].set) << "\n" << golden::describe(records[i]);
        } else {
            out << key_of(jobs[i]) << " " << golden::hex_hash(records[i]) << "\n";
        }
    }
    for (const auto& record : records) {
        if (record.status.ends_with("timed out")) {
            std::cerr << "sarnic_golden: a run timed out; its record is not repeatable\n";
            return 1;
        }
    }
    return file.good() || !options.write ? 0 : 1;
}
