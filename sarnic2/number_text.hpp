// How sarnic2 writes a number: a sign position (a blank, or "-" for a
// negative value), then for a magnitude below 10^16 all the digits of the
// integral value, and from 10^16 up 16 significant digits in power-of-ten
// form, such as 1.234567890123457E+016.
#pragma once

#include <string>

namespace sarnic2 {

// For an integral value (blocks and the numbers of the error report); the
// fraction of any other value below 10^16 is dropped.
std::string number_text(double value);

}  // namespace sarnic2
