// sarnic4's console on its own: the line editor's keys decoded from bytes,
// and what writes do to the screen model and to the plain byte stream.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/keyboard.hpp"
#include "platform/terminal/screen_renderer.hpp"
#include "platform/terminal/text_screen.hpp"
#include "sarnic4/dialogue.hpp"
#include "tests/harness/temp_dir.hpp"
#include "tests/support/byte_keys.hpp"
#include "tests/support/screen_text.hpp"

namespace {

using platform::TextScreen;
using sarnic::testing::row_text;

// A console whose keys are `keys`, then the end of the input, and whose
// screen stream goes to a file.
class ConsoleRun {
public:
    explicit ConsoleRun(std::string_view keys)
        : keys_(std::string(keys), platform::KeySourceKind::stream, platform::Charset::cp866) {
        stream_fd_ = open((dir_ / "stream").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        renderer_.emplace(screen, platform::ScreenRenderer::Target::stream, stream_fd_);
        console.emplace(screen, *renderer_, keys_, nullptr);
        console->set_up();
    }
    ~ConsoleRun() { close(stream_fd_); }

    // Every line until the input ends.
    std::vector<std::string> lines() {
        std::vector<std::string> all;
        while (const std::optional<std::string> line = console->read_line()) all.push_back(*line);
        return all;
    }
    std::string stream() const { return *dir_.read("stream"); }
    // A row without its trailing blanks.
    std::string row(int r) const {
        std::string text = row_text(screen, r);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    TextScreen screen;
    std::optional<sarnic4::Dialogue> console;

private:
    sarnic::harness::TempDir dir_;
    sarnic::testing::ByteKeys keys_;
    int stream_fd_ = -1;
    std::optional<platform::ScreenRenderer> renderer_;
};

}  // namespace

TEST(Sarnic4LineEditor, EditingKeys) {
    const struct {
        const char* keys;
        const char* line;
        const char* what;
    } cases[] = {
        // clang-format off
        {"abc\n", "abc", "printable characters"},
        {"ab\bc\n", "ac", "Backspace (Ctrl-H)"},
        {"ab\x7f" "c\n", "ac", "Backspace (DEL)"},
        {"ab\x13\x13\x13\x13x\n", "x", "Ctrl-S, also on an empty line"},
        {"abc\x1b" "d\n", "d", "Esc"},
        {"abc\x01" "d\n", "d", "Ctrl-A"},
        {"a\x1a\x02\x05\x7\t\x1b[A\x1bOP\x1b[15~b\n", "ab", "Ctrl-Z, other control keys, cursor and function keys"},
        {"\x80\xe0\xff\n", "\x80\xe0\xff", "code page letters and the no-break space"},
        {"\n", "", "Enter alone"},
        // clang-format on
    };
    for (const auto& c : cases) {
        ConsoleRun run(c.keys);
        EXPECT_EQ(run.lines(), std::vector<std::string>{c.line}) << c.what;
        EXPECT_EQ(run.row(0), c.line) << c.what;
    }
}

TEST(Sarnic4LineEditor, RemovedCharactersAreErasedByBackspaceBlankBackspace) {
    ConsoleRun run("ab\b\x1b\n");
    run.lines();
    EXPECT_EQ(run.stream(), "ab\b \b\b \b\r\n");
    EXPECT_EQ(run.row(0), "");
}

TEST(Sarnic4LineEditor, CtrlDAndCtrlFBringBackThePreviousLine) {
    // clang-format off
    ConsoleRun run(
        "\x04\x06\n"   // no previous line yet
        "12345\n"
        "ab\x06\n"      // the rest from the current length: "ab" + "345"
        "\x04\x04\n"   // one character each: "ab"
        "\x06\x04z\n"  // Ctrl-D past the end brings nothing
        "x\b\x06\n");  // the previous line again, whole
    // clang-format on
    EXPECT_EQ(run.lines(), (std::vector<std::string>{"", "12345", "ab345", "ab", "abz", "abz"}));
    EXPECT_EQ(run.row(2), "ab345");
}

TEST(Sarnic4LineEditor, LineHoldsAtMost126Characters) {
    const std::string full(126, 'x');
    ConsoleRun run(full + "yz\n" + "a\b\x06" + "q\n");
    const std::vector<std::string> lines = run.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], full);
    EXPECT_EQ(lines[1], full);  // recalled whole; the q does not fit
    // The echo wraps at column 80.
    EXPECT_EQ(run.row(0), std::string(80, 'x'));
    EXPECT_EQ(run.row(1), std::string(46, 'x'));
}

TEST(Sarnic4LineEditor, RubOutAtTheStartOfARowErasesTheEndOfTheRowAbove) {
    ConsoleRun run(std::string(81, 'x') + "\b\b\n");
    EXPECT_EQ(run.lines(), std::vector<std::string>{std::string(79, 'x')});
    EXPECT_EQ(run.row(0), std::string(79, 'x'));
    EXPECT_EQ(run.row(1), "");
}

TEST(Sarnic4LineEditor, EndOfInputEndsALineCutShort) {
    ConsoleRun run("abc");
    EXPECT_EQ(run.console->read_line(), "abc");
    EXPECT_EQ(run.console->read_line(), std::nullopt);
    EXPECT_EQ(run.stream(), "abc\r\n");
}

TEST(Sarnic4ConsoleWrite, ControlCharactersAndScrollingAtTheBottomRow) {
    ConsoleRun run("");
    run.console->write("abc\bX\rY\n\x07z");
    EXPECT_EQ(run.row(0), "YbX");
    EXPECT_EQ(run.row(1), " z");
    // Without a terminal the writes gather until the console shows them.
    EXPECT_EQ(run.stream(), "");
    run.console->show();
    EXPECT_EQ(run.stream(), "abc\bX\rY\n\x07z");
    for (int i = 2; i <= 25; ++i) run.console->write("\r\nline " + std::to_string(i));
    // 26 rows written: the first has scrolled off, the bottom row holds the last.
    EXPECT_EQ(run.row(0), " z");
    EXPECT_EQ(run.row(24), "line 25");
    EXPECT_EQ(run.screen.cell(24, 0).attribute, platform::Attribute::terminal_default());
}
