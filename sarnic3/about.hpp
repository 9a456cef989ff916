// What sarnic3 --help says about the program.
#pragma once

#include "platform/system/command_line.hpp"

namespace sarnic3 {

// Holds fixed help text in pieces, the program's name, the part before the option list and the
// part after it, so an option's own description does not belong in these strings. The wording
// restates rules coded in answers.cpp, such as "0" alone meaning no file and a blank answer taking
// the next unused NAME, so the two must change together.
inline constexpr platform::ProgramAbout about{
    "sarnic3",
    "Usage: sarnic3 [OPTION] [--] [NAME...]\n"
    "\n"
    "Prints the digits of e after the decimal point, one block per line. It asks\n"
    "how many correct digits to compute, how many digits one block holds, and the\n"
    "name of an output file, \"0\" for none. The digit lines go to standard output\n"
    "and to that file, which must not exist yet, each line ending in CR LF. A blank\n"
    "name is taken from the command line: the next NAME not yet used, after a \"--\"\n"
    "even one beginning with \"-\"; without one the program asks for it. The texts\n"
    "are Russian, in code page 866 (on a terminal, in the locale's character set).\n"
    "\n",
    // then the options
    "Ctrl-C ends the program at any time.\n"
    "\n"
    "Exit status: 0 after the stop message; 1 after a run-time error report on\n"
    "standard error; 2 for an unknown option.\n"
    "\n"
    "See sarnic3(1) for the answers, the limits and the error codes.\n"};

}  // namespace sarnic3
