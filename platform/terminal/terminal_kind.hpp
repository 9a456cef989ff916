// What the programs can know of a terminal without a terminal database: from
// its type name (TERM), whether it takes the cursor addressing and colour
// sequences the screen renderer writes, and from its size, whether the
// 80 x 25 screen fits the window. Where either fails, the programs write a
// plain stream that the terminal wraps and scrolls itself.
#pragma once

#include <string_view>

namespace platform {

// False for an unset or empty TERM, for the "dumb" family ("dumb",
// "dumb-emacs-ansi"), for "unknown" and the placeholders that login
// programs and editors set ("network", "dialup", "emacs"), for printing
// terminals ("lpr", "printer", "glasstty", "tty33" ...) and for the few
// addressable terminals whose sequences are not the ANSI ones ("vt52",
// "adm3a"). True for every other name: today's terminals and their
// multiplexers all take the ANSI sequences.
bool has_cursor_addressing(std::string_view term);

// Whether a window of this size holds the 80 x 25 screen; a size of 0 (the
// terminal does not know its own) does not.
bool holds_screen(int rows, int cols);

enum class Drawing {
    screen,  // the 80 x 25 screen model, drawn at the top left
    stream,  // plain text, no escape sequences; the terminal wraps and scrolls
};

Drawing drawing_for(std::string_view term, int rows, int cols);

}  // namespace platform
