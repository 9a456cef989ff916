#include "sarnic2/file_errors.hpp"

namespace sarnic2 {
namespace {

using platform::SystemError;

constexpr int internal_error = 51;

// Failures of the medium, the same whenever they happen; 0 for any other.
int device_error(SystemError reason) {
    switch (reason) {
        // clang-format off
        case SystemError::disk_full: case SystemError::file_too_large: return 61;
        case SystemError::read_only: return 70;                                // write-protected
        case SystemError::no_medium: case SystemError::busy: return 71;        // not ready
        case SystemError::device_fault: return 72;                             // data fault
        case SystemError::no_device: return 57;                                // bad unit
        // clang-format on
        default: return 0;
    }
}

}  // namespace

int creation_error(SystemError reason) {
    if (const int device = device_error(reason)) return device;
    switch (reason) {
        // clang-format off
        case SystemError::path_missing: case SystemError::link_loop: return 76;  // path not found
        case SystemError::name_too_long: case SystemError::name_invalid: return 53;  // no such name can exist
        case SystemError::too_many_open_files: return 67;
        case SystemError::access_denied: case SystemError::not_a_plain_file: case SystemError::exists: return 75;
        case SystemError::out_of_memory: return 7;
        // clang-format on
        default: return internal_error;
    }
}

int writing_error(SystemError reason) {
    if (const int device = device_error(reason)) return device;
    return internal_error;
}

}  // namespace sarnic2
