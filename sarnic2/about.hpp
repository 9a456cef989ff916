// What sarnic2 --help says about the program.
#pragma once

#include "platform/system/command_line.hpp"

namespace sarnic2 {

// Adjacent literals join into one string, so the commas alone part the members: the name, the text
// before the options, the options, and the text after them. main passes this to
// platform::answer_options before it makes the console, and a result there ends the run at once.
// An empty answer reads as 0, which is why Enter at each question leads to the division by a zero
// block width.
inline constexpr platform::ProgramAbout about{
    "sarnic2",
    "Usage: sarnic2 [OPTION]\n"
    "\n"
    "Prints the digits of e after the decimal point on its own screen and waits for\n"
    "a key. It asks how many correct digits to compute, how many digits one block\n"
    "holds, how many digits to print in one line, and the name of an output file\n"
    "(an empty answer for none). The digit lines go to the screen and, when a name\n"
    "is given, to that file, its name in capitals, each line ending in CR LF.\n"
    "Without a terminal the screen is standard output and the keys come from\n"
    "standard input. The texts are Russian, in code page 866 (on a terminal, in the\n"
    "locale's character set).\n"
    "\n"
    "The questions take no break: to quit there, press Enter at each of them (the\n"
    "run then ends with error 11, for a block of 0 digits). Ctrl-C ends the run at\n"
    "the next digit line it writes, or at the final wait.\n"
    "\n",
    // then the options
    "Exit status: 0 after a run, also after a numbered run-time error report; 2 for\n"
    "an unknown option.\n"
    "\n"
    "See sarnic2(1) for the answers, the limits and the error numbers.\n"};

}  // namespace sarnic2
