#include "sarnic4/dialogue.hpp"

#include "platform/system/signals.hpp"

namespace sarnic4 {
namespace {

// Control keys of the line editor.
constexpr unsigned char ctrl_a = 1;   // remove the whole line
constexpr unsigned char ctrl_d = 4;   // one character back from the previous line
constexpr unsigned char ctrl_f = 6;   // the rest of the previous line
constexpr unsigned char ctrl_s = 19;  // remove the last character

// The keys of the line editor: every character from the blank up stored,
// Backspace and Ctrl-S take back the last, Esc and Ctrl-A all, Ctrl-D and
// Ctrl-F bring back the previous line; Ctrl-Z, every other control key and
// every extended key are ignored. The end of the input before anything is
// typed gives no line, and the break ends the run.
constexpr platform::EditorKeys line_keys() {
    using platform::EditAction;
    platform::EditorKeys keys;
    for (int c = 32; c <= 255; ++c) keys.characters[static_cast<std::size_t>(c)] = EditAction::store;
    keys.characters[platform::backspace_code] = EditAction::take_back_last;
    keys.characters[ctrl_s] = EditAction::take_back_last;
    keys.characters[ctrl_a] = EditAction::take_back_all;
    keys.characters[ctrl_d] = EditAction::recall_one;
    keys.characters[ctrl_f] = EditAction::recall_rest;
    keys.characters[platform::enter_code] = EditAction::enter;
    keys.escape = EditAction::take_back_all;
    keys.longest = Dialogue::longest_line;
    keys.nothing_at_the_end = true;
    keys.stops_at_break = true;
    return keys;
}

// Made by the compiler: the table is read-only data, built by no code at start.
constexpr platform::EditorKeys keys_of_lines = line_keys();

constexpr unsigned char bel = 7;
constexpr unsigned char bs = 8;
constexpr unsigned char lf = 10;
constexpr unsigned char cr = 13;

}  // namespace

Dialogue::Dialogue(platform::TextScreen& screen, platform::ScreenRenderer& renderer, platform::KeySource keys,
                   const platform::Terminal* terminal)
    : screen_(screen), renderer_(renderer), terminal_(terminal), editor_(screen, renderer, keys, keys_of_lines) {}

void Dialogue::set_up() {
    screen_.set_window(0, platform::TextScreen::rows - 1);
    screen_.set_attribute(platform::Attribute::terminal_default());
    screen_.clear();
    show();
    check_break();
}

void Dialogue::write(std::string_view cp866) {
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
    // On a terminal every write shows at once; the plain stream gathers the
    // writes until the program waits for a key (the line editor shows what
    // is pending before it waits), touches the output file, or ends.
    if (renderer_.target() != platform::ScreenRenderer::Target::stream) show();
    check_break();
}

std::optional<std::string> Dialogue::read_line() {
    const platform::LineEditor::Line line = editor_.read();
    if (line.ending == platform::LineEditor::Ending::broken) take_break();
    if (line.ending == platform::LineEditor::Ending::input_ended) return std::nullopt;
    return line.text;
}

void Dialogue::finish() { renderer_.finish(); }

void Dialogue::show() { renderer_.flush(); }

void Dialogue::check_break() {
    if (platform::break_requested()) take_break();
}

void Dialogue::take_break() {
    if (terminal_ != nullptr) terminal_->drop_typed_ahead();
    screen_.put('^');
    screen_.put('C');
    screen_.line_end();
    renderer_.finish();
    throw platform::Break{};
}

}  // namespace sarnic4
