#include "sarnic2/file_errors.hpp"

#include <cerrno>

namespace sarnic2 {
namespace {

constexpr int internal_error = 51;

// Failures of the medium, the same whenever they happen; 0 for any other.
int device_error(int system_error) {
    switch (system_error) {
        case ENOSPC: case EDQUOT: case EFBIG: return 61;  // disk full
        case EROFS: return 70;                             // write-protected
        case ENOMEDIUM: case EBUSY: return 71;             // not ready
        case EIO: return 72;                               // data fault
        case ENXIO: case ENODEV: return 57;                // bad unit
        default: return 0;
    }
}

}  // namespace

int creation_error(int system_error) {
    if (const int device = device_error(system_error)) return device;
    switch (system_error) {
        case ENOENT: case ENOTDIR: case ELOOP: return 76;  // path not found
        case ENAMETOOLONG: case EINVAL: return 53;         // no such name can exist
        case EMFILE: case ENFILE: return 67;               // too many open files
        case EACCES: case EPERM: case EISDIR: case ETXTBSY: case EEXIST: return 75;  // access denied
        case ENOMEM: return 7;                             // not enough memory
        default: return internal_error;
    }
}

int writing_error(int system_error) {
    if (const int device = device_error(system_error)) return device;
    return internal_error;
}

}  // namespace sarnic2
