#include "platform/terminal/straight_screen.hpp"

namespace platform {

void StraightScreen::clear() {
    standard_output_.flush();
    // A terminal without cursor addressing is not sent the erase.
    if (terminal_.addressable()) terminal_.write_bytes("\x1b[H\x1b[2J");
}

void StraightScreen::write(std::string_view cp866) {
    if (!terminal_.present()) {
        standard_output_.write(cp866);
        standard_output_.flush();
        return;
    }
    standard_output_.flush();
    terminal_.write_text_unprocessed(cp866);
}

}  // namespace platform
