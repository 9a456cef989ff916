// sarnic4's run-time errors: the codes that end a run, the report that names
// one, and how the system's reasons for a failed file operation become codes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/system_error.hpp"
#include "sixreal/sixreal.hpp"

namespace sarnic4 {

// Codes of the program's own checks; the six-byte arithmetic adds 200, 205
// and 207.
inline constexpr int file_not_found = 2;
inline constexpr int path_not_found = 3;
inline constexpr int too_many_open_files = 4;
inline constexpr int file_access_denied = 5;
inline constexpr int disk_write_error = 101;
inline constexpr int invalid_numeric_format = 106;
// 150 + a device error number: a disk that needs the user's attention.
inline constexpr int write_protected = 150;
inline constexpr int drive_not_ready = 152;
inline constexpr int write_fault = 160;
inline constexpr int general_failure = 162;
inline constexpr int division_by_zero = 200;
inline constexpr int range_check_error = 201;

// Thrown by every check that ends the run with a report; `code` is 1 ... 255
// and becomes the exit code. The six-byte arithmetic throws the same type,
// so one catch takes the program's checks and the arithmetic's alike.
using RunTimeError = sixreal::Error;

// "Runtime error ", the code in three digits, " at ", the location as two
// groups of four upper-case hexadecimal digits joined by ":", ".", CR LF.
std::string report(int code, std::uint16_t segment, std::uint16_t offset);

// The code for the class of the system's reason why creating, writing or
// closing the output file failed.
int file_error_code(platform::SystemError reason);

}  // namespace sarnic4
