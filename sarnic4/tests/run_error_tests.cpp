// sarnic4's run-time error report.
#include <gtest/gtest.h>

#include "sarnic4/run_error.hpp"

// The code is zero-padded to three decimal digits, both location parts to four hexadecimal ones:
// 12 becomes 000C.
TEST(Sarnic4Report, ThreeDigitCodeAndUpperCaseLocation) {
    EXPECT_EQ(sarnic4::report(2, 0, 0x000B), "Runtime error 002 at 0000:000B.\r\n");
    EXPECT_EQ(sarnic4::report(106, 0x0A1F, 0xFFFF), "Runtime error 106 at 0A1F:FFFF.\r\n");
    EXPECT_EQ(sarnic4::report(255, 0, 12), "Runtime error 255 at 0000:000C.\r\n");
}
