#include "platform/terminal.hpp"

#include <clocale>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "platform/cp866.hpp"
#include "platform/write_all.hpp"

namespace platform {
namespace {

// What restore() needs, kept where a signal handler can reach it.
volatile sig_atomic_t g_terminal_fd = -1;
struct termios g_original {};
volatile sig_atomic_t g_modes_changed = 0;

bool locale_is_utf8() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    const bool utf8 = codeset != nullptr &&
                      (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    // Only the character set is taken from the environment; number formats
    // and everything else stay in the neutral locale.
    std::setlocale(LC_ALL, "C");
    return utf8;
}

}  // namespace

Terminal::Terminal() {
    fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ >= 0) {
        // A terminal shows the texts in the locale's character set, so the
        // locale is read at once; its files need a descriptor for a moment,
        // which they get before the terminal keeps one (a process allowed
        // no more than the standard streams and the terminal still reads
        // it). Without a terminal the locale is read only when asked for,
        // so a run on pipes never loads it.
        ::close(fd_);
        utf8();
        fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    if (fd_ >= 0 && tcgetattr(fd_, &g_original) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
    g_modes_changed = 0;
    g_terminal_fd = fd_;
}

Terminal::~Terminal() {
    restore();
    g_terminal_fd = -1;
    if (fd_ >= 0) ::close(fd_);
}

void Terminal::restore() noexcept {
    if (g_terminal_fd >= 0 && g_modes_changed) {
        tcsetattr(g_terminal_fd, TCSADRAIN, &g_original);
        g_modes_changed = 0;
    }
}

bool Terminal::utf8() const {
    if (!utf8_known_) {
        utf8_ = locale_is_utf8();
        utf8_known_ = true;
    }
    return utf8_;
}

void Terminal::write_bytes(std::string_view bytes) const {
    if (fd_ >= 0) write_all(fd_, bytes);
}

void Terminal::write_text(std::string_view cp866) const {
    write_bytes(utf8() ? cp866::to_utf8(cp866) : std::string(cp866));
}

void Terminal::write_text_unprocessed(std::string_view cp866) const {
    if (fd_ < 0) return;
    struct termios now {};
    if (tcgetattr(fd_, &now) != 0) return write_text(cp866);
    struct termios raw_output = now;
    raw_output.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    g_modes_changed = 1;
    tcsetattr(fd_, TCSADRAIN, &raw_output);
    write_text(cp866);
    tcsetattr(fd_, TCSADRAIN, &now);
}

void Terminal::enter_key_mode() {
    if (fd_ < 0) return;
    struct termios raw = g_original;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    // Ctrl-C stays the interrupt, but flushes nothing: keys typed ahead and
    // output already written survive a break that only sets a flag.
    raw.c_lflag |= ISIG | NOFLSH;
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    g_modes_changed = 1;
    tcsetattr(fd_, TCSADRAIN, &raw);
}

void Terminal::drop_typed_ahead() const {
    if (fd_ >= 0) tcflush(fd_, TCIFLUSH);
}

}  // namespace platform
