#include "platform/terminal/screen_renderer.hpp"

#include "platform/system/write_all.hpp"
#include "platform/text/cp866.hpp"

namespace platform {
namespace {

// A cell holding a control byte is drawn as the picture the text screen
// shows for it, never as the control itself, which the terminal would obey.
constexpr std::array<char32_t, 32> control_pictures = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr char32_t delete_picture = 0x2302;

// The terminal's colour numbers run black, red, green, yellow, blue,
// magenta, cyan, white; the text screen's run black, blue, green, cyan, red,
// magenta, brown, light grey.
constexpr std::array<int, 8> terminal_colour = {0, 4, 2, 6, 1, 5, 3, 7};

int foreground_code(std::uint8_t colour) { return (colour < 8 ? 30 : 90) + terminal_colour[colour & 7u]; }
int background_code(std::uint8_t colour) { return (colour < 8 ? 40 : 100) + terminal_colour[colour & 7u]; }

std::size_t cell_index(int row, int column) {
    return static_cast<std::size_t>(row) * TextScreen::columns + static_cast<std::size_t>(column);
}

// Unchanged cells up to this many are rewritten rather than jumped over:
// a cursor move costs at least six bytes.
constexpr int longest_rewritten_gap = 4;

}  // namespace

ScreenRenderer::ScreenRenderer(TextScreen& screen, Target target, int fd, Charset charset)
    : screen_(screen), target_(target), fd_(fd), charset_(charset) {
    if (target_ != Target::stream) shown_ = std::make_unique<Cells>();
}

void ScreenRenderer::show_as(Drawing drawing) {
    if (target_ == Target::stream) return;
    if (!drawn_) {
        drawing_ = drawing;
        return;
    }
    if (drawing == Drawing::screen) {
        pending_ = Pending::whole_screen;
    } else if (drawing_ == Drawing::screen || pending_ == Pending::whole_screen) {
        pending_ = Pending::stream_start;
    }
    drawing_ = drawing;
}

std::string ScreenRenderer::plain(std::string_view stream) const {
    std::string out;
    for (const char c : stream) {
        if (c == '\r' || c == '\n' || c == '\b' || c == '\a') {
            out.push_back(c);
        } else {
            append_glyph(out, static_cast<unsigned char>(c));
        }
    }
    return out;
}

std::string ScreenRenderer::plain_start() {
    std::string out;
    if (own_colours_) out += reset_colours;
    own_colours_ = 0;
    out += "\x1b[H\x1b[2J";
    for (int r = 0; r < screen_.row(); ++r) {
        int end = TextScreen::columns;
        while (end > 0 && screen_.cell(r, end - 1).glyph == ' ') --end;
        for (int c = 0; c < end; ++c) append_glyph(out, screen_.cell(r, c).glyph);
        out += "\r\n";
    }
    for (int c = 0; c < screen_.column(); ++c) append_glyph(out, screen_.cell(screen_.row(), c).glyph);
    // A later drawing of the screen starts from nothing known.
    shown_known_ = false;
    pen_known_ = false;
    cursor_known_ = false;
    return out;
}

std::string ScreenRenderer::update() {
    if (watch_)
        if (const std::optional<Drawing> drawing = watch_()) show_as(*drawing);
    TextScreen::Changes changes = screen_.take_changes();
    if (target_ == Target::stream) return std::move(changes.stream);

    std::string out;
    if (drawing_ == Drawing::stream) {
        out = pending_ == Pending::stream_start ? plain_start() : plain(changes.stream);
        pending_ = Pending::nothing;
        drawn_ = drawn_ || !out.empty();
        return out;
    }
    if (pending_ == Pending::whole_screen) {
        // The window's cells are not known: it is erased in the colours of
        // the last clear and every cell the model holds is drawn again.
        changes.cleared = true;
        changes.cleared_in = cleared_in_;
        changes.changed_rows.set();
        pending_ = Pending::nothing;
    }
    if (changes.cleared) {
        cleared_in_ = changes.cleared_in;
        // Erased in the colours of the cleared screen: the erase fills with
        // the pen's background (as xterm-compatible terminals erase), so the
        // blanks cost no glyph of their own. The pen is set in full first,
        // whatever an earlier program left in it.
        pen_known_ = false;
        use_attribute(out, changes.cleared_in);
        out += "\x1b[H\x1b[2J";
        shown_->fill(Cell{' ', changes.cleared_in});
        shown_known_ = true;
        cursor_row_ = 0;
        cursor_column_ = 0;
        cursor_known_ = true;
    }
    draw_rows(out, changes);
    for (int i = 0; i < changes.bells; ++i) out.push_back('\a');
    move_to(out, screen_.row(), screen_.column());
    drawn_ = drawn_ || !out.empty();
    return out;
}

void ScreenRenderer::draw_rows(std::string& out, const TextScreen::Changes& changes) {
    // Before anything is known of the terminal every cell is drawn.
    const bool everything = !shown_known_;
    shown_known_ = true;
    for (int r = 0; r < TextScreen::rows; ++r) {
        if (!everything && !changes.changed_rows.test(static_cast<std::size_t>(r))) continue;
        for (int c = 0; c < TextScreen::columns; ++c) {
            const Cell& cell = screen_.cell(r, c);
            Cell& shown = (*shown_)[cell_index(r, c)];
            if (!everything && cell == shown) continue;
            // A short run of unchanged cells in the pen's colours between the
            // terminal's cursor and this change is cheaper written again.
            if (cursor_known_ && cursor_row_ == r && cursor_column_ < c &&
                c - cursor_column_ <= longest_rewritten_gap && pen_known_) {
                bool same_pen = true;
                for (int g = cursor_column_; g < c; ++g) same_pen = same_pen && screen_.cell(r, g).attribute == pen_;
                if (same_pen) {
                    for (int g = cursor_column_; g < c; ++g) append_glyph(out, screen_.cell(r, g).glyph);
                    cursor_column_ = c;
                }
            }
            move_to(out, r, c);
            use_attribute(out, cell.attribute);
            append_glyph(out, cell.glyph);
            shown = cell;
            // After the last column the terminal's cursor waits in a state of
            // its own (a deferred wrap); the next move addresses it afresh.
            if (++cursor_column_ == TextScreen::columns) cursor_known_ = false;
        }
    }
}

void ScreenRenderer::move_to(std::string& out, int row, int column) {
    if (cursor_known_ && cursor_row_ == row && cursor_column_ == column) return;
    out += "\x1b[";
    out += std::to_string(row + 1);
    out.push_back(';');
    out += std::to_string(column + 1);
    out.push_back('H');
    cursor_row_ = row;
    cursor_column_ = column;
    cursor_known_ = true;
}

void ScreenRenderer::use_attribute(std::string& out, Attribute attribute) {
    if (pen_known_ && pen_ == attribute) return;
    if (attribute.terminal_colours) {
        out += reset_colours;
    } else {
        out += "\x1b[0;";
        out += std::to_string(foreground_code(attribute.foreground & 0x0Fu));
        out.push_back(';');
        out += std::to_string(background_code(attribute.background & 0x0Fu));
        out.push_back('m');
    }
    pen_ = attribute;
    pen_known_ = true;
    own_colours_ = attribute.terminal_colours ? 0 : 1;
}

void ScreenRenderer::append_glyph(std::string& out, unsigned char glyph) const {
    const bool control = glyph < 0x20 || glyph == 0x7F;
    if (!control) {
        append_in(out, glyph, charset_);
    } else if (charset_ == Charset::utf8) {
        cp866::append_code_point(out, glyph == 0x7F ? delete_picture : control_pictures[glyph]);
    } else {
        out.push_back('?');  // the single-byte sets have no pictures of the controls
    }
}

bool ScreenRenderer::flush() {
    const std::string bytes = update();
    return bytes.empty() || write_all(fd_, bytes).all();
}

void ScreenRenderer::finish() {
    flush();
    // The plain stream sets no colours, and tells the terminal nothing.
    if (target_ != Target::stream && (drawing_ == Drawing::screen || own_colours_)) {
        write_all(fd_, reset_colours);
        pen_known_ = false;
        own_colours_ = 0;
    }
}

void ScreenRenderer::reset_colours_in_handler() const noexcept {
    if (target_ != Target::stream && own_colours_) write_all(fd_, reset_colours);
}

}  // namespace platform
