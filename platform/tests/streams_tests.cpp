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
std::string sent(std::string_view typed, std::string_view text, bool terminal,
                 platform::Charset charset = platform::Charset::cp866) {
    std::FILE* file = std::tmpfile();
    {
        platform::TextOutput out(fileno(file), terminal, charset);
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

// A terminal gets the code page bytes in its own set, the rows ended where
// the characters, not the bytes, fill them; a file or pipe gets the bytes
// unchanged whatever set the terminal shows.
TEST(TextOutput, ATerminalGetsItsSetAndAFileOrPipeTheCodePage) {
    using platform::Charset;
    const std::string x78(78, 'x');
    const std::string ef_utf8 = "\xD1\x84";  // the code page's 0xE4
    const struct {
        Charset charset;
        bool terminal;
        std::string text;
        std::string sent;
    } cases[] = {
        {Charset::utf8, true, "\xE4\xE4" + x78 + "\xE4", ef_utf8 + ef_utf8 + x78 + "\r\n" + ef_utf8},
        {Charset::koi8_r, true, "\xE4" + x78 + "\xE4\xE4", "\xC6" + x78 + "\xC6\r\n\xC6"},
        {Charset::cp866, true, "\xE4" + x78 + "\xE4\xE4", "\xE4" + x78 + "\xE4\r\n\xE4"},
        {Charset::utf8, false, "\xE4\xE4" + x78 + "\xE4", "\xE4\xE4" + x78 + "\xE4"},
        {Charset::koi8_r, false, "\xE4", "\xE4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.charset) << (c.terminal ? " terminal" : " pipe"));
        EXPECT_EQ(sent("", c.text, c.terminal, c.charset), c.sent);
    }
}
