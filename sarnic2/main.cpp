// sarnic2: asks for the digits wanted, the digits per block, the digits per
// line and an output file name, then prints the digits of e after the
// decimal point in lines in the screen's 24-row window, copies them to the
// file, and waits for one key. Every quantity is a double; a failure ends the
// run with a numbered error report, and every way out has exit code 0.
#include <span>
#include <string>

#include "engine/engine.hpp"
#include "platform/system/floating_environment.hpp"
#include "platform/system/run_end.hpp"
#include "platform/terminal/console.hpp"
#include "sarnic2/about.hpp"
#include "sarnic2/answers.hpp"
#include "sarnic2/dialogue.hpp"
#include "sarnic2/file_errors.hpp"
#include "sarnic2/rules.hpp"
#include "sarnic2/run_time_error.hpp"
#include "texts/dialogue_texts.hpp"

namespace {

using sarnic2::Rules;
using sarnic2::Statement;
using RunEnd = platform::RunEnd<sarnic2::RunTimeError>;

// The quantities of the run.
sarnic2::Inputs in;  // N, L, K
std::string Q;       // output file name; empty: no file
engine::Quantities<Rules> q;

// The name is created with the letters a-z made A-Z, or emptied when it
// exists. A break while the creation waits (a FIFO without a reader) leaves
// no file, and the first digit line then ends the run as the break does.
void create_file(platform::OutputFile& FIL) {
    std::string name = Q;
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const platform::SystemFailure failure = FIL.create(name, platform::OutputFile::Creation::replace);
    if (failure && !failure.interrupted())
        sarnic2::raise(sarnic2::creation_error(failure.kind()), Statement::create_file);
}

// The screen cleared, the questions, then the digits in lines (to the
// screen, then to the file) and the file closed, or one of the engine's
// messages; a key ends a run that showed the digits.
RunEnd run(sarnic2::Dialogue& dialogue, platform::Console& console, std::span<const std::string>) {
    platform::OutputFile& FIL = console.output_file();
    dialogue.clear();
    dialogue.write_prompt(texts::prompt_digits);
    in.N = sarnic2::read_number_answer(dialogue.read_answer());
    dialogue.write_prompt(texts::prompt_block_width);
    in.L = sarnic2::read_number_answer(dialogue.read_answer());
    dialogue.write_prompt(texts::prompt_line_width);
    in.K = sarnic2::read_number_answer(dialogue.read_answer());
    dialogue.write_prompt(texts::prompt_file_name);
    Q = sarnic2::read_file_name_answer(dialogue.read_answer());

    // The rules create G with indices 0 ... B once B is known; the file is
    // created just before the first line.
    Rules rules;
    engine::LinesTo output(
        [&] {
            if (!Q.empty()) create_file(FIL);
        },
        [&](const std::string& line) {
            dialogue.write_line(line);
            if (!FIL.is_open()) return;
            const platform::SystemFailure failure = FIL.write(line + "\r\n");
            if (failure.interrupted()) throw platform::Break{};  // while the file kept the write waiting
            if (failure) sarnic2::raise(sarnic2::writing_error(failure.kind()), Statement::file_line);
        });
    switch (engine::run(rules, q, in, output)) {
        case engine::Outcome::done: break;
        case engine::Outcome::digit_limit: dialogue.write_line(texts::digit_limit_message); return RunEnd::message();
        case engine::Outcome::block_width: dialogue.write_line(texts::block_width_message); return RunEnd::message();
    }
    if (!Q.empty()) {
        if (const platform::SystemFailure failure = FIL.close())
            sarnic2::raise(sarnic2::writing_error(failure.kind()), Statement::close_file);
    }
    dialogue.wait_for_key();
    return RunEnd::normal();
}

// Every end has exit code 0: a run-time error writes its report, with no
// statement known when memory ran out outside the creation of G (in a
// text); the break key ends the run as at its normal end, at once. Any open
// file is then closed and the screen left as it is.
int end_of_run(sarnic2::Dialogue& dialogue, platform::Console& console, const RunEnd& end) {
    switch (end.kind) {
        case RunEnd::Kind::normal:
        case RunEnd::Kind::message:
        case RunEnd::Kind::break_key: break;
        case RunEnd::Kind::run_time_error:
            dialogue.write_report(end.error.number, static_cast<int>(end.error.at));
            break;
        case RunEnd::Kind::out_of_memory: dialogue.write_report(sarnic2::error::out_of_memory, 0); break;
    }
    console.output_file().close();
    console.renderer().finish();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::use_default_floating_environment();
    const platform::CommandLine command_line = platform::parse_command_line(argc, argv);
    if (const auto end = platform::answer_options(command_line, sarnic2::about)) return *end;
    // Key mode from the start: keys typed while the digits are computed wait
    // for the final key wait and end it at once.
    platform::Console console({.key_mode = true, .break_flag = true});
    sarnic2::Dialogue dialogue(console.screen(), console.renderer(), console.keyboard());
    return end_of_run(dialogue, console, platform::run_to_end<sarnic2::RunTimeError>([&] {
                          return run(dialogue, console, command_line.operands);
                      }));
}
