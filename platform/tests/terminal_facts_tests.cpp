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

#include "platform/system/ending_signals.hpp"
#include "platform/terminal/terminal_kind.hpp"
#include "platform/text/locale_codeset.hpp"
#include "platform/text/shown_name.hpp"

namespace {

TEST(LocaleCodeset, FirstSetVariableNamesTheCharacterSet) {
    using platform::Charset;
    const struct {
        const char* lc_all;
        const char* lc_ctype;
        const char* lang;
        Charset set;
    } cases[] = {
        // clang-format off
        {nullptr, nullptr, "ru_RU.UTF-8", Charset::utf8},   // installed or not: the name counts
        {nullptr, nullptr, "C.utf8", Charset::utf8},
        {nullptr, nullptr, "en_US.Utf-8@euro", Charset::utf8},
        {nullptr, nullptr, "de_DE.UTF8", Charset::utf8},
        {nullptr, nullptr, "C", Charset::utf8},             // no set named: UTF-8
        {nullptr, nullptr, "POSIX", Charset::utf8},
        {nullptr, nullptr, nullptr, Charset::utf8},
        {nullptr, nullptr, "ru_RU.KOI8-R", Charset::koi8_r},
        {nullptr, nullptr, "ru_RU.koi8r", Charset::koi8_r},
        {nullptr, nullptr, "uk_UA.KOI8-U", Charset::koi8_u},
        {nullptr, nullptr, "uk_UA.koi8u", Charset::koi8_u},
        {nullptr, nullptr, "ru_RU.CP1251", Charset::cp1251},
        {nullptr, nullptr, "bg_BG.cp1251", Charset::cp1251},
        {nullptr, nullptr, "ru_RU.WINDOWS-1251", Charset::cp1251},
        {nullptr, nullptr, "ru_RU.ISO-8859-5", Charset::iso8859_5},
        {nullptr, nullptr, "ru_RU.iso88595", Charset::iso8859_5},
        {nullptr, nullptr, "ru_RU.8859_5", Charset::iso8859_5},  // digits only: "iso" before them
        {nullptr, nullptr, "ru_RU.ISO_8859-5@x", Charset::iso8859_5},
        {nullptr, nullptr, "ru_RU.CP866", Charset::cp866},
        {nullptr, nullptr, "ru_RU.IBM866", Charset::cp866},
        {nullptr, nullptr, "ru_RU.866", Charset::cp866},
        {nullptr, nullptr, "ru_RU", Charset::iso8859_5},     // the C library's set of a name without one
        {nullptr, nullptr, "uk_UA", Charset::koi8_u},
        {nullptr, nullptr, "be_BY", Charset::cp1251},
        {nullptr, nullptr, "en_US", Charset::ascii},         // a set not known here
        {nullptr, nullptr, "en_US.ISO-8859-1", Charset::ascii},
        {nullptr, nullptr, "xx.UTF-16", Charset::ascii},
        {nullptr, nullptr, "xx.utf8x", Charset::ascii},
        {nullptr, nullptr, "xx.", Charset::ascii},
        {"C", nullptr, "ru_RU.KOI8-R", Charset::utf8},        // LC_ALL first
        {"ru_RU.KOI8-R", "C", "C", Charset::koi8_r},
        {nullptr, "C", "ru_RU.KOI8-R", Charset::utf8},        // then LC_CTYPE
        {nullptr, "ru_RU.CP1251", "C", Charset::cp1251},
        {"", "", "ru_RU.CP866", Charset::cp866},               // an empty value is not set
        {"", "ru_RU.UTF-8", "ru_RU.CP866", Charset::utf8},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
                                        << (c.lang ? c.lang : "-"));
        EXPECT_EQ(platform::locale_charset({c.lc_all, c.lc_ctype, c.lang}), c.set);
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
    const std::set<int> stopping = {SIGTSTP, SIGTTIN, SIGTTOU};  // STOP cannot be caught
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
    using platform::ShownOn;
    const std::string name80(80, 'n');
    for (const ShownOn where : {ShownOn::terminal, ShownOn::file_or_pipe}) {
        EXPECT_EQ(platform::shown_name("", where), "");
        EXPECT_EQ(platform::shown_name("e.txt", where), "e.txt");
        EXPECT_EQ(platform::shown_name(name80, where), name80);
        EXPECT_EQ(platform::shown_name(name80 + "x", where), name80 + "...");
        EXPECT_EQ(platform::shown_name(std::string(1'000'000, 'n'), where), name80 + "...");
    }
}

TEST(ShownName, ControlCharactersShowAsQuestionMarksOnATerminalOnly) {
    using platform::ShownOn;
    const struct {
        std::string name;
        std::string on_terminal;
    } cases[] = {
        {"\x1b]2;PWNED\x07/x", "?]2;PWNED?/x"},
        {"\x1b[2J", "?[2J"},
        {"a\rb\nc\bd\te\x7f", "a?b?c?d?e?"},
        {std::string("\0x", 2), "?x"},
        {"\x9b\x9d\xe4\xff", "\x9b\x9d\xe4\xff"},  // code page letters (Ы Э ф, no-break space) stay
        {std::string(79, 'n') + "\x1b[2J", std::string(79, 'n') + "?..."},  // the cut comes first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        EXPECT_EQ(platform::shown_name(c.name, ShownOn::terminal), c.on_terminal);
        const std::string cut = c.name.size() > 80 ? c.name.substr(0, 80) + "..." : c.name;
        EXPECT_EQ(platform::shown_name(c.name, ShownOn::file_or_pipe), cut);
    }
}

}  // namespace
