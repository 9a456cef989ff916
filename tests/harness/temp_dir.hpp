// A fresh directory for one test, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sarnic::harness {

class TempDir {
public:
    TempDir();  // throws std::runtime_error when no directory can be made
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // The bytes of the file `name` (relative to the directory), or nullopt
    // when there is no such regular file.
    std::optional<std::string> read(std::string_view name) const;
    void write(std::string_view name, std::string_view bytes) const;
    bool exists(std::string_view name) const;

    // The regular files below the directory, as sorted relative paths.
    std::vector<std::string> files() const;

private:
    std::filesystem::path path_;
};

}  // namespace sarnic::harness
