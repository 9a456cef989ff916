// One program run of the byte comparison, reduced to what a user can see of
// it: how the process ended, its standard output and error, and every file
// it left in its working directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/golden/answer_set.hpp"

namespace golden {

// How a program is started: a program file, optionally behind an emulator
// (its words come first, the program's path after them).
struct Launcher {
    std::vector<std::string> emulator;
};

struct Record {
    std::string status;  // "exit 0", "signal 9"; " timed out" added when the run was killed
    std::string out;
    std::string err;
    std::vector<std::pair<std::string, std::string>> files;  // sorted names with their bytes
};

// Runs `program` with `set` in a fresh temporary directory and records it.
// Texts of the system's error messages are replaced by the error's symbolic
// name (see normalise_error_texts), so that no record depends on the C library.
Record run_answer_set(const Launcher& launcher, const std::filesystem::path& program, const AnswerSet& set);

// Each message text of the errors an output file can meet (strerror of
// ENOENT, EACCES, ...) replaced by "<ENOENT>", "<EACCES>", ...
std::string normalise_error_texts(std::string text);

// The record as bytes, the same on every machine for the same record.
std::string serialise(const Record& record);
// FNV-1a, 64 bits.
std::uint64_t fnv1a_64(std::string_view bytes);
std::string hex_hash(const Record& record);  // 16 lower-case hexadecimal digits

// The record for a reader: each part on its own lines, bytes escaped.
std::string describe(const Record& record);

}  // namespace golden
