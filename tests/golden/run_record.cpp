/*
 * Runs one answer set in a fresh directory and reduces what the run left behind to a record that
 * can be compared byte for byte. The run's status, output, error text and files go into the
 * record, with system messages already replaced by symbolic names. For comparison the record is
 * serialised and then hashed; for a reader it is laid out as escaped text instead. Serialised
 * bytes feed the hash directly, so a change in their layout changes every hash.
 */
#include "tests/golden/run_record.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "tests/harness/pipe_run.hpp"
#include "tests/harness/temp_dir.hpp"

namespace golden {
namespace {

struct NamedError {
    int number;
    const char* name;
};

// The errors that creating or writing an output file in the comparison's
// directories can meet.
constexpr NamedError file_errors[] = {
    {ENOENT, "ENOENT"}, {ENOTDIR, "ENOTDIR"}, {EISDIR, "EISDIR"},
    {EACCES, "EACCES"}, {EEXIST, "EEXIST"},   {ENAMETOOLONG, "ENAMETOOLONG"},
    {ENOSPC, "ENOSPC"}, {EROFS, "EROFS"},     {ELOOP, "ELOOP"},
    {EINVAL, "EINVAL"}, {EMFILE, "EMFILE"},   {EPERM, "EPERM"},
};

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
void replace_all(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// How long one run may take; a run that takes longer is recorded as timed
// out, which no expected record holds.
constexpr auto run_limit = std::chrono::seconds(60);

}  // namespace

std::string normalise_error_texts(std::string text) {
    for (const auto& error : file_errors) {
        // The message text is asked of the C library at run time; only the symbolic name is fixed
        // here.
        replace_all(text, std::strerror(error.number), std::string("<") + error.name + ">");
    }
    return text;
}

Record run_answer_set(const Launcher& launcher, const std::filesystem::path& program, const AnswerSet& set) {
    sarnic::harness::TempDir dir;
    // Preset files and directories must be in place before the program starts, as they decide
    // whether its output file can be made.
    for (const auto& name : set.files) dir.write(name, preset_file_bytes);
    for (const auto& name : set.dirs) std::filesystem::create_directories(dir / name);

    sarnic::harness::Command command{program, set.args, dir.path(), {}};
    // With the emulator words "emu -q", the command becomes emu with the arguments -q, the
    // program's path and then the set's own arguments.
    if (!launcher.emulator.empty()) {
        command.program = launcher.emulator.front();
        command.args.assign(launcher.emulator.begin() + 1, launcher.emulator.end());
        command.args.push_back(program.string());
        command.args.insert(command.args.end(), set.args.begin(), set.args.end());
    }
    const auto result = sarnic::harness::PipeRun::run(command, set.input, run_limit);

    Record record;
    // A signal takes precedence over the exit code. A run killed by signal 9 at the limit reads
    // "signal 9 timed out".
    record.status = result.status.signal != 0 ? "signal " + std::to_string(result.status.signal)
                                              : "exit " + std::to_string(result.status.code);
    if (result.status.timed_out) record.status += " timed out";
    record.out = normalise_error_texts(result.out);
    record.err = normalise_error_texts(result.err);
    for (const auto& name : dir.files()) record.files.emplace_back(name, dir.read(name).value_or(""));
    return record;
}

std::string serialise(const Record& record) {
    std::string bytes = "status " + record.status + "\n";
    // The length in front lets content hold line feeds or text that looks like a label without
    // blurring where a part ends. An output of "hi" and a line feed is written under "out 3".
    const auto part = [&bytes](const std::string& label, const std::string& content) {
        bytes += label + " " + std::to_string(content.size()) + "\n" + content + "\n";
    };
    part("out", record.out);
    part("err", record.err);
    for (const auto& [name, content] : record.files) part("file " + name, content);
    return bytes;
}

std::uint64_t fnv1a_64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        // The cast keeps bytes above 0x7f from being sign-extended into the upper bits of the
        // hash. The multiplication wraps modulo 2^64, as the algorithm expects.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string hex_hash(const Record& record) {
    // Sixteen digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv1a_64(serialise(record))));
    return text;
}

std::string describe(const Record& record) {
    std::string text = "  status: " + record.status + "\n";
    text += "  out:    \"" + escape(record.out) + "\"\n";
    text += "  err:    \"" + escape(record.err) + "\"\n";
    if (record.files.empty()) text += "  no file\n";
    for (const auto& [name, content] : record.files) {
        text += "  file \"" + escape(name) + "\": \"" + escape(content) + "\"\n";
    }
    return text;
}

}  // namespace golden
