// The floating-point states other than the default that a process may run
// in: each rounding mode, on x86 the x87 precision at 53 bits (alone and with
// rounding downward), and where the machine has it flush-to-zero with
// denormals-are-zero, the state a program linked with -ffast-math starts in.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sarnic::testing {

struct FloatingState {
    const char* name;
    int rounding;        // FE_TONEAREST, FE_DOWNWARD, ...
    int x87_precision;   // the x87 control word's precision field: 2 for 53 bits; -1 leaves it
    bool flush_to_zero;  // subnormal results flushed to zero and subnormal operands read as zero
};

// The states this machine has, the default left out.
std::span<const FloatingState> floating_states();

// The state of that name, or nullptr.
const FloatingState* floating_state_named(std::string_view name);

// Sets the state over the default one; use_default_floating_environment()
// (platform/system/floating_environment.hpp) goes back.
void enter(const FloatingState& state);

// The name of the state the process is in: one of floating_states(),
// "default", or "other".
std::string current_floating_state();

}  // namespace sarnic::testing
