// Shows a TextScreen. On a terminal it draws the cells that changed since
// the last flush, with a cursor move only where the next change is not where
// the terminal's cursor already stands and a colour change only where the
// attribute differs, then puts the terminal's cursor where the model has it;
// each flush goes out in one write. On a window too small for the 80 x 25
// screen, or a terminal without cursor addressing, it writes the plain
// stream of what the program wrote instead, which the terminal wraps and
// scrolls itself, and draws the whole screen again once it fits. Without a
// terminal the screen is the standard output, which receives the plain bytes
// the program wrote and no escape sequence at all.
#pragma once

#include <array>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/terminal_kind.hpp"
#include "platform/terminal/text_screen.hpp"
#include "platform/text/charset.hpp"

namespace platform {

// What a terminal is told at the end, so the shell does not go on in the
// program's colours (also usable from a signal handler: plain bytes).
inline constexpr std::string_view reset_colours = "\x1b[0m";

class ScreenRenderer {
public:
    enum class Target {
        terminal,  // glyphs in the terminal's character set, control cells as pictures
        stream,    // a file or pipe: the program's bytes, nothing else
    };

    // Draws for `target` onto the descriptor `fd`; a terminal shows `charset`.
    ScreenRenderer(TextScreen& screen, Target target, int fd, Charset charset = Charset::utf8);

    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    // How a terminal shows the model from now on. Set before anything is
    // shown, it is how the run starts. Later, the screen is drawn whole again
    // (also when it already was drawn: after a resize or a resume the
    // terminal's cells are not known); a change to the stream first writes,
    // on a cleared window, the rows of the model down to the cursor as plain
    // text, so the row under way and the answer being typed go on from there.
    void show_as(Drawing drawing);
    // Asked before every update: a drawing when the terminal has changed
    // since (a resize, a resume), nothing otherwise.
    void watch(std::function<std::optional<Drawing>()> ask) { watch_ = std::move(ask); }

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
    enum class Pending { nothing, whole_screen, stream_start };

    std::string plain(std::string_view stream) const;
    std::string plain_start();
    void draw_rows(std::string& out, const TextScreen::Changes& changes);
    void move_to(std::string& out, int row, int column);
    void use_attribute(std::string& out, Attribute attribute);
    void append_glyph(std::string& out, unsigned char glyph) const;

    TextScreen& screen_;
    Target target_;
    int fd_;
    Charset charset_;
    Drawing drawing_ = Drawing::screen;
    Pending pending_ = Pending::nothing;
    bool drawn_ = false;  // something has been shown
    std::function<std::optional<Drawing>()> watch_;
    Attribute cleared_in_ = Attribute::terminal_default();  // the blanks of the last clear
    // What the terminal shows, as far as this renderer knows it; made only
    // for a terminal (the plain stream keeps no cells).
    using Cells = std::array<Cell, static_cast<std::size_t>(TextScreen::rows) * TextScreen::columns>;
    std::unique_ptr<Cells> shown_;
    bool shown_known_ = false;  // false until the first clear or full draw
    Attribute pen_{};           // the terminal's current colours
    bool pen_known_ = false;
    volatile std::sig_atomic_t own_colours_ = 0;  // the terminal shows colours other than its own
    int cursor_row_ = 0;                          // the terminal's cursor, when known
    int cursor_column_ = 0;
    bool cursor_known_ = false;
};

}  // namespace platform
