#include "sarnic2/dialogue.hpp"

#include "platform/system/signals.hpp"
#include "sarnic2/number_text.hpp"

namespace sarnic2 {
namespace {

void put_text(platform::TextScreen& screen, std::string_view text) {
    for (char c : text) screen.put(static_cast<unsigned char>(c));
}

// The keys of the answer editor: codes 32 ... 126 stored, Backspace and the
// Left arrow take back the last, Esc all; the break only sets its flag,
// which the next digit line or message reads.
constexpr platform::EditorKeys answer_keys() {
    using platform::EditAction;
    platform::EditorKeys keys;
    for (int c = 32; c <= 126; ++c) keys.characters[static_cast<std::size_t>(c)] = EditAction::store;
    keys.characters[platform::backspace_code] = EditAction::take_back_last;
    keys.characters[platform::enter_code] = EditAction::enter;
    keys.extended[static_cast<std::size_t>(platform::ExtendedKey::left)] = EditAction::take_back_last;
    keys.escape = EditAction::take_back_all;
    keys.longest = Dialogue::longest_answer;
    return keys;
}

// Made by the compiler: the table is read-only data, built by no code at start.
constexpr platform::EditorKeys keys_of_answers = answer_keys();

}  // namespace

Dialogue::Dialogue(platform::TextScreen& screen, platform::ScreenRenderer& renderer, platform::KeySource keys)
    : screen_(screen), renderer_(renderer), keys_(keys), editor_(screen, renderer, keys, keys_of_answers) {
    screen_.set_window(0, platform::TextScreen::rows - 2);
    screen_.set_attribute(platform::light_grey_on_black);
}

void Dialogue::clear() {
    screen_.clear();
    renderer_.flush();
}

void Dialogue::write_prompt(std::string_view text) {
    put_text(screen_, text);
    renderer_.flush();
}

void Dialogue::write_line(std::string_view piece) {
    if (platform::break_requested()) throw platform::Break{};
    if (piece.size() > static_cast<std::size_t>(screen_.room_in_row())) screen_.line_end();
    put_text(screen_, piece);
    screen_.line_end();
    renderer_.flush();
}

std::string Dialogue::read_answer() { return editor_.read().text; }

void Dialogue::wait_for_key() {
    renderer_.flush();
    keys_.next();
}

void Dialogue::write_report(int number, int position) {
    screen_.line_end();
    put_text(screen_, "Error");
    put_text(screen_, number_text(number) + " ");
    put_text(screen_, " at pgm-ctr:");
    put_text(screen_, number_text(position) + " ");
    renderer_.flush();
}

}  // namespace sarnic2
