// sarnic2's answer editor fed with key bytes, against a model of its rules:
// codes 32 ... 126 are stored and echoed (at most 255), Backspace and Left
// take back the last, Esc all of them, Enter or the end of the input ends
// the answer with a line end, every other key is ignored. After each answer
// the screen (window of 24 rows, light grey on black, scrolled as the model
// scrolls) and the plain byte stream the renderer sent must match the model.
//
// Input: a mode byte, then the keys or their bytes (key_input in
// editor_rig.hpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/editor_rig.hpp"
#include "fuzz/fuzz_check.hpp"
#include "sarnic2/dialogue.hpp"

namespace {

using platform::Key;

void drive(sarnic::fuzz::EditorRig& rig, const std::vector<Key>& keys) {
    sarnic2::Dialogue dialogue(rig.screen, rig.renderer, rig.keyboard());
    sarnic::fuzz::ScreenModel model(0, platform::TextScreen::rows - 1);
    dialogue.clear();

    const std::string prompt = "? ";
    std::size_t next = 0;
    for (int answer = 0; next < keys.size(); ++answer) {
        dialogue.write_prompt(prompt);
        model.put(prompt);
        const std::string got = dialogue.read_answer();

        std::string expected;
        const auto take_back_last = [&] {
            if (expected.empty()) return;
            expected.pop_back();
            model.rub_out();
        };
        for (bool done = false; !done;) {
            const Key& key = keys[next++];
            if (key.kind == Key::Kind::end_of_input || key == Key::character(platform::enter_code)) {
                model.line_end();
                done = true;
            } else if (key == Key::character(platform::backspace_code) ||
                       key == Key::extended_key(platform::ExtendedKey::left)) {
                take_back_last();
            } else if (key.kind == Key::Kind::escape) {
                while (!expected.empty()) take_back_last();
            } else if (key.kind == Key::Kind::character && key.code >= 32 && key.code <= 126 &&
                       expected.size() < sarnic2::Dialogue::longest_answer) {
                expected.push_back(static_cast<char>(key.code));
                model.put(key.code);
            }
        }
        FUZZ_CHECK(got == expected,
                   "answer " + std::to_string(answer) + " '" + got + "', the model '" + expected + "'");
        sarnic::fuzz::check_screen(rig, model, platform::light_grey_on_black, "answer " + std::to_string(answer));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return sarnic::fuzz::fuzz_editor(data, size, drive);
}
