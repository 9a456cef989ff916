/*
 * Turns fuzz input into key presses and holds a drawn screen against a plain model of it.
 * key_input yields the bytes to feed and the keys they stand for, and an EditorRig is built from
 * that result, with its renderer writing into a memory file. ScreenModel's put, rub_out and
 * line_end record the expected cells, cursor and output bytes side by side, and check_screen
 * compares both records with the rig. All rigs share one memory file, which each new rig empties,
 * so they must be used one after another.
 */
#include "fuzz/editor_rig.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>

#include "fuzz/fuzz_check.hpp"
#include "platform/text/cp866.hpp"
#include "tests/support/screen_text.hpp"

namespace sarnic::fuzz {

using platform::ExtendedKey;
using platform::Key;
using sarnic::testing::row_text;

namespace {

// Typed characters come as UTF-8, or as the code page bytes themselves.
platform::Charset charset_of(bool utf8) { return utf8 ? platform::Charset::utf8 : platform::Charset::cp866; }

}  // namespace

// The end_of_input key is kept as the last element, so the result is never empty and compares
// directly with a list from keys_of.
std::vector<Key> decode_all(std::string_view bytes, platform::KeySourceKind source, bool utf8) {
    sarnic::testing::ByteKeys decoder(std::string(bytes), source, charset_of(utf8));
    std::vector<Key> keys;
    do {
        keys.push_back(decoder.next());
    } while (keys.back().kind != Key::Kind::end_of_input);
    return keys;
}

namespace {

struct Encoded {
    ExtendedKey key;
    const char* bytes;
};

// Sequences of the usual terminals, each with the key it stands for.
constexpr Encoded sequences[] = {
    {ExtendedKey::left, "\x1b[D"},     {ExtendedKey::left, "\x1bOD"},       {ExtendedKey::left, "\x1b[1;5D"},
    {ExtendedKey::right, "\x1b[C"},    {ExtendedKey::up, "\x1b[A"},         {ExtendedKey::down, "\x1bOB"},
    {ExtendedKey::home, "\x1b[H"},     {ExtendedKey::home, "\x1b[1~"},      {ExtendedKey::end, "\x1b[4~"},
    {ExtendedKey::end, "\x1bOF"},      {ExtendedKey::insert, "\x1b[2~"},    {ExtendedKey::del, "\x1b[3~"},
    {ExtendedKey::page_up, "\x1b[5~"}, {ExtendedKey::page_down, "\x1b[6~"}, {ExtendedKey::f1, "\x1bOP"},
    {ExtendedKey::f1, "\x1b[[A"},      {ExtendedKey::f5, "\x1b[15~"},       {ExtendedKey::f12, "\x1b[24~"},
    {ExtendedKey::f4, "\x1bO5S"},      {ExtendedKey::other, "\x1b[?1u"},    {ExtendedKey::other, "\x1b[99~"},
};

}  // namespace

// Builds the expected keys and the bytes that encode them in step, so that decoding the bytes must
// give the same keys back. Whatever bytes held before is discarded.
std::vector<Key> keys_of(std::string_view input, std::string& bytes, bool utf8) {
    std::vector<Key> keys;
    bytes.clear();
    for (std::size_t i = 0; i < input.size(); ++i) {
        const auto b = static_cast<unsigned char>(input[i]);
        if (b == 0) {
            // A zero byte takes the next byte as an index into the 21 sequences: 0 then 22 picks
            // 22 % 21 = 1, the left key as Esc O D. A zero at the very end picks entry 0.
            const std::size_t choice = i + 1 < input.size() ? static_cast<unsigned char>(input[++i]) : 0;
            const Encoded& e = sequences[choice % std::size(sequences)];
            keys.push_back(Key::extended_key(e.key));
            bytes += e.bytes;
        } else if (b == '\r' || b == '\n') {
            // A pipe's CR LF is one line end: an LF right after a CR goes as CR.
            keys.push_back(Key::character(platform::enter_code));
            // The test looks at the last byte written, not the last one read, so CR LF LF goes out
            // as three CRs and still stands for three Enter keys.
            bytes += b == '\n' && !bytes.empty() && bytes.back() == '\r' ? '\r' : static_cast<char>(b);
        } else if (b == 0x08 || b == 0x7F) {
            keys.push_back(Key::character(platform::backspace_code));
            bytes += static_cast<char>(b);
        } else if (b == 0x1B) {
            keys.push_back(Key::of(Key::Kind::escape));
            bytes += '\x1b';
        } else {
            // An Esc right before '[' or 'O' would open a sequence: it is left out.
            while ((b == '[' || b == 'O') && !keys.empty() && keys.back().kind == Key::Kind::escape) {
                // An escape key is exactly one byte, so dropping one of each keeps both lists in
                // step. The loop matters for runs: Esc Esc [ leaves only the [.
                keys.pop_back();
                bytes.pop_back();
            }
            // The key carries the code page byte in either charset; only its encoding in the bytes
            // differs.
            keys.push_back(Key::character(b));
            if (utf8 && b >= 0x80) {
                platform::cp866::append_utf8(bytes, b);
            } else {
                bytes += static_cast<char>(b);
            }
        }
    }
    keys.push_back(Key::of(Key::Kind::end_of_input));
    return keys;
}

// The first byte holds the mode: bit 0 takes the rest as raw bytes instead of keys to encode, bit
// 1 selects a terminal source for raw bytes only, and bit 2 selects UTF-8. Mode 5 is thus raw
// UTF-8 with the source left at its default.
std::optional<KeyInput> key_input(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 4096) return std::nullopt;
    const unsigned mode = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    KeyInput k;
    if ((mode & 1) == 0) {
        k.utf8 = (mode & 4) != 0;
        k.keys = keys_of(input, k.bytes, k.utf8);
        const std::vector<Key> decoded = decode_all(k.bytes, k.source, k.utf8);
        FUZZ_CHECK(decoded == k.keys, "decoded " + describe(decoded) + ", sent " + describe(k.keys));
    } else {
        // Raw bytes have no key list known beforehand, so the decoder's own answer becomes the
        // expected one.
        k.bytes = input;
        if ((mode & 2) != 0) k.source = platform::KeySourceKind::terminal;
        k.utf8 = (mode & 4) != 0;
        k.keys = decode_all(k.bytes, k.source, k.utf8);
    }
    return k;
}

Capture::Capture() : fd_(memfd_create("screen", 0)) {
    if (fd_ < 0) throw std::runtime_error("memfd_create");
}

void Capture::reset() {
    // Truncating does not move the file offset; without the seek, the next write would leave a gap
    // of zero bytes before it.
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) throw std::runtime_error("reset");
}

std::string Capture::contents() const {
    std::string bytes;
    char buffer[4096];
    for (off_t at = 0;;) {
        // Reading at an explicit offset leaves the descriptor's own position alone, so later
        // output still appends after the bytes read here.
        const ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    return bytes;
}

Capture& EditorRig::capture() {
    static Capture c;
    return c;
}

EditorRig::EditorRig(const KeyInput& in)
    : stream_fd_((capture().reset(), capture().fd())),
      renderer(screen, platform::ScreenRenderer::Target::stream, stream_fd_),
      keys_(in.bytes, in.source, charset_of(in.utf8)) {}

std::string EditorRig::stream() {
    // Output the renderer still holds must reach the file before it is read.
    renderer.flush();
    return capture().contents();
}

std::string& ScreenModel::row(std::size_t r) {
    while (history_.size() <= r) history_.emplace_back(platform::TextScreen::columns, ' ');
    return history_[r];
}

void ScreenModel::put(unsigned char glyph) {
    row(row_)[static_cast<std::size_t>(column_)] = static_cast<char>(glyph);
    stream_.push_back(static_cast<char>(glyph));
    // A full row wraps at once, and the wrap adds nothing to the stream.
    if (++column_ == platform::TextScreen::columns) {
        column_ = 0;
        // deepest_ keeps the furthest row reached; rub_out moves row_ back up without lowering it.
        deepest_ = std::max(deepest_, ++row_);
        row(row_);
    }
}

// At column 0 the cursor goes back to the end of the row above, but not past top(); there it stays
// and blanks its own cell. The stream gets the same three bytes in each case.
void ScreenModel::rub_out() {
    if (column_ > 0) {
        --column_;
    } else if (row_ > top()) {
        --row_;
        column_ = platform::TextScreen::columns - 1;
    }
    row(row_)[static_cast<std::size_t>(column_)] = ' ';
    stream_ += "\b \b";
}

void ScreenModel::line_end() {
    column_ = 0;
    deepest_ = std::max(deepest_, ++row_);
    row(row_);
    stream_ += "\r\n";
}

// Returns an empty string on agreement, otherwise the first difference found. Rows outside the
// window, and window rows the history has not reached, must be blank.
std::string ScreenModel::differences(const platform::TextScreen& screen, platform::Attribute attribute) const {
    const std::string blank(platform::TextScreen::columns, ' ');
    for (int r = 0; r < platform::TextScreen::rows; ++r) {
        const int in_window = r - first_;
        const std::size_t h = top() + static_cast<std::size_t>(in_window);
        // The test of in_window must stand beside the bound on h: with first_ 2 and top() 5,
        // screen row 0 gives h = 3, which may well exist in the history though that row lies above
        // the window.
        const std::string& expected = in_window >= 0 && in_window < rows_ && h < history_.size() ? history_[h] : blank;
        for (int c = 0; c < platform::TextScreen::columns; ++c) {
            const platform::Cell& cell = screen.cell(r, c);
            if (cell.glyph != static_cast<unsigned char>(expected[static_cast<std::size_t>(c)]))
                return "row " + std::to_string(r) + ": '" + row_text(screen, r) + "', the model '" + expected + "'";
            if (!(cell.attribute == attribute)) return "the attribute at row " + std::to_string(r);
        }
    }
    // With first_ 2, top() 5 and row_ 7 the cursor belongs on screen row 4.
    const int expected_row = first_ + static_cast<int>(row_ - top());
    if (screen.row() != expected_row || screen.column() != column_)
        return "the cursor at " + std::to_string(screen.row()) + "," + std::to_string(screen.column()) +
               ", the model " + std::to_string(expected_row) + "," + std::to_string(column_);
    return {};
}

std::string describe(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& k : keys) {
        switch (k.kind) {
            case Key::Kind::character: text += "c" + std::to_string(k.code) + " "; break;
            case Key::Kind::extended: text += "x" + std::to_string(static_cast<int>(k.extended)) + " "; break;
            case Key::Kind::escape: text += "esc "; break;
            case Key::Kind::break_key: text += "break "; break;
            case Key::Kind::end_of_input: text += "end"; break;
        }
    }
    return text;
}

void check_screen(EditorRig& rig, const ScreenModel& model, platform::Attribute attribute, const std::string& after) {
    const std::string difference = model.differences(rig.screen, attribute);
    FUZZ_CHECK(difference.empty(), "after " + after + ": " + difference);
    FUZZ_CHECK(rig.stream() == model.stream(), "the byte stream after " + after);
}

}  // namespace sarnic::fuzz
