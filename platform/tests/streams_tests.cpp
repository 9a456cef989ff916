#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/terminal/streams.hpp"

TEST(TextInput, PeeksAheadWithoutConsuming) {
    platform::TextInput in(std::string("1e+\n"));
    EXPECT_EQ(in.peek(2), '+');
    EXPECT_EQ(in.peek(4), platform::TextInput::end);
    EXPECT_EQ(in.get(), '1');
    EXPECT_EQ(in.peek(), 'e');
    EXPECT_EQ(in.get(), 'e');
    EXPECT_EQ(in.get(), '+');
    EXPECT_EQ(in.get(), '\n');
    EXPECT_EQ(in.get(), platform::TextInput::end);
    EXPECT_EQ(in.get(), platform::TextInput::end);
}

namespace {

// What a TextOutput sends for `text` after the terminal echoed `typed`.
std::string sent(std::string_view typed, std::string_view text, bool terminal) {
    std::FILE* file = std::tmpfile();
    {
        platform::TextOutput out(fileno(file), terminal, platform::Charset::cp866);
        out.echoed(typed);
        out.write(text);
        out.flush();
    }
    std::string bytes;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes.push_back(static_cast<char>(c));
    std::fclose(file);
    return bytes;
}

}  // namespace

TEST(TextOutput, TheEightiethColumnEndsTheRowOnATerminal) {
    const std::string x79(79, 'x');
    const std::string x80(80, 'x');
    const struct {
        std::string typed;
        std::string text;
        std::string terminal;  // what a terminal gets; a file or pipe gets the text unchanged
    } cases[] = {
        {"", x79 + "\r\n", x79 + "\r\n"},
        {"", x80 + "\r\n", x80 + "\r\n\r\n"},  // the wrap, then the line end: an empty row
        {"", x80 + x80, x80 + "\r\n" + x80 + "\r\n"},
        {"", x79 + "\b" + "yz", x79 + "\byz\r\n"},                                   // back one column, then two
        {"", "\a\t" + x79 + "z", "\a\t" + x79 + "z\r\n"},                            // control bytes take no column
        {"", "ab\rcd" + x79.substr(1) + "\n", "ab\rcd" + x79.substr(1) + "\r\n\n"},  // CR and LF go back to column 0
        {"abc", x79.substr(2) + "\r\n", x79.substr(2) + "\r\n\r\n"},  // the echo of an answer moved the cursor
        {"abc\n", x79 + "\r\n", x79 + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(sent(c.typed, c.text, true), c.terminal);
        EXPECT_EQ(sent(c.typed, c.text, false), c.text);
    }
}
