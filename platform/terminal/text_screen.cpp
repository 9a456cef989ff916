/*
 * Keeps the screen as an array of cells and logs each edit beside it in two forms: the rows to
 * redraw and the plain bytes to pass on. Writing goes through the cursor, and both a filled row
 * and a line feed end in the one step that moves down or scrolls the window. The log grows until
 * it is taken, so cells and log must be changed together.
 */
#include "platform/terminal/text_screen.hpp"

#include <algorithm>
#include <utility>

namespace platform {

TextScreen::TextScreen() = default;

void TextScreen::set_window(int first_row, int last_row) {
    first_row = std::clamp(first_row, 0, rows - 1);
    // Clamping comes before ordering: (30, 5) becomes 24 and 5, then the window 5 ... 24.
    last_row = std::clamp(last_row, 0, rows - 1);
    if (first_row > last_row) std::swap(first_row, last_row);
    window_first_ = first_row;
    window_last_ = last_row;
    row_ = std::clamp(row_, window_first_, window_last_);
}

void TextScreen::clear() {
    for (Cell& cell : cells_) cell = Cell{' ', attribute_};
    changes_.changed_rows.set();
    changes_.cleared = true;
    changes_.cleared_in = attribute_;
    row_ = window_first_;
    cursor_.carriage_return();
}

void TextScreen::put(unsigned char glyph) {
    // The cell is set first, because cursor_.put() moves the column on.
    set_cell(row_, cursor_.column(), glyph);
    changes_.stream.push_back(static_cast<char>(glyph));
    if (cursor_.put()) advance_row();
}

void TextScreen::carriage_return() {
    cursor_.carriage_return();
    changes_.stream.push_back('\r');
}

void TextScreen::line_feed() {
    advance_row();
    changes_.stream.push_back('\n');
}

void TextScreen::line_end() {
    carriage_return();
    line_feed();
}

void TextScreen::backspace() {
    cursor_.back();
    changes_.stream.push_back('\b');
}

void TextScreen::bell() {
    ++changes_.bells;
    changes_.stream.push_back('\a');
}

void TextScreen::rub_out() {
    // In the window's top-left corner the cursor stays put, and the cell under it is still
    // blanked.
    if (!cursor_.back() && row_ > window_first_) {
        --row_;
        cursor_.to_last_column();
    }
    set_cell(row_, cursor_.column(), ' ');
    changes_.stream.append("\b \b");
}

TextScreen::Changes TextScreen::take_changes() { return std::exchange(changes_, Changes{}); }

void TextScreen::set_cell(int row, int column, unsigned char glyph) {
    cells_[index(row, column)] = Cell{glyph, attribute_};
    changes_.changed_rows.set(static_cast<std::size_t>(row));
}

void TextScreen::blank_row(int row) {
    for (int c = 0; c < columns; ++c) cells_[index(row, c)] = Cell{' ', attribute_};
    changes_.changed_rows.set(static_cast<std::size_t>(row));
}

void TextScreen::scroll_window() {
    // Top down, so that each row is copied up before it is overwritten; a one-row window skips the
    // loop and is only blanked.
    for (int r = window_first_; r < window_last_; ++r) {
        std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(index(r + 1, 0)), columns,
                    cells_.begin() + static_cast<std::ptrdiff_t>(index(r, 0)));
        changes_.changed_rows.set(static_cast<std::size_t>(r));
    }
    blank_row(window_last_);
}

void TextScreen::advance_row() {
    // A cursor below the window (never the case once set_window has run)
    // moves down to the screen's last row without scrolling anything.
    if (row_ == window_last_) {
        scroll_window();
    } else if (row_ < rows - 1) {
        ++row_;
    }
}

}  // namespace platform
