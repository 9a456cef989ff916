// sarnic3 on an 80 x 25 terminal: the questions with their answers on their
// lines, the blocks, the stop message, and a name typed in Cyrillic.
#include <gtest/gtest.h>

#include "tests/harness/pty_session.hpp"
#include "tests/harness/temp_dir.hpp"

namespace {

using sarnic::harness::Command;
using sarnic::harness::ExitStatus;
using sarnic::harness::PtySession;
using sarnic::harness::TempDir;

TEST(Sarnic3Terminal, AnswersStandOnTheirPromptLinesAndBlocksFollow) {
    TempDir dir;
    PtySession s(Command{SARNIC3_PROGRAM, {}, dir.path(), {}});
    ASSERT_TRUE(s.wait_for("введите требуемое число вычисляемых знаков: "));
    s.send("20\r");
    ASSERT_TRUE(s.wait_for("введите допустимое число цифр в переменной: "));
    s.send("5\r");
    ASSERT_TRUE(s.wait_for("введите имя выходного файла (или `0`): "));
    s.send("цифры.txt\r");
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));

    const std::vector<std::string> expected = {
        "введите требуемое число вычисляемых знаков: 20",
        "введите допустимое число цифр в переменной: 5",
        "введите имя выходного файла (или `0`): цифры.txt",
        "              71828",
        "              18284",
        "              59045",
        "              23536",
        "Stop - Program terminated.",
        "",
        "",
    };
    for (std::size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(s.row(static_cast<int>(row)), expected[row]) << s.dump();
    // The name typed on a UTF-8 terminal is a UTF-8 name again.
    EXPECT_EQ(dir.files(), std::vector<std::string>{"цифры.txt"});
    EXPECT_EQ(dir.read("цифры.txt"),
              "               71828\r\n               18284\r\n               59045\r\n               23536\r\n");
}

}  // namespace
