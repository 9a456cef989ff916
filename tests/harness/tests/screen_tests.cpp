/*
 * Feeds escape sequences straight into a Screen, with no process or pty, and compares rows, cells,
 * cursor, replies and key bytes with what an xterm-like terminal gives. Most screens are 25 by 80,
 * and the expected numbers rest on that size. Sequences count rows and columns from 1, while
 * Screen counts from 0, so an address such as 5;10 is looked up as row 4, column 9.
 */
#include "tests/harness/screen.hpp"

#include <string>

#include <gtest/gtest.h>

namespace sarnic::harness {
namespace {

TEST(HarnessScreen, LaysOutTextAndCursor) {
    struct Case {
        const char* what;
        std::string bytes;
        int row;
        std::string text;
        Position cursor;
    };
    // Two cases turn on the right edge: 80 characters fill row 0 and the 81st starts row 1, while
    // one written in column 80 leaves the cursor on column 79 with the wrap still pending. In the
    // last case the line feed on row 24 scrolls, so "bottom" moves up to row 23.
    const Case cases[] = {
        {"plain text", "Hello", 0, "Hello", {0, 5}},
        {"Cyrillic in UTF-8 takes a cell a letter", "Число e = 2,71828", 0, "Число e = 2,71828", {0, 17}},
        {"cursor addressing is 1-based", "\x1b[5;10HX", 4, "         X", {4, 10}},
        {"CR LF starts the next row", "ab\r\ncd", 1, "cd", {1, 2}},
        {"LF alone keeps the column", "ab\ncd", 1, "  cd", {1, 4}},
        {"the 81st character wraps", std::string(80, 'x').append("yz"), 1, "yz", {1, 2}},
        {"the last cell keeps the cursor on it", "\x1b[25;80H*", 24, std::string(79, ' ').append("*"), {24, 79}},
        {"erase and home", "abc\x1b[2J\x1b[H", 0, "", {0, 0}},
        {"erase to end of line", "abcdef\x1b[1;3H\x1b[K", 0, "ab", {0, 2}},
        {"a full last row scrolls up", "top\x1b[25;1Hbottom\r\n", 23, "bottom", {24, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new screen for each case, so that text and cursor do not carry over.
        Screen screen(25, 80, true);
        screen.feed(c.bytes);
        EXPECT_EQ(screen.row(c.row), c.text);
        EXPECT_EQ(screen.cursor(), c.cursor);
    }
}

TEST(HarnessScreen, RawRowsKeepEveryColumn) {
    Screen screen(25, 80, true);
    screen.feed("Привет  ");
    EXPECT_EQ(screen.row(0), "Привет");
    // Six letters and 74 blanks make 80 columns; the two blanks that were fed look the same as
    // cells never written.
    EXPECT_EQ(screen.row_raw(0), "Привет" + std::string(74, ' '));
    EXPECT_EQ(screen.row_raw(24), std::string(80, ' '));
    EXPECT_EQ(screen.text().size(), 25u);
}

TEST(HarnessScreen, CellsCarryCharacterColoursAndAttributes) {
    struct Case {
        int col;
        char32_t ch;
        Color fg;
        Color bg;
        bool bold;
        bool reverse;
    };
    Screen screen(25, 80, true);
    // Codes 30 to 37 and 40 to 47 give palette entries 0 to 7, and bold does not shift 31 to the
    // bright entry. The bright codes start at entry 8: 97 is 97 - 90 + 8 = 15 and 100 is 8.
    // Reverse is reported as a flag, with the colours not swapped.
    screen.feed("\x1b[1;31;44mЁ\x1b[0mB\x1b[7mC\x1b[0;38;5;200mD\x1b[38;2;1;2;3mE\x1b[0;97;100mF\x1b[0m");
    const Case cases[] = {
        {0, U'Ё', Color::indexed(1), Color::indexed(4), true, false},
        {1, U'B', Color::terminal_default(), Color::terminal_default(), false, false},
        {2, U'C', Color::terminal_default(), Color::terminal_default(), false, true},
        {3, U'D', Color::indexed(200), Color::terminal_default(), false, false},
        {4, U'E', Color::rgb(1, 2, 3), Color::terminal_default(), false, false},
        {5, U'F', Color::indexed(15), Color::indexed(8), false, false},
        {6, U' ', Color::terminal_default(), Color::terminal_default(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.col));
        const Cell cell = screen.cell(0, c.col);
        EXPECT_EQ(cell.ch, c.ch);
        EXPECT_EQ(cell.fg, c.fg);
        EXPECT_EQ(cell.bg, c.bg);
        EXPECT_EQ(cell.bold, c.bold);
        EXPECT_EQ(cell.reverse, c.reverse);
    }
    // Rows run from 0 to 24, so 25 is the first one out of range.
    EXPECT_THROW(screen.cell(25, 0), std::out_of_range);
}

TEST(HarnessScreen, TracksCursorVisibilityAndAlternateScreen) {
    Screen screen(25, 80, true);
    screen.feed("main");
    screen.feed("\x1b[?25l\x1b[?1049h\x1b[2J\x1b[Halt");
    EXPECT_FALSE(screen.cursor_visible());
    EXPECT_TRUE(screen.alternate_screen());
    EXPECT_EQ(screen.row(0), "alt");
    // Leaving the alternate screen brings back the main buffer, which the erase in between did not
    // touch.
    screen.feed("\x1b[?1049l\x1b[?25h");
    EXPECT_TRUE(screen.cursor_visible());
    EXPECT_FALSE(screen.alternate_screen());
    EXPECT_EQ(screen.row(0), "main");
}

TEST(HarnessScreen, ReadsHighBytesByItsCharacterSetMode) {
    Screen utf8(25, 80, true);
    Screen eight_bit(25, 80, false);
    utf8.feed("Ж");
    eight_bit.feed("Ж");
    EXPECT_EQ(utf8.row(0), "Ж");
    // The letter's two UTF-8 bytes are read as two separate characters here.
    EXPECT_NE(eight_bit.row(0), "Ж");
}

TEST(HarnessScreen, AnswersCursorPositionQueries) {
    Screen screen(25, 80, true);
    screen.feed("\x1b[3;4H\x1b[6n");
    EXPECT_EQ(screen.take_replies(), "\x1b[3;4R");
    // The first call emptied the store, so an answer is handed out once.
    EXPECT_EQ(screen.take_replies(), "");
}

TEST(HarnessScreen, SendsKeysAsAnXtermDoes) {
    struct Case {
        Key key;
        unsigned modifiers;
        const char* bytes;
    };
    // A held modifier is sent as a parameter one above its value: shift is 1, so Up becomes ESC [
    // 1 ; 2 A.
    const Case cases[] = {
        {Key::enter, no_modifier, "\r"},       {Key::backspace, no_modifier, "\x7f"},
        {Key::escape, no_modifier, "\x1b"},    {Key::tab, no_modifier, "\t"},
        {Key::up, no_modifier, "\x1b[A"},      {Key::left, no_modifier, "\x1b[D"},
        {Key::up, shift, "\x1b[1;2A"},         {Key::home, no_modifier, "\x1b[H"},
        {Key::end, no_modifier, "\x1b[F"},     {Key::del, no_modifier, "\x1b[3~"},
        {Key::insert, no_modifier, "\x1b[2~"}, {Key::page_down, no_modifier, "\x1b[6~"},
        {Key::f1, no_modifier, "\x1bOP"},      {Key::f4, no_modifier, "\x1bOS"},
        {Key::f5, no_modifier, "\x1b[15~"},    {Key::f10, no_modifier, "\x1b[21~"},
        {Key::f12, no_modifier, "\x1b[24~"},
    };
    Screen screen(25, 80, true);
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(static_cast<int>(c.key)) + " modifiers " + std::to_string(c.modifiers));
        EXPECT_EQ(screen.key_bytes(c.key, c.modifiers), c.bytes);
    }
    screen.feed("\x1b[?1h");  // application cursor keys
    // The mode stays set on the screen, so this check comes after the table, which expects the
    // normal cursor keys.
    EXPECT_EQ(screen.key_bytes(Key::up), "\x1bOA");
}

TEST(HarnessScreen, DumpShowsRowsAndCursor) {
    // Small enough to write the dump out whole: "ab" and eight blanks make the ten columns.
    Screen screen(3, 10, true);
    screen.feed("ab\r\n\x1b[?25l");
    EXPECT_EQ(screen.dump(),
              " 0|ab        |\n"
              " 1|          |\n"
              " 2|          |\n"
              "cursor at (row 1, col 0), hidden\n");
}

}  // namespace
}  // namespace sarnic::harness
