/*
 * Turns an errno value into a SystemFailure that carries both a coarse kind, for code that chooses
 * by the sort of failure, and the number itself, for the text shown to the user. Several numbers
 * share one kind, so message() works from the number and keeps the finer difference: EDQUOT has
 * the kind disk_full but reads "Disk quota exceeded".
 */
#include "platform/system/system_error.hpp"

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

SystemError classify(int reason) {
    // Numbers without a case become `other`, among them EINTR, which a file creation ended by the
    // break key reports, and EBADF from a write to a file that is not open.
    switch (reason) {
        // clang-format off
        case 0: return SystemError::none;
        case ENOENT: case ENOTDIR: return SystemError::path_missing;
        case ELOOP: return SystemError::link_loop;
        case ENAMETOOLONG: return SystemError::name_too_long;
        case EINVAL: return SystemError::name_invalid;
        case EILSEQ: return SystemError::name_unencodable;
        // EMFILE is the limit of this process, ENFILE that of the whole system.
        case EMFILE: case ENFILE: return SystemError::too_many_open_files;
        case EACCES: case EPERM: return SystemError::access_denied;
        case EISDIR: case ETXTBSY: return SystemError::not_a_plain_file;
        case EBUSY: return SystemError::busy;
        case EEXIST: return SystemError::exists;
        case ENOMEM: return SystemError::out_of_memory;
        case ENOSPC: case EDQUOT: return SystemError::disk_full;
        // A write reports this only while SIGXFSZ is ignored, as SignalHandling arranges;
        // otherwise the signal comes first.
        case EFBIG: return SystemError::file_too_large;
        case EROFS: return SystemError::read_only;
        case ENOMEDIUM: return SystemError::no_medium;
        case ENXIO: case ENODEV: return SystemError::no_device;
        case EIO: return SystemError::device_fault;
        // clang-format on
        default: return SystemError::other;
    }
}

}  // namespace

// The caller passes the number instead of having errno read here, so it can save it before later
// calls, such as cutting a file back, change it.
SystemFailure SystemFailure::of(int reason) {
    SystemFailure failure;
    failure.kind_ = classify(reason);
    failure.reason_ = reason;
    return failure;
}

// The reasons a file meets, in the same words with every C library; any
// other in the C library's own.
std::string SystemFailure::message() const {
    // A new case in classify() needs one here only if its wording must not vary with the C
    // library; without it the text comes from strerror, as it does for 0.
    switch (reason_) {
        // clang-format off
        case ENOENT: return "No such file or directory";
        case ENOTDIR: return "Not a directory";
        case ELOOP: return "Too many levels of symbolic links";
        case ENAMETOOLONG: return "File name too long";
        case EINVAL: return "Invalid argument";
        case EILSEQ: return "Invalid or incomplete multibyte or wide character";
        case EMFILE: return "Too many open files";
        case ENFILE: return "Too many open files in system";
        case EACCES: return "Permission denied";
        case EPERM: return "Operation not permitted";
        case EISDIR: return "Is a directory";
        case ETXTBSY: return "Text file busy";
        case EBUSY: return "Device or resource busy";
        case EEXIST: return "File exists";
        case ENOMEM: return "Cannot allocate memory";
        case ENOSPC: return "No space left on device";
        case EDQUOT: return "Disk quota exceeded";
        case EFBIG: return "File too large";
        case EROFS: return "Read-only file system";
        case ENOMEDIUM: return "No medium found";
        case ENXIO: return "No such device or address";
        case ENODEV: return "No such device";
        case EIO: return "Input/output error";
        // clang-format on
        default: return std::strerror(reason_);
    }
}

}  // namespace platform
