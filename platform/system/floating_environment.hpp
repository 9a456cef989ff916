// The floating-point environment a program runs in, whatever its start left:
// a start file linked by the user's flags (flush-to-zero and
// denormals-are-zero after -ffast-math, a shorter x87 precision after -mpc32),
// or a constructor of other linked code, may change it before main.
#pragma once

namespace platform {

// Sets the system's default floating-point environment: rounding to nearest,
// every exception masked and its flag clear, subnormal values kept and read,
// and the x87 precision at 64 bits where there is an x87 unit. The C
// library's number conversions (strtod, strtof, printf) round in the current
// mode, so each main calls this first, before an answer is read or a number
// written.
void use_default_floating_environment();

}  // namespace platform
