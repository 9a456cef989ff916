#include "platform/terminal/terminal.hpp"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/system/write_all.hpp"
#include "platform/text/locale_codeset.hpp"

namespace platform {
namespace {

// What restore(), give_back() and take_again() need, kept where a signal
// handler can reach it.
volatile sig_atomic_t g_terminal_fd = -1;
struct termios g_original {};
struct termios g_key_modes {};
volatile sig_atomic_t g_modes_changed = 0;
volatile sig_atomic_t g_key_mode = 0;  // the program runs the terminal in key mode

// Sets the terminal's modes only while the process's group owns the
// terminal: in the background they are the foreground's, and a change would
// raise TTOU, which stops the process (inside a signal handler, for good).
// TTOU is held back meanwhile, so that a move to the background between the
// look and the change cannot stop it either.
bool set_modes_in_foreground(int fd, const termios& modes) noexcept {
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &ttou, &before);
    const bool foreground = tcgetpgrp(fd) == getpgrp();
    if (foreground) tcsetattr(fd, TCSADRAIN, &modes);
    if (!sigismember(&before, SIGTTOU)) sigprocmask(SIG_UNBLOCK, &ttou, nullptr);
    return foreground;
}

void put_back_original() noexcept {
    if (g_terminal_fd >= 0 && g_modes_changed && set_modes_in_foreground(g_terminal_fd, g_original))
        g_modes_changed = 0;
}

}  // namespace

Terminal::Terminal() {
    charset_ = locale_charset(locale_variables_of_environment());
    if (const char* term = std::getenv("TERM")) term_ = term;
    fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ >= 0 && tcgetattr(fd_, &g_original) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
    g_modes_changed = 0;
    g_key_mode = 0;
    g_terminal_fd = fd_;
}

Terminal::~Terminal() {
    restore();
    g_terminal_fd = -1;
    if (fd_ >= 0) ::close(fd_);
}

void Terminal::restore() noexcept {
    g_key_mode = 0;
    put_back_original();
}

void Terminal::give_back() noexcept { put_back_original(); }

void Terminal::take_again() noexcept {
    const int fd = g_terminal_fd;
    if (fd < 0 || !g_key_mode) return;
    if (set_modes_in_foreground(fd, g_key_modes)) g_modes_changed = 1;
}

int Terminal::columns_of(int fd) noexcept {
    struct winsize size {};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

Drawing Terminal::drawing() const {
    struct winsize size {};
    if (fd_ < 0 || ioctl(fd_, TIOCGWINSZ, &size) != 0) return drawing_for(term_, 0, 0);
    return drawing_for(term_, size.ws_row, size.ws_col);
}

void Terminal::write_bytes(std::string_view bytes) const {
    if (fd_ >= 0) write_all(fd_, bytes);
}

void Terminal::write_text(std::string_view cp866) const { write_bytes(text_in(cp866, charset_)); }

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
    g_key_modes = raw;
    g_key_mode = 1;
    g_modes_changed = 1;
    tcsetattr(fd_, TCSADRAIN, &raw);
}

void Terminal::drop_typed_ahead() const {
    if (fd_ >= 0) tcflush(fd_, TCIFLUSH);
}

}  // namespace platform
