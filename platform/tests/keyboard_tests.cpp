// The key decoder fed bytes: what each byte sequence yields, a sequence fed
// in pieces, and what the silence after a sequence's first bytes makes of
// them; the reader of a descriptor over a pipe standing in for the terminal
// or standard input: the Esc key's wait, the break, and the end of the input.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <future>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/system/signals.hpp"
#include "platform/terminal/keyboard.hpp"
#include "tests/harness/process.hpp"
#include "tests/support/byte_keys.hpp"

namespace {

using platform::ExtendedKey;
using platform::Key;
using platform::Keyboard;

constexpr Key enter = Key::character(platform::enter_code);
constexpr Key backspace = Key::character(platform::backspace_code);
constexpr Key esc = Key::of(Key::Kind::escape);
constexpr Key end = Key::of(Key::Kind::end_of_input);
constexpr Key break_pressed = Key::of(Key::Kind::break_key);
constexpr Key ch(char c) { return Key::character(static_cast<unsigned char>(c)); }
constexpr Key ext(ExtendedKey k) { return Key::extended_key(k); }

std::string describe(const Key& k) {
    switch (k.kind) {
        case Key::Kind::character: return "char " + std::to_string(k.code);
        case Key::Kind::extended: return "extended " + std::to_string(static_cast<int>(k.extended));
        case Key::Kind::escape: return "Esc";
        case Key::Kind::break_key: return "break";
        case Key::Kind::end_of_input: return "end";
    }
    return "?";
}

struct Pipe {
    int read_end = -1;
    int write_end = -1;
    Pipe() {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        read_end = fds[0];
        write_end = fds[1];
    }
    ~Pipe() {
        ::close(read_end);
        close_writing();
    }
    void write(std::string_view bytes) const {
        ASSERT_EQ(::write(write_end, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void close_writing() {
        if (write_end >= 0) ::close(write_end);
        write_end = -1;
    }
};

// Every key the bytes give, up to the end of the input.
std::vector<std::string> keys_of(std::string_view bytes, Keyboard::Source source, platform::Charset charset) {
    sarnic::testing::ByteKeys decoded{std::string(bytes), source, charset};
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) {
        const Key key = decoded.next();
        if (key == end) break;
        keys.push_back(describe(key));
    }
    return keys;
}

std::vector<std::string> described(std::initializer_list<Key> keys) {
    std::vector<std::string> out;
    for (const Key& k : keys) out.push_back(describe(k));
    return out;
}

}  // namespace

TEST(Keyboard, TerminalBytesBecomeKeys) {
    const struct {
        const char* bytes;
        std::initializer_list<Key> keys;
    } cases[] = {
        // clang-format off
        {"a1 ~", {ch('a'), ch('1'), ch(' '), ch('~')}},
        {"\r\n\t\x01", {enter, ch('\n'), ch('\t'), ch('\x01')}},  // only CR is Enter here
        {"\x7f\x08", {backspace, backspace}},
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {ext(ExtendedKey::up), ext(ExtendedKey::down), ext(ExtendedKey::right), ext(ExtendedKey::left)}},
        {"\x1bOA\x1bOD\x1bOH\x1bOF", {ext(ExtendedKey::up), ext(ExtendedKey::left), ext(ExtendedKey::home), ext(ExtendedKey::end)}},
        {"\x1b[1;5D\x1b[1;2A", {ext(ExtendedKey::left), ext(ExtendedKey::up)}},  // with modifiers
        {"\x1bOP\x1bOS\x1b[15~\x1b[24~\x1b[[A\x1b[1;2Q", {ext(ExtendedKey::f1), ext(ExtendedKey::f4), ext(ExtendedKey::f5), ext(ExtendedKey::f12), ext(ExtendedKey::f1), ext(ExtendedKey::f2)}},
        {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[1~\x1b[4~", {ext(ExtendedKey::insert), ext(ExtendedKey::del), ext(ExtendedKey::page_up), ext(ExtendedKey::page_down), ext(ExtendedKey::home), ext(ExtendedKey::end)}},
        {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~", {ext(ExtendedKey::f1), ext(ExtendedKey::f2), ext(ExtendedKey::f3), ext(ExtendedKey::f4), ext(ExtendedKey::f6), ext(ExtendedKey::f7), ext(ExtendedKey::f8), ext(ExtendedKey::f9), ext(ExtendedKey::f10), ext(ExtendedKey::f11)}},
        // Sequences with no key of their own are read to their last byte.
        {"\x1b[16~x\x1bOZx\x1b[[Fx", {ext(ExtendedKey::other), ch('x'), ext(ExtendedKey::other), ch('x'), ext(ExtendedKey::other), ch('x')}},
        // One cut short by a byte that ends no sequence: that byte is read again.
        {"\x1bO x", {ext(ExtendedKey::other), ch(' '), ch('x')}},
        {"\x1b[200~x\x1b[<0;12;5Mx\x1b[99999999~x\x1b[ qx", {ext(ExtendedKey::other), ch('x'), ext(ExtendedKey::other), ch('x'), ext(ExtendedKey::other), ch('x'), ext(ExtendedKey::other), ch('x')}},
        // A sequence cut short by a control byte: that byte is a key of its own.
        {"\x1b[1\r", {ext(ExtendedKey::other), enter}},
        // UTF-8 typed characters come back as code page bytes.
        {"Жё€a", {ch('\x86'), ch('\xF1'), ext(ExtendedKey::other), ch('a')}},
        {"\xD0x", {ch('x')}},  // a broken sequence yields nothing
        // Esc at the end of the input, Esc twice, Alt with a key.
        {"\x1b\x1b", {esc, esc}},
        {"\x1bx\x1b\xD0\x96y", {ext(ExtendedKey::other), ext(ExtendedKey::other), ch('y')}},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys_of(c.bytes, Keyboard::Source::terminal, platform::Charset::utf8), described(c.keys))
            << testing::PrintToString(std::string(c.bytes));
}

TEST(Keyboard, OnlyTheShortestFormOfAUtf8CharacterIsACharacter) {
    // Overlong forms, surrogates and values past U+10FFFF are bytes of no
    // character: they yield no key, and the next character comes as itself.
    const Key other = ext(ExtendedKey::other);
    const struct {
        const char* bytes;
        std::initializer_list<Key> keys;
    } cases[] = {
        // clang-format off
        {"\xC0\xAFx", {ch('x')}},                  // "/" in two bytes
        {"\xC0\xAEx", {ch('x')}},                  // "."
        {"\xC1\xBFx", {ch('x')}},                  // DEL
        {"\xE0\x80\xAFx", {ch('x')}},              // "/" in three bytes
        {"\xE0\x9F\xBFx", {ch('x')}},              // U+07FF in three bytes
        {"\xF0\x80\x80\xAFx", {ch('x')}},          // "/" in four bytes
        {"\xF0\x8F\xBF\xBFx", {ch('x')}},          // U+FFFF in four bytes
        {"\xED\xA0\x80x\xED\xBF\xBFy", {ch('x'), ch('y')}},  // the surrogates U+D800, U+DFFF
        {"\xF4\x90\x80\x80x", {ch('x')}},          // U+110000
        {"\xF5\x80\x80\x80x\xF8\xFE\xFFy", {ch('x'), ch('y')}},  // leads of no character
        {"\xC0\xD0\x96", {ch('\x86')}},            // a broken form, then Ж
        // The edges that are characters (outside the code page but the first).
        {"\xC2\xA0", {ch('\xFF')}},                 // U+00A0, the no-break space
        {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80", {other, other, other}},  // U+0800, U+D7FF, U+E000
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {other, other}},            // U+10000, U+10FFFF
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys_of(c.bytes, Keyboard::Source::terminal, platform::Charset::utf8), described(c.keys))
            << testing::PrintToString(std::string(c.bytes));
}

TEST(Keyboard, SingleByteSetsAreReadBackAsCodePageBytes) {
    const Key other = ext(ExtendedKey::other);
    const struct {
        platform::Charset set;
        const char* bytes;
        std::initializer_list<Key> keys;
    } cases[] = {
        // clang-format off
        // Ж ё ф, then a byte whose character the code page lacks
        {platform::Charset::koi8_r, "\xF6\xA3\xC6\xBF", {ch('\x86'), ch('\xF1'), ch('\xE4'), other}},  // ©
        {platform::Charset::koi8_u, "\xF6\xA4\xC6\xBD", {ch('\x86'), ch('\xF3'), ch('\xE4'), other}},  // є, Ґ
        {platform::Charset::cp1251, "\xC6\xB8\xF4\x80", {ch('\x86'), ch('\xF1'), ch('\xE4'), other}},  // Ђ
        {platform::Charset::iso8859_5, "\xB6\xF1\xE4\x9B", {ch('\x86'), ch('\xF1'), ch('\xE4'), other}},  // a C1 control
        {platform::Charset::cp866, "\x86\xF1\xE4\x9B", {ch('\x86'), ch('\xF1'), ch('\xE4'), ch('\x9B')}},
        {platform::Charset::ascii, "a\xE4", {ch('a'), other}},
        // Alt with a letter is one extended key, as in UTF-8.
        {platform::Charset::koi8_r, "\x1b\xF6x", {other, ch('x')}},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys_of(c.bytes, Keyboard::Source::terminal, c.set), described(c.keys))
            << testing::PrintToString(std::string(c.bytes));
}

TEST(Keyboard, StreamLineEndsCountOnceAndBytesPassAsTheyAre) {
    const struct {
        const char* bytes;
        std::initializer_list<Key> keys;
    } cases[] = {
        // clang-format off
        {"ab\r\ncd\nef\r\r\n\n", {ch('a'), ch('b'), enter, ch('c'), ch('d'), enter, ch('e'), ch('f'), enter, enter, enter}},
        {"\x86\xF1", {ch('\x86'), ch('\xF1')}},  // code page bytes, no UTF-8
        {"\x1bx\x1b[D\x1b", {esc, ch('x'), ext(ExtendedKey::left), esc}},
        {"\x7f\x03", {backspace, ch('\x03')}},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys_of(c.bytes, Keyboard::Source::stream, platform::Charset::cp866), described(c.keys))
            << testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoder, SilenceEndsWhatTheBytesSoFarBegan) {
    const struct {
        const char* bytes;
        std::initializer_list<Key> keys;  // once the input falls silent after the bytes
    } cases[] = {
        {"\x1b", {esc}},
        {"\x1b[", {ext(ExtendedKey::other)}},
        {"\x1b[15", {ext(ExtendedKey::other)}},
        {"\x1bO5", {ext(ExtendedKey::other)}},
        {"\xD0", {}},                             // half a character: nothing
        {"\x1b\xD0", {ext(ExtendedKey::other)}},  // Alt with half a character
        {"a\x1b", {ch('a'), esc}},
    };
    for (const auto& c : cases) {
        platform::KeyDecoder decoder(Keyboard::Source::terminal, platform::Charset::utf8);
        std::vector<std::string> got;
        for (const char* b = c.bytes; *b != 0; ++b) {
            decoder.feed(static_cast<unsigned char>(*b));
            while (const auto key = decoder.take()) got.push_back(describe(*key));
        }
        EXPECT_TRUE(decoder.midway()) << testing::PrintToString(std::string(c.bytes));
        decoder.silence();
        while (const auto key = decoder.take()) got.push_back(describe(*key));
        EXPECT_FALSE(decoder.midway());
        EXPECT_EQ(got, described(c.keys)) << testing::PrintToString(std::string(c.bytes));
    }
    // Silence with no key under way gives nothing.
    platform::KeyDecoder idle(Keyboard::Source::terminal, platform::Charset::utf8);
    idle.silence();
    EXPECT_FALSE(idle.take());
    // A break drops the bytes of a key under way.
    platform::KeyDecoder decoder(Keyboard::Source::terminal, platform::Charset::utf8);
    for (const char b : {'\x1b', '[', '1'}) decoder.feed(static_cast<unsigned char>(b));
    decoder.discard();
    decoder.feed('A');
    EXPECT_EQ(describe(*decoder.take()), describe(ch('A')));
}

TEST(KeyDecoder, BytesFedApartWithNoSilenceBetweenAreOneKey) {
    const struct {
        std::vector<std::string> pieces;  // each fed whole, as one read would give it
        Key key;
    } cases[] = {
        {{"\x1b[", "1", "5~"}, ext(ExtendedKey::f5)},
        {{"\x1b", "O", "P"}, ext(ExtendedKey::f1)},
        {{"\x1b", "[", "1;5", "D"}, ext(ExtendedKey::left)},
        {{"\xD0", "\x96"}, ch('\x86')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.pieces));
        platform::KeyDecoder decoder(Keyboard::Source::terminal, platform::Charset::utf8);
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_FALSE(decoder.has_key());
            for (const char b : c.pieces[i]) decoder.feed(static_cast<unsigned char>(b));
            EXPECT_EQ(decoder.midway(), i + 1 < c.pieces.size());
        }
        const auto key = decoder.take();
        ASSERT_TRUE(key);
        EXPECT_EQ(describe(*key), describe(c.key));
        EXPECT_FALSE(decoder.take());
    }
}

// The one test that runs against the clock: it waits out the real silence,
// and checks only that it was waited for, however long the machine took.
TEST(Keyboard, EscAloneIsKnownByTheSilenceAfterIt) {
    Pipe pipe;
    Keyboard keyboard(pipe.read_end, Keyboard::Source::terminal, platform::Charset::utf8);
    pipe.write("\x1b");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(describe(keyboard.next()), describe(esc));
    EXPECT_GE(std::chrono::steady_clock::now() - start, Keyboard::sequence_wait);
    // What comes later is keys of its own, not the rest of a sequence.
    pipe.write("[A");
    EXPECT_EQ(describe(keyboard.next()), describe(ch('[')));
    EXPECT_EQ(describe(keyboard.next()), describe(ch('A')));

    pipe.close_writing();
    EXPECT_EQ(describe(keyboard.next()), describe(end));
    EXPECT_EQ(describe(keyboard.next()), describe(end));  // and from then on
}

// A letter whose bytes a slow link splits waits for the rest however late
// it comes (here long past the wait for the rest of an escape sequence,
// the reader asleep meanwhile); a byte that cannot continue it drops it.
TEST(Keyboard, StartedLetterWaitsForItsContinuationHoweverLateItComes) {
    Pipe pipe;
    Keyboard keyboard(pipe.read_end, Keyboard::Source::terminal, platform::Charset::utf8);
    const pid_t reader_id = gettid();
    pipe.write("\xD0");
    auto typist = std::async(std::launch::async, [&] {
        while (!sarnic::harness::asleep(reader_id)) std::this_thread::yield();
        std::this_thread::sleep_for(6 * Keyboard::sequence_wait);
        pipe.write("\x96k");
    });
    EXPECT_EQ(describe(keyboard.next()), describe(ch('\x86')));
    EXPECT_EQ(describe(keyboard.next()), describe(ch('k')));
    typist.get();
    pipe.write("\xD0q");
    EXPECT_EQ(describe(keyboard.next()), describe(ch('q')));
}

TEST(Keyboard, BreakIsReportedOnceEachTimeTheFlagIsSet) {
    const platform::SignalHandling signals(nullptr, true);
    Pipe pipe;
    Keyboard keyboard(pipe.read_end, Keyboard::Source::terminal, platform::Charset::utf8);

    // Ctrl-C while the read waits cuts it short.
    const pthread_t reader = pthread_self();
    const pid_t reader_id = gettid();
    auto interrupter = std::async(std::launch::async, [&] {
        while (!sarnic::harness::asleep(reader_id)) std::this_thread::yield();
        pthread_kill(reader, SIGINT);
    });
    EXPECT_EQ(describe(keyboard.next()), describe(break_pressed));
    interrupter.get();
    EXPECT_TRUE(platform::break_requested());

    // Reported once: the next read waits for a key as usual.
    pipe.write("k");
    EXPECT_EQ(describe(keyboard.next()), describe(ch('k')));

    // A break that came while no read was waiting is reported by the next read.
    raise(SIGINT);
    EXPECT_EQ(describe(keyboard.next()), describe(break_pressed));

    // So it is when bytes are waiting too: the break comes before them.
    pipe.write("w");
    raise(SIGINT);
    EXPECT_EQ(describe(keyboard.next()), describe(break_pressed));
    EXPECT_EQ(describe(keyboard.next()), describe(ch('w')));
}

TEST(Keyboard, ResizeOrResumeWhileAKeyIsAwaitedAsksForTheRedrawAndTheWaitGoesOn) {
    const platform::SignalHandling signals(nullptr, true);
    platform::take_redraw_request();
    Pipe pipe;
    Keyboard keyboard(pipe.read_end, Keyboard::Source::terminal, platform::Charset::utf8);
    int redraws = 0;
    // The redraw takes the request, as the renderer does, and here also
    // types the key the wait then returns.
    keyboard.on_redraw([&] {
        ++redraws;
        platform::take_redraw_request();
        pipe.write("r");
    });
    for (const int signal_number : {SIGWINCH, SIGCONT}) {
        SCOPED_TRACE(signal_number);
        raise(signal_number);
        EXPECT_TRUE(platform::redraw_pending());
        EXPECT_EQ(describe(keyboard.next()), describe(ch('r')));
        EXPECT_FALSE(platform::break_requested());
    }
    EXPECT_EQ(redraws, 2);
    // No resize, no redraw.
    pipe.write("k");
    EXPECT_EQ(describe(keyboard.next()), describe(ch('k')));
    EXPECT_EQ(redraws, 2);
}
