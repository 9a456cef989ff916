// sarnic2: asks for the digits wanted, the digits per block, the digits per
// line and an output file name, then prints the digits of e after the
// decimal point in lines in the screen's 24-row window, copies them to the
// file, and waits for one key. Every quantity is a double; a failure ends the
// run with a numbered error report, and every way out has exit code 0.
#include <new>
#include <string>

#include "engine/engine.hpp"
#include "platform/system/floating_environment.hpp"
#include "platform/terminal/console.hpp"
#include "sarnic2/about.hpp"
#include "sarnic2/answers.hpp"
#include "sarnic2/console.hpp"
#include "sarnic2/file_errors.hpp"
#include "sarnic2/rules.hpp"
#include "sarnic2/run_time_error.hpp"
#include "texts/dialogue_texts.hpp"

namespace {

using sarnic2::Rules;
using sarnic2::Statement;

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

void run(sarnic2::Console& console, platform::OutputFile& FIL) {
    // 1. The screen cleared.
    console.clear();
    // 2, 3. The four questions.
    console.write_prompt(texts::prompt_digits);
    in.N = sarnic2::read_number_answer(console.read_answer());
    console.write_prompt(texts::prompt_block_width);
    in.L = sarnic2::read_number_answer(console.read_answer());
    console.write_prompt(texts::prompt_line_width);
    in.K = sarnic2::read_number_answer(console.read_answer());
    console.write_prompt(texts::prompt_file_name);
    Q = sarnic2::read_file_name_answer(console.read_answer());

    // 4 to 11. Block count, G created with indices 0 ... B, base, term
    // search, division passes, block texts; then the output file and the
    // lines, each to the screen, then to the file.
    Rules rules;
    engine::LinesTo output(
        [&] {
            if (!Q.empty()) create_file(FIL);
        },
        [&](const std::string& line) {
            console.write_line(line);
            if (!FIL.is_open()) return;
            const platform::SystemFailure failure = FIL.write(line + "\r\n");
            if (failure.interrupted()) throw sarnic2::Break{};  // while the file kept the write waiting
            if (failure) sarnic2::raise(sarnic2::writing_error(failure.kind()), Statement::file_line);
        });
    switch (engine::run(rules, q, in, output)) {
        case engine::Outcome::done: break;
        case engine::Outcome::digit_limit: console.write_line(texts::digit_limit_message); return;
        case engine::Outcome::block_width: console.write_line(texts::block_width_message); return;
    }
    // 12. The file closed.
    if (!Q.empty()) {
        if (const platform::SystemFailure failure = FIL.close())
            sarnic2::raise(sarnic2::writing_error(failure.kind()), Statement::close_file);
    }
    // 13. One key.
    console.wait_for_key();
}

}  // namespace

int main(int argc, char** argv) {
    platform::use_default_floating_environment();
    if (const auto end = platform::answer_options(platform::parse_command_line(argc, argv), sarnic2::about))
        return *end;
    // Key mode from the start: keys typed while the digits are computed wait
    // for the final key wait and end it at once.
    platform::Console terminal({.key_mode = true, .break_flag = true});
    platform::OutputFile& FIL = terminal.output_file();
    sarnic2::Console console(terminal.screen(), terminal.renderer(), terminal.keyboard());
    try {
        run(console, FIL);
    } catch (const sarnic2::RunTimeError& failure) {
        console.write_report(failure.number, static_cast<int>(failure.at));
    } catch (const sarnic2::Break&) {
        // The break key: the run ends as at its normal end, at once.
    } catch (const std::bad_alloc&) {
        // Memory ran out outside the creation of G (in a text): the same
        // error, where no statement is known.
        console.write_report(sarnic2::error::out_of_memory, 0);
    }
    // 14. The end: any open file closed, the screen left as it is.
    FIL.close();
    terminal.renderer().finish();
    return 0;
}
