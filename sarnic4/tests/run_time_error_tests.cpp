// sarnic4's run-time error report.
#include <gtest/gtest.h>

#include <cerrno>

#include "sarnic4/run_time_error.hpp"

TEST(Sarnic4Report, ThreeDigitCodeAndUpperCaseLocation) {
    EXPECT_EQ(sarnic4::report(2, 0, 0x000B), "Runtime error 002 at 0000:000B.\r\n");
    EXPECT_EQ(sarnic4::report(106, 0x0A1F, 0xFFFF), "Runtime error 106 at 0A1F:FFFF.\r\n");
    EXPECT_EQ(sarnic4::report(255, 0, 12), "Runtime error 255 at 0000:000C.\r\n");
}

// Most of these reasons no test can bring about on a working machine.
TEST(Sarnic4Report, EachFileFailureReasonHasTheCodeOfItsClass) {
    const struct {
        int reason;  // errno
        int code;
    } cases[] = {
        // clang-format off
        {ENAMETOOLONG, sarnic4::file_not_found}, {EINVAL, sarnic4::file_not_found}, {EILSEQ, sarnic4::file_not_found},
        {ENOENT, sarnic4::path_not_found}, {ENOTDIR, sarnic4::path_not_found}, {ELOOP, sarnic4::path_not_found},
        {EMFILE, sarnic4::too_many_open_files}, {ENFILE, sarnic4::too_many_open_files},
        {EACCES, sarnic4::file_access_denied}, {EPERM, sarnic4::file_access_denied}, {EISDIR, sarnic4::file_access_denied},
        {EBUSY, sarnic4::file_access_denied}, {EEXIST, sarnic4::file_access_denied},
        {ENOSPC, sarnic4::disk_write_error}, {EDQUOT, sarnic4::disk_write_error}, {EFBIG, sarnic4::disk_write_error},
        {EROFS, sarnic4::write_protected},
        {ENXIO, sarnic4::drive_not_ready}, {ENODEV, sarnic4::drive_not_ready}, {ENOMEDIUM, sarnic4::drive_not_ready},
        {EIO, sarnic4::write_fault},
        {ENOMEM, sarnic4::general_failure}, {EPROTO, sarnic4::general_failure},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(sarnic4::file_error_code(platform::SystemFailure::of(c.reason).kind()), c.code)
            << "errno " << c.reason;
}
