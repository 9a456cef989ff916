// sarnic4's line editor fed with key bytes, against a model of its rules:
// characters of code 32 and above are stored and echoed (at most 126),
// Backspace and Ctrl-S take back the last, Esc and Ctrl-A all of them,
// Ctrl-D brings back one character of the previous line and Ctrl-F the rest
// of it, Enter ends the line (which becomes the previous line), the end of
// the input ends a line that has something on it and otherwise reads as no
// line; every other key is ignored. After each line the screen (the whole
// 25 rows in the terminal's colours, scrolled as the model scrolls) and the
// plain byte stream the renderer sent must match the model.
//
// Input: as for the sarnic2 editor (sarnic2_editor_fuzz.cpp).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/editor_rig.hpp"
#include "fuzz/fuzz_check.hpp"
#include "sarnic4/dialogue.hpp"

namespace {

using platform::Key;

constexpr unsigned char ctrl_a = 1, ctrl_d = 4, ctrl_f = 6, ctrl_s = 19;

void drive(sarnic::fuzz::EditorRig& rig, const std::vector<Key>& keys) {
    sarnic4::Dialogue dialogue(rig.screen, rig.renderer, rig.keyboard(), nullptr);
    sarnic::fuzz::ScreenModel model(0, platform::TextScreen::rows);
    dialogue.set_up();

    const std::string prompt = "? ";
    std::string previous;
    std::size_t next = 0;
    for (int line = 0; next < keys.size(); ++line) {
        dialogue.write(prompt);
        model.put(prompt);
        const std::optional<std::string> got = dialogue.read_line();

        std::string typed;
        std::optional<std::string> expected;
        const auto append = [&](unsigned char c) {
            if (typed.size() >= sarnic4::Dialogue::longest_line) return;
            typed.push_back(static_cast<char>(c));
            model.put(c);
        };
        const auto take_back_last = [&] {
            if (typed.empty()) return;
            typed.pop_back();
            model.rub_out();
        };
        const auto recall_one = [&] {
            if (typed.size() >= previous.size() || typed.size() >= sarnic4::Dialogue::longest_line) return false;
            const auto c = static_cast<unsigned char>(previous[typed.size()]);
            if (c < 32) return false;
            append(c);
            return true;
        };
        for (bool done = false; !done;) {
            const Key& key = keys[next++];
            if (key.kind == Key::Kind::end_of_input && typed.empty()) {
                done = true;
            } else if (key.kind == Key::Kind::end_of_input || key == Key::character(platform::enter_code)) {
                model.line_end();
                previous = typed;
                expected = typed;
                done = true;
            } else if (key == Key::character(platform::backspace_code) || key == Key::character(ctrl_s)) {
                take_back_last();
            } else if (key.kind == Key::Kind::escape || key == Key::character(ctrl_a)) {
                while (!typed.empty()) take_back_last();
            } else if (key == Key::character(ctrl_d)) {
                recall_one();
            } else if (key == Key::character(ctrl_f)) {
                while (recall_one()) {
                }
            } else if (key.kind == Key::Kind::character && key.code >= 32) {
                append(key.code);
            }
        }
        FUZZ_CHECK(got == expected, "line " + std::to_string(line) + " '" + got.value_or("(none)") + "', the model '" +
                                        expected.value_or("(none)") + "'");
        sarnic::fuzz::check_screen(rig, model, platform::Attribute::terminal_default(), "line " + std::to_string(line));
        if (!got) break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return sarnic::fuzz::fuzz_editor(data, size, drive);
}
