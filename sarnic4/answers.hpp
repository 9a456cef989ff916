// How sarnic4 turns its answer lines into values. The numeric readers skip
// blanks and control characters, line ends included (so an empty line makes
// them wait for the next one), take one token, and drop the rest of the line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sixreal/sixreal.hpp"

namespace sarnic4 {

// Integer syntax: an optional sign, then decimal digits within
// -2147483647 ... 2147483647, or "$" and hexadecimal digits whose value fits
// in 32 bits, read as a two's-complement value (a "-" in front negates it,
// wrapping as two's complement does). Nothing, when the token has any other
// form.
std::optional<std::int32_t> integer_value(std::string_view token);

// Real syntax: an optional sign, digits, an optional point with further
// digits (the digits and the point together at least one character), and an
// optional "E" or "e" with an exponent in the integer syntax within
// -63 ... 63; the value formed in six-byte arithmetic. Nothing, when the
// token has any other form or its value cannot be formed.
std::optional<sixreal::Real> real_value(std::string_view token);

// The answers of one run, read from the lines that `read_line` hands over:
// each a line as typed, without its line end, or nothing once the input has
// ended.
class Answers {
public:
    using ReadLine = std::function<std::optional<std::string>()>;

    explicit Answers(ReadLine read_line) : read_line_(std::move(read_line)) {}

    // Each reads one token, then drops the rest of its line. A token of the
    // wrong form is run-time error 106; a K outside -32768 ... 32767 is 201.
    // Once the input has ended, a missing answer reads 0.
    sixreal::Real N();
    std::int32_t L();
    std::int16_t K();
    // The whole next line, at most 255 characters; empty once the input has
    // ended.
    std::string Q();

private:
    // The next token, cut to `used` characters, or nothing at the end of the
    // input; the rest of its line is dropped.
    std::optional<std::string> token(std::size_t used);

    ReadLine read_line_;
};

}  // namespace sarnic4
