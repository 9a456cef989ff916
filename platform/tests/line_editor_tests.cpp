// The line editor's echo: keys that have already arrived are echoed in one
// write when the editor would wait for input, with the same bytes as one
// write a key. Each write is one message of a sequenced-packet socket pair,
// so the test sees where the writes fell.
#include <gtest/gtest.h>

#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "platform/line_editor.hpp"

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
    platform::ByteKeys keys_;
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

// The writes the editor made while it read one line of `typed`.
std::vector<std::string> writes(const std::string& typed, bool arrived, std::string& line) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair) != 0) throw std::runtime_error("socketpair");
    platform::TextScreen screen;
    platform::ScreenRenderer renderer(screen, platform::ScreenRenderer::Target::stream, pair[0]);
    Keys keys(typed, arrived);
    const platform::EditorKeys editor_keys = table();
    platform::LineEditor editor(screen, renderer, keys, editor_keys);
    line = editor.read().text;
    ::close(pair[0]);
    std::vector<std::string> messages;
    char buffer[512];
    for (ssize_t n; (n = ::recv(pair[1], buffer, sizeof buffer, 0)) > 0;)
        messages.emplace_back(buffer, static_cast<std::size_t>(n));
    ::close(pair[1]);
    return messages;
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
