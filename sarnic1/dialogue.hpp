// sarnic1's dialogue with the user: the questions and answers on standard
// input and output, the digit lines on standard output, and the messages
// straight onto the screen.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/straight_screen.hpp"
#include "platform/terminal/streams.hpp"
#include "platform/text/charset.hpp"
#include "sarnic1/answers.hpp"

namespace sarnic1 {

class Dialogue {
public:
    Dialogue(platform::TextOutput& out, platform::TextInput& keyboard, platform::StraightScreen& screen)
        : out_(out), keyboard_(keyboard), screen_(screen) {}

    // Blanks the screen and homes the cursor.
    void clear() { screen_.clear(); }
    // Writes the question and reads a number answer into `answer`.
    void ask(std::string_view question, float& answer) {
        out_.write(question);
        read_number(keyboard_, answer);
    }
    // Writes the question and reads one word into `answer`, and the bytes
    // it was typed in into `typed`; the questions then all show.
    void ask(std::string_view question, std::string& answer, std::string* typed = nullptr) {
        out_.write(question);
        read_word(keyboard_, answer, typed);
        out_.flush();
    }
    // One line with its line end, shown at once.
    void write_line(std::string_view line_with_end) {
        out_.write(line_with_end);
        out_.flush();
    }
    // A message straight onto the screen, and a line feed.
    void show_message(std::string_view message) {
        std::string text(message);
        text.push_back('\n');
        screen_.write(text);
    }
    bool on_terminal() const { return screen_.on_terminal(); }

private:
    platform::TextOutput& out_;
    platform::TextInput& keyboard_;
    platform::StraightScreen& screen_;
};

}  // namespace sarnic1
