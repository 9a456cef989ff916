#include "platform/terminal.hpp"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "platform/cp866.hpp"

namespace platform {
namespace {

// What the signal handlers need, kept where they can reach it without locks.
int g_terminal_fd = -1;
struct termios g_original {};
volatile sig_atomic_t g_modes_changed = 0;
volatile sig_atomic_t g_break_enabled = 0;
volatile sig_atomic_t g_break = 0;
volatile sig_atomic_t g_break_count = 0;
void (*volatile g_last_words)() = nullptr;

void restore_modes() {
    if (g_terminal_fd >= 0 && g_modes_changed) {
        tcsetattr(g_terminal_fd, TCSADRAIN, &g_original);
        g_modes_changed = 0;
    }
}

void end_by_signal(int signal_number) {
    if (auto action = g_last_words) action();
    restore_modes();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal_number, &dfl, nullptr);
    raise(signal_number);
}

void on_signal(int signal_number) {
    if (signal_number == SIGINT && g_break_enabled) {
        g_break = 1;
        g_break_count = g_break_count + 1;
        return;
    }
    end_by_signal(signal_number);
}

void install_handlers() {
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        struct sigaction old {};
        sigaction(s, nullptr, &old);
        // A signal the invoking shell ignores stays ignored.
        if (old.sa_handler != SIG_IGN) sigaction(s, &action, nullptr);
    }
    // Under a file size limit (ulimit -f) a write that would pass it then
    // fails with EFBIG and the program reports it like any failed write; by
    // default the signal would end the process with a core dump instead.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

// A standard stream that is closed when the program starts stays closed to
// it, but its number is taken: otherwise the terminal or the output file
// would be opened under it and receive what the program writes to the
// stream. /dev/null opened for reading only holds the place, so writes still
// fail and reads see the end of the input, as on a closed descriptor.
void hold_standard_descriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        // The lower numbers are all open, so this one is the lowest free.
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) ::close(held);
    }
}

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

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

Terminal& Terminal::get() {
    static Terminal terminal;
    return terminal;
}

Terminal::Terminal() {
    hold_standard_descriptors();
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
    g_terminal_fd = fd_;
    install_handlers();
    std::atexit([] { restore_modes(); });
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

void Terminal::restore() const { restore_modes(); }

void enable_break_flag() {
    Terminal::get();  // the handlers are installed with the terminal
    g_break_enabled = 1;
}
bool break_requested() { return g_break != 0; }
void clear_break() { g_break = 0; }
unsigned break_count() { return static_cast<unsigned>(g_break_count); }
void set_last_words(void (*action)()) { g_last_words = action; }

}  // namespace platform
