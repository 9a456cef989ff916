// The output file of a run: created by name, written, closed, with the
// system's reason (an errno value) whenever one of these fails.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class OutputFile {
public:
    enum class Creation {
        replace,   // created, or emptied when it exists
        new_only,  // created; an existing file is an error and stays untouched
    };

    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Each returns 0, or the system's reason for the failure.
    int create(const std::string& system_name, Creation creation);
    // A write that stores fewer bytes than asked for reports ENOSPC. After a
    // write that fails, a regular file ends at its last line end: it keeps
    // every whole line it received and no piece of one.
    int write(std::string_view bytes);
    int close();

    bool is_open() const { return fd_ >= 0; }
    // The descriptor, for code that must write from a signal handler.
    int descriptor() const { return fd_; }

private:
    int fd_ = -1;
    bool regular_ = false;  // a regular file, which can be cut back
    long long length_ = 0;       // the bytes stored so far
    long long whole_lines_ = 0;  // the bytes up to and including the last line end
};

// The name to hand to the system for a code page name: typed on a UTF-8
// terminal it becomes UTF-8 again, so the file carries the name the user saw;
// from files and pipes the bytes pass as they are.
std::string system_file_name(std::string_view cp866_name, bool typed_on_utf8_terminal);

}  // namespace platform
