// What sarnic1 --help says about the program.
#pragma once

#include "platform/system/command_line.hpp"

namespace sarnic1 {

// Holds the program's name and help text in one compile-time constant, which main passes to
// platform::answer_options before the console is set up, so a run that ends there asks no
// questions; the wording restates behaviour coded elsewhere, such as the CR LF that run appends
// and the 0 or 1 that end_of_run returns, and must change with it.
inline constexpr platform::ProgramAbout about{
    "sarnic1",
    "Usage: sarnic1 [OPTION]\n"
    "\n"
    "Prints the digits of e after the decimal point. It asks how many correct\n"
    "digits to compute, how many digits one block holds, how many digits to print\n"
    "in one line, and the name of an output file; the end of the input (Ctrl-D) at\n"
    "the last question asks for no file. Several answers may stand on one line. The\n"
    "digit lines go to standard output and, when a name is given, to that file too,\n"
    "each line ending in CR LF. The texts are Russian, in code page 866 (on a\n"
    "terminal, in the locale's character set).\n"
    "\n",
    // then the options
    "Ctrl-C ends the program at any time.\n"
    "\n"
    "Exit status: 0 after the digits or a message; 1 when the output file could not\n"
    "be created or written; 2 for an unknown option.\n"
    "\n"
    "See sarnic1(1) for the answers, the limits and the messages.\n"};

}  // namespace sarnic1
