#include "platform/output_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/cp866.hpp"

namespace platform {

OutputFile::~OutputFile() { close(); }

int OutputFile::create(const std::string& system_name, Creation creation) {
    close();
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    flags |= creation == Creation::new_only ? O_EXCL : O_TRUNC;
    if (system_name.empty()) return ENOENT;
    do {
        fd_ = ::open(system_name.c_str(), flags, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) return errno;
    // Created new or emptied: a regular file starts with no bytes.
    struct stat status {};
    regular_ = fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
    length_ = 0;
    whole_lines_ = 0;
    return 0;
}

int OutputFile::write(std::string_view bytes) {
    if (fd_ < 0) return EBADF;
    std::size_t stored = 0;
    int reason = 0;
    while (stored < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + stored, bytes.size() - stored);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = errno;
            break;
        }
        if (n == 0) {
            reason = ENOSPC;
            break;
        }
        stored += static_cast<std::size_t>(n);
    }
    const std::size_t last_line_end = bytes.substr(0, stored).rfind('\n');
    if (last_line_end != std::string_view::npos)
        whole_lines_ = length_ + static_cast<long long>(last_line_end) + 1;
    length_ += static_cast<long long>(stored);
    if (reason == 0) return 0;
    // A full disk or the file size limit took only a part: the file is cut
    // back to its last line end, so it keeps every whole line it received
    // (also those at the start of a larger write) and no piece of a line.
    if (regular_ && length_ > whole_lines_ && ::ftruncate(fd_, static_cast<off_t>(whole_lines_)) == 0) {
        length_ = whole_lines_;
        ::lseek(fd_, static_cast<off_t>(length_), SEEK_SET);
    }
    return reason;
}

int OutputFile::close() {
    if (fd_ < 0) return 0;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 || errno == EINTR ? 0 : errno;
}

std::string system_file_name(std::string_view cp866_name, bool typed_on_utf8_terminal) {
    return typed_on_utf8_terminal ? cp866::to_utf8(cp866_name) : std::string(cp866_name);
}

}  // namespace platform
