// sarnic2's console on a screen model: the line editor fed by the key
// decoder, the piece that does not fit the rest of its row, the break, and
// the error report, with the bytes a pipe would receive.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "platform/system/signals.hpp"
#include "platform/terminal/keyboard.hpp"
#include "platform/terminal/screen_renderer.hpp"
#include "platform/terminal/text_screen.hpp"
#include "sarnic2/dialogue.hpp"
#include "tests/support/byte_keys.hpp"
#include "tests/support/screen_text.hpp"

namespace {

using sarnic::testing::row_text;

// A console whose keys come from `typed` (then the end of the input) and
// whose screen goes to a file as the plain byte stream.
class ConsoleRig {
public:
    explicit ConsoleRig(std::string_view typed, platform::KeySourceKind source = platform::KeySourceKind::terminal)
        : keys_(std::string(typed), source, platform::Charset::utf8), console_(screen, renderer_, keys_) {}
    ~ConsoleRig() { std::fclose(output_); }

    sarnic2::Dialogue& console() { return console_; }
    // Everything the console has sent so far.
    std::string stream() {
        renderer_.flush();
        std::string bytes;
        std::rewind(output_);
        for (int c = std::fgetc(output_); c != EOF; c = std::fgetc(output_)) bytes.push_back(static_cast<char>(c));
        return bytes;
    }

    platform::TextScreen screen;

private:
    std::FILE* output_ = std::tmpfile();
    platform::ScreenRenderer renderer_{screen, platform::ScreenRenderer::Target::stream, fileno(output_)};
    sarnic::testing::ByteKeys keys_;
    sarnic2::Dialogue console_;
};

}  // namespace

TEST(Sarnic2LineEditor, KeysAndEcho) {
    const struct {
        const char* typed;
        const char* answer;
        const char* echo;
    } cases[] = {
        // clang-format off
        {"50\r", "50", "50\r\n"},
        {"abc\x7f\x08" "d\r", "ad", "abc\b \b\b \bd\r\n"},           // Backspace as DEL and as Ctrl-H
        {"abc\x1b[Dx\r", "abx", "abc\b \bx\r\n"},                   // Left arrow
        {"\x7f\x1b[Da\r", "a", "a\r\n"},                            // nothing to take back
        {"1\x1bOP\x1b[15~\x1b[A\x1b[3~\x1b[H" "2\r", "12", "12\r\n"},  // function and cursor keys ignored
        {"a\t\x01\x03Жz\r", "az", "az\r\n"},                        // control codes and code page letters
        {"xyz", "xyz", "xyz\r\n"},                                  // the end of the input ends the answer
        {"", "", "\r\n"},
        {"\r7\r", "", "\r\n"},                                      // one answer at a time
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.typed)));
        ConsoleRig rig(c.typed);
        EXPECT_EQ(rig.console().read_answer(), c.answer);
        EXPECT_EQ(rig.stream(), c.echo);
    }
}

TEST(Sarnic2LineEditor, EscTakesBackEverything) {
    ConsoleRig rig("abc\x1bxy\r", platform::KeySourceKind::stream);
    EXPECT_EQ(rig.console().read_answer(), "xy");
    EXPECT_EQ(rig.stream(), "abc\b \b\b \b\b \bxy\r\n");
}

TEST(Sarnic2LineEditor, HoldsAtMost255Characters) {
    const std::string typed = std::string(254, '1') +
                              "234\x7f"
                              "5\r";
    ConsoleRig rig(typed);
    // The 256th and 257th are ignored; Backspace then takes back the 255th.
    EXPECT_EQ(rig.console().read_answer(), std::string(254, '1') + "5");
    EXPECT_EQ(rig.stream(), std::string(254, '1') + "2\b \b5\r\n");
}

TEST(Sarnic2LineEditor, EchoWrapsAndTakesBackAcrossTheRow) {
    ConsoleRig rig(std::string(85, 'a') + "\x7f\x7f\x7f\x7f\x7f\x7f\r");
    rig.console().clear();
    rig.console().write_prompt("prompt: ");  // 8 columns
    EXPECT_EQ(rig.console().read_answer(), std::string(79, 'a'));
    // 8 + 79 glyphs: the answer ends on row 1, column 7; Enter went on to row 2.
    EXPECT_EQ(row_text(rig.screen, 0), "prompt: " + std::string(72, 'a'));
    EXPECT_EQ(row_text(rig.screen, 1), std::string(7, 'a') + std::string(73, ' '));
    EXPECT_EQ(rig.screen.row(), 2);
}

TEST(Sarnic2Console, PieceThatDoesNotFitStartsOnTheNextRow) {
    ConsoleRig rig("");
    sarnic2::Dialogue& console = rig.console();
    console.clear();
    console.write_prompt(std::string(70, 'p'));
    console.write_line("0123456789");  // exactly the 10 columns left
    EXPECT_EQ(row_text(rig.screen, 0), std::string(70, 'p') + "0123456789");
    EXPECT_EQ(rig.screen.row(), 2);  // the wrap, then the line end: an empty row
    console.write_prompt(std::string(75, 'q'));
    console.write_line("0123456789");  // 5 columns left
    EXPECT_EQ(row_text(rig.screen, 3).substr(0, 10), "0123456789");
    console.write_line(std::string(81, '8'));  // longer than a row: a line end first
    EXPECT_EQ(row_text(rig.screen, 4), std::string(80, ' '));
    EXPECT_EQ(row_text(rig.screen, 5), std::string(80, '8'));
    EXPECT_EQ(row_text(rig.screen, 6), "8" + std::string(79, ' '));
    EXPECT_EQ(rig.screen.row(), 7);
    // The stream has the line ends the program wrote, not the wraps.
    EXPECT_EQ(rig.stream(), std::string(70, 'p') + "0123456789\r\n" + std::string(75, 'q') + "\r\n0123456789\r\n" +
                                "\r\n" + std::string(81, '8') + "\r\n");
}

TEST(Sarnic2Console, AfterTheBreakNoLineIsWritten) {
    ConsoleRig rig("");
    {
        const platform::SignalHandling signals(nullptr, true);
        raise(SIGINT);
        EXPECT_THROW(rig.console().write_line("7182"), platform::Break);
        EXPECT_EQ(rig.stream(), "");
    }
    // The break went with the handling that caught it.
    EXPECT_NO_THROW(rig.console().write_line("7182"));
    EXPECT_EQ(rig.stream(), "7182\r\n");
}

TEST(Sarnic2Console, ErrorReport) {
    ConsoleRig rig("");
    rig.console().write_prompt("abc");
    rig.console().write_report(11, 40);
    EXPECT_EQ(rig.stream(), "abc\r\nError 11  at pgm-ctr: 40 ");
    EXPECT_EQ(row_text(rig.screen, 1).substr(0, 26), "Error 11  at pgm-ctr: 40  ");
}
