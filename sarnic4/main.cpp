// sarnic4: asks for the digits wanted, the digits per block, the digits per
// line and an output file name, computes e in six-byte reals, prints the
// digits after the decimal point in whole lines of K digits straight onto
// its own screen, copies them to the file and waits for Enter.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <span>
#include <string>
#include <unistd.h>

#include "engine/engine.hpp"
#include "platform/system/floating_environment.hpp"
#include "platform/system/run_end.hpp"
#include "platform/system/write_all.hpp"
#include "platform/terminal/console.hpp"
#include "sarnic4/about.hpp"
#include "sarnic4/answers.hpp"
#include "sarnic4/dialogue.hpp"
#include "sarnic4/rules.hpp"
#include "sarnic4/run_time_error.hpp"
#include "sarnic4/text_file.hpp"
#include "texts/dialogue_texts.hpp"

namespace {

using sarnic4::Rules;
using RunEnd = platform::RunEnd<sarnic4::RunTimeError>;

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

// The output file, when one is named, created once the screen has shown
// all that is pending.
void create_file(sarnic4::Dialogue& dialogue, sarnic4::TextFile& FIL, platform::Charset typed_in) {
    if (Q.empty()) return;
    dialogue.show();
    if (const int code = FIL.create(Q, typed_in)) {
        dialogue.check_break();  // the break key, while the creation waited
        throw sarnic4::RunTimeError{code};
    }
}

// One line to the screen, then to the file.
void write_line(sarnic4::Dialogue& dialogue, sarnic4::TextFile& FIL, const std::string& S) {
    const std::string with_end = S + std::string(line_end);
    if (FIL.is_open()) FIL.expect(with_end);  // a break at the screen write still files this line
    dialogue.write(with_end);
    if (!FIL.is_open()) return;
    dialogue.show();
    if (const int code = FIL.write(with_end)) {
        dialogue.check_break();  // the break key, while the file kept the write waiting
        throw sarnic4::RunTimeError{code};
    }
}

// The screen set up, the questions, then the digits in whole lines (to the
// screen, then to the file), the file closed and the wait for Enter, or one
// of the engine's messages.
RunEnd run(sarnic4::Dialogue& dialogue, platform::Console& console, std::span<const std::string>) {
    sarnic4::TextFile FIL(console.output_file());
    step = 1;
    dialogue.set_up();
    Rules rules;
    sarnic4::Answers answers([&dialogue] { return dialogue.read_line(); });
    step = 2;
    dialogue.write(texts::prompt_digits);
    in.N = answers.N();
    step = 3;
    dialogue.write(texts::prompt_block_width);
    in.L = answers.L();
    step = 4;
    dialogue.write(texts::prompt_line_width);
    in.K = answers.K();
    step = 5;
    dialogue.write(texts::prompt_file_name);
    Q = answers.Q();

    step = engine_steps[0];
    engine::LinesTo output([&] { create_file(dialogue, FIL, console.keyboard_charset()); },
                           [&](const std::string& S) { write_line(dialogue, FIL, S); });
    switch (engine::run(rules, q, in, output, stage)) {
        case engine::Outcome::done: break;
        case engine::Outcome::digit_limit:
            dialogue.write(std::string(texts::digit_limit_message) + std::string(line_end));
            return RunEnd::message();
        case engine::Outcome::block_width:
            dialogue.write(std::string(texts::block_width_message) + q.S + std::to_string(in.L) +
                           std::string(line_end));
            return RunEnd::message();
    }
    step = 13;
    if (FIL.is_open()) {
        dialogue.show();
        if (const int code = FIL.close()) {
            dialogue.check_break();  // the break key, while the last chunk waited for the device
            throw sarnic4::RunTimeError{code};
        }
    }
    step = 14;
    dialogue.read_line();
    step = 15;
    return RunEnd::normal();
}

// Exit code 0 at the normal end and after a message; a run-time error
// shows the pending screen output, puts the lines already shown into the
// file and writes its report to standard output, with its code as the exit
// code; the break key puts the lines already shown into the file, exit code
// 255. Memory running out has no report of its own.
int end_of_run(sarnic4::Dialogue& dialogue, platform::Console& console, const RunEnd& end) {
    sarnic4::TextFile FIL(console.output_file());
    switch (end.kind) {
        case RunEnd::Kind::normal:
        case RunEnd::Kind::message: dialogue.finish(); return 0;
        case RunEnd::Kind::run_time_error:
            dialogue.show();
            FIL.write_out();
            dialogue.finish();
            platform::write_all(STDOUT_FILENO, sarnic4::report(end.error.code, 0, step_under_way()));
            return end.error.code;
        case RunEnd::Kind::break_key: FIL.write_out(); return 255;
        case RunEnd::Kind::out_of_memory: break;
    }
    throw std::bad_alloc();  // the process ends as the C++ run time ends it
}

}  // namespace

int main(int argc, char** argv) {
    platform::use_default_floating_environment();
    const platform::CommandLine command_line = platform::parse_command_line(argc, argv);
    if (const auto end = platform::answer_options(command_line, sarnic4::about)) return *end;
    platform::Console console({.key_mode = true, .break_flag = true});
    sarnic4::Dialogue dialogue(console.screen(), console.renderer(), console.keyboard(),
                               console.terminal().present() ? &console.terminal() : nullptr);
    return end_of_run(dialogue, console, platform::run_to_end<sarnic4::RunTimeError>([&] {
                          return run(dialogue, console, command_line.operands);
                      }));
}
