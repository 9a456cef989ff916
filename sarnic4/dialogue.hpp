// sarnic4's dialogue with the user: the whole 80 x 25 text screen in the
// colours the terminal had at start, written to straight (never through
// standard output) and shown after every write (without a terminal, gathered
// until the program waits or ends); the line editor that reads the answers;
// and the break key, which the console looks at after every write and every
// key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/run_end.hpp"
#include "platform/terminal/keyboard.hpp"
#include "platform/terminal/line_editor.hpp"
#include "platform/terminal/screen_renderer.hpp"
#include "platform/terminal/terminal.hpp"
#include "platform/terminal/text_screen.hpp"

namespace sarnic4 {

class Dialogue {
public:
    static constexpr std::size_t longest_line = 126;

    // `terminal` is where the keys typed ahead are dropped at a break (none
    // without a terminal).
    Dialogue(platform::TextScreen& screen, platform::ScreenRenderer& renderer, platform::KeySource keys,
             const platform::Terminal* terminal);

    // The text attribute becomes the terminal's default colours (a terminal
    // cannot report the colour under its cursor); the screen is cleared in
    // it and the cursor goes to the top-left corner.
    void set_up();
    // One write statement: glyphs at the cursor, wrapping after column 80;
    // BEL beeps, BS moves left without erasing, CR returns to the first
    // column, LF moves down a row, scrolling at the bottom row.
    void write(std::string_view cp866);
    // One line from the line editor, without its line end; nothing when the
    // input ends before anything is typed on it (a line cut short by the end
    // of the input counts as entered).
    std::optional<std::string> read_line();
    // Shows whatever is pending (before the output file is touched, so that
    // the screen has every line before the file does).
    void show();
    // Shows whatever is pending and gives the terminal its own colours back.
    void finish();
    // Ends the run when the break flag is set (a break while the output file
    // kept the program waiting).
    void check_break();

private:
    [[noreturn]] void take_break();

    platform::TextScreen& screen_;
    platform::ScreenRenderer& renderer_;
    const platform::Terminal* terminal_;
    platform::LineEditor editor_;
};

}  // namespace sarnic4
