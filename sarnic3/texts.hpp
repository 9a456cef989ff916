// sarnic3's console texts. Each record's first character is the
// line-control character, which the console does not show.
#pragma once

#include <string_view>

#include "platform/text/cp866.hpp"

namespace sarnic3::texts {

using platform::cp866::encode;

inline constexpr auto prompt_digits = encode(" введите требуемое число вычисляемых знаков: ");
inline constexpr auto prompt_block_width = encode(" введите допустимое число цифр в переменной: ");
inline constexpr auto prompt_file_name = encode(" введите имя выходного файла (или `0`): ");

// The two messages are shown with a leading blank of their own: the record
// is a line-control blank followed by the blank and the words.
inline constexpr auto digit_limit_message = encode("  введенное число знаков больше допустимого");
inline constexpr auto block_width_message = encode("  введенное число цифр в переменной недопустимо");

inline constexpr std::string_view stop_message = "Stop - Program terminated.";

// The question asked when no file name is left; it is not a record.
inline constexpr std::string_view file_name_question =
    "File name missing or blank - please enter file name\r\nUNIT 1? ";

}  // namespace sarnic3::texts
