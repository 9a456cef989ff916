// The process's controlling terminal: the screen and keyboard of the programs.
// A process started without one (scripts, pipes) has none, and the programs
// then use their standard output as the screen and standard input as the
// keyboard. Every change this module makes to the terminal's modes is undone
// on every way out: normal end, error report, and the signals INT, TERM, HUP,
// QUIT and PIPE (a reader of the output that went away).
#pragma once

#include <string_view>

namespace platform {

class Terminal {
public:
    // The controlling terminal, opened on first use.
    static Terminal& get();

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
    // Puts back the modes the terminal had when the program started.
    void restore() const;

    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

private:
    Terminal();
    int fd_ = -1;
    mutable bool utf8_ = false;
    mutable bool utf8_known_ = false;
};

// Writes all bytes to a descriptor, retrying after interruptions; returns
// false when the system refuses them.
bool write_all(int fd, std::string_view bytes);

// Break key handling. When enabled, Ctrl-C (the interrupt signal) only sets
// a flag that the program looks at when it chooses; otherwise the interrupt
// restores the terminal and ends the process as usual.
void enable_break_flag();
bool break_requested();
void clear_break();
// How many breaks have arrived since the start (clear_break leaves it), so a
// reader can tell a new break from one it has already passed on.
unsigned break_count();

// A function run from the signal handlers just before the terminal is
// restored and the process ends by a signal; it must be async-signal-safe.
// Programs use it to write out buffered file contents.
void set_last_words(void (*action)());

}  // namespace platform
