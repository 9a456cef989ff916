// What the tests of the extended type share: the fields of a value as text,
// a value from its fields and, on x86-64, the processor's own 80-bit values
// as the oracle.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/extended.hpp"

namespace extended_testing {

inline std::string describe(engine::Extended x) {
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.sign_exponent(),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

inline engine::Extended fields(std::uint16_t sign_exponent, std::uint64_t significand) {
    return engine::Extended::from_fields(sign_exponent, significand);
}

#if defined(__x86_64__)
inline long double hardware(engine::Extended x) {
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = x.significand();
    const std::uint16_t sign_exponent = x.sign_exponent();
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &sign_exponent, 2);
    long double v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

inline engine::Extended from_hardware(long double v) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &v, sizeof v);
    std::uint64_t significand;
    std::uint16_t sign_exponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&sign_exponent, bytes + 8, 2);
    return engine::Extended::from_fields(sign_exponent, significand);
}
#endif

}  // namespace extended_testing
