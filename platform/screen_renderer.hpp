// Shows a TextScreen. On a terminal it draws the cells that changed since
// the last flush, with a cursor move only where the next change is not where
// the terminal's cursor already stands and a colour change only where the
// attribute differs, then puts the terminal's cursor where the model has it;
// each flush goes out in one write. Without a terminal the screen is the
// standard output, which receives the plain bytes the program wrote and no
// escape sequence at all.
#pragma once

#include <array>
#include <csignal>
#include <string>
#include <string_view>

#include "platform/text_screen.hpp"

namespace platform {

// What a terminal is told at the end, so the shell does not go on in the
// program's colours (also usable from a signal handler: plain bytes).
inline constexpr std::string_view reset_colours = "\x1b[0m";

class ScreenRenderer {
public:
    enum class Target {
        terminal_utf8,   // a terminal reading UTF-8: glyphs become UTF-8
        terminal_bytes,  // a terminal with an 8-bit character set: glyphs as their bytes
        stream,          // a file or pipe: the program's bytes, nothing else
    };

    // Draws for `target` onto the descriptor `fd`.
    ScreenRenderer(TextScreen& screen, Target target, int fd);

    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    // The bytes that bring the target up to date with the model; from then
    // on they count as shown.
    std::string update();
    // Sends update() in one write; false when the system refused it.
    bool flush();
    // Flushes, then on a terminal resets the colours to the terminal's own.
    void finish();

    Target target() const { return target_; }

    // From the handler of a signal that ends the process: when the terminal
    // shows colours of the program's, its own are set back.
    void reset_colours_in_handler() const noexcept;

private:
    void draw_rows(std::string& out, const TextScreen::Changes& changes);
    void move_to(std::string& out, int row, int column);
    void use_attribute(std::string& out, Attribute attribute);
    void append_glyph(std::string& out, unsigned char glyph) const;

    TextScreen& screen_;
    Target target_;
    int fd_;
    // What the terminal shows, as far as this renderer knows it.
    std::array<Cell, static_cast<std::size_t>(TextScreen::rows) * TextScreen::columns> shown_{};
    bool shown_known_ = false;     // false until the first clear or full draw
    Attribute pen_{};              // the terminal's current colours
    bool pen_known_ = false;
    volatile std::sig_atomic_t own_colours_ = 0;  // the terminal shows colours other than its own
    int cursor_row_ = 0;           // the terminal's cursor, when known
    int cursor_column_ = 0;
    bool cursor_known_ = false;
};

}  // namespace platform
