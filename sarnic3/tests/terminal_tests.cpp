// sarnic3 on an 80 x 25 terminal: the questions with their answers on their
// lines, the blocks, the stop message, and a name typed in Cyrillic.
#include "tests/support/program_tests.hpp"

namespace {

TEST(Sarnic3Terminal, AnswersStandOnTheirPromptLinesAndBlocksFollow) {
    TempDir dir;
    PtySession s(Command{SARNIC3_PATH, {}, dir.path(), {}});
    const std::string prompt_N = facts::shown(facts::sarnic3.prompts[0]);
    const std::string prompt_L = facts::shown(facts::sarnic3.prompts[1]);
    const std::string prompt_Q = facts::shown(facts::sarnic3.prompts[2]);
    ASSERT_TRUE(s.wait_for(prompt_N));
    s.send("20\r");
    ASSERT_TRUE(s.wait_for(prompt_L));
    s.send("5\r");
    ASSERT_TRUE(s.wait_for(prompt_Q));
    s.send("цифры.txt\r");
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));

    const std::vector<std::string> expected = {
        prompt_N + "20",
        prompt_L + "5",
        prompt_Q + "цифры.txt",
        "              71828",
        "              18284",
        "              59045",
        "              23536",
        facts::on_screen(facts::sarnic3_stop_alone),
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
