// The questions and messages that sarnic1, sarnic2 and sarnic4 share, as code
// page 866 bytes.
#pragma once

#include "platform/text/cp866.hpp"

namespace texts {

using platform::cp866::encode;

inline constexpr auto prompt_digits = encode("введите требуемое число вычисляемых верных знаков: ");
inline constexpr auto prompt_block_width = encode("введите допустимое число цифр в одной переменной: ");
inline constexpr auto prompt_line_width = encode("введите количество выводимых в одной строке цифр: ");
inline constexpr auto prompt_file_name = encode("введите имя выходного файла (если нужно): ");
inline constexpr auto digit_limit_message = encode("введенное число верных знаков больше допустимого");
inline constexpr auto block_width_message = encode("введенное число цифр в переменной недопустимо");

}  // namespace texts
