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

#include "platform/keyboard.hpp"
#include "platform/signals.hpp"
#include "tests/harness/process.hpp"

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
std::vector<std::string> keys_of(std::string_view bytes, Keyboard::Source source, bool utf8) {
    platform::ByteKeys decoded{std::string(bytes), source, utf8};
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
        EXPECT_EQ(keys_of(c.bytes, Keyboard::Source::terminal, true), described(c.keys))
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
        EXPECT_EQ(keys_of(c.bytes, Keyboard::Source::stream, false), described(c.keys))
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
        platform::KeyDecoder decoder(Keyboard::Source::terminal, true);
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
    platform::KeyDecoder idle(Keyboard::Source::terminal, true);
    idle.silence();
    EXPECT_FALSE(idle.take());
    // A break drops the bytes of a key under way.
    platform::KeyDecoder decoder(Keyboard::Source::terminal, true);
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
        platform::KeyDecoder decoder(Keyboard::Source::terminal, true);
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
    Keyboard keyboard(pipe.read_end, Keyboard::Source::terminal, true);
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

TEST(Keyboard, BreakIsReportedOnceEachTimeTheFlagIsSet) {
    const platform::SignalHandling signals(nullptr, true);
    platform::clear_break();
    Pipe pipe;
    Keyboard keyboard(pipe.read_end, Keyboard::Source::terminal, true);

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
    platform::clear_break();
    raise(SIGINT);
    EXPECT_EQ(describe(keyboard.next()), describe(break_pressed));

    // So it is when bytes are waiting too: the break comes before them.
    platform::clear_break();
    pipe.write("w");
    raise(SIGINT);
    EXPECT_EQ(describe(keyboard.next()), describe(break_pressed));
    EXPECT_EQ(describe(keyboard.next()), describe(ch('w')));
    platform::clear_break();
}

TEST(Keyboard, ResizeOrResumeWhileAKeyIsAwaitedAsksForTheRedrawAndTheWaitGoesOn) {
    const platform::SignalHandling signals(nullptr, true);
    platform::take_redraw_request();
    Pipe pipe;
    Keyboard keyboard(pipe.read_end, Keyboard::Source::terminal, true);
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
