/*
 * Runs bytes through a libvterm terminal and reads the result back as text, cells, cursor position
 * and terminal replies. The constructor makes the VTerm, registers this object with `Hooks`, then
 * resets the screen; feed() drives the parser, which calls back while it runs to update `replies_`
 * and the two mode flags. Text queries go through row_raw(), which reads libvterm's cells afresh,
 * so no copy of the text is kept here. Query answers and key sequences come out of the same output
 * hook into `replies_`, and key_bytes() has to keep them apart.
 */
#include "tests/harness/screen.hpp"

#include <sstream>
#include <stdexcept>
#include <utility>

#include <vterm.h>

namespace sarnic::harness {
namespace {

// What libvterm keeps in the right half of a double-width character.
constexpr std::uint32_t kWideContinuation = 0xFFFFFFFFu;

// Picks the length by the size of the code point: U+0427 is below 0x800, so it becomes 0xC0|0x10
// and 0x80|0x27, the bytes D0 A7.
void append_utf8(std::string& out, char32_t c) {
    const auto u = static_cast<std::uint32_t>(c);
    auto byte = [&out](std::uint32_t b) { out.push_back(static_cast<char>(static_cast<unsigned char>(b))); };
    if (u < 0x80) {
        byte(u);
    } else if (u < 0x800) {
        byte(0xC0 | (u >> 6));
        byte(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        byte(0xE0 | (u >> 12));
        byte(0x80 | ((u >> 6) & 0x3F));
        byte(0x80 | (u & 0x3F));
    } else {
        byte(0xF0 | (u >> 18));
        byte(0x80 | ((u >> 12) & 0x3F));
        byte(0x80 | ((u >> 6) & 0x3F));
        byte(0x80 | (u & 0x3F));
    }
}

// The default flag is tested first, because a default colour in libvterm also carries an ordinary
// indexed or RGB value. The caller passes it in, as foreground and background have separate flags.
Color color_of(const VTermColor& c, bool is_default) {
    if (is_default) return Color::terminal_default();
    if (VTERM_COLOR_IS_INDEXED(&c)) return Color::indexed(c.indexed.idx);
    return Color::rgb(c.rgb.red, c.rgb.green, c.rgb.blue);
}

}  // namespace

// Each hook gets the Screen back through `user`; being a nested struct, it may write the private
// fields.
struct Screen::Hooks {
    static void output(const char* bytes, size_t len, void* user) {
        static_cast<Screen*>(user)->replies_.append(bytes, len);
    }

    static int property(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<Screen*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean != 0;
        if (prop == VTERM_PROP_ALTSCREEN) self->alternate_screen_ = value->boolean != 0;
        return 1;
    }

    // Zeroed first, then the one hook set by name: libvterm releases add
    // members to the struct (0.3.3: sb_clear), which stay null.
    static const VTermScreenCallbacks* callbacks() {
        // Static, because libvterm keeps the pointer and not a copy of the struct.
        static const VTermScreenCallbacks hooks = [] {
            VTermScreenCallbacks zeroed{};
            zeroed.settermprop = &Hooks::property;
            return zeroed;
        }();
        return &hooks;
    }
};

std::ostream& operator<<(std::ostream& os, const Color& color) {
    switch (color.kind) {
        case Color::Kind::terminal_default: return os << "default";
        // Cast to int, or the stream would print the byte as a character.
        case Color::Kind::indexed: return os << "indexed " << static_cast<int>(color.index);
        case Color::Kind::rgb:
            return os << "rgb(" << static_cast<int>(color.red) << "," << static_cast<int>(color.green) << ","
                      << static_cast<int>(color.blue) << ")";
    }
    return os;
}

std::ostream& operator<<(std::ostream& os, const Position& position) {
    return os << "(row " << position.row << ", col " << position.col << ")";
}

Screen::Screen(int rows, int cols, bool utf8) : rows_(rows), cols_(cols), vt_(vterm_new(rows, cols)) {
    if (vt_ == nullptr) throw std::runtime_error("vterm_new failed");
    vterm_set_utf8(vt_, utf8 ? 1 : 0);
    vterm_output_set_callback(vt_, &Hooks::output, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_set_callbacks(screen_, Hooks::callbacks(), this);
    // Without this libvterm keeps no second buffer, and a switch to the alternate screen would not
    // be followed.
    vterm_screen_enable_altscreen(screen_, 1);
    // libvterm wants a reset before first use; it comes last so that the hooks and the alternate
    // buffer are already in place.
    vterm_screen_reset(screen_, 1);
}

Screen::~Screen() { vterm_free(vt_); }

void Screen::feed(std::string_view bytes) {
    if (!bytes.empty()) vterm_input_write(vt_, bytes.data(), bytes.size());
}

void Screen::resize(int rows, int cols) {
    vterm_set_size(vt_, rows, cols);
    rows_ = rows;
    cols_ = cols;
}

std::string Screen::take_replies() { return std::exchange(replies_, {}); }

std::string Screen::key_bytes(Key key, unsigned modifiers) {
    static constexpr VTermKey kKeys[] = {VTERM_KEY_ENTER,  VTERM_KEY_TAB,     VTERM_KEY_BACKSPACE, VTERM_KEY_ESCAPE,
                                         VTERM_KEY_UP,     VTERM_KEY_DOWN,    VTERM_KEY_LEFT,      VTERM_KEY_RIGHT,
                                         VTERM_KEY_INS,    VTERM_KEY_DEL,     VTERM_KEY_HOME,      VTERM_KEY_END,
                                         VTERM_KEY_PAGEUP, VTERM_KEY_PAGEDOWN};
    const auto index = static_cast<int>(key);
    const auto first_function = static_cast<int>(Key::f1);
    // `kKeys` must keep the order of the enum up to page_down. Function keys are counted from f1:
    // f5 is 4 past it, so 4 + 1 gives function key 5.
    const VTermKey code =
        index < first_function ? kKeys[index] : static_cast<VTermKey>(VTERM_KEY_FUNCTION(index - first_function + 1));
    // Answers not yet collected are set aside, so that `replies_` holds just this key's bytes; the
    // exchange below returns those and puts the answers back.
    const std::string earlier = take_replies();
    vterm_keyboard_key(vt_, code, static_cast<VTermModifier>(modifiers));
    return std::exchange(replies_, earlier);
}

std::string Screen::row_raw(int r) const {
    std::string out;
    for (int c = 0; c < cols_; ++c) {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
        // A double-width character gives one character for its two columns, so the string can hold
        // fewer characters than `cols_`.
        if (cell.chars[0] == kWideContinuation) continue;
        if (cell.chars[0] == 0) {
            out.push_back(' ');
            continue;
        }
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
            append_utf8(out, static_cast<char32_t>(cell.chars[i]));
        }
    }
    return out;
}

std::string Screen::row(int r) const {
    std::string out = row_raw(r);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

std::vector<std::string> Screen::text() const {
    std::vector<std::string> rows;
    for (int r = 0; r < rows_; ++r) rows.push_back(row(r));
    return rows;
}

bool Screen::contains(std::string_view utf8) const {
    for (int r = 0; r < rows_; ++r) {
        // Searches the raw row, so blanks at its end can match too. Text that wraps onto the next
        // row is not found.
        if (row_raw(r).find(utf8) != std::string::npos) return true;
    }
    return false;
}

Cell Screen::cell(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) throw std::out_of_range("no such cell");
    VTermScreenCell vc;
    vterm_screen_get_cell(screen_, VTermPos{r, c}, &vc);
    Cell cell;
    // Takes the first code point; combining marks stored after it are left out.
    if (vc.chars[0] != 0) cell.ch = static_cast<char32_t>(vc.chars[0]);
    cell.fg = color_of(vc.fg, VTERM_COLOR_IS_DEFAULT_FG(&vc.fg));
    cell.bg = color_of(vc.bg, VTERM_COLOR_IS_DEFAULT_BG(&vc.bg));
    cell.bold = vc.attrs.bold != 0;
    cell.underline = vc.attrs.underline != 0;
    cell.blink = vc.attrs.blink != 0;
    cell.reverse = vc.attrs.reverse != 0;
    return cell;
}

Position Screen::cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row, pos.col};
}

std::string Screen::dump() const {
    std::ostringstream out;
    for (int r = 0; r < rows_; ++r) {
        out << (r < 10 ? " " : "") << r << "|" << row_raw(r) << "|\n";
    }
    out << "cursor at " << cursor() << (cursor_visible_ ? "" : ", hidden") << "\n";
    return out.str();
}

}  // namespace sarnic::harness
