// Helpers shared by the six-byte real tests: byte images written as text,
// and the outcome of an operation that may throw.
#pragma once

#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sixreal/internals.hpp"
#include "sixreal/sixreal.hpp"

namespace sixreal {

// The tests read and build values taken apart.
using detail::pack;
using detail::significand_limit;
using detail::significand_top_bit;
using detail::unpack;
using detail::Unpacked;

// "7F AA AA AA AA 2A": the six bytes in layout order, in hexadecimal.
inline std::string hex(const Real& x) {
    std::string text;
    for (const std::uint8_t byte : x.bytes()) {
        char buffer[4];
        std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned>(byte));
        if (!text.empty()) text += ' ';
        text += buffer;
    }
    return text;
}

inline void PrintTo(const Real& x, std::ostream* out) { *out << hex(x) << " (" << to_double(x) << ")"; }

}  // namespace sixreal

namespace sixreal::testing {

// The value whose image is written as in hex(); any other text is a test bug.
inline Real image(std::string_view text) {
    Real::Bytes bytes{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (count == 6 || i + 2 > text.size()) throw std::invalid_argument("bad image text");
        bytes[count++] = static_cast<std::uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16));
        i += 2;
    }
    if (count != 6) throw std::invalid_argument("bad image text");
    return Real::from_bytes(bytes);
}

// A value from its sign, characteristic and 40-bit significand.
inline Real make(int characteristic, std::uint64_t significand, bool negative = false) {
    return pack({negative, characteristic, significand});
}

// What an operation gave: a value, or the code of the Error it threw.
struct Outcome {
    int error = 0;
    Real value;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

inline void PrintTo(const Outcome& o, std::ostream* out) {
    if (o.error != 0) {
        *out << "error " << o.error;
    } else {
        sixreal::PrintTo(o.value, out);
    }
}

template <typename Operation>
Outcome outcome_of(Operation&& operation) {
    try {
        return {0, operation()};
    } catch (const Error& e) {
        return {e.code, Real{}};
    }
}

// The code of the Error an action throws, 0 when it throws none.
template <typename Action>
int error_code(Action&& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.code;
    }
    return 0;
}

inline Outcome error(int code) { return {code, Real{}}; }
inline Outcome value(const Real& x) { return {0, x}; }

}  // namespace sixreal::testing
