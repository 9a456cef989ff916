// The 80 x 25 text screen the programs write to: cells of a code page byte
// and a colour attribute, a cursor, a window of rows that scrolls, and the
// attribute new text takes. The model decides all wrapping and scrolling
// itself; a renderer shows its changes on a terminal or, without one, passes
// on the plain bytes the program wrote (both kept here for it to take).
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "platform/terminal/columns.hpp"

namespace platform {

// Colours of a cell: CGA-style 4-bit foreground and background (0 black,
// 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8 ... 15
// their bright forms), or the terminal's own default colours.
struct Attribute {
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool terminal_colours = false;  // when set, the two colours are not used

    // An attribute byte: foreground in the low four bits, background in the high.
    static constexpr Attribute cga(std::uint8_t byte) {
        return {static_cast<std::uint8_t>(byte & 0x0Fu), static_cast<std::uint8_t>(byte >> 4), false};
    }
    static constexpr Attribute terminal_default() { return {0, 0, true}; }

    friend constexpr bool operator==(const Attribute& a, const Attribute& b) {
        if (a.terminal_colours || b.terminal_colours) return a.terminal_colours == b.terminal_colours;
        return a.foreground == b.foreground && a.background == b.background;
    }
};

inline constexpr Attribute light_grey_on_black = Attribute::cga(0x07);

struct Cell {
    unsigned char glyph = ' ';
    Attribute attribute = Attribute::terminal_default();
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

class TextScreen {
public:
    static constexpr int columns = screen_columns;
    static constexpr int rows = 25;

    // What happened since the last take_changes(): the rows whose cells
    // changed, whether the screen was cleared (and in which attribute its
    // blanks were left), and the plain byte stream of
    // what the program wrote (glyphs as their bytes, CR, LF, BS and BEL as
    // themselves, a line end as CR LF, a rub-out as BS blank BS; automatic
    // wraps and clears leave no byte).
    struct Changes {
        std::bitset<25> changed_rows;
        bool cleared = false;
        Attribute cleared_in = Attribute::terminal_default();
        int bells = 0;
        std::string stream;
    };

    // A blank screen in the terminal's colours, the window all 25 rows, the
    // cursor at the top-left corner. Defined out of line, so that a screen
    // made as a value is not zeroed before its cells are set blank.
    TextScreen();

    // Rows first ... last (0-based, inclusive) form the scrolling window; the
    // cursor is moved into it when it stood outside. Bounds outside the screen
    // or in the wrong order are clamped and ordered.
    void set_window(int first_row, int last_row);

    // The attribute of everything written, blanked or scrolled in from now on.
    void set_attribute(Attribute attribute) { attribute_ = attribute; }
    Attribute attribute() const { return attribute_; }

    // Blanks every cell of the screen in the current attribute and puts the
    // cursor at the top-left corner of the window.
    void clear();
    // Writes a glyph at the cursor and advances; after the 80th column the
    // cursor is at once at the start of the next row, and at the window's last
    // row the window scrolls up first.
    void put(unsigned char glyph);
    // Back to the first column of the row.
    void carriage_return();
    // Down one row; at the window's last row the window scrolls up by one row
    // and the new last row is blank in the current attribute.
    void line_feed();
    // Carriage return and line feed.
    void line_end();
    // Left one column, without erasing; nothing in the first column.
    void backspace();
    // Asks for the terminal's bell; nothing changes on the screen.
    void bell();
    // Takes back the last glyph an editor echoed: left one column (from the
    // first column to the last column of the row above, inside the window),
    // and that cell blank in the current attribute.
    void rub_out();

    int row() const { return row_; }
    int column() const { return cursor_.column(); }
    // Columns left in the cursor's row, the cursor's own included (1 ... 80).
    int room_in_row() const { return columns - cursor_.column(); }

    const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }

    Changes take_changes();

private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>(row) * columns + static_cast<std::size_t>(column);
    }
    void set_cell(int row, int column, unsigned char glyph);
    void blank_row(int row);
    void scroll_window();
    void advance_row();

    std::array<Cell, static_cast<std::size_t>(rows) * columns> cells_;
    Attribute attribute_ = Attribute::terminal_default();
    int window_first_ = 0;
    int window_last_ = rows - 1;
    int row_ = 0;
    ColumnCursor cursor_;
    Changes changes_;
};

}  // namespace platform
