// sarnic4: asks for the digits wanted, the digits per block, the digits per
// line and an output file name, computes e in six-byte reals, prints the
// digits after the decimal point in whole lines of K digits straight onto
// its own screen, copies them to the file and waits for Enter.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <unistd.h>

#include "engine/engine.hpp"
#include "platform/console.hpp"
#include "platform/floating_environment.hpp"
#include "platform/write_all.hpp"
#include "sarnic4/about.hpp"
#include "sarnic4/answers.hpp"
#include "sarnic4/console.hpp"
#include "sarnic4/rules.hpp"
#include "sarnic4/run_error.hpp"
#include "sarnic4/text_file.hpp"
#include "texts/dialogue_texts.hpp"

namespace {

using sarnic4::Rules;

constexpr std::string_view line_end = "\r\n";

// The quantities of the run.
sarnic4::Inputs in;  // N, L, K
std::string Q;       // output file name; empty: no file
engine::Quantities<Rules> q;

// The step of the run under way; a run-time error report gives it as the
// place of the failure. Steps 6 to 12 are the engine's: while it runs, the
// stage it has reached tells which, in the order of engine::Stage.
std::uint16_t step = 0;
engine::Stage stage = engine::Stage::block_count;
constexpr std::uint16_t engine_steps[] = {6, 7, 8, 9, 10, 11, 12};
static_assert(std::size(engine_steps) == static_cast<std::size_t>(engine::Stage::lines) + 1);

std::uint16_t step_under_way() {
    return step == engine_steps[0] ? engine_steps[static_cast<std::size_t>(stage)] : step;
}

// A run-time error: the lines already shown go into the file, pending screen
// output is shown, and the report goes to standard output.
int end_with_report(sarnic4::Console& console, sarnic4::TextFile& FIL, int code) {
    console.show();
    FIL.write_out();
    console.finish();
    platform::write_all(STDOUT_FILENO, sarnic4::report(code, 0, step_under_way()));
    return code;
}

// The break key: the lines already shown go into the file.
int end_at_break(sarnic4::TextFile& FIL) {
    FIL.write_out();
    return 255;
}

// One of the engine's messages, and the run ends at once.
int end_with_message(sarnic4::Console& console, const std::string& message) {
    console.write(message + std::string(line_end));
    console.finish();
    return 0;
}

// Step 11: the output file, when one is named, created once the screen has
// shown all that is pending.
void create_file(sarnic4::Console& console, sarnic4::TextFile& FIL, platform::Charset typed_in) {
    if (Q.empty()) return;
    console.show();
    if (const int code = FIL.create(Q, typed_in)) {
        console.check_break();  // the break key, while the creation waited
        throw sarnic4::RunTimeError{code};
    }
}

// Step 12: one line to the screen, then to the file.
void write_line(sarnic4::Console& console, sarnic4::TextFile& FIL, const std::string& S) {
    const std::string with_end = S + std::string(line_end);
    if (FIL.is_open()) FIL.expect(with_end);  // a break at the screen write still files this line
    console.write(with_end);
    if (!FIL.is_open()) return;
    console.show();
    if (const int code = FIL.write(with_end)) {
        console.check_break();  // the break key, while the file kept the write waiting
        throw sarnic4::RunTimeError{code};
    }
}

// Steps 1 to 15: the console set up, the questions, the digits and their
// lines, the file closed, the wait for Enter.
int run(sarnic4::Console& console, sarnic4::TextFile& FIL, platform::Charset typed_in) {
    step = 1;
    console.set_up();
    Rules rules;
    sarnic4::Answers answers([&console] { return console.read_line(); });
    step = 2;
    console.write(texts::prompt_digits);
    in.N = answers.N();
    step = 3;
    console.write(texts::prompt_block_width);
    in.L = answers.L();
    step = 4;
    console.write(texts::prompt_line_width);
    in.K = answers.K();
    step = 5;
    console.write(texts::prompt_file_name);
    Q = answers.Q();

    step = engine_steps[0];
    engine::LinesTo output([&] { create_file(console, FIL, typed_in); },
                           [&](const std::string& S) { write_line(console, FIL, S); });
    switch (engine::run(rules, q, in, output, stage)) {
        case engine::Outcome::done: break;
        case engine::Outcome::digit_limit: return end_with_message(console, std::string(texts::digit_limit_message));
        case engine::Outcome::block_width:
            return end_with_message(console, std::string(texts::block_width_message) + q.S + std::to_string(in.L));
    }
    step = 13;
    if (FIL.is_open()) {
        console.show();
        if (const int code = FIL.close()) {
            console.check_break();  // the break key, while the last chunk waited for the device
            throw sarnic4::RunTimeError{code};
        }
    }
    step = 14;
    console.read_line();
    step = 15;
    console.finish();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::use_default_floating_environment();
    if (const auto end = platform::answer_options(platform::parse_command_line(argc, argv), sarnic4::about))
        return *end;
    platform::Console terminal({.key_mode = true, .break_flag = true});
    sarnic4::TextFile FIL(terminal.output_file());
    sarnic4::Console console(terminal.screen(), terminal.renderer(), terminal.keyboard(),
                             terminal.terminal().present() ? &terminal.terminal() : nullptr);
    try {
        return run(console, FIL, terminal.keyboard_charset());
    } catch (const sarnic4::RunTimeError& e) {  // the program's checks and the six-byte arithmetic's
        return end_with_report(console, FIL, e.code);
    } catch (const sarnic4::Break&) {
        return end_at_break(FIL);
    }
}
