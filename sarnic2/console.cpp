/*
 * Runs a question-and-answer dialogue on a text screen: it shows prompts, edits typed answers,
 * writes lines and an error report, and waits for a key. Text is first put into the screen, and a
 * flush of the renderer follows before control returns or a key is awaited. The break flag is not
 * looked at while an answer is read; the next line to be written finds it.
 */
#include "sarnic2/console.hpp"

#include "platform/terminal.hpp"
#include "sarnic2/number_text.hpp"

namespace sarnic2 {
namespace {

// The cast keeps bytes above 127, such as code page 866 letters, from becoming negative codes.
void put_text(platform::TextScreen& screen, std::string_view text) {
    for (char c : text) screen.put(static_cast<unsigned char>(c));
}

}  // namespace

// The three objects are held by reference and must outlive the console. The window ends at rows -
// 2, which leaves the bottom row out of it.
Console::Console(platform::TextScreen& screen, platform::ScreenRenderer& renderer, platform::Keyboard& keyboard)
    : screen_(screen), renderer_(renderer), keyboard_(keyboard) {
    screen_.set_window(0, platform::TextScreen::rows - 2);
    screen_.set_attribute(platform::light_grey_on_black);
}

void Console::clear() {
    screen_.clear();
    renderer_.flush();
}

void Console::write_prompt(std::string_view text) {
    put_text(screen_, text);
    renderer_.flush();
}

// False means a break was requested and nothing was written. A piece exactly as long as the room
// left stays on the current row.
bool Console::write_line(std::string_view piece) {
    if (platform::break_requested()) return false;
    if (piece.size() > static_cast<std::size_t>(screen_.room_in_row())) screen_.line_end();
    put_text(screen_, piece);
    screen_.line_end();
    renderer_.flush();
    return true;
}

std::string Console::read_answer() {
    using platform::Key;
    std::string answer;
    // The check for an empty answer keeps the prompt from being rubbed out.
    const auto take_back_last = [&] {
        if (answer.empty()) return;
        answer.pop_back();
        screen_.rub_out();
    };
    for (;;) {
        renderer_.flush();
        const Key key = keyboard_.next();
        switch (key.kind) {
            case Key::Kind::end_of_input:
                screen_.line_end();
                renderer_.flush();
                return answer;
            case Key::Kind::character:
                if (key.code == platform::enter_code) {
                    screen_.line_end();
                    renderer_.flush();
                    return answer;
                }
                if (key.code == platform::backspace_code) {
                    take_back_last();
                } else if (key.code >= 32 && key.code <= 126 && answer.size() < longest_answer) {
                    answer.push_back(static_cast<char>(key.code));
                    screen_.put(key.code);
                }
                break;
            case Key::Kind::extended:
                if (key.extended == platform::ExtendedKey::left) take_back_last();
                break;
            case Key::Kind::escape:
                while (!answer.empty()) take_back_last();
                break;
            case Key::Kind::break_key:
                // The break only sets its flag; the next digit line or
                // message reads it.
                break;
        }
    }
}

void Console::wait_for_key() {
    renderer_.flush();
    keyboard_.next();
}

// number_text starts with a sign position, so number 11 at position 5 gives "Error 11  at pgm-ctr:
// 5 ".
void Console::write_report(int number, int position) {
    screen_.line_end();
    put_text(screen_, "Error");
    put_text(screen_, number_text(number) + " ");
    put_text(screen_, " at pgm-ctr:");
    put_text(screen_, number_text(position) + " ");
    renderer_.flush();
}

}  // namespace sarnic2
