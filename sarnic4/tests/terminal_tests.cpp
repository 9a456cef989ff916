// sarnic4 on an 80 x 25 terminal: its own screen, the line editor's keys,
// the break, and what reaches a redirected standard output.
#include "tests/support/program_tests.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

const std::string prompt_N = facts::shown(facts::sarnic4.prompts[0]);
const std::string prompt_L = facts::shown(facts::sarnic4.prompts[1]);
const std::string prompt_K = facts::shown(facts::sarnic4.prompts[2]);
const std::string prompt_Q = facts::shown(facts::sarnic4.prompts[3]);

// Types the four answers, waiting for each question first.
void answer(PtySession& session, const std::vector<std::string>& answers) {
    const std::string* prompts[] = {&prompt_N, &prompt_L, &prompt_K, &prompt_Q};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        ASSERT_TRUE(session.wait_for(prompts[i]->substr(0, prompts[i]->size() - 1))) << session.dump();
        session.send(answers[i] + "\r");
    }
}

}  // namespace

TEST(Sarnic4Terminal, ScreenOfAWholeRun) {
    TempDir dir;
    PtySession session(
        Command{"/bin/sh", {"-c", "printf 'old text\\n\\n'; exec \"$0\"", SARNIC4_PATH}, dir.path(), {}});
    ASSERT_TRUE(session.wait_for(prompt_N.substr(0, prompt_N.size() - 1)));
    EXPECT_EQ(session.cursor(), (Position{0, 51}));
    answer(session, {"25", "9", "9", "e.txt"});
    ASSERT_TRUE(session.wait_for("360287468"));
    ASSERT_TRUE(session.wait_asleep());  // in the wait for Enter
    // The lines are out and the file is closed; the program waits for Enter.
    EXPECT_TRUE(session.running());
    EXPECT_EQ(dir.read("e.txt"), "718281828\r\n459045235\r\n360287468\r\n");
    // clang-format off
    const std::vector<std::string> expected = {prompt_N + "25", prompt_L + "9", prompt_K + "9", prompt_Q + "e.txt",
                                               "718281828", "459045235", "360287468", ""};
    // clang-format on
    for (std::size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(session.row(static_cast<int>(r)), expected[r]) << session.dump();
    EXPECT_EQ(session.cursor(), (Position{7, 0}));
    const auto cell = session.cell(4, 0);
    EXPECT_EQ(cell.fg, Color::terminal_default());
    EXPECT_EQ(cell.bg, Color::terminal_default());
    session.send("\r");
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
    const auto modes = session.modes();
    EXPECT_TRUE(modes.c_lflag & ECHO);
    EXPECT_TRUE(modes.c_lflag & ICANON);
    EXPECT_TRUE(modes.c_iflag & IXON);
}

TEST(Sarnic4Terminal, LineEditorKeys) {
    TempDir dir;
    PtySession session(Command{SARNIC4_PATH, {}, dir.path(), {}});
    ASSERT_TRUE(session.wait_for(prompt_N.substr(0, prompt_N.size() - 1)));
    // Backspace, Ctrl-S, Esc and Ctrl-A take back; Ctrl-Z, Ctrl-B, a cursor
    // key and F1 are ignored (Ctrl-S and Ctrl-Z reach the program as keys).
    session.send(
        "1x\x7f"
        "y\x13"
        "0\x1a\x02");
    session.press(Key::up);
    session.press(Key::f1);
    session.send("\r");
    ASSERT_TRUE(session.wait_for(prompt_L.substr(0, prompt_L.size() - 1)));
    // Esc alone: nothing may follow it in time. Only a quiet period can
    // tell, since the digits and their taking back may reach the screen
    // together as no change at all, and the program waits in the same call
    // for the rest of a sequence as for the next key.
    session.send("99\x1b");
    session.settle();
    session.send("7\x01\x04\r");  // Ctrl-D: the previous line's first character, "1"
    ASSERT_TRUE(session.wait_for(prompt_K.substr(0, prompt_K.size() - 1)));
    session.send("5\r");
    ASSERT_TRUE(session.wait_for(prompt_Q.substr(0, prompt_Q.size() - 1)));
    session.send("e.txt\x1b");
    session.settle();        // Esc alone, as above
    session.send("\x06\r");  // Ctrl-F: the whole previous line, "5"
    ASSERT_TRUE(session.wait_for("18284"));
    EXPECT_EQ(session.row(0), prompt_N + "10") << session.dump();
    EXPECT_EQ(session.row(1), prompt_L + "1");
    EXPECT_EQ(session.row(2), prompt_K + "5");
    EXPECT_EQ(session.row(3), prompt_Q + "5");
    EXPECT_EQ(session.row(4), "71828");
    EXPECT_EQ(session.row(5), "18284");
    session.send("\r");
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
    EXPECT_EQ(dir.read("5"), "71828\r\n18284\r\n");
}

TEST(Sarnic4Terminal, CtrlCWhileWaitingForEnter) {
    TempDir dir;
    PtySession session(Command{SARNIC4_PATH, {}, dir.path(), {}});
    answer(session, {"10", "2", "5", "e.txt"});
    ASSERT_TRUE(session.wait_for("18284"));
    session.send("ab");
    ASSERT_TRUE(session.wait_for("ab"));
    session.send("\x03");
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(facts::sarnic4_break_exit));
    EXPECT_EQ(session.row(6), "ab^C") << session.dump();
    EXPECT_EQ(session.cursor(), (Position{7, 0}));
    EXPECT_EQ(dir.read("e.txt"), "71828\r\n18284\r\n");
    const auto modes = session.modes();
    EXPECT_TRUE(modes.c_lflag & ECHO);
    EXPECT_TRUE(modes.c_oflag & OPOST);
}

TEST(Sarnic4Terminal, BreakWhileTheFileWaitsForItsReaderEndsTheRunAtOnce) {
    // The file is a FIFO, so the program waits in its creation; the break
    // pressed then ends that wait and the run, before any line is shown.
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    PtySession session(Command{SARNIC4_PATH, {}, dir.path(), {}});
    answer(session, {"10", "2", "5", "fifo"});
    ASSERT_TRUE(session.wait_for(prompt_Q + "fifo"));
    ASSERT_TRUE(session.wait_asleep());  // in the creation of the file
    session.send("\x03");
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(facts::sarnic4_break_exit));
    const int reader = open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    char bytes[64];
    const ssize_t n = read(reader, bytes, sizeof bytes);
    close(reader);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(session.row(4), "^C") << session.dump();
    EXPECT_EQ(session.cursor(), (Position{5, 0}));
}

TEST(Sarnic4Terminal, SignalsEndTheRunWhileTheFileWaitsForItsReader) {
    // Creating a FIFO waits until a reader opens it; TERM, HUP and QUIT
    // still end the process then, with the terminal's modes put back.
    for (const int signal_number : {SIGTERM, SIGHUP, SIGQUIT}) {
        TempDir dir;
        ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
        PtySession session(Command{SARNIC4_PATH, {}, dir.path(), {}});
        answer(session, {"10", "2", "5", "fifo"});
        ASSERT_TRUE(session.wait_for(prompt_Q + "fifo"));
        ASSERT_TRUE(session.wait_asleep());  // in the creation of the file
        session.send_signal(signal_number);
        EXPECT_EQ(session.wait_exit(std::chrono::seconds(2)), ExitStatus::killed_by(signal_number)) << signal_number;
        const auto modes = session.modes();
        EXPECT_TRUE(modes.c_lflag & ECHO) << signal_number;
        EXPECT_TRUE(modes.c_iflag & IXON) << signal_number;
    }
}

TEST(Sarnic4Terminal, AReaderOfStandardOutputGoneEndsTheRunWithTheModesPutBack) {
    // Standard output is a pipe whose reader has ended: writing the report
    // raises PIPE, which ends the process as usual, after the terminal's
    // modes are restored. The reader is gone before the program starts (a
    // FIFO opened for reading and writing, then for writing, then its
    // reading end closed), so the write cannot come before the reader ends.
    TempDir dir;
    PtySession session(
        Command{"/bin/bash",
                {"-c", "mkfifo p && exec 5<>p 4>p 5<&-; \"$0\" >&4 4>&-; echo \"status $?\"", SARNIC4_PATH},
                dir.path(),
                {}});
    answer(session, {"12abc"});
    ASSERT_TRUE(session.wait_for("status " + std::to_string(128 + SIGPIPE)));
    const auto modes = session.modes();
    EXPECT_TRUE(modes.c_lflag & ECHO);
    EXPECT_TRUE(modes.c_lflag & ICANON);
    EXPECT_TRUE(modes.c_iflag & IXON);
}

TEST(Sarnic4Terminal, RedirectedStandardOutputReceivesOnlyTheReport) {
    TempDir dir;
    PtyOptions options;
    options.stdout_file = dir / "out";
    {
        PtySession session(Command{SARNIC4_PATH, {}, dir.path(), {}}, options);
        answer(session, {"10", "2", "5", ""});
        ASSERT_TRUE(session.wait_for("18284"));
        session.send("\r");
        EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
        EXPECT_EQ(dir.read("out"), "");
    }
    PtySession session(Command{SARNIC4_PATH, {}, dir.path(), {}}, options);
    answer(session, {"10", "2", "40000"});
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(201));
    EXPECT_EQ(dir.read("out"), facts::sarnic4_report(201, 4));
    EXPECT_EQ(session.row(2), prompt_K + "40000") << session.dump();
    EXPECT_EQ(session.row(3), "");
}

TEST(Sarnic4Terminal, ReportOnTheTerminalFollowsTheScreen) {
    TempDir dir;
    PtySession session(Command{SARNIC4_PATH, {}, dir.path(), {}});
    answer(session, {"12abc"});
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(106));
    EXPECT_EQ(session.row(0), prompt_N + "12abc") << session.dump();
    EXPECT_EQ(session.row(1), facts::on_screen(facts::sarnic4_report(106, 2)));
}

TEST(Sarnic4Terminal, ScrollsAtTheBottomRow) {
    TempDir dir;
    PtySession session(Command{SARNIC4_PATH, {}, dir.path(), {}});
    answer(session, {"38", "1", "1", ""});
    // 4 questions and 38 one-digit lines: 18 rows have scrolled off.
    const std::string W = "71828182845904523536028747135266249775";
    // The last two lines, 7 and 5, with the cursor below them: no two lines
    // before them are so.
    ASSERT_TRUE(session.wait_until([&] {
        return session.row(22) == "7" && session.row(23) == "5" && session.cursor() == Position{24, 0};
    }));
    for (int r = 0; r < 24; ++r)
        EXPECT_EQ(session.row(r), W.substr(static_cast<std::size_t>(r) + 14, 1)) << session.dump();
    EXPECT_EQ(session.row(24), "");
    EXPECT_EQ(session.cursor(), (Position{24, 0}));
    session.send("\r");
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited(0));
}
