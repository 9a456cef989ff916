// The line editor that reads an answer: typed keys are stored and echoed at
// the text screen's cursor and can be taken back, by the rules of a key
// table that each program gives. The echo is shown whenever the editor
// would wait for input, so keys that have already arrived are echoed
// together.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/terminal/keyboard.hpp"
#include "platform/terminal/screen_renderer.hpp"
#include "platform/terminal/text_screen.hpp"

namespace platform {

enum class EditAction {
    ignore,
    store,           // appended and echoed, while the line has room
    take_back_last,  // the last character removed, its cell rubbed out
    take_back_all,   // every character removed in the same way
    recall_one,      // the next character of the previous line, if it is one the table stores
    recall_rest,     // the rest of the previous line, up to its end or the first it does not store
    enter,           // the line is complete: a line end is echoed
};

inline constexpr std::size_t extended_key_count = static_cast<std::size_t>(ExtendedKey::other) + 1;

struct EditorKeys {
    std::array<EditAction, 256> characters{};  // by code page byte; Enter and Backspace by their codes
    std::array<EditAction, extended_key_count> extended{};
    EditAction escape = EditAction::ignore;
    std::size_t longest = 0;  // characters a line holds at most
    // At the end of the input before anything is typed the line is no line
    // at all (otherwise the end enters what was typed, even nothing).
    bool nothing_at_the_end = false;
    // The break key, and a break flag found set after a key, end the line.
    bool stops_at_break = false;
};

class LineEditor {
public:
    enum class Ending {
        entered,      // Enter, or the end of the input after some typing
        input_ended,  // the end of the input with nothing typed (nothing_at_the_end)
        broken,       // a break (stops_at_break)
    };
    struct Line {
        Ending ending;
        std::string text;
    };

    LineEditor(TextScreen& screen, ScreenRenderer& renderer, KeySource keys, const EditorKeys& table)
        : screen_(screen), renderer_(renderer), keys_(keys), table_(table) {}

    Line read();

private:
    void store(std::string& line, unsigned char c);
    bool recall_one(std::string& line);
    void take_back_last(std::string& line);
    bool break_seen(const Key& key) const;

    TextScreen& screen_;
    ScreenRenderer& renderer_;
    KeySource keys_;
    const EditorKeys& table_;
    std::string previous_;  // the last line entered, for the recall keys
};

}  // namespace platform
