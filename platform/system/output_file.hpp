// The output file of a run: created by name, written, closed, with the
// system's reason whenever one of these fails. Bytes go to the system at
// once, or gather in a buffer and go in chunks of its size (on a device, a
// terminal or a printer, the buffer is passed on after every write). Every
// way out of a run, the signals that end the process included, first writes
// out what is in the buffer, then closes the file.
#pragma once

#include <array>
#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/system/signals.hpp"
#include "platform/system/system_error.hpp"
#include "platform/text/charset.hpp"

namespace platform {

class OutputFile {
public:
    enum class Creation {
        replace,   // created, or emptied when it exists
        new_only,  // created; an existing file is an error and stays untouched
    };
    static constexpr std::size_t largest_chunk = 512;

    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // `chunk` 0: every write goes to the system at once; otherwise bytes go
    // in chunks of that many (at most largest_chunk).
    SystemFailure create(const std::string& system_name, Creation creation, std::size_t chunk = 0);
    // A create or a write that waits (a FIFO without a reader, a device that
    // takes no more) ends at the break key with a failure that is
    // interrupted(); every signal that ends the run ends it too (the
    // buffered bytes are written while those signals are held back, but the
    // wait lets them in). A write that stores fewer bytes than asked for is a full disk. After a
    // write that fails, a regular file ends at its last line end: it keeps
    // every whole line it received and no piece of one.
    SystemFailure write(std::string_view bytes);
    // Writes out the buffer and closes the file.
    SystemFailure close();

    // Bytes about to be shown and then handed to write(): if the run ends in
    // between, write_out() puts them in the file as well.
    void expect(std::string_view bytes);
    // The way out of a run that ends early: the buffer and the expected
    // bytes go to the system, as far as it takes them without waiting (a
    // device that takes no more keeps no one in), then the file is closed. Nothing for a file
    // that is not open; after a failed write it only closes. Failures are not
    // reported: the run already ends with its own code.
    void write_out() noexcept;
    // The same from the handler of a signal that ends the process: only
    // async-signal-safe calls.
    void write_out_in_handler() noexcept;

    bool is_open() const { return fd_ >= 0; }

    // A seam for tests: called on the way out once the buffer and the
    // expected bytes have gone to the system and before they leave the
    // buffer, the moment at which a test sends a second ending signal.
    static inline void (*volatile after_written_out)() = nullptr;

private:
    SystemFailure store(std::string_view bytes);
    // Where a write of the buffer waits, the signals `held` holds back are let in.
    SystemFailure flush(const SignalsHeld& held);
    void note_stored(std::string_view stored);
    void cut_back();
    void write_pending() noexcept;

    int fd_ = -1;
    bool regular_ = false;       // a regular file, which can be cut back
    bool device_ = false;        // a character device: the buffer goes after every write
    bool failed_ = false;        // a write failed: nothing more is written out
    long long length_ = 0;       // the bytes stored so far
    long long whole_lines_ = 0;  // the bytes up to and including the last line end
    std::size_t chunk_ = 0;
    volatile std::sig_atomic_t creating_ = 0;  // the system is creating the file
    // Only the first filled_ and expected_size_ bytes are ever read, so the
    // buffers start unset: a run that writes no file never touches them.
    std::array<char, largest_chunk> buffer_;
    std::size_t filled_ = 0;
    std::array<char, largest_chunk> expected_;
    std::size_t expected_size_ = 0;
};

// The name to hand to the system for a code page name typed in `typed_in`:
// typed on a terminal it goes back to the terminal's character set, so the
// file carries the name the user saw; from files and pipes (cp866) the bytes
// pass as they are.
std::string system_file_name(std::string_view cp866_name, Charset typed_in);

}  // namespace platform
