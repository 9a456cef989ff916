// The values T = -log10(1/A!) each program's term search compares N with,
// for A = 1 up to the last term whose 1/A! the number type still holds, as
// the programs form them. The answer tables put N on and beside each of them.
// The double programs' steps are formed in the x86-64 extended format, so
// this is computed (and the tables made) on x86-64.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sixreal/sixreal.hpp"

namespace golden {

// sarnic1 and sarnic3: P := P / A and T := -log10(P), each formed in
// extended precision and stored to double.
std::vector<double> log10_term_values();
// sarnic2: T := -ln(P) / ln(10), formed in extended precision and stored.
std::vector<double> ln_ratio_term_values();
// sarnic4: the six-byte steps P := P / A, T := -ln(P) / ln(10).
std::vector<sixreal::Real> six_byte_term_values();

// Decimal texts of N that sarnic4 reads as the value itself, as the nearest
// value below it and as the nearest value above it, among the texts of 10 to
// 16 significant digits near it. A text is empty when none was found.
struct SixByteTexts {
    std::string below;
    std::string equal;
    std::string above;
};
SixByteTexts six_byte_texts(const sixreal::Real& value);

// The value sarnic4 reads from a plain decimal text (digits, an optional
// point, an optional "-" in front, no exponent); empty on a format failure.
std::optional<sixreal::Real> read_six_byte(const std::string& text);

}  // namespace golden
