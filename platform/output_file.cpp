#include "platform/output_file.hpp"

#include <cerrno>
#include <fcntl.h>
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
    return fd_ < 0 ? errno : 0;
}

int OutputFile::write(std::string_view bytes) {
    if (fd_ < 0) return EBADF;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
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
