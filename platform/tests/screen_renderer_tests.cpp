// The renderer against a terminal emulator: whatever the model went
// through, the bytes of each flush make the terminal show the model's cells,
// colours and cursor; and they are few. Without a terminal the output is
// exactly the program's bytes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/terminal/screen_renderer.hpp"
#include "platform/terminal/text_screen.hpp"
#include "platform/text/cp866.hpp"
#include "tests/harness/screen.hpp"

namespace {

using platform::Attribute;
using platform::ScreenRenderer;
using platform::TextScreen;
using sarnic::harness::Color;
using sarnic::harness::Position;
using sarnic::harness::Screen;

constexpr Attribute grey = platform::light_grey_on_black;

// The terminal's palette index of a text screen colour.
Color terminal_colour(std::uint8_t colour, bool terminal_colours) {
    if (terminal_colours) return Color::terminal_default();
    constexpr std::uint8_t order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return Color::indexed(static_cast<std::uint8_t>((colour & 8u) + order[colour & 7u]));
}

// Every cell, its colours and the cursor as the terminal shows them.
::testing::AssertionResult shows_model(const Screen& terminal, const TextScreen& model) {
    for (int r = 0; r < TextScreen::rows; ++r) {
        for (int c = 0; c < TextScreen::columns; ++c) {
            const platform::Cell& want = model.cell(r, c);
            const sarnic::harness::Cell got = terminal.cell(r, c);
            // Control bytes are drawn as pictures, checked where they are written.
            const bool picture = want.glyph < 0x20 || want.glyph == 0x7F;
            const char32_t glyph = picture ? got.ch : platform::cp866::to_unicode(want.glyph);
            if (got.ch != glyph ||
                got.fg != terminal_colour(want.attribute.foreground, want.attribute.terminal_colours) ||
                got.bg != terminal_colour(want.attribute.background, want.attribute.terminal_colours)) {
                return ::testing::AssertionFailure() << "cell " << r << "," << c << " differs:\n" << terminal.dump();
            }
        }
    }
    if (terminal.cursor() != (Position{model.row(), model.column()}))
        return ::testing::AssertionFailure()
               << "cursor at " << terminal.cursor() << ", model at " << model.row() << "," << model.column();
    return ::testing::AssertionSuccess();
}

void put_text(TextScreen& s, std::string_view text) {
    for (char c : text) s.put(static_cast<unsigned char>(c));
}

// A model and a renderer drawing it onto an emulated 80 x 25 terminal that
// starts with leftovers of an earlier program on it.
struct Drawing {
    TextScreen model;
    ScreenRenderer renderer{model, ScreenRenderer::Target::terminal, -1};
    Screen terminal{25, 80, true};

    Drawing() { terminal.feed("\x1b[44mleft behind\r\n\x1b[5;10Hby a shell"); }
    std::string flush() {
        std::string bytes = renderer.update();
        terminal.feed(bytes);
        return bytes;
    }
};

}  // namespace

TEST(ScreenRenderer, TerminalShowsTheModelAfterEveryFlush) {
    Drawing d;
    d.model.set_window(0, 23);
    d.model.set_attribute(grey);
    d.model.clear();
    EXPECT_TRUE(d.flush().find("\x1b[2J") != std::string::npos);
    EXPECT_TRUE(shows_model(d.terminal, d.model));

    // A question, an answer that wraps, lines of every length that scroll the
    // window, with the row below the window never touched.
    put_text(d.model, platform::cp866::encode("введите требуемое число вычисляемых верных знаков: ").view());
    d.flush();
    EXPECT_TRUE(shows_model(d.terminal, d.model));
    put_text(d.model, std::string(40, '9'));
    d.model.line_end();
    d.flush();
    EXPECT_TRUE(shows_model(d.terminal, d.model));
    for (int n = 0; n < 40; ++n) {
        put_text(d.model, std::string(static_cast<std::size_t>(n * 7 % 170), static_cast<char>('0' + n % 10)));
        d.model.line_end();
        d.flush();
        ASSERT_TRUE(shows_model(d.terminal, d.model)) << "after line " << n;
    }
    // The editor taking back glyphs over a row boundary.
    put_text(d.model, std::string(82, 'x'));
    d.flush();
    for (int i = 0; i < 3; ++i) d.model.rub_out();
    d.flush();
    EXPECT_TRUE(shows_model(d.terminal, d.model));
}

TEST(ScreenRenderer, FullScreenWindowAndTheBottomRightCell) {
    // The terminal's own deferred wrap at the last column never decides:
    // the glyph in the bottom-right cell scrolls the model at once, and the
    // terminal follows the model.
    Drawing d;
    d.model.set_attribute(Attribute::terminal_default());
    d.model.clear();
    for (int r = 0; r < 24; ++r) d.model.line_feed();
    put_text(d.model, std::string(79, 'a'));
    d.flush();
    EXPECT_TRUE(shows_model(d.terminal, d.model));
    d.model.put('z');
    d.flush();
    EXPECT_TRUE(shows_model(d.terminal, d.model));
    EXPECT_EQ(d.terminal.row(23), std::string(79, 'a') + "z");
    put_text(d.model, "next");
    d.flush();
    EXPECT_TRUE(shows_model(d.terminal, d.model));
}

TEST(ScreenRenderer, ColoursAndControlBytes) {
    Drawing d;
    d.model.set_attribute(grey);
    d.model.clear();
    const Attribute attributes[] = {Attribute::cga(0x1E), Attribute::terminal_default(), Attribute::cga(0xF0),
                                    Attribute::cga(0x4A), grey};
    for (const Attribute a : attributes) {
        d.model.set_attribute(a);
        put_text(d.model, "colour ");
    }
    d.model.line_end();
    // Bytes below 32 are pictures on the screen, never orders to the terminal.
    for (int b : {0x01, 0x07, 0x0A, 0x0D, 0x1B, 0x7F, 0xB0, 0xFF}) d.model.put(static_cast<unsigned char>(b));
    d.flush();
    EXPECT_TRUE(shows_model(d.terminal, d.model));
    EXPECT_EQ(d.terminal.cell(1, 0).ch, U'☺');
    EXPECT_EQ(d.terminal.cell(1, 4).ch, U'←');
    EXPECT_EQ(d.terminal.cell(1, 5).ch, U'⌂');
    EXPECT_EQ(d.terminal.cell(1, 6).ch, U'░');
}

TEST(ScreenRenderer, SendsOnlyWhatChanged) {
    Drawing d;
    d.model.set_window(0, 23);
    d.model.set_attribute(grey);
    d.model.clear();
    put_text(d.model, "prompt: ");
    d.flush();
    EXPECT_EQ(d.flush(), "");  // nothing changed, nothing sent

    // A glyph echoed at the cursor is the glyph alone: no move, no colour.
    d.model.put('5');
    EXPECT_EQ(d.flush(), "5");
    d.model.line_end();
    EXPECT_EQ(d.flush(), "\x1b[2;1H");  // only the cursor moved

    // A change elsewhere: one move there, the glyphs, one move back.
    d.model.put('x');
    d.model.line_end();
    d.model.set_attribute(Attribute::cga(0x02));
    put_text(d.model, "ab");
    EXPECT_EQ(d.flush(), "x\x1b[3;1H\x1b[0;32;40mab");
    EXPECT_TRUE(shows_model(d.terminal, d.model));

    // A short gap of unchanged cells is written again rather than jumped.
    d.model.set_attribute(grey);
    put_text(d.model, "c   ");  // the three blanks are as they were
    d.model.put('Z');
    EXPECT_EQ(d.flush(), "\x1b[0;37;40mc   Z");
    EXPECT_TRUE(shows_model(d.terminal, d.model));
}

TEST(ScreenRenderer, ClearInColoursIsOneEraseWithThePenSet) {
    // Cleared in its colours, the screen is the pen and one erase, never 2000
    // blanks drawn one by one; over a pen an earlier program left behind.
    Drawing d;
    d.model.set_attribute(grey);
    d.model.clear();
    EXPECT_EQ(d.flush(), "\x1b[0;37;40m\x1b[H\x1b[2J");
    EXPECT_TRUE(shows_model(d.terminal, d.model));
    put_text(d.model, "ok");
    EXPECT_EQ(d.flush(), "ok");  // the pen already holds the colours

    // In the terminal's own colours the erase follows a reset.
    d.model.set_attribute(Attribute::terminal_default());
    d.model.clear();
    EXPECT_EQ(d.flush(), "\x1b[0m\x1b[H\x1b[2J");
    EXPECT_TRUE(shows_model(d.terminal, d.model));
}

TEST(ScreenRenderer, EightBitTerminalGetsTheCodePageBytes) {
    TextScreen model;
    ScreenRenderer renderer(model, ScreenRenderer::Target::terminal, -1, platform::Charset::cp866);
    model.clear();
    put_text(model, platform::cp866::encode("Ж").view());
    model.put(0x07);
    const std::string bytes = renderer.update();
    EXPECT_NE(bytes.find("\x86?"), std::string::npos);
    EXPECT_EQ(bytes.find("\xD0\x96"), std::string::npos);
}

TEST(ScreenRenderer, SingleByteTerminalsGetTheirOwnBytes) {
    const struct {
        platform::Charset set;
        const char* bytes;  // Ж, Є, a control cell
    } cases[] = {
        {platform::Charset::koi8_r, "\xF6??"},  // KOI8-R has no Є
        {platform::Charset::koi8_u, "\xF6\xB4?"},    {platform::Charset::cp1251, "\xC6\xAA?"},
        {platform::Charset::iso8859_5, "\xB6\xA4?"}, {platform::Charset::ascii, "???"},
    };
    for (const auto& c : cases) {
        TextScreen model;
        ScreenRenderer renderer(model, ScreenRenderer::Target::terminal, -1, c.set);
        model.clear();
        put_text(model, platform::cp866::encode("ЖЄ").view());
        model.put(0x1B);
        EXPECT_NE(renderer.update().find(c.bytes), std::string::npos) << static_cast<int>(c.set);
    }
}

TEST(ScreenRenderer, StreamIsThePlainBytesOfTheProgram) {
    TextScreen model;
    ScreenRenderer renderer(model, ScreenRenderer::Target::stream, -1);
    model.set_window(0, 23);
    model.set_attribute(grey);
    model.clear();
    EXPECT_EQ(renderer.update(), "");  // a clear sends nothing
    const std::string prompt(platform::cp866::encode("знаков: ").view());
    put_text(model, prompt);
    put_text(model, "ab");
    model.rub_out();
    model.put('c');
    model.line_end();
    put_text(model, std::string(80, '7'));  // the wrap is not written
    model.line_end();
    model.bell();
    model.backspace();
    model.line_feed();
    model.carriage_return();
    EXPECT_EQ(renderer.update(), prompt + "ab\b \bc\r\n" + std::string(80, '7') + "\r\n\a\b\n\r");
    EXPECT_EQ(renderer.update(), "");
}

TEST(ScreenRenderer, PlainStreamOnATerminalIsTheTextWithoutEscapeSequences) {
    // A terminal without cursor addressing, or a window too small, from the
    // start: the bytes the program wrote, glyphs in the terminal's character
    // set, control cells as their pictures.
    TextScreen model;
    ScreenRenderer renderer(model, ScreenRenderer::Target::terminal, -1);
    renderer.show_as(platform::Drawing::stream);
    model.set_attribute(grey);
    model.clear();
    put_text(model, platform::cp866::encode("Ж: ").view());
    put_text(model, "ab");
    model.rub_out();
    model.put(0x01);
    model.line_end();
    put_text(model, std::string(80, '7'));
    model.bell();
    model.line_feed();
    EXPECT_EQ(renderer.update(), "\xD0\x96: ab\b \b\xE2\x98\xBA\r\n" + std::string(80, '7') + "\a\n");
    EXPECT_EQ(renderer.update(), "");
}

TEST(ScreenRenderer, ChangesOfTheWindowSwitchBetweenScreenAndStream) {
    Drawing d;
    d.model.set_window(0, 23);
    d.model.set_attribute(grey);
    d.model.clear();
    put_text(d.model, "first row");
    d.model.line_end();
    d.model.line_end();
    put_text(d.model, "question: 12");
    d.flush();
    std::optional<platform::Drawing> next;
    d.renderer.watch([&] { return std::exchange(next, std::nullopt); });

    // Too small: the model's rows down to the cursor, as plain text on a
    // cleared window, then the program's bytes as they come.
    next = platform::Drawing::stream;
    const std::string start = d.flush();
    EXPECT_EQ(start, std::string(platform::reset_colours) + "\x1b[H\x1b[2J" + "first row\r\n\r\nquestion: 12");
    put_text(d.model, "3");
    d.model.line_end();
    EXPECT_EQ(d.flush(), "3\r\n");

    // Large enough again, and after a resume with the window's cells
    // garbled: the whole model drawn, cursor and colours included.
    next = platform::Drawing::screen;
    d.flush();
    EXPECT_TRUE(shows_model(d.terminal, d.model));
    d.terminal.feed("\x1b[H\x1b[33mgarbage\x1b[10;3H");
    next = platform::Drawing::screen;
    d.flush();
    EXPECT_TRUE(shows_model(d.terminal, d.model));
}
