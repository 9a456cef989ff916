// The keys of bytes held in memory, then the end of the input: the key
// decoder fed a whole input at once, as the tests and fuzz targets of the
// line editor and the consoles type it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "platform/terminal/keyboard.hpp"

namespace sarnic::testing {

class ByteKeys {
public:
    ByteKeys(std::string bytes, platform::KeySourceKind source, platform::Charset charset)
        : bytes_(std::move(bytes)), decoder_(source, charset) {}

    platform::Key next() {
        for (;;) {
            if (const std::optional<platform::Key> key = decoder_.take()) return *key;
            if (next_ == bytes_.size()) {
                if (!decoder_.midway()) return platform::Key::of(platform::Key::Kind::end_of_input);
                decoder_.silence();
                continue;
            }
            decoder_.feed(static_cast<unsigned char>(bytes_[next_++]));
        }
    }
    bool ready() const { return true; }

private:
    std::string bytes_;
    std::size_t next_ = 0;
    platform::KeyDecoder decoder_;
};

}  // namespace sarnic::testing
