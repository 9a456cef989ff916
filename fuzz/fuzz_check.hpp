// How a fuzz target reports a broken property: the message and the values
// on standard error, then abort(), which libFuzzer records as a crash and
// saves the input for.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition, ...)                                                                  \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "property broken at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
            std::fprintf(stderr, "%s\n", std::string(__VA_ARGS__).c_str());                         \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)
