// sarnic2's dialogue with the user: the text screen with its 24-row window
// in light grey on black, the line editor that reads the answers, the wait
// for one key at the end, and the run-time error report.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/run_end.hpp"
#include "platform/terminal/keyboard.hpp"
#include "platform/terminal/line_editor.hpp"
#include "platform/terminal/screen_renderer.hpp"
#include "platform/terminal/text_screen.hpp"

namespace sarnic2 {

class Dialogue {
public:
    // The screen takes the top 24 rows as its window and light grey on black.
    Dialogue(platform::TextScreen& screen, platform::ScreenRenderer& renderer, platform::KeySource keys);

    // Clears the screen and homes the cursor.
    void clear();
    // Writes a question whole, wherever the cursor stands.
    void write_prompt(std::string_view text);
    // Writes a digit line or a message as one piece, with a line end first
    // when it does not fit the rest of the row, then a line end. Once the
    // break key has been pressed it writes nothing and throws platform::Break.
    void write_line(std::string_view piece);
    // Reads one answer: codes 32 ... 126 stored and echoed (at most 255),
    // Backspace and Left arrow take back the last, Esc all of them, Enter or
    // the end of the input ends the answer with a line end; every other key
    // is ignored.
    std::string read_answer();
    // Waits for one key, showing nothing; the end of the input ends it too.
    void wait_for_key();
    // A line end, "Error", the number, " at pgm-ctr:", the position; no line end.
    void write_report(int number, int position);

    static constexpr std::size_t longest_answer = 255;

private:
    platform::TextScreen& screen_;
    platform::ScreenRenderer& renderer_;
    platform::KeySource keys_;
    platform::LineEditor editor_;
};

}  // namespace sarnic2
