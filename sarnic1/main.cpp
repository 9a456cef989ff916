// sarnic1: asks for the digits wanted, the digits per block, the digits per
// line and an output file name, then prints the digits of e after the
// decimal point in lines on standard output and copies them to the file.
#include <new>
#include <span>
#include <string>

#include "engine/engine.hpp"
#include "platform/system/floating_environment.hpp"
#include "platform/system/run_end.hpp"
#include "platform/terminal/console.hpp"
#include "platform/text/cp866.hpp"
#include "platform/text/shown_name.hpp"
#include "sarnic1/about.hpp"
#include "sarnic1/dialogue.hpp"
#include "sarnic1/rules.hpp"
#include "sarnic1/run_time_error.hpp"
#include "texts/dialogue_texts.hpp"

namespace {

using sarnic1::Rules;
using RunEnd = platform::RunEnd<sarnic1::RunTimeError>;

// The quantities of the run.
sarnic1::Inputs in;  // N, L, K
std::string Q;       // output file name; empty: no file
engine::Quantities<Rules> q;
// The bytes Q was typed in: the name the system gets.
std::string Q_typed;

// The screen cleared, the questions, then the digits in lines and the file
// closed, or one of the engine's messages.
RunEnd run(sarnic1::Dialogue& dialogue, platform::Console& console, std::span<const std::string>) {
    platform::OutputFile& FIL = console.output_file();
    dialogue.clear();
    dialogue.ask(texts::prompt_digits, in.N);
    dialogue.ask(texts::prompt_block_width, in.L);
    dialogue.ask(texts::prompt_line_width, in.K);
    dialogue.ask(texts::prompt_file_name, Q, &Q_typed);

    // The digits, then the lines: each to standard output, then to the file,
    // which is created just before the first. A file that cannot be created
    // or written does not stop the digits on standard output; the reason is
    // shown once they are all out.
    Rules rules;
    platform::SystemFailure file_error;
    engine::LinesTo output(
        [&] {
            // The file carries the name as the terminal echoed it.
            if (!Q.empty()) file_error = FIL.create(Q_typed, platform::OutputFile::Creation::replace);
        },
        [&](const std::string& line) {
            const std::string with_end = line + "\r\n";
            dialogue.write_line(with_end);
            if (FIL.is_open() && !file_error) file_error = FIL.write(with_end);
        });
    switch (engine::run(rules, q, in, output)) {
        case engine::Outcome::done: break;
        case engine::Outcome::digit_limit: dialogue.show_message(texts::digit_limit_message); return RunEnd::message();
        case engine::Outcome::block_width: dialogue.show_message(texts::block_width_message); return RunEnd::message();
    }
    if (FIL.is_open()) {
        const platform::SystemFailure close_error = FIL.close();
        if (!file_error) file_error = close_error;
    }
    if (file_error) throw sarnic1::RunTimeError{file_error};
    return RunEnd::normal();
}

// Exit code 0 at the normal end and after a message; a file that failed
// names itself and the system's reason on the screen, exit code 1. No break
// key ends a run (Ctrl-C ends the process), and memory running out has no
// report of its own.
int end_of_run(sarnic1::Dialogue& dialogue, platform::Console&, const RunEnd& end) {
    switch (end.kind) {
        case RunEnd::Kind::normal:
        case RunEnd::Kind::message: return 0;
        case RunEnd::Kind::run_time_error: {
            std::string report(platform::cp866::encode("не удалось записать выходной файл "));
            report += platform::shown_name(
                Q, dialogue.on_terminal() ? platform::ShownOn::terminal : platform::ShownOn::file_or_pipe);
            report += ": ";
            report += end.error.failure.message();
            dialogue.show_message(report);
            return 1;
        }
        case RunEnd::Kind::break_key:
        case RunEnd::Kind::out_of_memory: break;
    }
    throw std::bad_alloc();  // the process ends as the C++ run time ends it
}

}  // namespace

int main(int argc, char** argv) {
    platform::use_default_floating_environment();
    const platform::CommandLine command_line = platform::parse_command_line(argc, argv);
    if (const auto end = platform::answer_options(command_line, sarnic1::about)) return *end;
    platform::Console console({});
    sarnic1::Dialogue dialogue(console.standard_output(), console.standard_input(), console.straight_screen());
    return end_of_run(dialogue, console, platform::run_to_end<sarnic1::RunTimeError>([&] {
                          return run(dialogue, console, command_line.operands);
                      }));
}
