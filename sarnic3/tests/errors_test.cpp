/*
 * Checks how create_failure, write_failure and not_a_number fill a RunTimeError and how report
 * turns one into text, with errno values as the reasons. The first test compares whole reports
 * byte for byte, CR LF included; the second checks the code and statement for each listed reason.
 */
#include "sarnic3/errors.hpp"

#include <cerrno>

#include <gtest/gtest.h>

namespace sarnic3 {
namespace {

TEST(Sarnic3Report, NamesCodeStatementAndUnit) {
    EXPECT_EQ(report(not_a_number()), "\r\nrun-time error F6103: READ(CON)\r\n- the answer is not a number\r\n");
    EXPECT_EQ(report(create_failure(EEXIST, "E.TXT")),
              "\r\nrun-time error F6415: OPEN(E.TXT)\r\n- the file exists already\r\n");
    EXPECT_EQ(report(write_failure(ENOSPC, "E.TXT")), "\r\nrun-time error F6422: WRITE(E.TXT)\r\n- the disk is full\r\n");
}

TEST(Sarnic3Report, GivesEachSystemReasonItsCode) {
    struct Case {
        int reason;
        int create_code;
    };
    const Case cases[] = {{EEXIST, 6415}, {ENOENT, 6416}, {ENOTDIR, 6416}, {ENAMETOOLONG, 6416},
                          {EACCES, 6414}, {EROFS, 6414},  {EISDIR, 6414},  {EMFILE, 6417},
                          {ENFILE, 6417}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const RunTimeError error = create_failure(c.reason, "F");
        EXPECT_EQ(error.code, c.create_code);
        EXPECT_EQ(error.statement, Statement::open);
        // A description has to stay on one line, because report puts it after a dash and ends that
        // line with its own CR LF.
        EXPECT_EQ(error.description.find('\n'), std::string_view::npos);
    }
    for (int reason : {ENOSPC, EFBIG, EIO}) {
        const RunTimeError error = write_failure(reason, "F");
        EXPECT_EQ(error.code, 6422);
        EXPECT_EQ(error.statement, Statement::write);
    }
}

}  // namespace
}  // namespace sarnic3
