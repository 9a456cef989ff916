// The facts the console decides by: the locale's character set from the
// environment's names, the drawing from the terminal's type and size, the
// signals that end or stop a process, and file names as messages show them.
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ending_signals.hpp"
#include "platform/locale_codeset.hpp"
#include "platform/shown_name.hpp"
#include "platform/terminal_kind.hpp"

namespace {

TEST(LocaleCodeset, FirstSetVariableNamesTheCharacterSet) {
    const struct {
        const char* lc_all;
        const char* lc_ctype;
        const char* lang;
        bool utf8;
    } cases[] = {
        // clang-format off
        {nullptr, nullptr, "ru_RU.UTF-8", true},   // installed or not: the name counts
        {nullptr, nullptr, "C.utf8", true},
        {nullptr, nullptr, "en_US.Utf-8@euro", true},
        {nullptr, nullptr, "de_DE.UTF8", true},
        {nullptr, nullptr, "ru_RU.CP866", false},
        {nullptr, nullptr, "ru_RU.KOI8-R", false},
        {nullptr, nullptr, "ru_RU", false},
        {nullptr, nullptr, "C", false},
        {nullptr, nullptr, "POSIX", false},
        {nullptr, nullptr, "xx.UTF-16", false},
        {nullptr, nullptr, "xx.utf8x", false},
        {nullptr, nullptr, nullptr, false},
        {"C", nullptr, "ru_RU.UTF-8", false},        // LC_ALL first
        {"ru_RU.UTF-8", "C", "C", true},
        {nullptr, "C", "ru_RU.UTF-8", false},        // then LC_CTYPE
        {nullptr, "ru_RU.UTF-8", "C", true},
        {"", "", "ru_RU.UTF-8", true},               // an empty value is not set
        {"", "C", "ru_RU.UTF-8", false},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
                                        << (c.lang ? c.lang : "-"));
        EXPECT_EQ(platform::asks_for_utf8({c.lc_all, c.lc_ctype, c.lang}), c.utf8);
    }
}

TEST(TerminalKind, CursorAddressingFromTheTypeName) {
    const struct {
        const char* term;
        bool addressing;
    } cases[] = {
        // clang-format off
        {"xterm-256color", true}, {"xterm", true},    {"screen", true}, {"tmux-256color", true}, {"linux", true},
        {"vt100", true},          {"vt220", true},    {"rxvt-unicode", true}, {"eterm-color", true},
        {"dumber", true},  // not of the dumb family
        {"dumb", false},          {"dumb-emacs-ansi", false}, {"unknown", false}, {"network", false},
        {"dialup", false},        {"emacs", false},   {"lpr", false},   {"printer", false},      {"glasstty", false},
        {"tty33", false},         {"vt52", false},    {"adm3a", false}, {"", false},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        EXPECT_EQ(platform::has_cursor_addressing(c.term), c.addressing);
    }
}

TEST(TerminalKind, ScreenOnlyWhereItFitsAndCanBeAddressed) {
    using platform::Drawing;
    const struct {
        const char* term;
        int rows, cols;
        Drawing drawing;
    } cases[] = {
        // clang-format off
        {"xterm", 25, 80, Drawing::screen},  {"xterm", 50, 200, Drawing::screen},
        {"xterm", 24, 80, Drawing::stream},  {"xterm", 25, 79, Drawing::stream},
        {"xterm", 20, 60, Drawing::stream},  {"xterm", 0, 0, Drawing::stream},
        {"dumb", 25, 80, Drawing::stream},   {"", 50, 200, Drawing::stream},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.term << " " << c.rows << "x" << c.cols);
        EXPECT_EQ(platform::drawing_for(c.term, c.rows, c.cols), c.drawing);
    }
}

// How a child process ends or stops when it raises `signal_number` at its
// default action: 'e' ended by it, 's' stopped, 'c' carried on.
char default_effect(int signal_number) {
    const pid_t pid = fork();
    if (pid == 0) {
        // A group of its own whose parent is in another group of the session:
        // never an orphaned group, whose members the kernel does not stop for
        // TSTP, TTIN and TTOU (the test may itself run in an orphaned group).
        setpgid(0, 0);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigaction(signal_number, &dfl, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        raise(signal_number);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return 's';
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == signal_number ? 'e' : 'c';
}

TEST(EndingSignals, AreThoseWhoseDefaultEndsTheProcess) {
    const std::set<int> ending(platform::ending_signals().begin(), platform::ending_signals().end());
    const std::set<int> stopping(platform::stopping_signals().begin(), platform::stopping_signals().end());
    for (int s = 1; s < NSIG; ++s) {
        if (s == SIGKILL || s == SIGSTOP) continue;
        SCOPED_TRACE(testing::Message() << s << " " << strsignal(s));
        const bool realtime = s >= SIGRTMIN && s <= SIGRTMAX;
        if (s > SIGSYS && !realtime) continue;  // kept by the C library
#ifdef SARNIC_TESTS_UNDER_EMULATION
        if (realtime) continue;  // the emulator keeps some of them for itself
#endif
        const char effect = default_effect(s);
        EXPECT_EQ(platform::ends_by_default(s), effect == 'e');
        EXPECT_EQ(ending.contains(s) || realtime, effect == 'e');
        EXPECT_EQ(stopping.contains(s), effect == 's');
    }
}

TEST(ShownName, LongNamesAreCutTo80CharactersAndThreeDots) {
    const std::string name80(80, 'n');
    EXPECT_EQ(platform::shown_name(""), "");
    EXPECT_EQ(platform::shown_name("e.txt"), "e.txt");
    EXPECT_EQ(platform::shown_name(name80), name80);
    EXPECT_EQ(platform::shown_name(name80 + "x"), name80 + "...");
    EXPECT_EQ(platform::shown_name(std::string(1'000'000, 'n')), name80 + "...");
}

}  // namespace
