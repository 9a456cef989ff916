// sarnic2's run-time errors: a number and the statement that failed. Any
// step of the run may raise one; the run then ends with the error report.
#pragma once

#include <cmath>

#include "engine/stored_steps.hpp"

namespace sarnic2 {

// The statements that can fail, numbered by the step of the run they belong
// to (ten numbers to a step); the report shows the number after " at pgm-ctr:".
enum class Statement : int {
    block_count = 40,     // B := floor(N / L + 0.5)
    create_blocks = 50,   // G created with indices 0 ... B
    base = 60,            // X := 10^L
    term_division = 71,   // P := P / A
    term_logarithm = 72,  // T := -ln(P) / ln(10)
    next_term = 73,       // A := A + 1
    block_access = 80,    // reading the element G(J)
    dividend = 81,        // D := C + G(J)
    quotient = 82,        // E := floor(D / I)
    carry = 84,           // C := X * (D - I * E)
    next_block = 85,      // J := J + 1
    next_divisor = 86,    // I := I - 1
    zero_fill = 92,       // S := the zeros in front of the block text, then S
    append_block = 93,    // W := W + S
    create_file = 100,    // the output file created
    line = 111,           // S := the piece of W at J of K characters
    file_line = 113,      // the line and CR LF written to the file
    next_line = 114,      // J := J + K
    close_file = 120,     // the output file closed
};

struct RunTimeError {
    int number;
    Statement at;
};

[[noreturn]] inline void raise(int number, Statement at) { throw RunTimeError{number, at}; }

// The run-time errors by name.
namespace error {
inline constexpr int illegal_function_call = 5;
inline constexpr int overflow = 6;
inline constexpr int out_of_memory = 7;
inline constexpr int subscript_out_of_range = 9;
inline constexpr int division_by_zero = 11;
inline constexpr int out_of_text_memory = 14;
inline constexpr int text_too_long = 15;
}  // namespace error

// Stores an extended result into a double, the one rounding of a store;
// a result beyond the double range is run-time error 6 at `at`.
inline double store(engine::Extended value, Statement at) {
    const double stored = engine::store_double(value);
    if (std::isinf(stored)) raise(error::overflow, at);
    return stored;
}

// Rounds a double used as a bound, index, count or position to a signed
// 16-bit integer, ties to even; outside -32768 ... 32767 run-time error 6.
inline int round_to_16_bits(double value, Statement at) {
    const auto rounded = engine::round_to_int16(value);
    if (!rounded) raise(error::overflow, at);
    return *rounded;
}

}  // namespace sarnic2
