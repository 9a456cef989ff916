/*
 * Makes RunTimeError values and formats them for the user. Failures of an answer take no arguments
 * and carry the unit CON; failures of the file take the system's reason, already sorted into a
 * SystemError class, and the name to show. A file failure begins as the general case, and the
 * switch overwrites only what the reason makes more exact. One report() serves both kinds, because
 * the unit field holds either CON or the file name.
 */
#include "sarnic3/run_time_error.hpp"

#include <utility>

namespace sarnic3 {
namespace {

// A global string is built at program start, so the functions that copy it must not be called
// while another file's globals are being initialised.
const std::string console_unit = "CON";

std::string_view statement_text(Statement statement) {
    switch (statement) {
        case Statement::read: return ": READ(";
        case Statement::open: return ": OPEN(";
        case Statement::write: return ": WRITE(";
    }
    return ": READ(";
}

}  // namespace

RunTimeError not_a_number() { return {6103, Statement::read, console_unit, "the answer is not a number"}; }

RunTimeError number_out_of_range() {
    return {6104, Statement::read, console_unit, "the number is beyond the range of 8-byte reals"};
}

RunTimeError end_of_input() { return {6501, Statement::read, console_unit, "end of input before the answer"}; }

RunTimeError repeat_count_below_one() { return {6502, Statement::read, console_unit, "the repeat count is below 1"}; }

RunTimeError create_failure(platform::SystemError reason, std::string file_name) {
    using platform::SystemError;
    // The name goes into the unit field as given, so it must already be in the form to show.
    RunTimeError error{6414, Statement::open, std::move(file_name), "the file cannot be created"};
    switch (reason) {
        // clang-format off
        case SystemError::exists: error.code = 6415, error.description = "the file exists already"; break;
        case SystemError::path_missing: error.code = 6416, error.description = "the path was not found"; break;
        case SystemError::name_too_long: error.code = 6416, error.description = "the file name or path is too long"; break;
        case SystemError::link_loop: error.code = 6416, error.description = "the path has too many symbolic links"; break;
        case SystemError::too_many_open_files: error.code = 6417, error.description = "too many files are open"; break;
        // From here on the code stays 6414 and only the description changes.
        case SystemError::access_denied: error.description = "access to the file is denied"; break;
        case SystemError::read_only: error.description = "the file system is read-only"; break;
        case SystemError::disk_full: error.description = "no room on the disk for a new file"; break;
        // clang-format on
        default: break;
    }
    return error;
}

RunTimeError write_failure(platform::SystemError reason, std::string file_name) {
    using platform::SystemError;
    RunTimeError error{6422, Statement::write, std::move(file_name), "the file cannot be written"};
    switch (reason) {
        case SystemError::disk_full: error.description = "the disk is full"; break;
        case SystemError::file_too_large: error.description = "the file has grown beyond the size allowed"; break;
        default: break;
    }
    return error;
}

// A full disk while writing A.TXT gives "F6422: WRITE(A.TXT)", then "- the disk is full".
std::string report(const RunTimeError& error) {
    std::string text = "\r\nrun-time error F";
    text += std::to_string(error.code);
    text += statement_text(error.statement);
    text += error.unit;
    text += ")\r\n- ";
    text += error.description;
    text += "\r\n";
    return text;
}

}  // namespace sarnic3
