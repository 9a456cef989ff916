#include "sarnic3/rules.hpp"

#include <charconv>
#include <cmath>

#include "engine/floating_bits.hpp"

namespace sarnic3 {

using engine::Extended;

std::int32_t Rules::block_count(const Inputs& in) {
    // N / 0 is infinite or not a number: the integer indefinite, whose low
    // 32 bits are 0. The division itself is not carried out.
    if (engine::is_zero(in.L)) return 0;
    const Extended sum = Extended{in.N} / Extended{in.L} + Extended{0.5};
    return engine::low_32_bits(engine::truncate_to_int64(sum));
}

double Rules::base(const Inputs& in) { return engine::store_double(engine::ten_to_the(Extended{in.L})); }

bool Rules::holds_decimal_blocks(const Inputs& in, std::int32_t B, double X) {
    if (!engine::is_positive(in.L)) return false;
    // The count before its 32-bit truncation: more blocks than the array
    // holds are refused also when the low 32 bits happen to give no block.
    const Extended wanted = Extended{in.N} / Extended{in.L} + Extended{0.5};
    if (!(wanted < Extended{block_capacity + 1}) || B > block_capacity) return false;
    if (B < 1) return true;
    // 10^L can be a whole double although L is not whole (10^log10(2) is
    // stored as 2), and the blocks would then hold digits of another base.
    return engine::is_whole(in.L) && engine::is_whole(X);
}

std::string Rules::digit_line(double block) {
    const std::int32_t V = engine::low_32_bits(engine::truncate_to_int64(block));
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, V).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    std::string line(digit_line_width - length, ' ');
    line.append(digits, length);
    return line;
}

}  // namespace sarnic3
