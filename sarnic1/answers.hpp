// How sarnic1 reads its answers from standard input: numbers in the manner of
// a formatted read, words up to the next white space. Each reader takes only
// what it uses; the rest of the line stays for the next question.
#pragma once

#include <cstddef>
#include <string>

#include "platform/terminal/streams.hpp"

namespace sarnic1 {

// Skips white space (line ends included), then reads the longest piece that
// forms a decimal number, rounded to single precision; after a sign, INF and
// NAN are read as well. Returns false, leaving `value` and the offending
// text alone, when no number starts there or the input has ended.
bool read_number(platform::TextInput& in, float& value);

// Skips white space, then reads the run of characters up to the next white
// space, of which it keeps the first `word_kept`: no longer name can be
// opened (the system's longest path is shorter, even before a UTF-8
// terminal's name is encoded), so a cut name fails to open as the whole one
// would. Returns false, leaving `word` alone, at the end of the input.
// `typed` gets the bytes the kept characters were typed in (the bytes the
// terminal echoed; from a file or pipe the word's own), as far as
// `word_kept` of them.
inline constexpr std::size_t word_kept = 4096;
bool read_word(platform::TextInput& in, std::string& word, std::string* typed = nullptr);

}  // namespace sarnic1
