// How sarnic2 turns a typed answer into a value. An answer that is no
// number reads as 0, with no message: the run goes on with it.
#pragma once

#include <string>
#include <string_view>

namespace sarnic2 {

// Leading blanks skipped, then the longest beginning that has the form of a
// number, the rest ignored:
// - decimal: optional sign, digits with at most one point, optionally E or
//   D (either case), an optional sign and digits; the value is the decimal
//   number rounded to the nearest double;
// - radix: & then H and hexadecimal digits, O or Q and octal digits, B and
//   binary digits, or octal digits directly; an unsigned 16-bit value read
//   as a signed one.
// 0 when no number starts there, a decimal number has more than 18 digits,
// its power-of-ten letter has no digit after it, the resulting power of ten
// (the written one less the digits after the point) lies outside -306 ...
// 306, its value is beyond the double range, or a radix number has no digit
// or does not fit 16 bits.
double read_number_answer(std::string_view answer);

// Leading blanks skipped; after a double quote, the text up to the next
// double quote or the end; otherwise the text up to the first comma or the
// end, trailing blanks included.
std::string read_file_name_answer(std::string_view answer);

}  // namespace sarnic2
