// sarnic4's output file: the digit lines pass through a buffer of 128 bytes
// and go to the system in chunks of that size; on a device (a terminal, a
// printer) the buffer is passed on after every line. Every way out of the
// run, an error report, the break and the signals that end the process
// included, first writes out what is in the buffer, then closes the file.
#pragma once

#include <array>
#include <csignal>
#include <cstddef>
#include <string_view>

#include "platform/output_file.hpp"

namespace sarnic4 {

class TextFile {
public:
    static constexpr std::size_t chunk = 128;
    static constexpr std::size_t name_used = 79;  // characters of the name the system sees

    // Each returns 0 or the run-time error code of the failure.
    // Creates the file, or empties an existing one, under the first 79
    // characters of `name` (a code page text; typed on a UTF-8 terminal it
    // goes to the system in UTF-8).
    int create(std::string_view name, bool typed_on_utf8_terminal);
    // One write statement: the bytes enter the buffer, each full chunk goes
    // to the system.
    int write(std::string_view bytes);
    // Writes out the buffer and closes the file.
    int close();

    // Bytes about to be shown on the screen and then handed to write(): if
    // the run ends in between, write_out() puts them in the file as well.
    void expect(std::string_view bytes);

    // The way out of a run that ends early: the buffer and the expected bytes
    // go to the system, then the file is closed. Does nothing to a file that
    // is not open; after a failed write it only closes. Failures are not
    // reported: the run already ends with its own code.
    void write_out() noexcept;
    // The same from the handler of a signal that ends the process: only
    // async-signal-safe calls.
    void write_out_in_handler() noexcept;

    bool is_open() const { return file_.is_open(); }

private:
    int flush();
    void write_pending(int fd) noexcept;

    platform::OutputFile file_;
    bool device_ = false;
    bool failed_ = false;
    volatile std::sig_atomic_t creating_ = 0;  // the system is creating the file
    std::array<char, chunk> buffer_{};
    std::size_t filled_ = 0;
    std::array<char, 260> expected_{};  // a line of 255 characters and its line end
    std::size_t expected_size_ = 0;
};

}  // namespace sarnic4
