/*
 * Turns a system error number into a class through one switch and stores both together, so numbers
 * that share a class still give their own message.
 */
#include "platform/system_error.hpp"

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// A number without a case, EINTR among them, becomes other, so a failure is never mistaken for
// none.
SystemError classify(int reason) {
    switch (reason) {
        // clang-format off
        case 0: return SystemError::none;
        case ENOENT: case ENOTDIR: return SystemError::path_missing;
        case ELOOP: return SystemError::link_loop;
        case ENAMETOOLONG: return SystemError::name_too_long;
        case EINVAL: return SystemError::name_invalid;
        case EILSEQ: return SystemError::name_unencodable;
        case EMFILE: case ENFILE: return SystemError::too_many_open_files;
        case EACCES: case EPERM: return SystemError::access_denied;
        case EISDIR: case ETXTBSY: return SystemError::not_a_plain_file;
        case EBUSY: return SystemError::busy;
        case EEXIST: return SystemError::exists;
        case ENOMEM: return SystemError::out_of_memory;
        // write_all gives ENOSPC for a write that stores nothing, which also sorts here.
        case ENOSPC: case EDQUOT: return SystemError::disk_full;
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

// The raw number must stay: interrupted() tests it for EINTR, which the class alone cannot show.
SystemFailure SystemFailure::of(int reason) {
    SystemFailure failure;
    failure.kind_ = classify(reason);
    failure.reason_ = reason;
    return failure;
}

// The text is copied into the string at once, because a later strerror call may overwrite its
// buffer.
std::string SystemFailure::message() const { return std::strerror(reason_); }

}  // namespace platform
