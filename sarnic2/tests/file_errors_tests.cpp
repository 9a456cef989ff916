// sarnic2's error numbers for the output file's failures, from the system's
// error numbers, most of which no test can bring about on a working machine
// (a read-only or missing medium, a device fault, a busy device).
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/system/system_error.hpp"
#include "sarnic2/file_errors.hpp"

TEST(Sarnic2FileErrors, EachReasonHasTheNumberOfItsClass) {
    const struct {
        int reason;  // errno
        int creation;
        int writing;
    } cases[] = {
        // clang-format off
        {ENOSPC, 61, 61}, {EDQUOT, 61, 61}, {EFBIG, 61, 61},  // disk full
        {EROFS, 70, 70},                                        // write-protected
        {ENOMEDIUM, 71, 71}, {EBUSY, 71, 71},                   // not ready
        {EIO, 72, 72},                                          // data fault
        {ENXIO, 57, 57}, {ENODEV, 57, 57},                      // bad unit
        {ENOENT, 76, 51}, {ENOTDIR, 76, 51}, {ELOOP, 76, 51},   // path not found
        {ENAMETOOLONG, 53, 51}, {EINVAL, 53, 51},               // bad name
        {EMFILE, 67, 51}, {ENFILE, 67, 51},                     // too many open files
        {EACCES, 75, 51}, {EPERM, 75, 51}, {EISDIR, 75, 51}, {EEXIST, 75, 51},  // access denied
        {ENOMEM, 7, 51},                                        // out of memory
        {EILSEQ, 51, 51}, {EPROTO, 51, 51},                     // any other reason
        // clang-format on
    };
    for (const auto& c : cases) {
        const platform::SystemError kind = platform::SystemFailure::of(c.reason).kind();
        EXPECT_EQ(sarnic2::creation_error(kind), c.creation) << "errno " << c.reason;
        EXPECT_EQ(sarnic2::writing_error(kind), c.writing) << "errno " << c.reason;
    }
}
