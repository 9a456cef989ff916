/*
 * Writes to the terminal directly, flushing standard output first so that earlier text keeps its
 * place; without a terminal, write() uses standard output alone.
 */
#include "platform/straight_screen.hpp"

#include "platform/terminal.hpp"

namespace platform {

void StraightScreen::clear() {
    standard_output_.flush();
    Terminal::get().write_bytes("\x1b[H\x1b[2J");
}

void StraightScreen::write(std::string_view cp866) {
    const Terminal& terminal = Terminal::get();
    if (!terminal.present()) {
        standard_output_.write(cp866);
        standard_output_.flush();
        return;
    }
    standard_output_.flush();
    terminal.write_text_unprocessed(cp866);
}

}  // namespace platform
