// The system's reasons for a failed file operation, sorted into the classes
// the programs tell apart. Each program maps the classes to its own error
// numbers in a table of its own; the message keeps the system's own words.
#pragma once

#include <cerrno>
#include <string>

namespace platform {

enum class SystemError {
    none,
    path_missing,         // a directory on the way is missing or is no directory
    link_loop,            // too many symbolic links on the way
    name_too_long,        // the name or the path is longer than the system takes
    name_invalid,         // the system takes no such name
    name_unencodable,     // the name holds bytes the file system cannot store
    too_many_open_files,  // the process or the system has no free descriptor
    access_denied,        // the permissions forbid it
    not_a_plain_file,     // a directory, or a program being run
    busy,                 // the file or device is in use
    exists,               // a file that must be new is there already
    out_of_memory,        // the system lacks memory for it
    disk_full,            // no room on the medium, or the quota is used up
    file_too_large,       // the file may not grow further
    read_only,            // the file system is read-only
    no_medium,            // the drive holds no medium
    no_device,            // the device is missing or gone
    device_fault,         // the medium failed to read or write
    other,                // any other reason
};

class SystemFailure {
public:
    SystemFailure() = default;
    // The class of a system error number (0: no failure).
    static SystemFailure of(int reason);

    SystemError kind() const { return kind_; }
    explicit operator bool() const { return kind_ != SystemError::none; }
    // The operation was cut short by the break key before it could end.
    bool interrupted() const { return reason_ == EINTR; }
    // The system's description of the reason.
    std::string message() const;

private:
    SystemError kind_ = SystemError::none;
    int reason_ = 0;
};

}  // namespace platform
