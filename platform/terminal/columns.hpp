// The text screen's column rule, the one place it is written: a row has 80
// columns, and writing the 80th moves the cursor to the start of the next
// row at once.
#pragma once

namespace platform {

inline constexpr int screen_columns = 80;

class ColumnCursor {
public:
    int column() const { return column_; }
    // A glyph written at the cursor; true when it filled the row, the cursor
    // then standing at the start of the next one.
    bool put() {
        if (++column_ < screen_columns) return false;
        column_ = 0;
        return true;
    }
    void carriage_return() { column_ = 0; }
    // Left one column; false in the first column, where it stays.
    bool back() {
        if (column_ == 0) return false;
        --column_;
        return true;
    }
    // To the last column (of the row above, the caller decides).
    void to_last_column() { column_ = screen_columns - 1; }

private:
    int column_ = 0;
};

}  // namespace platform
