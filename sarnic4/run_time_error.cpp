/*
 * Forms the text that reports a run-time error and maps the platform layer's SystemError classes
 * to error codes. Both functions depend on their arguments alone: file_error_code picks the
 * number, and report writes a number with its location, whatever the number's source.
 */
#include "sarnic4/run_time_error.hpp"

namespace sarnic4 {
namespace {

void append_hex4(std::string& text, std::uint16_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // Four steps from the top four bits down, so the result has four digits for any value: 0x2F
    // becomes "002F".
    for (int shift = 12; shift >= 0; shift -= 4)
        text.push_back(digits[(static_cast<unsigned>(value) >> static_cast<unsigned>(shift)) & 0xFu]);
}

}  // namespace

// For code 201, segment 0x1A and offset 0x2F the text is "Runtime error 201 at 001A:002F." and CR
// LF.
std::string report(int code, std::uint16_t segment, std::uint16_t offset) {
    std::string text = "Runtime error ";
    // A value outside 0 ... 999 would push characters that are not digits; -1 prints as "000".
    const int c = code < 0 ? 0 : code > 999 ? 999 : code;
    text.push_back(static_cast<char>('0' + c / 100));
    text.push_back(static_cast<char>('0' + c / 10 % 10));
    text.push_back(static_cast<char>('0' + c % 10));
    text += " at ";
    append_hex4(text, segment);
    text.push_back(':');
    append_hex4(text, offset);
    text += ".\r\n";
    return text;
}

int file_error_code(platform::SystemError reason) {
    using platform::SystemError;
    // Because of the default branch, a SystemError value without its own case becomes
    // general_failure.
    switch (reason) {
        // clang-format off
        // A name the system cannot take.
        case SystemError::name_too_long: case SystemError::name_invalid: case SystemError::name_unencodable:
            return file_not_found;
        // A directory on the way is missing or is not a directory.
        case SystemError::path_missing: case SystemError::link_loop: return path_not_found;
        case SystemError::too_many_open_files: return too_many_open_files;
        case SystemError::access_denied: case SystemError::not_a_plain_file: case SystemError::busy:
        case SystemError::exists:
            return file_access_denied;
        // The disk is full, or the file may not grow.
        case SystemError::disk_full: case SystemError::file_too_large: return disk_write_error;
        case SystemError::read_only: return write_protected;
        case SystemError::no_device: case SystemError::no_medium: return drive_not_ready;
        case SystemError::device_fault: return write_fault;
        // clang-format on
        default: return general_failure;
    }
}

}  // namespace sarnic4
