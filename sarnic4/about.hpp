// What sarnic4 --help says about the program.
#pragma once

#include "platform/system/command_line.hpp"

namespace sarnic4 {

// Holds the program's name and its help text in two pieces, with the options' own lines to come
// between them. main passes the record to answer_options before it makes the console, and ends
// there if that call returns an exit code. The limits and exit statuses quoted are plain text, so
// a change in the code must be repeated here by hand.
inline constexpr platform::ProgramAbout about{
    "sarnic4",
    "Usage: sarnic4 [OPTION]\n"
    "\n"
    "Prints the digits of e after the decimal point on its own screen, computed in\n"
    "six-byte reals (at most about 38 digits), and waits for Enter. It asks how\n"
    "many correct digits to compute, how many digits one block holds, how many\n"
    "digits to print in one line, and the name of an output file (an empty answer\n"
    "for none). The digit lines go to the screen and, when a name is given, to that\n"
    "file, each line ending in CR LF; a last shorter line is not printed. Without a\n"
    "terminal the screen is standard output and the keys come from standard input.\n"
    "The texts are Russian, in code page 866 (on a terminal, in the locale's\n"
    "character set).\n"
    "\n",
    // then the options
    "Ctrl-C ends the program at any time.\n"
    "\n"
    "Exit status: 0 after the digits or a message; the error code after a run-time\n"
    "error report on standard output; 255 after Ctrl-C; 2 for an unknown option.\n"
    "\n"
    "See sarnic4(1) for the answers, the limits and the error codes.\n"};

}  // namespace sarnic4
