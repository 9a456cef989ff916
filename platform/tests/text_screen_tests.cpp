// The text screen model on its own: where glyphs land, when the cursor
// wraps and the window scrolls, and the byte stream it keeps for pipes.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/text_screen.hpp"
#include "tests/support/screen_text.hpp"

namespace {

using platform::Attribute;
using platform::TextScreen;
using sarnic::testing::row_text;

constexpr Attribute grey = platform::light_grey_on_black;
constexpr Attribute yellow_on_blue = Attribute::cga(0x1E);

void put_text(TextScreen& s, const std::string& text) {
    for (char c : text) s.put(static_cast<unsigned char>(c));
}

std::string blank_row() { return std::string(TextScreen::columns, ' '); }

// The 24-row window of a cleared screen, one labelled line per row written
// with line ends, as a program's output fills it.
TextScreen window_of_24() {
    TextScreen s;
    s.set_window(0, 23);
    s.set_attribute(grey);
    s.clear();
    return s;
}

}  // namespace

TEST(TextScreen, GlyphsAdvanceAndTheEightiethColumnWrapsAtOnce) {
    TextScreen s = window_of_24();
    put_text(s, std::string(79, 'a'));
    EXPECT_EQ(s.row(), 0);
    EXPECT_EQ(s.column(), 79);
    EXPECT_EQ(s.room_in_row(), 1);
    s.put('b');  // the 80th column: the cursor is on the next row at once
    EXPECT_EQ(s.row(), 1);
    EXPECT_EQ(s.column(), 0);
    EXPECT_EQ(s.room_in_row(), 80);
    EXPECT_EQ(row_text(s, 0), std::string(79, 'a') + "b");
    EXPECT_EQ(s.cell(0, 79).attribute, grey);
    s.line_end();  // so a line of exactly 80 glyphs is followed by an empty row
    EXPECT_EQ(s.row(), 2);
    EXPECT_EQ(row_text(s, 1), blank_row());
}

TEST(TextScreen, WindowScrollsAtItsLastRowAndLeavesTheRowBelowAlone) {
    TextScreen s;
    s.set_attribute(yellow_on_blue);
    s.clear();
    // Row 24 written while the window is the whole screen, then left out.
    s.set_window(0, 24);
    for (int r = 0; r < 24; ++r) s.line_feed();
    put_text(s, "status");
    s.set_window(0, 23);
    EXPECT_EQ(s.row(), 23);  // the cursor is moved into the window
    s.set_attribute(grey);
    s.carriage_return();
    for (int r = 0; r < 30; ++r) {
        put_text(s, "line " + std::to_string(r));
        s.line_end();
    }
    // Lines 0 ... 6 have scrolled away; the window's last row is new and blank.
    EXPECT_EQ(row_text(s, 0).substr(0, 6), "line 7");
    EXPECT_EQ(row_text(s, 22).substr(0, 7), "line 29");
    EXPECT_EQ(row_text(s, 23), blank_row());
    EXPECT_EQ(s.cell(23, 0).attribute, grey);  // blanked in the current attribute
    EXPECT_EQ(row_text(s, 24).substr(0, 6), "status");
    EXPECT_EQ(s.cell(24, 10).attribute, yellow_on_blue);
    EXPECT_EQ(s.row(), 23);
    EXPECT_EQ(s.column(), 0);
}

TEST(TextScreen, WrapOnTheWindowsLastRowScrollsFirst) {
    TextScreen s = window_of_24();
    for (int r = 0; r < 23; ++r) s.line_feed();
    put_text(s, std::string(80, '7'));
    EXPECT_EQ(s.row(), 23);
    EXPECT_EQ(s.column(), 0);
    EXPECT_EQ(row_text(s, 22), std::string(80, '7'));
    EXPECT_EQ(row_text(s, 23), blank_row());
}

TEST(TextScreen, MovesWithoutErasing) {
    TextScreen s = window_of_24();
    put_text(s, "abc");
    s.backspace();
    EXPECT_EQ(s.column(), 2);
    EXPECT_EQ(row_text(s, 0).substr(0, 3), "abc");  // no erase
    s.carriage_return();
    EXPECT_EQ(s.column(), 0);
    s.backspace();  // nothing left of the first column
    EXPECT_EQ(s.column(), 0);
    s.line_feed();  // down only
    EXPECT_EQ(s.row(), 1);
    EXPECT_EQ(s.column(), 0);
    s.bell();  // the screen is untouched
    EXPECT_EQ(row_text(s, 1), blank_row());
}

TEST(TextScreen, RubOutTakesBackTheLastGlyphAcrossARowBoundary) {
    TextScreen s = window_of_24();
    put_text(s, std::string(81, 'x'));  // the 81st stands on row 1, column 0
    s.rub_out();
    EXPECT_EQ(s.row(), 1);
    EXPECT_EQ(s.column(), 0);
    EXPECT_EQ(s.cell(1, 0).glyph, ' ');
    s.rub_out();  // from the first column back to the end of the row above
    EXPECT_EQ(s.row(), 0);
    EXPECT_EQ(s.column(), 79);
    EXPECT_EQ(s.cell(0, 79).glyph, ' ');
    EXPECT_EQ(s.cell(0, 78).glyph, 'x');
    // At the window's top-left corner there is nowhere to go back to.
    s.carriage_return();
    s.rub_out();
    EXPECT_EQ(s.row(), 0);
    EXPECT_EQ(s.column(), 0);
    EXPECT_EQ(s.cell(0, 0).glyph, ' ');
}

TEST(TextScreen, ClearBlanksEverythingInTheCurrentAttributeAndHomes) {
    TextScreen s;
    s.set_window(2, 10);
    put_text(s, "old");
    s.set_attribute(yellow_on_blue);
    s.clear();
    for (int r = 0; r < TextScreen::rows; ++r) {
        EXPECT_EQ(row_text(s, r), blank_row());
        EXPECT_EQ(s.cell(r, 40).attribute, yellow_on_blue);
    }
    EXPECT_EQ(s.row(), 2);  // the window's first row
    EXPECT_EQ(s.column(), 0);
}

TEST(TextScreen, ChangesNameTheRowsAndKeepTheProgramsBytes) {
    TextScreen s = window_of_24();
    const TextScreen::Changes cleared = s.take_changes();
    EXPECT_TRUE(cleared.cleared);
    EXPECT_TRUE(cleared.changed_rows.all());
    EXPECT_EQ(cleared.stream, "");  // a clear writes no byte

    put_text(s, std::string(80, '1') + "2");  // the wrap writes no byte
    s.line_end();
    put_text(s, "ab");
    s.rub_out();
    s.backspace();
    s.carriage_return();
    s.line_feed();
    s.bell();
    const TextScreen::Changes changes = s.take_changes();
    EXPECT_FALSE(changes.cleared);
    EXPECT_EQ(changes.bells, 1);
    EXPECT_EQ(changes.stream, std::string(80, '1') + "2\r\nab\b \b\b\r\n\a");
    EXPECT_TRUE(changes.changed_rows.test(0));
    EXPECT_TRUE(changes.changed_rows.test(1));
    EXPECT_TRUE(changes.changed_rows.test(2));
    EXPECT_EQ(changes.changed_rows.count(), 3u);

    const TextScreen::Changes none = s.take_changes();
    EXPECT_TRUE(none.changed_rows.none());
    EXPECT_EQ(none.stream, "");
}

TEST(TextScreenAttribute, TerminalColoursAreTheirOwnValue) {
    EXPECT_EQ(Attribute::cga(0x07), grey);
    EXPECT_EQ(yellow_on_blue.foreground, 14);
    EXPECT_EQ(yellow_on_blue.background, 1);
    EXPECT_NE(Attribute::terminal_default(), grey);
    EXPECT_NE(Attribute::terminal_default(), Attribute::cga(0x00));
    EXPECT_EQ(Attribute::terminal_default(), (Attribute{3, 4, true}));
}
