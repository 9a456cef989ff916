/*
 * Makes a uniquely named directory under the system's temporary path and reads, writes and lists
 * files below it by relative name.
 */
#include "tests/harness/temp_dir.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace sarnic::harness {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sarnic-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards `pattern` holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp " + pattern + ": " + strerror(errno));
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error_code, remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::optional<std::string> TempDir::read(std::string_view name) const {
    const auto file = path_ / name;
    // Checked before opening, because on Linux a stream can open a directory and fail only when
    // reading.
    if (!std::filesystem::is_regular_file(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
    const auto file = path_ / name;
    // Lets `name` contain subdirectories that do not exist yet.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream failed, so one check covers both steps.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

bool TempDir::exists(std::string_view name) const { return std::filesystem::exists(path_ / name); }

std::vector<std::string> TempDir::files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
        if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(path_).generic_string());
    }
    // Directory iteration has no defined order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace sarnic::harness
