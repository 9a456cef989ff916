// The standard streams as the programs see them: bytes of code page 866.
// When a stream is the terminal, output is shown in the terminal's character
// set and typed text is read back from it as code page bytes (a character
// the code page lacks, and a byte of no character, becomes "?", and the
// bytes it was typed in are kept beside it); in files and pipes the bytes
// pass unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/columns.hpp"
#include "platform/terminal/terminal.hpp"
#include "platform/text/charset.hpp"
#include "platform/text/cp866.hpp"

namespace platform {

class TextOutput {
public:
    // Writes to `fd`, in the terminal's character set when `fd` is a terminal.
    TextOutput(int fd, const Terminal& terminal);
    // Writes to `fd` as a terminal showing `charset` (`terminal`) or as a
    // file or pipe.
    TextOutput(int fd, bool terminal, Charset charset);
    ~TextOutput();
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    // On a terminal the text screen's rule ends a row: writing its 80th
    // column moves the cursor to the start of the next row at once, so a line
    // of exactly 80 characters and a line end leave an empty row between
    // them, whatever the terminal itself does at its last column. A window
    // narrower than 80 columns wraps the rows itself and gets no such break.
    void write(std::string_view cp866);
    // Passes the pending bytes to the system; false when it refused them.
    bool flush();
    bool is_terminal() const { return terminal_; }
    // The terminal has echoed what was typed: the cursor moved with it.
    void echoed(std::string_view typed);

private:
    // Moves the column past one byte; true when that filled the row.
    bool advance(unsigned char byte);
    // Appends code page bytes as the terminal's set shows them.
    void append_shown(std::string_view cp866);

    int fd_;
    bool terminal_;
    Charset charset_;  // cp866 for a file or pipe
    ColumnCursor cursor_;
    std::string pending_;
};

class TextInput {
public:
    static constexpr int end = -1;

    // `tied` is flushed before every read from the system, so a question
    // stands on the screen while its answer is typed.
    // Reads `fd`, in the terminal's character set when `fd` is a terminal.
    TextInput(int fd, TextOutput* tied, const Terminal& terminal);
    // An input that holds just these bytes, then ends.
    explicit TextInput(std::string bytes);

    // The byte `ahead` places beyond the next one (0: the next), or `end`.
    int peek(std::size_t ahead = 0);
    int get();
    // The bytes the next character was typed in, as the terminal echoed
    // them (a "?" for a character the code page lacks stands for those
    // bytes); from a file or pipe the code page byte itself. Empty at the end.
    std::string_view typed_next();
    bool is_terminal() const { return terminal_; }
    // The set the bytes came in before they became code page bytes: the
    // terminal's, or cp866 for a file or pipe.
    Charset charset() const { return charset_; }

private:
    bool fill();  // reads more bytes; false at the end of the input
    // Buffers one code page byte read from a terminal, typed as the bytes
    // `typed_` holds past those of the character before it.
    void take_typed(unsigned char byte);

    int fd_;
    TextOutput* tied_;
    bool terminal_;
    Charset charset_;
    bool at_end_ = false;
    cp866::Utf8Decoder decoder_;
    std::string buffer_;
    std::size_t next_ = 0;
    // From a terminal: the bytes typed for the buffered characters (and
    // those of one not complete yet), and where each character ends among them.
    std::string typed_;
    std::vector<std::size_t> typed_end_;
};

}  // namespace platform
