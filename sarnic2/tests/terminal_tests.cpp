// sarnic2 on an 80 x 25 terminal: the screen after a run, the 24-row window,
// the editing keys, Ctrl-C, and where the error report stands.
#include "tests/support/program_tests.hpp"

#include <string>
#include <termios.h>
#include <vector>

namespace {

const std::string prompt_N = facts::shown(facts::sarnic2.prompts[0]);
const std::string prompt_L = facts::shown(facts::sarnic2.prompts[1]);
const std::string prompt_K = facts::shown(facts::sarnic2.prompts[2]);
const std::string prompt_Q = facts::shown(facts::sarnic2.prompts[3]);

void expect_rows(const PtySession& s, const std::vector<std::string>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_EQ(s.row(static_cast<int>(r)), rows[r]) << "row " << r << "\n" << s.dump();
}

// Columns a UTF-8 text takes: one per character.
int columns(const std::string& utf8) {
    int n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    return n;
}

void expect_restored(const PtySession& s) {
    const termios modes = s.modes();
    EXPECT_TRUE(modes.c_lflag & ICANON);
    EXPECT_TRUE(modes.c_lflag & ECHO);
    EXPECT_TRUE(modes.c_oflag & OPOST);
}

}  // namespace

TEST(Sarnic2Terminal, RunShowsTheLinesAndWaitsForAKey) {
    TempDir dir;
    PtySession s(Command{"/bin/sh", {"-c", "printf 'left behind\\n'; exec \"$0\"", SARNIC2_PATH}, dir.path(), {}});
    ASSERT_TRUE(s.wait_for(prompt_N));
    EXPECT_EQ(s.cursor(), (Position{0, columns(prompt_N)}));
    s.send("50\r");
    ASSERT_TRUE(s.wait_for(prompt_L));
    s.send("4\r");
    ASSERT_TRUE(s.wait_for(prompt_K));
    s.send("20\r");
    ASSERT_TRUE(s.wait_for(prompt_Q));
    s.send("\r");
    ASSERT_TRUE(s.wait_for("470936999595"));
    ASSERT_TRUE(s.wait_asleep());  // in the wait for a key
    expect_rows(s, {prompt_N + "50", prompt_L + "4", prompt_K + "20", prompt_Q.substr(0, prompt_Q.size() - 1),
                    "71828182845904523536", "02874713526624977572", "470936999595", ""});
    EXPECT_EQ(s.cursor(), (Position{7, 0}));
    // Light grey on black, the whole screen cleared so.
    EXPECT_EQ(s.cell(0, 0).fg, Color::indexed(7));
    EXPECT_EQ(s.cell(0, 0).bg, Color::indexed(0));
    EXPECT_EQ(s.cell(24, 79).bg, Color::indexed(0));
    // Waiting for a key, showing nothing.
    EXPECT_TRUE(s.running());
    s.press(Key::f3);
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(s.row(7), "");
    expect_restored(s);
}

TEST(Sarnic2Terminal, EightyDigitLinesAreFollowedByAnEmptyRow) {
    TempDir dir;
    PtySession s(Command{SARNIC2_PATH, {}, dir.path(), {}});
    ASSERT_TRUE(s.wait_for(prompt_N));
    s.send("322\r10\r80\rk80\rx");  // the key typed ahead ends the wait at once
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    const auto file = dir.read("K80");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->size(), 4u * 82u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.row(4 + 2 * i), file->substr(static_cast<std::size_t>(i) * 82, 80));
        EXPECT_EQ(s.row(5 + 2 * i), "");
    }
    EXPECT_EQ(s.cursor(), (Position{12, 0}));
}

TEST(Sarnic2Terminal, WindowScrollsAndTheLastRowIsNeverWritten) {
    TempDir dir;
    PtySession s(Command{SARNIC2_PATH, {}, dir.path(), {}});
    ASSERT_TRUE(s.wait_for(prompt_N));
    s.send("50\r1\r2\r\r");  // 25 lines of 2 digits below 4 rows of questions
    ASSERT_TRUE(s.wait_for("95"));
    ASSERT_TRUE(s.wait_asleep());  // in the wait for a key
    // The window has scrolled by 6 rows: rows 0 ... 22 hold lines 2 ... 24,
    // row 23 the cursor, and row 24 stays empty.
    const std::string digits = "71828182845904523536028747135266249775724709369995";
    for (int r = 0; r < 23; ++r)
        EXPECT_EQ(s.row(r), digits.substr(static_cast<std::size_t>(r + 2) * 2, 2)) << "row " << r << "\n" << s.dump();
    EXPECT_EQ(s.row(23), "");
    EXPECT_EQ(s.row(24), "");
    EXPECT_EQ(s.cursor(), (Position{23, 0}));
    s.send(" ");
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
}

TEST(Sarnic2Terminal, EditingKeys) {
    TempDir dir;
    PtySession s(Command{SARNIC2_PATH, {}, dir.path(), {}});
    ASSERT_TRUE(s.wait_for(prompt_N));
    s.send("59");
    s.press(Key::backspace);
    s.send("0");
    s.press(Key::f1);  // ignored, nothing of it shows
    s.press(Key::up);
    ASSERT_TRUE(s.wait_for(prompt_N + "50"));
    EXPECT_EQ(s.row(0), prompt_N + "50");
    EXPECT_EQ(s.cursor(), (Position{0, columns(prompt_N) + 2}));
    s.send("\r44");
    s.press(Key::left);
    s.send("\r");
    ASSERT_TRUE(s.wait_for(prompt_K));
    s.send("abc");
    s.press(Key::escape);
    // Esc alone: nothing may follow it in time. Only a quiet period can
    // tell, since the letters and their taking back may reach the screen
    // together as no change at all, and the program waits in the same call
    // for the rest of a sequence as for the next key.
    s.settle();
    EXPECT_EQ(s.row(2), prompt_K.substr(0, prompt_K.size() - 1));
    EXPECT_EQ(s.cursor(), (Position{2, columns(prompt_K)}));
    s.press(Key::f5);
    s.send("20\rкв\r");  // letters of the code page cannot be typed
    ASSERT_TRUE(s.wait_for("470936999595"));
    expect_rows(s, {prompt_N + "50", prompt_L + "4", prompt_K + "20", prompt_Q.substr(0, prompt_Q.size() - 1),
                    "71828182845904523536"});
    EXPECT_TRUE(dir.files().empty());
    s.send("\r");
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
}

TEST(Sarnic2Terminal, CtrlCBeforeTheLinesEndsTheRunAtTheFirstLine) {
    TempDir dir;
    PtySession s(Command{SARNIC2_PATH, {}, dir.path(), {}});
    ASSERT_TRUE(s.wait_for(prompt_N));
    s.send("50\r4\r20\re\x03");  // Ctrl-C while the last answer is typed
    ASSERT_TRUE(s.wait_for(prompt_Q + "e"));
    EXPECT_TRUE(s.running());  // the editor goes on
    EXPECT_EQ(s.row(3), prompt_Q + "e");
    s.send("\r");
    // The first digit line reads the break: no line, no wait, the file
    // created and closed empty.
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(s.row(4), "");
    EXPECT_EQ(s.cursor(), (Position{4, 0}));
    EXPECT_EQ(dir.read("E"), "");
    expect_restored(s);
}

TEST(Sarnic2Terminal, CtrlCDuringOutputEndsTheRun) {
    TempDir dir;
    PtySession s(Command{SARNIC2_PATH, {}, dir.path(), {}});
    ASSERT_TRUE(s.wait_for(prompt_N));
    s.send("322\r1\r1\re\r");      // 322 lines of one digit each
    ASSERT_TRUE(s.wait_for("7"));  // the first line is out
    // The rest of the output (some 50 KB of drawing) is held up by the
    // terminal until the test reads it, so the break comes in the middle.
    s.send("\x03");
    // No key is pressed: the next line reads the break and the run ends.
    EXPECT_EQ(s.wait_exit(5s), ExitStatus::exited(0));
    const auto file = dir.read("E");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size() % 3, 0u);
    EXPECT_GT(file->size(), 0u);
    EXPECT_LT(file->size(), 322u * 3u);
    expect_restored(s);
}

TEST(Sarnic2Terminal, ErrorReportStandsBelowAnEmptyRow) {
    TempDir dir;
    PtySession s(Command{SARNIC2_PATH, {}, dir.path(), {}});
    ASSERT_TRUE(s.wait_for(prompt_N));
    s.send("50\r0\r20\r\r");
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));  // no wait for a key
    EXPECT_EQ(s.row(4), "");
    EXPECT_EQ(s.row(5), facts::on_screen(facts::sarnic2_report(11, 40)));
    EXPECT_EQ(s.cursor(), (Position{5, 25}));
    expect_restored(s);
}

TEST(Sarnic2Terminal, DigitLimitMessageEndsWithoutWaiting) {
    TempDir dir;
    PtySession s(Command{SARNIC2_PATH, {}, dir.path(), {}});
    ASSERT_TRUE(s.wait_for(prompt_N));
    s.send("323\r4\r20\rf\r");
    EXPECT_EQ(s.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(s.row(4), facts::on_screen(facts::sarnic2.digit_limit_message));
    EXPECT_EQ(s.cursor(), (Position{5, 0}));
    EXPECT_TRUE(dir.files().empty());
    expect_restored(s);
}
