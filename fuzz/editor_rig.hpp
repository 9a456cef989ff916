// What the line-editor targets share: key bytes fed to the key decoder, the keys a second decoder finds in the same
// bytes, the abstract keys an input stands for and their bytes, the plain byte stream the renderer sends, and a model
// of the text screen as the editors use it (glyphs echoed at the cursor, rub-outs, line ends, scrolling).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/keyboard.hpp"
#include "platform/terminal/screen_renderer.hpp"
#include "platform/terminal/text_screen.hpp"
#include "tests/support/byte_keys.hpp"

namespace sarnic::fuzz {

// Every key the decoder finds in `bytes`, the end of the input last.
std::vector<platform::Key> decode_all(std::string_view bytes, platform::KeySourceKind source, bool utf8);

// The keys an input stands for: most bytes are the character of that code
// (sent as UTF-8 when `utf8` is set); CR and LF are Enter, BS and DEL
// Backspace, ESC the Esc key, and NUL with the byte after it an extended
// key, in one of the ways terminals send it. Returns the keys (the end of
// the input last) and fills `bytes` with what a pipe would carry for them.
std::vector<platform::Key> keys_of(std::string_view input, std::string& bytes, bool utf8);

// The keys of one fuzz input and the bytes that carry them. The first byte
// chooses the mode. Bit 0 clear: each further byte stands for a key
// (keys_of), sent as a pipe sends it (bit 2: characters as UTF-8); the
// decoder must give back exactly those keys. Bit 0 set: the bytes are sent
// raw (bit 1: as a terminal in key mode, else as a pipe; bit 2: typed as
// UTF-8), and the keys are what a second decoder finds in them. Nothing for an empty or overlong input.
struct KeyInput {
    std::string bytes;
    std::vector<platform::Key> keys;
    platform::KeySourceKind source = platform::KeySourceKind::stream;
    bool utf8 = false;
};
std::optional<KeyInput> key_input(const std::uint8_t* data, std::size_t size);

// The renderer's output as a memory file, emptied for each run.
class Capture {
public:
    Capture();
    int fd() const { return fd_; }
    void reset();
    std::string contents() const;

private:
    int fd_;
};

// What an editor target drives: a text screen, its renderer sending the
// plain byte stream into a memory file (one for the process, emptied for
// each rig), and the keys of the input's bytes.
class EditorRig {
    // Declared first: the renderer's descriptor, emptied before it is used.
    int stream_fd_;

public:
    explicit EditorRig(const KeyInput& in);
    sarnic::testing::ByteKeys& keyboard() { return keys_; }
    // Everything the renderer has sent, once it has flushed what is pending.
    std::string stream();

    platform::TextScreen screen;
    platform::ScreenRenderer renderer;

private:
    static Capture& capture();
    sarnic::testing::ByteKeys keys_;
};

// The text screen as an editor drives it, kept as an unending list of rows
// of which the window shows the last `window_rows` reached.
class ScreenModel {
public:
    ScreenModel(int window_first, int window_rows) : first_(window_first), rows_(window_rows) { row(0); }
    void put(unsigned char glyph);
    void put(std::string_view glyphs) {
        for (const char c : glyphs) put(static_cast<unsigned char>(c));
    }
    void rub_out();
    void line_end();
    // Compares the screen with the model: the window's rows, blank rows
    // outside it, the cursor, and every cell's attribute. Empty when they agree.
    std::string differences(const platform::TextScreen& screen, platform::Attribute attribute) const;
    const std::string& stream() const { return stream_; }

private:
    std::string& row(std::size_t r);
    std::size_t top() const {
        return deepest_ < static_cast<std::size_t>(rows_) ? 0 : deepest_ - static_cast<std::size_t>(rows_) + 1;
    }

    int first_;
    int rows_;
    std::vector<std::string> history_;
    std::size_t row_ = 0;
    std::size_t deepest_ = 0;
    int column_ = 0;
    std::string stream_;
};

// How both editor targets take an input: its keys driven by `drive(rig,
// keys)` on a rig of their own; -1 (the input is not kept) for one that
// gives no keys.
template <class Drive>
int fuzz_editor(const std::uint8_t* data, std::size_t size, Drive drive) {
    const std::optional<KeyInput> in = key_input(data, size);
    if (!in) return -1;
    EditorRig rig(*in);
    drive(rig, in->keys);
    return 0;
}

// After an answer or a line (`after`, as the message names it): the screen
// in `attribute` and the renderer's byte stream must match the model.
void check_screen(EditorRig& rig, const ScreenModel& model, platform::Attribute attribute, const std::string& after);

// A key as text, for the messages of a broken property.
std::string describe(const std::vector<platform::Key>& keys);

}  // namespace sarnic::fuzz
