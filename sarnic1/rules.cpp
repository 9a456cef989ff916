#include "sarnic1/rules.hpp"

#include <algorithm>
#include <charconv>

#include "engine/floating_bits.hpp"

namespace sarnic1 {

using engine::Extended;

double Rules::block_count(const Inputs& in) {
    // N / 0 is infinite or not a number: the integer indefinite, whose low
    // 16 bits are 0. The division itself is not carried out.
    if (engine::is_zero(in.L)) return 0;
    const Extended sum = Extended{in.N} / Extended{in.L} + Extended{0.5f};
    return engine::low_16_bits(engine::truncate_to_int64(sum));
}

double Rules::base(const Inputs& in) {
    const std::int16_t n = engine::low_16_bits(engine::truncate_to_int64(in.L));
    return engine::store_double(engine::power_of_ten(n));
}

std::string Rules::block_text(double block) {
    // Blocks are always quotients that passed the 32-bit test, or 0.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(block)).ptr;
    return std::string(digits, end);
}

std::string string(std::int64_t count, char character) {
    constexpr std::int64_t capacity = 80;
    return std::string(static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, capacity)), character);
}

void Rules::append_block(std::string& W, const std::string& text, const Inputs& in) {
    const std::int64_t zeros = engine::truncate_to_int64(Extended{in.L} - static_cast<Extended>(text.size()));
    W.append(string(zeros, '0'));
    W.append(text);
    // The digit string holds 999 characters; the limits keep it below that.
    if (W.size() > string_capacity) W.resize(string_capacity);
}

int Rules::line_width(float K) {
    if (!(K >= 1)) return 0;
    if (K >= 1000) return 1000;
    return static_cast<int>(K);
}

}  // namespace sarnic1
