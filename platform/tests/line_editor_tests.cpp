// The line editor: what each action of a key table does to the line and to
// the screen's byte stream; and its echo: keys that have already arrived are
// echoed in one write when the editor would wait for input, with the same
// bytes as one write a key. Each write is one message of a sequenced-packet
// socket pair, so the test sees where the writes fell.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "platform/system/signals.hpp"
#include "platform/terminal/line_editor.hpp"
#include "tests/support/byte_keys.hpp"

namespace {

using platform::EditAction;

// Keys from bytes, each of which makes the reader wait unless `arrived`.
class Keys {
public:
    Keys(std::string bytes, bool arrived)
        : keys_(std::move(bytes), platform::KeySourceKind::stream, platform::Charset::cp866), arrived_(arrived) {}
    platform::Key next() { return keys_.next(); }
    bool ready() const { return arrived_; }

private:
    sarnic::testing::ByteKeys keys_;
    bool arrived_;
};

platform::EditorKeys table() {
    platform::EditorKeys keys;
    for (int c = 32; c <= 126; ++c) keys.characters[static_cast<std::size_t>(c)] = EditAction::store;
    keys.characters[platform::backspace_code] = EditAction::take_back_last;
    keys.characters[platform::enter_code] = EditAction::enter;
    keys.longest = 10;
    return keys;
}

// A table with every action: left arrow and Esc take back, Ctrl-D and
// Ctrl-F recall, '#' is not stored; the input's end with nothing typed is no
// line, and the break ends one.
platform::EditorKeys recalling_table() {
    platform::EditorKeys keys = table();
    keys.characters['#'] = EditAction::ignore;
    keys.characters[0x04] = EditAction::recall_one;
    keys.characters[0x06] = EditAction::recall_rest;
    keys.extended[static_cast<std::size_t>(platform::ExtendedKey::left)] = EditAction::take_back_last;
    keys.escape = EditAction::take_back_all;
    keys.nothing_at_the_end = true;
    keys.stops_at_break = true;
    return keys;
}

// Keys from a stream's bytes, where Ctrl-C stands for the break key.
class KeysWithBreak {
public:
    explicit KeysWithBreak(std::string bytes)
        : keys_(std::move(bytes), platform::KeySourceKind::stream, platform::Charset::cp866) {}
    platform::Key next() {
        const platform::Key key = keys_.next();
        return key == platform::Key::character(0x03) ? platform::Key::of(platform::Key::Kind::break_key) : key;
    }
    bool ready() const { return true; }

private:
    sarnic::testing::ByteKeys keys_;
};

// What a socket pair's reading end holds, one message an element.
std::vector<std::string> messages_of(int fd) {
    std::vector<std::string> messages;
    char buffer[512];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        messages.emplace_back(buffer, static_cast<std::size_t>(n));
    return messages;
}

// A screen whose renderer writes to one end of a socket pair.
struct Screen {
    Screen() {
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair) != 0) throw std::runtime_error("socketpair");
        renderer.emplace(text, platform::ScreenRenderer::Target::stream, pair[0]);
    }
    ~Screen() { ::close(pair[1]); }
    // Every write the renderer made, once it writes no more.
    std::vector<std::string> writes() {
        ::close(pair[0]);
        return messages_of(pair[1]);
    }

    int pair[2];
    platform::TextScreen text;
    std::optional<platform::ScreenRenderer> renderer;
};

using Ending = platform::LineEditor::Ending;

// A line as the editor ends it.
struct Line {
    Ending ending;
    std::string text;
    bool operator==(const Line&) const = default;
    friend void PrintTo(const Line& line, std::ostream* os) {
        *os << static_cast<int>(line.ending) << " \"" << line.text << '"';
    }
};

// The writes the editor made while it read one line of `typed`.
std::vector<std::string> writes(const std::string& typed, bool arrived, std::string& line) {
    Screen screen;
    Keys keys(typed, arrived);
    const platform::EditorKeys editor_keys = table();
    platform::LineEditor editor(screen.text, *screen.renderer, keys, editor_keys);
    line = editor.read().text;
    return screen.writes();
}

}  // namespace

TEST(LineEditor, EchoOfKeysThatHaveArrivedGoesOutInOneWrite) {
    const struct {
        std::string typed;
        std::string line;
        std::vector<std::string> one_at_a_time;
    } cases[] = {
        // clang-format off
        {"50\n", "50", {"5", "0", "\r\n"}},
        {"ab\x7f" "c\n", "ac", {"a", "b", "\b \b", "c", "\r\n"}},
        {"\n", "", {"\r\n"}},
        {"0123456789xy\n", "0123456789", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "\r\n"}},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.typed));
        std::string line;
        EXPECT_EQ(writes(c.typed, false, line), c.one_at_a_time);
        EXPECT_EQ(line, c.line);
        std::string all;
        for (const std::string& w : c.one_at_a_time) all += w;
        EXPECT_EQ(writes(c.typed, true, line), std::vector<std::string>{all});
        EXPECT_EQ(line, c.line);
    }
}

TEST(LineEditor, EachActionChangesTheLineAndTheStreamAsItsKeyTableSays) {
    const platform::EditorKeys plain = table();  // store, Backspace, Enter; 10 characters
    const platform::EditorKeys recalling = recalling_table();
    const struct {
        const char* what;
        const platform::EditorKeys& keys;
        std::string typed;
        std::vector<Line> lines;  // read one after the other
        std::string stream;
    } cases[] = {
        // clang-format off
        {"stored and entered", plain, "50\n", {{Ending::entered, "50"}}, "50\r\n"},
        {"Backspace takes back the last", plain, "ab\x7f" "c\n", {{Ending::entered, "ac"}}, "ab\b \bc\r\n"},
        {"Backspace on nothing", plain, "\x7f\n", {{Ending::entered, ""}}, "\r\n"},
        {"what the table leaves out is ignored", plain, "a\x01\x1b\x1b[D#\n", {{Ending::entered, "a#"}}, "a#\r\n"},
        {"the line is full", plain, "0123456789xy\x7fz\n", {{Ending::entered, "012345678z"}}, "0123456789\b \bz\r\n"},
        {"the end enters what was typed, then nothing", plain, "ab", {{Ending::entered, "ab"}, {Ending::entered, ""}}, "ab\r\n\r\n"},
        {"the break is a key like others", plain, "a\x03" "b\n", {{Ending::entered, "ab"}}, "ab\r\n"},
        {"left arrow takes back the last", recalling, "ab\x1b[D\n", {{Ending::entered, "a"}}, "ab\b \b\r\n"},
        {"Esc takes back all", recalling, "abc\x1b" "d\n", {{Ending::entered, "d"}}, "abc\b \b\b \b\b \bd\r\n"},
        {"recall the character at the same place", recalling, "abc\n\x04x\x04\n", {{Ending::entered, "abc"}, {Ending::entered, "axc"}}, "abc\r\naxc\r\n"},
        {"recall the rest", recalling, "abc\nz\x06\n", {{Ending::entered, "abc"}, {Ending::entered, "zbc"}}, "abc\r\nzbc\r\n"},
        {"recall stops at the end of the previous line", recalling, "a\n\x04\x04\x06\n", {{Ending::entered, "a"}, {Ending::entered, "a"}}, "a\r\na\r\n"},
        {"recall stops when the line is full", recalling, "0123456789\nab\x06\x04\n", {{Ending::entered, "0123456789"}, {Ending::entered, "ab23456789"}}, "0123456789\r\nab23456789\r\n"},
        {"recall before any line", recalling, "\x04\x06\n", {{Ending::entered, ""}}, "\r\n"},
        {"the end with nothing typed is no line", recalling, "", {{Ending::input_ended, ""}}, ""},
        {"the end after typing enters it", recalling, "ab", {{Ending::entered, "ab"}, {Ending::input_ended, ""}}, "ab\r\n"},
        {"the break ends the line where it stands", recalling, "ab\x03", {{Ending::broken, "ab"}}, "ab"},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen screen;
        KeysWithBreak keys(c.typed);
        platform::LineEditor editor(screen.text, *screen.renderer, keys, c.keys);
        std::vector<Line> lines;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const platform::LineEditor::Line line = editor.read();
            lines.push_back({line.ending, line.text});
        }
        EXPECT_EQ(lines, c.lines);
        screen.renderer->flush();
        std::string stream;
        for (const std::string& write : screen.writes()) stream += write;
        EXPECT_EQ(stream, c.stream);
    }
}

TEST(LineEditor, ABreakFlagFoundSetAtEnterEndsTheLineAsABreak) {
    const platform::SignalHandling signals(nullptr, true);
    // The flag is set by a break that came while Enter was echoed.
    struct FlagAtEnter {
        sarnic::testing::ByteKeys keys{"ab\n", platform::KeySourceKind::stream, platform::Charset::cp866};
        platform::Key next() {
            const platform::Key key = keys.next();
            if (key == platform::Key::character(platform::enter_code)) raise(SIGINT);
            return key;
        }
        bool ready() const { return true; }
    } keys;
    Screen screen;
    const platform::EditorKeys recalling = recalling_table();
    platform::LineEditor editor(screen.text, *screen.renderer, keys, recalling);
    const platform::LineEditor::Line line = editor.read();
    EXPECT_EQ(line.ending, Ending::broken);
    EXPECT_EQ(line.text, "ab");
}
