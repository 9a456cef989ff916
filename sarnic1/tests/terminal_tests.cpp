// sarnic1 on an 80 x 25 terminal: what the screen shows.
#include "tests/support/program_tests.hpp"

#include <csignal>

namespace {

// The four questions in the order the program asks them. The tests wait for N, L, K and Q in turn,
// so the indices must keep to that order.
const std::string prompt_N = facts::shown(facts::sarnic1.prompts[0]);
const std::string prompt_L = facts::shown(facts::sarnic1.prompts[1]);
const std::string prompt_K = facts::shown(facts::sarnic1.prompts[2]);
const std::string prompt_Q = facts::shown(facts::sarnic1.prompts[3]);

}  // namespace

TEST(Sarnic1Terminal, DialogueAndDigitLines) {
    TempDir dir;
    PtySession session(Command{SARNIC1_PATH, {}, dir.path(), {}});
    ASSERT_TRUE(session.wait_for(prompt_N));
    // Row, then column, both counted from 0: the first question leaves the cursor at column 51 of
    // the top row.
    EXPECT_EQ(session.cursor(), (Position{0, 51}));
    session.send("50\r");
    ASSERT_TRUE(session.wait_for(prompt_L));
    session.send("4\r");
    ASSERT_TRUE(session.wait_for(prompt_K));
    session.send("20\r");
    ASSERT_TRUE(session.wait_for(prompt_Q));
    session.send("e.txt\r");
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
    // clang-format off
    const std::vector<std::string> expected = {
        std::string(prompt_N) + "50", std::string(prompt_L) + "4", std::string(prompt_K) + "20",
        std::string(prompt_Q) + "e.txt", "71828182845904523536", "02874713526624977572", "470936999595", ""};
    // clang-format on
    for (std::size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(session.row(static_cast<int>(r)), expected[r]) << session.dump();
    // Four answered questions take rows 0 to 3 and the digit lines rows 4 to 6. Those lines hold
    // 20 + 20 + 12 = 52 digits, 13 whole blocks of 4, though 50 were asked for.
    EXPECT_EQ(session.cursor(), (Position{7, 0}));
    EXPECT_EQ(dir.read("e.txt"), "71828182845904523536\r\n02874713526624977572\r\n470936999595\r\n");
}

TEST(Sarnic1Terminal, ScreenIsClearedFirst) {
    TempDir dir;
    // The shell takes the operand after its command string as $0, so exec puts the program in the
    // shell's place on the same terminal, and the exit status is the program's own.
    PtySession session(
        Command{"/bin/sh", {"-c", "printf 'old text\\n\\n\\n'; exec \"$0\"", SARNIC1_PATH}, dir.path(), {}});
    ASSERT_TRUE(session.wait_for(prompt_N));
    // Without the clearing, the old text would stay on row 0 and its three line feeds would put
    // the question on row 3.
    EXPECT_EQ(session.row(0), std::string(prompt_N).substr(0, std::string(prompt_N).size() - 1));
    EXPECT_EQ(session.row(1), "");
    // One line can answer all four questions, separated by blanks.
    session.send("1 1 1 x\r");
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
}

TEST(Sarnic1Terminal, MessageLineFeedMovesDownWithoutReturning) {
    TempDir dir;
    // Standard output goes to a file: the message still reaches the screen.
    PtyOptions options;
    options.stdout_file = dir / "out";
    PtySession session(Command{SARNIC1_PATH, {}, dir.path(), {}}, options);
    // The questions follow standard output into the file, so none can be waited for here; row 0
    // below holds the typed answers alone.
    ASSERT_TRUE(session.wait_for_bytes("\x1b[2J"));  // the screen has been cleared
    session.send("323 9 60 f.txt\r");
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(session.row(0), "323 9 60 f.txt");
    EXPECT_EQ(session.row(1), facts::on_screen(facts::sarnic1.digit_limit_message)) << session.dump();
    // The line feed keeps the column where the message ended; with a carriage return the cursor
    // would be at column 0.
    EXPECT_EQ(session.cursor(), (Position{2, 48}));
    EXPECT_FALSE(dir.exists("f.txt"));
    const auto modes = session.modes();
    EXPECT_TRUE(modes.c_oflag & OPOST);
    EXPECT_TRUE(modes.c_lflag & ICANON);
}

TEST(Sarnic1Terminal, InterruptRestoresTheTerminal) {
    TempDir dir;
    PtySession session(Command{SARNIC1_PATH, {}, dir.path(), {}});
    ASSERT_TRUE(session.wait_for(prompt_N));
    session.send("\x03");
    const ExitStatus status = session.wait_exit();
    // The program must end by the signal itself, not with an exit code.
    EXPECT_EQ(status.signal, SIGINT);
    const auto modes = session.modes();
    EXPECT_TRUE(modes.c_lflag & ECHO);
    EXPECT_TRUE(modes.c_oflag & OPOST);
}

TEST(Sarnic1Terminal, EightyDigitLineIsFollowedByAnEmptyRow) {
    // Writing the 80th column moves the cursor to the next row at once, so
    // the line end after it leaves an empty row; the file has none.
    TempDir dir;
    PtySession session(Command{SARNIC1_PATH, {}, dir.path(), {}});
    for (const auto& [prompt, answer] : {std::pair{prompt_N, "200\r"}, std::pair{prompt_L, "9\r"},
                                         std::pair{prompt_K, "80\r"}, std::pair{prompt_Q, "e.txt\r"}}) {
        ASSERT_TRUE(session.wait_for(prompt));
        session.send(answer);
    }
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
    // 200 digits in blocks of 9 give 22 blocks, 198 digits: two full lines of 80 and one of 38.
    const std::string digits =
        "71828182845904523536028747135266249775724709369995957496696762772407663035354759"
        "45713821785251664274274663919320030599218174135966290435729003342952605956307381"
        "32328627943490763233829880753195251019";
    EXPECT_EQ(session.row(4), digits.substr(0, 80)) << session.dump();
    EXPECT_EQ(session.row(5), "");
    EXPECT_EQ(session.row(6), digits.substr(80, 80));
    EXPECT_EQ(session.row(7), "");
    EXPECT_EQ(session.row(8), digits.substr(160));
    // The last line stops at column 38, so its line end adds no empty row and the cursor is on row
    // 9.
    EXPECT_EQ(session.cursor(), (Position{9, 0}));
    EXPECT_EQ(dir.read("e.txt"),
              digits.substr(0, 80) + "\r\n" + digits.substr(80, 80) + "\r\n" + digits.substr(160) + "\r\n");
}
