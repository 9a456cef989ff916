// The screen written to directly, past standard output: on a terminal the
// text appears at the cursor even when standard output is redirected, and a
// line feed moves the cursor one row down without returning it to the first
// column. Without a terminal the screen is standard output itself.
#pragma once

#include <string_view>

#include "platform/terminal/streams.hpp"
#include "platform/terminal/terminal.hpp"

namespace platform {

class StraightScreen {
public:
    StraightScreen(TextOutput& standard_output, const Terminal& terminal)
        : standard_output_(standard_output), terminal_(terminal) {}

    // Blanks the whole screen and homes the cursor (nothing to do on a pipe or
    // on a terminal without cursor addressing).
    void clear();
    // Writes a code page text at the cursor, after pending standard output.
    void write(std::string_view cp866);
    // Whether the text goes to a terminal (otherwise to standard output).
    bool on_terminal() const { return terminal_.present(); }

private:
    TextOutput& standard_output_;
    const Terminal& terminal_;
};

}  // namespace platform
