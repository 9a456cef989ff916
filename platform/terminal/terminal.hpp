// The process's controlling terminal, the screen and keyboard of the
// programs; the console opens it at the start. A process started without
// one (scripts, pipes) has none, and the programs then use their standard
// output as the screen and standard input as the keyboard. Every change made
// to the terminal's modes is undone by restore(), which the console calls on
// every way out; a stop gives the modes back and the resume takes them again.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/terminal_kind.hpp"
#include "platform/text/charset.hpp"

namespace platform {

class Terminal {
public:
    // Opens the controlling terminal, when there is one, and reads from the
    // environment its type (TERM) and its character set (the locale's).
    Terminal();
    // Puts back the terminal's modes and closes it.
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool present() const { return fd_ >= 0; }
    // The character set the locale names (locale_codeset.hpp), installed or
    // not: code page texts are shown in it and typed text is read back from
    // it into code page bytes. Also the set of the command line's words.
    Charset charset() const { return charset_; }
    int fd() const { return fd_; }

    // Whether the terminal's type takes cursor addressing (not TERM=dumb).
    bool addressable() const { return present() && has_cursor_addressing(term_); }
    // How the 80 x 25 screen is shown on the window as it is now: drawn, or
    // as the plain stream the terminal wraps and scrolls itself.
    Drawing drawing() const;

    // Writes bytes as they are (the caller has encoded them).
    void write_bytes(std::string_view bytes) const;
    // Writes a code page text in the terminal's character set.
    void write_text(std::string_view cp866) const;
    // Output processing off (a line feed only moves down) for one write.
    void write_text_unprocessed(std::string_view cp866) const;

    // Raw key input: no echo, no line editing, characters delivered one by
    // one. Ctrl-C stays the interrupt, so the break handler sees it even while
    // the program computes; Ctrl-S, Ctrl-Q, Ctrl-Z and Ctrl-\ arrive as keys.
    // Output processing is off: the screen renderer writes explicit moves.
    void enter_key_mode();
    // Drops the keys typed ahead and not read yet.
    void drop_typed_ahead() const;

    // Puts back the modes the terminal had when the program started; safe in
    // a signal handler and at any time after, as often as it is called. A
    // process in the background leaves the modes alone (they are the
    // foreground's, and setting them would stop it): the next call in the
    // foreground puts them back.
    static void restore() noexcept;
    // Before the process stops: the modes of the start, as restore() puts
    // them. After it continues, or when the stop did not happen: key mode
    // again, when the program had it and the process is in the terminal's
    // foreground (a job resumed in the background leaves the terminal to the
    // shell). Both are safe in a signal handler.
    static void give_back() noexcept;
    static void take_again() noexcept;

    // The columns of the window of the terminal `fd`; 0 when it does not know.
    static int columns_of(int fd) noexcept;

private:
    int fd_ = -1;
    Charset charset_ = Charset::utf8;
    std::string term_;
};

}  // namespace platform
