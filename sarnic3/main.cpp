// sarnic3: asks for the digits wanted, the digits per block and an output
// file name ("0" for none), then prints the digits of e after the decimal
// point one block per line, right-justified, and copies the lines to a file
// that it creates new.
#include <new>
#include <span>
#include <string>

#include "engine/engine.hpp"
#include "platform/system/floating_environment.hpp"
#include "platform/system/run_end.hpp"
#include "platform/terminal/console.hpp"
#include "platform/text/cp866.hpp"
#include "platform/text/shown_name.hpp"
#include "sarnic3/about.hpp"
#include "sarnic3/answers.hpp"
#include "sarnic3/dialogue.hpp"
#include "sarnic3/rules.hpp"
#include "sarnic3/run_time_error.hpp"
#include "sarnic3/texts.hpp"

namespace {

using sarnic3::Rules;
using RunEnd = platform::RunEnd<sarnic3::RunTimeError>;

// The quantities of the run.
sarnic3::Inputs in;  // N, L
std::string Q;       // the file-name answer; "0" for no file
engine::Quantities<Rules> q;
// The bytes Q's characters were typed in.
std::string Q_typed;
std::string file_name;  // FIL's name as shown in reports

// FIL created new just before the first line, under the name Q gives (a
// blank Q takes the command line's first argument, then asks); false when Q
// asks for no file.
bool create_file(sarnic3::Dialogue& dialogue, platform::Console& console, std::span<const std::string> arguments) {
    if (sarnic3::asks_for_no_file(Q)) return false;
    std::size_t next_argument = 0;
    const sarnic3::FileName name = sarnic3::output_file_name(
        Q, arguments, next_argument, [&] { return dialogue.ask(sarnic3::texts::file_name_question); }, Q_typed);
    // Reports show the name in code page bytes: a typed name is in them
    // already, an argument is in the locale's character set.
    file_name = platform::shown_name(
        name.typed ? name.name : platform::code_page_text(name.name, console.terminal().charset()),
        console.standard_error().is_terminal() ? platform::ShownOn::terminal : platform::ShownOn::file_or_pipe);
    // The file carries the name as the terminal echoed it.
    if (const platform::SystemFailure failure =
            console.output_file().create(name.system_name, platform::OutputFile::Creation::new_only))
        throw sarnic3::create_failure(failure.kind(), file_name);
    return true;
}

// The questions, then the digits one block per line (to the console, then
// to the file) and the file closed, or one of the engine's messages.
RunEnd run(sarnic3::Dialogue& dialogue, platform::Console& console, std::span<const std::string> arguments) {
    const sarnic3::NextLine answer = [&] { return dialogue.read_answer(); };
    dialogue.prompt(sarnic3::texts::prompt_digits);
    in.N = sarnic3::read_number(answer, in.N);
    dialogue.prompt(sarnic3::texts::prompt_block_width);
    in.L = sarnic3::read_number(answer, in.L);
    dialogue.prompt(sarnic3::texts::prompt_file_name);
    Q = sarnic3::read_file_name_answer(answer, &Q_typed);

    Rules rules;
    platform::OutputFile& FIL = console.output_file();
    bool to_file = false;
    engine::LinesTo output([&] { to_file = create_file(dialogue, console, arguments); },
                           [&](const std::string& line) {
                               dialogue.record(line);
                               if (!to_file) return;
                               if (const platform::SystemFailure failure = FIL.write(line + "\r\n"))
                                   throw sarnic3::write_failure(failure.kind(), file_name);
                           });
    switch (engine::run(rules, q, in, output)) {
        case engine::Outcome::done: break;
        case engine::Outcome::digit_limit:
            dialogue.record(sarnic3::texts::digit_limit_message);
            return RunEnd::message();
        case engine::Outcome::block_width:
            // Blocks that cannot hold L decimal digits each, or a quotient
            // beyond 32 bits, would give digit lines that are not e's.
            dialogue.record(sarnic3::texts::block_width_message);
            return RunEnd::message();
    }
    if (to_file) {
        if (const platform::SystemFailure failure = FIL.close())
            throw sarnic3::write_failure(failure.kind(), file_name);
    }
    return RunEnd::normal();
}

// The stop message after the digits or a message, exit code 0; a run-time
// error's report on standard error after the console's pending output, any
// open file closed, exit code 1. No break key ends a run: Ctrl-C ends the
// process.
int end_of_run(sarnic3::Dialogue& dialogue, platform::Console& console, const RunEnd& end) {
    switch (end.kind) {
        case RunEnd::Kind::normal:
        case RunEnd::Kind::message: dialogue.stop(); return 0;
        case RunEnd::Kind::run_time_error:
            dialogue.flush();
            console.standard_error().write(sarnic3::report(end.error));
            console.standard_error().flush();
            console.output_file().close();
            dialogue.end_open_line();
            return 1;
        case RunEnd::Kind::break_key:
        case RunEnd::Kind::out_of_memory: break;
    }
    throw std::bad_alloc();  // memory ran out: the process ends as the C++ run time ends it
}

}  // namespace

int main(int argc, char** argv) {
    platform::use_default_floating_environment();
    const platform::CommandLine command_line = platform::parse_command_line(argc, argv);
    if (const auto end = platform::answer_options(command_line, sarnic3::about)) return *end;
    platform::Console console({});
    sarnic3::Dialogue dialogue(console.standard_output(), console.standard_input());
    return end_of_run(dialogue, console, platform::run_to_end<sarnic3::RunTimeError>([&] {
                          return run(dialogue, console, command_line.operands);
                      }));
}
