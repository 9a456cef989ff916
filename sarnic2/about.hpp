// What sarnic2 --help says about the program.
#pragma once

#include "platform/command_line.hpp"

namespace sarnic2 {

inline constexpr platform::ProgramAbout about{
    "sarnic2",
    "Usage: sarnic2 [--help | --version]\n"
    "\n"
    "Prints the digits of e after the decimal point on its own screen and waits\n"
    "for a key. It asks how many correct digits to compute, how many digits one\n"
    "block holds, how many digits to print in one line, and the name of an output\n"
    "file (an empty answer for none). The digit lines go to the screen and, when a\n"
    "name is given, to that file, its name in capitals, each line ending in CR LF.\n"
    "Without a terminal the screen is standard output and the keys come from\n"
    "standard input. The texts are Russian, in code page 866 (as UTF-8 on a UTF-8\n"
    "terminal). Ctrl-C ends the run at the next line it writes.\n"
    "\n"
    "Exit status: 0 in every case, also after a numbered run-time error report.\n"
    "\n"
    "See sarnic2(1) for the answers, the limits and the error numbers.\n"};

}  // namespace sarnic2
