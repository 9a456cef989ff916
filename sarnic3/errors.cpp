/*
 * Builds the errors that end a run and turns one into its report text. The answer errors are fixed
 * values on the console unit, while the two file errors begin with a general code and description
 * that the errno value may then narrow, so an unlisted errno still gives a complete error.
 * report() puts code, statement and unit on one line and the description on the next.
 */
#include "sarnic3/errors.hpp"

#include <cerrno>
#include <utility>

namespace sarnic3 {
namespace {

const std::string console_unit = "CON";

std::string_view statement_text(Statement statement) {
    switch (statement) {
        case Statement::read: return ": READ(";
        case Statement::open: return ": OPEN(";
        case Statement::write: return ": WRITE(";
    }
    // Reached only by a value that is none of the enumerators; without it such a value would run
    // off the end, which is undefined.
    return ": READ(";
}

}  // namespace

RunTimeError not_a_number() { return {6103, Statement::read, console_unit, "the answer is not a number"}; }

RunTimeError number_out_of_range() {
    return {6104, Statement::read, console_unit, "the number is beyond the range of 8-byte reals"};
}

RunTimeError end_of_input() { return {6501, Statement::read, console_unit, "end of input before the answer"}; }

RunTimeError repeat_count_below_one() {
    return {6502, Statement::read, console_unit, "the repeat count is below 1"};
}

RunTimeError create_failure(int reason, std::string file_name) {
    // file_name is moved from here, so nothing below may read it.
    RunTimeError error{6414, Statement::open, std::move(file_name), "the file cannot be created"};
    switch (reason) {
        case EEXIST: error.code = 6415, error.description = "the file exists already"; break;
        case ENOENT:
        case ENOTDIR: error.code = 6416, error.description = "the path was not found"; break;
        case ENAMETOOLONG: error.code = 6416, error.description = "the file name or path is too long"; break;
        case ELOOP: error.code = 6416, error.description = "the path has too many symbolic links"; break;
        case EMFILE:
        case ENFILE: error.code = 6417, error.description = "too many files are open"; break;
        case EACCES:
        // The code stays 6414; only the description changes.
        case EPERM: error.description = "access to the file is denied"; break;
        case EROFS: error.description = "the file system is read-only"; break;
        case ENOSPC:
        case EDQUOT: error.description = "no room on the disk for a new file"; break;
        default: break;
    }
    return error;
}

RunTimeError write_failure(int reason, std::string file_name) {
    RunTimeError error{6422, Statement::write, std::move(file_name), "the file cannot be written"};
    switch (reason) {
        case ENOSPC:
        case EDQUOT: error.description = "the disk is full"; break;
        case EFBIG: error.description = "the file has grown beyond the size allowed"; break;
        default: break;
    }
    return error;
}

// EEXIST for A.TXT gives "run-time error F6415: OPEN(A.TXT)" and then "- the file exists already".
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
