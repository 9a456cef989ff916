#include "platform/system/write_all.hpp"

#include <cerrno>
#include <unistd.h>

namespace platform {

Written write_all(int fd, std::string_view bytes, bool (*give_up)()) noexcept {
    Written written;
    while (written.stored < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written.stored, bytes.size() - written.stored);
        if (n < 0) {
            if (errno == EINTR && (give_up == nullptr || !give_up())) continue;
            written.reason = errno;
            break;
        }
        if (n == 0) {
            written.reason = ENOSPC;
            break;
        }
        written.stored += static_cast<std::size_t>(n);
    }
    return written;
}

}  // namespace platform
