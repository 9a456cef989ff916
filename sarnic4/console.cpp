/*
 * Runs a text screen with a one-line editor and a break key. Output and edits change the screen
 * first, and show then has the renderer flush them. The break flag is checked after each write and
 * each key, and a break leaves by the Break exception from whichever call noticed it. The last
 * entered line is kept between calls so that it can be recalled while the next is typed.
 */
#include "sarnic4/console.hpp"

#include <termios.h>

#include "platform/terminal.hpp"

namespace sarnic4 {
namespace {

// Control keys of the line editor.
constexpr unsigned char ctrl_a = 1;   // remove the whole line
constexpr unsigned char ctrl_d = 4;   // one character back from the previous line
constexpr unsigned char ctrl_f = 6;   // the rest of the previous line
constexpr unsigned char ctrl_s = 19;  // remove the last character

constexpr unsigned char bel = 7;
constexpr unsigned char bs = 8;
constexpr unsigned char lf = 10;
constexpr unsigned char cr = 13;

bool is_printable(unsigned char c) { return c >= 32; }

}  // namespace

Console::Console(platform::TextScreen& screen, platform::ScreenRenderer& renderer, platform::Keyboard& keyboard,
                 int terminal_fd)
    : screen_(screen), renderer_(renderer), keyboard_(keyboard), terminal_fd_(terminal_fd) {}

void Console::set_up() {
    screen_.set_window(0, platform::TextScreen::rows - 1);
    screen_.set_attribute(platform::Attribute::terminal_default());
    screen_.clear();
    show();
    check_break();
}

void Console::write(std::string_view cp866) {
    for (const char c : cp866) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
            case bel: screen_.bell(); break;
            case bs: screen_.backspace(); break;
            case lf: screen_.line_feed(); break;
            case cr: screen_.carriage_return(); break;
            default: screen_.put(byte); break;
        }
    }
    // The flush comes before the break check, so the whole text is on the screen even when a break
    // ends this call.
    show();
    check_break();
}

std::optional<std::string> Console::read_line() {
    using platform::Key;
    std::string line;
    const auto append = [&](unsigned char c) {
        // At the limit a character is neither stored nor drawn. Line and screen must change
        // together, because take_back_last rubs out one cell for each character removed.
        if (line.size() >= longest_line) return;
        line.push_back(static_cast<char>(c));
        screen_.put(c);
    };
    const auto take_back_last = [&] {
        if (line.empty()) return;
        line.pop_back();
        screen_.rub_out();
    };
    // Recall goes by position, not by content: with "20" entered before and "5" typed now, one
    // step adds the "0" and gives "50". The result ends the Ctrl-F loop, so it must be false
    // whenever append would add nothing.
    const auto recall_one = [&] {
        if (line.size() >= previous_.size()) return false;
        const auto c = static_cast<unsigned char>(previous_[line.size()]);
        if (!is_printable(c) || line.size() >= longest_line) return false;
        append(c);
        return true;
    };
    const auto enter = [&] {
        screen_.line_end();
        show();
        check_break();
        // Replaced after the break check, so a break leaves the older line in place. An empty line
        // replaces it too, and then there is nothing to recall.
        previous_ = line;
        return line;
    };
    for (;;) {
        // Edits made by the previous key become visible here, before the wait for the next one.
        show();
        const Key key = keyboard_.next();
        // A break can arrive as a key or as the flag, so both are looked at before the key is
        // acted on.
        if (key.kind == Key::Kind::break_key) take_break();
        check_break();
        switch (key.kind) {
            case Key::Kind::end_of_input:
                // Characters already typed count as an entered line; without any, the caller
                // learns that the input has ended.
                if (line.empty()) return std::nullopt;
                return enter();
            case Key::Kind::escape:
                while (!line.empty()) take_back_last();
                break;
            case Key::Kind::character:
                if (key.code == platform::enter_code) return enter();
                if (key.code == platform::backspace_code || key.code == ctrl_s) {
                    take_back_last();
                } else if (key.code == ctrl_a) {
                    while (!line.empty()) take_back_last();
                } else if (key.code == ctrl_d) {
                    recall_one();
                } else if (key.code == ctrl_f) {
                    while (recall_one()) {
                    }
                } else if (is_printable(key.code)) {
                    append(key.code);
                }
                // Ctrl-Z and every other control code: ignored.
                break;
            case Key::Kind::extended:  // function, cursor and other extended keys: ignored
            // Handled before the switch, where take_break throws; the label just completes the
            // list of kinds.
            case Key::Kind::break_key:
                break;
        }
    }
}

void Console::finish() { renderer_.finish(); }

void Console::show() { renderer_.flush(); }

void Console::check_break() {
    if (platform::break_requested()) take_break();
}

void Console::take_break() {
    // Drops keys typed but not yet read; a negative descriptor skips this. The ^C is drawn and the
    // renderer finished before the throw, since nothing after it runs here.
    if (terminal_fd_ >= 0) tcflush(terminal_fd_, TCIFLUSH);
    screen_.put('^');
    screen_.put('C');
    screen_.line_end();
    renderer_.finish();
    throw Break{};
}

}  // namespace sarnic4
