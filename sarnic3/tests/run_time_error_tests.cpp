/*
 * Checks the error records made for a bad answer, a failed creation and a failed write, and the
 * text that report builds from them. The first test compares whole reports; the second goes
 * through system reasons and looks at the code and statement chosen.
 */
#include "sarnic3/run_time_error.hpp"

#include <gtest/gtest.h>

namespace sarnic3 {
namespace {

TEST(Sarnic3Report, NamesCodeStatementAndUnit) {
    EXPECT_EQ(report(not_a_number()), "\r\nrun-time error F6103: READ(CON)\r\n- the answer is not a number\r\n");
    EXPECT_EQ(report(create_failure(platform::SystemError::exists, "E.TXT")),
              "\r\nrun-time error F6415: OPEN(E.TXT)\r\n- the file exists already\r\n");
    EXPECT_EQ(report(write_failure(platform::SystemError::disk_full, "E.TXT")),
              "\r\nrun-time error F6422: WRITE(E.TXT)\r\n- the disk is full\r\n");
}

TEST(Sarnic3Report, GivesEachSystemReasonItsCode) {
    using platform::SystemError;
    struct Case {
        SystemError reason;
        int create_code;
    };
    // A full disk gives 6414 when the file is created but 6422 when it is written, so the code
    // depends on the statement as well as the reason.
    const Case cases[] = {{SystemError::exists, 6415},           {SystemError::path_missing, 6416},
                          {SystemError::link_loop, 6416},        {SystemError::name_too_long, 6416},
                          {SystemError::access_denied, 6414},    {SystemError::read_only, 6414},
                          {SystemError::not_a_plain_file, 6414}, {SystemError::too_many_open_files, 6417},
                          {SystemError::disk_full, 6414}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        const RunTimeError error = create_failure(c.reason, "F");
        EXPECT_EQ(error.code, c.create_code);
        EXPECT_EQ(error.statement, Statement::open);
        // The report puts the description between "- " and its own CR LF, so a line feed inside
        // would split that line.
        EXPECT_EQ(error.description.find('\n'), std::string_view::npos);
    }
    for (SystemError reason : {SystemError::disk_full, SystemError::file_too_large, SystemError::device_fault}) {
        const RunTimeError error = write_failure(reason, "F");
        EXPECT_EQ(error.code, 6422);
        EXPECT_EQ(error.statement, Statement::write);
    }
}

}  // namespace
}  // namespace sarnic3
