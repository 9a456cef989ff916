/*
 * Builds the report line for a run-time error and turns the errno value of a failed file operation
 * into one of the codes such a line can show. The two functions share no state, so a caller may
 * pass the result of file_error_code on to report.
 */
#include "sarnic4/run_error.hpp"

#include <cerrno>

namespace sarnic4 {
namespace {

void append_hex4(std::string& text, std::uint16_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // The highest four bits go first and leading zeros stay, so 0x01AF becomes "01AF".
    for (int shift = 12; shift >= 0; shift -= 4)
        text.push_back(digits[(static_cast<unsigned>(value) >> static_cast<unsigned>(shift)) & 0xFu]);
}

}  // namespace

std::string report(int code, std::uint16_t segment, std::uint16_t offset) {
    std::string text = "Runtime error ";
    // Clamping to 0 ... 999 keeps the three divisions below to one digit each: 5 prints as "005",
    // 1200 as "999".
    const int c = code < 0 ? 0 : code > 999 ? 999 : code;
    text.push_back(static_cast<char>('0' + c / 100));
    text.push_back(static_cast<char>('0' + c / 10 % 10));
    text.push_back(static_cast<char>('0' + c % 10));
    text += " at ";
    append_hex4(text, segment);
    text.push_back(':');
    append_hex4(text, offset);
    text += ".\r\n";
    return text;
}

int file_error_code(int reason) {
    switch (reason) {
    // A name the system cannot take.
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return file_not_found;
    // A directory on the way is missing or is not a directory.
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return path_not_found;
    case EMFILE:
    case ENFILE:
        return too_many_open_files;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
    case EEXIST:
        return file_access_denied;
    // The disk is full, or the file may not grow.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return disk_write_error;
    case EROFS:
        return write_protected;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return drive_not_ready;
    case EIO:
        return write_fault;
    default:
        // An errno value without a case above, 0 included, still yields a code.
        return general_failure;
    }
}

}  // namespace sarnic4
