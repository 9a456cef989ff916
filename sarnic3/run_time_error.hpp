// sarnic3's run-time errors: what stopped the run, and the report that goes
// to standard error before the program ends with exit code 1.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/system_error.hpp"

namespace sarnic3 {

// The statement that failed, as the report names it.
enum class Statement { read, open, write };

struct RunTimeError {
    int code;  // the four digits after the letter F
    Statement statement;
    std::string unit;              // "CON", or the file name as shown
    std::string_view description;  // one line of English
};

// Failures of an answer read from the console.
RunTimeError not_a_number();            // F6103
RunTimeError number_out_of_range();     // F6104
RunTimeError end_of_input();            // F6501
RunTimeError repeat_count_below_one();  // F6502

// Failures of the output file, from the class of the system's reason.
RunTimeError create_failure(platform::SystemError reason, std::string file_name);
RunTimeError write_failure(platform::SystemError reason, std::string file_name);

// CR LF, "run-time error F6103: READ(CON)", CR LF, "- ", the description, CR LF.
std::string report(const RunTimeError& error);

}  // namespace sarnic3
