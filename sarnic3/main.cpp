// sarnic3: asks for the digits wanted, the digits per block and an output
// file name ("0" for none), then prints the digits of e after the decimal
// point one block per line, right-justified, and copies the lines to a file
// that it creates new.
#include <span>
#include <string>

#include "engine/engine.hpp"
#include "platform/console.hpp"
#include "platform/cp866.hpp"
#include "platform/floating_environment.hpp"
#include "platform/shown_name.hpp"
#include "sarnic3/about.hpp"
#include "sarnic3/answers.hpp"
#include "sarnic3/console.hpp"
#include "sarnic3/errors.hpp"
#include "sarnic3/rules.hpp"
#include "sarnic3/texts.hpp"

namespace {

using sarnic3::Rules;

// The quantities of the run.
sarnic3::Inputs in;  // N, L
std::string Q;       // the file-name answer; "0" for no file
std::string Q_typed;  // the bytes its characters were typed in
engine::Quantities<Rules> q;
std::string file_name;  // FIL's name as shown in reports

// The run-time error report on standard error after the console's pending
// output; any open file closed; exit code 1.
int end_with_report(sarnic3::Console& console, platform::TextOutput& errors, platform::OutputFile& FIL,
                    const sarnic3::RunTimeError& error) {
    console.flush();
    errors.write(sarnic3::report(error));
    errors.flush();
    FIL.close();
    console.end_open_line();
    return 1;
}

// FIL created new just before the first line, under the name Q gives (a
// blank Q takes the command line's first argument, then asks); false when Q
// asks for no file.
bool create_file(sarnic3::Console& console, platform::Console& terminal, std::span<const std::string> arguments) {
    if (sarnic3::asks_for_no_file(Q)) return false;
    std::size_t next_argument = 0;
    const sarnic3::FileName name = sarnic3::output_file_name(
        Q, arguments, next_argument, [&] { return console.ask(sarnic3::texts::file_name_question); }, Q_typed);
    // Reports show the name in code page bytes: a typed name is in them
    // already, an argument is in the locale's character set.
    file_name = platform::shown_name(
        name.typed ? name.name : platform::code_page_text(name.name, terminal.terminal().charset()),
        terminal.standard_error().is_terminal() ? platform::ShownOn::terminal : platform::ShownOn::file_or_pipe);
    // The file carries the name as the terminal echoed it.
    if (const platform::SystemFailure failure =
            terminal.output_file().create(name.system_name, platform::OutputFile::Creation::new_only))
        throw sarnic3::create_failure(failure.kind(), file_name);
    return true;
}

// The questions, the digits one block per line (to the console, then to
// the file), the file closed, the stop message.
int run(sarnic3::Console& console, platform::Console& terminal, std::span<const std::string> arguments) {
    const sarnic3::NextLine answer = [&] { return console.read_answer(); };
    console.prompt(sarnic3::texts::prompt_digits);
    in.N = sarnic3::read_number(answer, in.N);
    console.prompt(sarnic3::texts::prompt_block_width);
    in.L = sarnic3::read_number(answer, in.L);
    console.prompt(sarnic3::texts::prompt_file_name);
    Q = sarnic3::read_file_name_answer(answer, &Q_typed);

    Rules rules;
    platform::OutputFile& FIL = terminal.output_file();
    bool to_file = false;
    engine::LinesTo output([&] { to_file = create_file(console, terminal, arguments); },
                           [&](const std::string& line) {
                               console.record(line);
                               if (!to_file) return;
                               if (const platform::SystemFailure failure = FIL.write(line + "\r\n"))
                                   throw sarnic3::write_failure(failure.kind(), file_name);
                           });
    switch (engine::run(rules, q, in, output)) {
        case engine::Outcome::done:
            if (!to_file) break;
            if (const platform::SystemFailure failure = FIL.close())
                throw sarnic3::write_failure(failure.kind(), file_name);
            break;
        case engine::Outcome::digit_limit: console.record(sarnic3::texts::digit_limit_message); break;
        case engine::Outcome::block_width:
            // Blocks that cannot hold L decimal digits each, or a quotient
            // beyond 32 bits, would give digit lines that are not e's.
            console.record(sarnic3::texts::block_width_message);
            break;
    }
    console.stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::use_default_floating_environment();
    const platform::CommandLine command_line = platform::parse_command_line(argc, argv);
    if (const auto end = platform::answer_options(command_line, sarnic3::about)) return *end;
    platform::Console terminal({});
    sarnic3::Console console(terminal.standard_output(), terminal.standard_input());
    try {
        return run(console, terminal, command_line.operands);
    } catch (const sarnic3::RunTimeError& error) {
        return end_with_report(console, terminal.standard_error(), terminal.output_file(), error);
    }
}
