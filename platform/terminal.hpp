// The process's controlling terminal, the screen and keyboard of the
// programs; the console opens it at the start. A process started without
// one (scripts, pipes) has none, and the programs then use their standard
// output as the screen and standard input as the keyboard. Every change made
// to the terminal's modes is undone by restore(), which the console calls on
// every way out.
#pragma once

#include <string_view>

namespace platform {

class Terminal {
public:
    // Opens the controlling terminal, when there is one, and reads the
    // locale's character set for it.
    Terminal();
    // Puts back the terminal's modes and closes it.
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool present() const { return fd_ >= 0; }
    // True when the locale's character set is UTF-8: code page texts are then
    // shown as UTF-8 and typed UTF-8 is read back into code page bytes. Read
    // from the locale at the start on a terminal, otherwise when first asked.
    bool utf8() const;
    int fd() const { return fd_; }

    // Writes bytes as they are (the caller has encoded them).
    void write_bytes(std::string_view bytes) const;
    // Writes a code page text, as UTF-8 on a UTF-8 terminal.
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
    // a signal handler and at any time after, as often as it is called.
    static void restore() noexcept;

private:
    int fd_ = -1;
    mutable bool utf8_ = false;
    mutable bool utf8_known_ = false;
};

}  // namespace platform
