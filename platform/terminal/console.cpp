#include "platform/terminal/console.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace platform {
namespace {

// What the last words reach, kept where a signal handler can reach it.
OutputFile* volatile g_file = nullptr;
ScreenRenderer* volatile g_renderer = nullptr;
volatile bool g_console_made = false;
// Standard input was closed when the program started (and is held by /dev/null).
bool g_input_closed = false;

bool input_redirected() { return !g_input_closed && ::isatty(STDIN_FILENO) != 1; }

}  // namespace

// Otherwise the terminal or the output file would be opened under the
// number and receive what the program writes to the stream. /dev/null opened
// for reading only holds the place, so writes still fail and reads see the
// end of the input, as on a closed descriptor.
Console::StandardDescriptorsHeld::StandardDescriptorsHeld() {
    // One console owns the terminal: a second would restore it under the first.
    if (g_console_made) throw std::logic_error("a second console");
    g_console_made = true;
    g_input_closed = false;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        if (fd == STDIN_FILENO) g_input_closed = true;
        // The lower numbers are all open, so this one is the lowest free.
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) ::close(held);
    }
}

Console::StandardDescriptorsHeld::~StandardDescriptorsHeld() { g_console_made = false; }

Console::Console(Settings settings)
    // Without a terminal the handlers have nothing to put back until the
    // output file is created, which takes them itself.
    : signals_(last_words, settings.break_flag, {.before_stop = before_stop, .after_resume = after_resume},
               terminal_.present() ? SignalHandling::Taking::at_once : SignalHandling::Taking::when_needed) {
    g_file = &file_;
    // exit() from anywhere still puts the terminal back (without one there
    // is nothing to put back).
    if (terminal_.present()) {
        static const bool restore_at_exit = std::atexit([] { Terminal::restore(); }) == 0;
        static_cast<void>(restore_at_exit);
    }
    if (settings.key_mode) terminal_.enter_key_mode();
}

Console::~Console() {
    g_renderer = nullptr;
    g_file = nullptr;
    Terminal::restore();
}

void Console::last_words() noexcept {
    if (OutputFile* file = g_file) file->write_out_in_handler();
    if (ScreenRenderer* renderer = g_renderer) renderer->reset_colours_in_handler();
    Terminal::restore();
}

void Console::before_stop() noexcept {
    if (ScreenRenderer* renderer = g_renderer) renderer->reset_colours_in_handler();
    Terminal::give_back();
}

void Console::after_resume() noexcept { Terminal::take_again(); }

bool Console::keys_from_terminal() const { return terminal_.present() && !input_redirected(); }

TextOutput& Console::standard_output() {
    if (!standard_output_) standard_output_.emplace(STDOUT_FILENO, terminal_);
    return *standard_output_;
}

TextOutput& Console::standard_error() {
    if (!standard_error_) standard_error_.emplace(STDERR_FILENO, terminal_);
    return *standard_error_;
}

TextInput& Console::standard_input() {
    if (!standard_input_) standard_input_.emplace(STDIN_FILENO, &standard_output(), terminal_);
    return *standard_input_;
}

StraightScreen& Console::straight_screen() {
    if (!straight_screen_) straight_screen_.emplace(standard_output(), terminal_);
    return *straight_screen_;
}

TextScreen& Console::screen() {
    if (!screen_) screen_.emplace();
    return *screen_;
}

ScreenRenderer& Console::renderer() {
    if (!renderer_) {
        if (terminal_.present()) {
            renderer_.emplace(screen(), ScreenRenderer::Target::terminal, terminal_.fd(), terminal_.charset());
        } else {
            renderer_.emplace(screen(), ScreenRenderer::Target::stream, STDOUT_FILENO);
        }
        g_renderer = &*renderer_;
        if (terminal_.present()) {
            // The window decides at the start, and after every resize or
            // resume, whether the screen is drawn or written as a stream.
            renderer_->show_as(terminal_.drawing());
            renderer_->watch([this]() -> std::optional<Drawing> {
                if (!take_redraw_request()) return std::nullopt;
                return terminal_.drawing();
            });
        }
    }
    return *renderer_;
}

Keyboard& Console::keyboard() {
    if (!keyboard_) {
        // A redirected standard input is the keyboard even when a terminal
        // is there; the screen stays on the terminal.
        if (keys_from_terminal()) {
            keyboard_.emplace(terminal_.fd(), Keyboard::Source::terminal, terminal_.charset());
        } else {
            keyboard_.emplace(STDIN_FILENO, Keyboard::Source::stream, Charset::cp866);
        }
        // A resize or a resume while a key is awaited draws the screen again.
        keyboard_->on_redraw([this] {
            if (renderer_) renderer_->flush();
        });
    }
    return *keyboard_;
}

}  // namespace platform
