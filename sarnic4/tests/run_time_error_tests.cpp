// sarnic4's run-time error report.
#include <gtest/gtest.h>

#include <cerrno>

#include "sarnic4/run_time_error.hpp"

TEST(Sarnic4Report, ThreeDigitCodeAndUpperCaseLocation) {
    EXPECT_EQ(sarnic4::report(2, 0, 0x000B), "Runtime error 002 at 0000:000B.\r\n");
    EXPECT_EQ(sarnic4::report(106, 0x0A1F, 0xFFFF), "Runtime error 106 at 0A1F:FFFF.\r\n");
    EXPECT_EQ(sarnic4::report(255, 0, 12), "Runtime error 255 at 0000:000C.\r\n");
}

// The codes are written out as numbers, so that a wrong constant in the
// program fails here: 2 to 5 and 101 as the system's own codes for a bad
// name, a missing path, no free handle, access denied and a full disk; 150
// and up for a device that needs the user (write-protected 150, not ready
// 152, write fault 160, any other failure 162). Most of these reasons no
// test can bring about on a working machine.
TEST(Sarnic4Report, EachFileFailureReasonHasTheCodeOfItsClass) {
    const struct {
        int reason;  // errno
        int code;
    } cases[] = {
        // clang-format off
        {ENAMETOOLONG, 2}, {EINVAL, 2}, {EILSEQ, 2},
        {ENOENT, 3}, {ENOTDIR, 3}, {ELOOP, 3},
        {EMFILE, 4}, {ENFILE, 4},
        {EACCES, 5}, {EPERM, 5}, {EISDIR, 5}, {EBUSY, 5}, {EEXIST, 5},
        {ENOSPC, 101}, {EDQUOT, 101}, {EFBIG, 101},
        {EROFS, 150},
        {ENXIO, 152}, {ENODEV, 152}, {ENOMEDIUM, 152},
        {EIO, 160},
        {ENOMEM, 162}, {EPROTO, 162},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(sarnic4::file_error_code(platform::SystemFailure::of(c.reason).kind()), c.code)
            << "errno " << c.reason;
}

// The codes of the program's own checks and of its arithmetic, as the
// reports and exit codes show them.
TEST(Sarnic4Report, CodesOfTheChecksAreTheReportedNumbers) {
    const struct {
        int constant;
        int code;
        const char* what;
    } cases[] = {
        {sarnic4::invalid_numeric_format, 106, "a numeric answer with a format failure"},
        {sarnic4::division_by_zero, 200, "a division by zero"},
        {sarnic4::range_check_error, 201, "an index or K out of range"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.constant, c.code) << c.what;
}
