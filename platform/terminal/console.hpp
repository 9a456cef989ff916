// The console of a run: the one object that owns the terminal. Created first
// in each main, it holds the standard descriptors, opens the controlling
// terminal, sets its modes, installs the signal handling, and on every way
// out (the end of main, exit, a signal that ends the process) puts the
// terminal back as it was after its last words: the output file written out,
// the terminal's own colours back. A stop gives the terminal back the same
// way and the resume takes it again; a resume or a resize has the screen
// drawn again, as the window now allows. It hands out what the program
// writes to and reads from: the standard streams, the screen written to
// directly, the text screen with its renderer, the keyboard, and the output
// file.
#pragma once

#include <optional>

#include "platform/system/output_file.hpp"
#include "platform/system/signals.hpp"
#include "platform/terminal/keyboard.hpp"
#include "platform/terminal/screen_renderer.hpp"
#include "platform/terminal/straight_screen.hpp"
#include "platform/terminal/streams.hpp"
#include "platform/terminal/terminal.hpp"
#include "platform/terminal/text_screen.hpp"

namespace platform {

class Console {
public:
    struct Settings {
        // Raw keys from the start: keys typed while the digits are computed
        // wait for the next read.
        bool key_mode = false;
        // Ctrl-C only sets the break flag, which the program looks at.
        bool break_flag = false;
    };

    explicit Console(Settings settings);
    // Restores the terminal's modes. What the screen has pending is shown by
    // the program itself before it ends (its renderer's finish).
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    const Terminal& terminal() const { return terminal_; }
    // The set the keyboard's characters were typed in: the terminal's, or
    // cp866 (bytes as they are) from a file or pipe.
    Charset keyboard_charset() const { return keys_from_terminal() ? terminal_.charset() : Charset::cp866; }

    // The standard streams (each made when first asked for); standard input
    // flushes standard output before it reads.
    TextOutput& standard_output();
    TextOutput& standard_error();
    TextInput& standard_input();
    // The screen written to directly, past standard output.
    StraightScreen& straight_screen();
    // The text screen and what shows it: the terminal when there is one,
    // otherwise standard output as the plain byte stream.
    TextScreen& screen();
    ScreenRenderer& renderer();
    // The terminal's keys; standard input's without a terminal, or when
    // standard input is redirected (a file or a pipe, not a closed stream).
    Keyboard& keyboard();
    OutputFile& output_file() { return file_; }

private:
    static void last_words() noexcept;
    static void before_stop() noexcept;
    static void after_resume() noexcept;
    bool keys_from_terminal() const;

    // A standard stream that is closed when the program starts stays closed
    // to it, but its number is taken (declared first: before anything opens).
    struct StandardDescriptorsHeld {
        StandardDescriptorsHeld();
        ~StandardDescriptorsHeld();
        StandardDescriptorsHeld(const StandardDescriptorsHeld&) = delete;
        StandardDescriptorsHeld& operator=(const StandardDescriptorsHeld&) = delete;
    };

    StandardDescriptorsHeld held_;
    Terminal terminal_;
    OutputFile file_;
    std::optional<TextOutput> standard_output_;
    std::optional<TextOutput> standard_error_;
    std::optional<TextInput> standard_input_;
    std::optional<StraightScreen> straight_screen_;
    std::optional<TextScreen> screen_;
    std::optional<ScreenRenderer> renderer_;
    std::optional<Keyboard> keyboard_;
    SignalHandling signals_;
};

}  // namespace platform
