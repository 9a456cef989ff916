/*
 * Builds one line from keys: read() looks each key up in the table and applies the action it names
 * to the line and the screen model together. The echo reaches the terminal only at a flush, before
 * a wait for input and at Enter. An entered line stays in previous_ for recall in the next read().
 */
#include "platform/terminal/line_editor.hpp"

#include "platform/system/signals.hpp"

namespace platform {

void LineEditor::store(std::string& line, unsigned char c) {
    if (line.size() >= table_.longest) return;
    line.push_back(static_cast<char>(c));
    screen_.put(c);
}

bool LineEditor::recall_one(std::string& line) {
    // The line's length is the position in the previous line: with "xy" typed after "abcd", recall
    // gives "c". The check against longest also ends the recall_rest loop, since store() drops a
    // character silently when the line is full.
    if (line.size() >= previous_.size() || line.size() >= table_.longest) return false;
    const auto c = static_cast<unsigned char>(previous_[line.size()]);
    if (table_.characters[c] != EditAction::store) return false;
    store(line, c);
    return true;
}

void LineEditor::take_back_last(std::string& line) {
    if (line.empty()) return;
    line.pop_back();
    screen_.rub_out();
}

bool LineEditor::break_seen(const Key& key) const {
    return table_.stops_at_break && (key.kind == Key::Kind::break_key || break_requested());
}

LineEditor::Line LineEditor::read() {
    std::string line;
    for (;;) {
        if (!keys_.ready()) renderer_.flush();
        const Key key = keys_.next();
        // Tested before the lookup, so a key that comes with the break flag set is not stored.
        if (break_seen(key)) return {Ending::broken, line};
        EditAction action = EditAction::ignore;
        switch (key.kind) {
            case Key::Kind::character: action = table_.characters[key.code]; break;
            case Key::Kind::extended: action = table_.extended[static_cast<std::size_t>(key.extended)]; break;
            case Key::Kind::escape: action = table_.escape; break;
            case Key::Kind::end_of_input:
                if (table_.nothing_at_the_end && line.empty()) return {Ending::input_ended, line};
                action = EditAction::enter;
                break;
            // Reached only when the table does not stop at a break; the key is ignored.
            case Key::Kind::break_key: break;
        }
        switch (action) {
            case EditAction::ignore: break;
            case EditAction::store: store(line, key.code); break;
            case EditAction::take_back_last: take_back_last(line); break;
            case EditAction::take_back_all:
                while (!line.empty()) take_back_last(line);
                break;
            case EditAction::recall_one: recall_one(line); break;
            case EditAction::recall_rest:
                while (recall_one(line)) {
                }
                break;
            case EditAction::enter:
                screen_.line_end();
                renderer_.flush();
                // A break found here wins over Enter, and previous_ keeps the older line.
                if (table_.stops_at_break && break_requested()) return {Ending::broken, line};
                previous_ = line;
                return {Ending::entered, line};
        }
    }
}

}  // namespace platform
