// The screen a terminal shows: the program's output goes in as bytes and
// comes out as rows of text and cells with their colours, the way an
// xterm-like terminal of the given size lays them out.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace sarnic::harness {

struct Color {
    enum class Kind { terminal_default, indexed, rgb };
    Kind kind = Kind::terminal_default;
    std::uint8_t index = 0;                     // the palette entry, when indexed
    std::uint8_t red = 0, green = 0, blue = 0;  // when rgb

    static Color terminal_default() { return {}; }
    static Color indexed(std::uint8_t i) { return {Kind::indexed, i, 0, 0, 0}; }
    static Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {Kind::rgb, 0, r, g, b}; }

    bool operator==(const Color&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Color& color);

struct Cell {
    char32_t ch = U' ';  // a cell nothing was written to holds a blank
    Color fg;
    Color bg;
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
};

struct Position {
    int row = 0;  // 0-based
    int col = 0;  // 0-based
    bool operator==(const Position&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Position& position);

// Keys a terminal sends as sequences, and the modifiers held with them.
enum class Key {
    // clang-format off
  enter, tab, backspace, escape,
  up, down, left, right,
  insert, del, home, end, page_up, page_down,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    // clang-format on
};

enum Modifier : unsigned { no_modifier = 0, shift = 1, alt = 2, ctrl = 4 };

class Screen {
public:
    // `utf8` chooses how bytes above 0x7F are read: as UTF-8, or as single
    // bytes the way a terminal set to an 8-bit character set reads them.
    Screen(int rows, int cols, bool utf8);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void feed(std::string_view bytes);
    // The window takes a new size, as a terminal emulator's does when resized.
    void resize(int rows, int cols);
    // What the terminal has answered since the last call (to cursor position
    // or device queries); a session sends it back to the program.
    std::string take_replies();

    // The bytes this terminal sends for `key`, in its current modes (cursor
    // keys change with the application cursor-key mode).
    std::string key_bytes(Key key, unsigned modifiers = no_modifier);

    int rows() const { return rows_; }
    int cols() const { return cols_; }

    std::string row(int r) const;                // UTF-8, trailing blanks removed
    std::string row_raw(int r) const;            // UTF-8, every column
    std::vector<std::string> text() const;       // every row, as row() gives it
    bool contains(std::string_view utf8) const;  // within one row
    Cell cell(int r, int c) const;
    Position cursor() const;
    bool cursor_visible() const { return cursor_visible_; }
    bool alternate_screen() const { return alternate_screen_; }

    // The rows between bars, numbered, and the cursor: for failure messages.
    std::string dump() const;

private:
    struct Hooks;  // libvterm's callbacks
    friend struct Hooks;

    int rows_;
    int cols_;
    VTerm* vt_;
    VTermScreen* screen_;
    std::string replies_;
    bool cursor_visible_ = true;
    bool alternate_screen_ = false;
};

}  // namespace sarnic::harness
