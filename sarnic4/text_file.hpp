// sarnic4's output file: the digit lines pass through a buffer of 128 bytes
// and go to the system in chunks of that size (on a device, a terminal or a
// printer, after every line); failures come as run-time error codes. The
// console writes out the buffer on every way out, the signals that end the
// process included.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/system/output_file.hpp"

namespace sarnic4 {

class TextFile {
public:
    static constexpr std::size_t chunk = 128;
    static constexpr std::size_t name_used = 79;  // characters of the name the system sees

    explicit TextFile(platform::OutputFile& file) : file_(file) {}

    // Each returns 0 or the run-time error code of the failure.
    // Creates the file, or empties an existing one, under the first 79
    // characters of `name` (a code page text; typed on a terminal it goes to
    // the system in the set it was typed in, `typed_in`).
    int create(std::string_view name, platform::Charset typed_in);
    // One write statement: the bytes enter the buffer, each full chunk goes
    // to the system.
    int write(std::string_view bytes);
    // Writes out the buffer and closes the file.
    int close();

    // Bytes about to be shown on the screen and then handed to write(): if
    // the run ends in between, write_out() puts them in the file as well.
    void expect(std::string_view bytes) { file_.expect(bytes); }
    // The way out of a run that ends early: the buffer and the expected bytes
    // go to the system, then the file is closed.
    void write_out() noexcept { file_.write_out(); }

    bool is_open() const { return file_.is_open(); }

private:
    platform::OutputFile& file_;
};

}  // namespace sarnic4
