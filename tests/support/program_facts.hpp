// What a user sees of each program, written once for the tests that run the
// programs whole (on pipes, on a terminal, under faults): the questions and
// messages as the code page 866 bytes the programs write, their run-time
// error reports, and the exit codes they end with.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/text/cp866.hpp"

namespace facts {

namespace texts {
using platform::cp866::encode;
// sarnic1, sarnic2 and sarnic4 ask the same four questions and share the
// engine's two messages.
inline constexpr auto prompt_digits = encode("введите требуемое число вычисляемых верных знаков: ");
inline constexpr auto prompt_block_width = encode("введите допустимое число цифр в одной переменной: ");
inline constexpr auto prompt_line_width = encode("введите количество выводимых в одной строке цифр: ");
inline constexpr auto prompt_file_name = encode("введите имя выходного файла (если нужно): ");
inline constexpr auto digit_limit_message = encode("введенное число верных знаков больше допустимого");
inline constexpr auto block_width_message = encode("введенное число цифр в переменной недопустимо");
// sarnic3's, as its console shows them: a record's line-control character
// is not shown, and its messages keep a blank of their own in front.
inline constexpr auto sarnic3_prompt_digits = encode("введите требуемое число вычисляемых знаков: ");
inline constexpr auto sarnic3_prompt_block_width = encode("введите допустимое число цифр в переменной: ");
inline constexpr auto sarnic3_prompt_file_name = encode("введите имя выходного файла (или `0`): ");
inline constexpr auto sarnic3_digit_limit_message = encode(" введенное число знаков больше допустимого");
inline constexpr auto sarnic3_block_width_message = encode(" введенное число цифр в переменной недопустимо");

inline constexpr std::string_view four_prompts[] = {prompt_digits, prompt_block_width, prompt_line_width,
                                                    prompt_file_name};
inline constexpr std::string_view sarnic3_prompts[] = {sarnic3_prompt_digits, sarnic3_prompt_block_width,
                                                       sarnic3_prompt_file_name};
}  // namespace texts

struct Program {
    const char* name;
    // The questions in the order asked, as shown, in code page bytes.
    std::span<const std::string_view> prompts;
    // The engine's two messages as shown.
    std::string_view digit_limit_message;
    std::string_view block_width_message;
    // Whether the program echoes each answer and its line end itself, so that
    // a pipe gets them too (sarnic2 and sarnic4 draw their own screen; the
    // others leave the echo to the terminal).
    bool echoes;
};

inline constexpr Program sarnic1{"sarnic1", texts::four_prompts, texts::digit_limit_message, texts::block_width_message,
                                 false};
inline constexpr Program sarnic2{"sarnic2", texts::four_prompts, texts::digit_limit_message, texts::block_width_message,
                                 true};
inline constexpr Program sarnic3{"sarnic3", texts::sarnic3_prompts, texts::sarnic3_digit_limit_message,
                                 texts::sarnic3_block_width_message, false};
inline constexpr Program sarnic4{"sarnic4", texts::four_prompts, texts::digit_limit_message, texts::block_width_message,
                                 true};

// Every question of the program, one after the other with nothing typed
// between them.
std::string all_prompts(const Program& program);

// A text of code page bytes as a UTF-8 terminal shows it.
std::string shown(std::string_view bytes);
// The same as a terminal row reads it: without the blanks and line ends at
// its end.
std::string on_screen(std::string_view bytes);

// Every run that ends without a run-time error report, either message
// included, ends with this exit code.
inline constexpr int normal_exit = 0;

// sarnic1: an output file it cannot create or write. The line follows the
// digit lines on standard output; the exit code is sarnic1_file_failure_exit.
std::string sarnic1_file_report(std::string_view name, std::string_view reason);
inline constexpr int sarnic1_file_failure_exit = 1;

// sarnic2: the run-time error report after its line end ("\r\n"), as in
// "Error 11  at pgm-ctr: 40 "; the exit code stays normal_exit.
std::string sarnic2_report(int error, int position);

// sarnic3: the stop message after a digit line or message, and alone; the
// file-name question; the run-time error reports on standard error, which
// end with sarnic3_error_exit.
inline constexpr std::string_view sarnic3_stop_after_line = "\r\nStop - Program terminated.\r\n\r\n";
inline constexpr std::string_view sarnic3_stop_alone = "Stop - Program terminated.\r\n";
inline constexpr std::string_view sarnic3_file_question =
    "File name missing or blank - please enter file name\r\nUNIT 1? ";
inline constexpr int sarnic3_error_exit = 1;

struct Sarnic3Error {
    std::string_view code;       // "F6103"
    std::string_view statement;  // "READ", "OPEN" or "WRITE"
    std::string_view description;
};
inline constexpr Sarnic3Error not_a_number{"F6103", "READ", "the answer is not a number"};
inline constexpr Sarnic3Error beyond_range{"F6104", "READ", "the number is beyond the range of 8-byte reals"};
inline constexpr Sarnic3Error end_of_input{"F6501", "READ", "end of input before the answer"};
inline constexpr Sarnic3Error repeat_count_below_one{"F6502", "READ", "the repeat count is below 1"};
inline constexpr Sarnic3Error file_exists{"F6415", "OPEN", "the file exists already"};
inline constexpr Sarnic3Error path_not_found{"F6416", "OPEN", "the path was not found"};
inline constexpr Sarnic3Error too_many_files{"F6417", "OPEN", "too many files are open"};
inline constexpr Sarnic3Error file_too_large{"F6422", "WRITE", "the file has grown beyond the size allowed"};
// The unit of the answers' errors.
inline constexpr std::string_view console_unit = "CON";

// "run-time error F6103: READ(CON)", the report's first line.
std::string sarnic3_report_line(const Sarnic3Error& error, std::string_view unit);
// The whole report: a line end, the first line, "- " and the description.
std::string sarnic3_report(const Sarnic3Error& error, std::string_view unit);

// sarnic4: the run-time error report, as in "Runtime error 106 at
// 0000:0002.\r\n" for code 106 at step 2; its exit code is the code. The
// break ends with sarnic4_break_exit.
std::string sarnic4_report(int code, int step);
inline constexpr int sarnic4_break_exit = 255;

}  // namespace facts
