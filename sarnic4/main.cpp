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
#include "platform/write_all.hpp"
#include "sarnic4/about.hpp"
#include "sarnic4/answers.hpp"
#include "sarnic4/console.hpp"
#include "sarnic4/rules.hpp"
#include "sarnic4/run_error.hpp"
#include "sarnic4/text_file.hpp"
#include "sixreal/sixreal.hpp"
#include "texts/dialogue_texts.hpp"

namespace {

using sarnic4::Rules;

constexpr std::string_view line_end = "\r\n";

// The quantities of the run.
sarnic4::Inputs in;  // N, L, K
std::string Q;       // output file name; empty: no file
engine::Quantities<Rules> q;

// The step of the run under way; a run-time error report gives it as the
// place of the failure.
std::uint16_t step = 0;

// The steps 6 to 12 that the points of the engine's run belong to, in the
// order of engine::Stage: block count to lines.
constexpr std::uint16_t engine_steps[] = {6, 7, 8, 9, 10, 11, 12};
static_assert(std::size(engine_steps) == static_cast<std::size_t>(engine::Stage::lines) + 1);

// A run-time error: the lines already shown go into the file, pending screen
// output is shown, and the report goes to standard output.
int end_with_report(sarnic4::Console& console, sarnic4::TextFile& FIL, int code) {
    console.show();
    FIL.write_out();
    console.finish();
    platform::write_all(STDOUT_FILENO, sarnic4::report(code, 0, step));
    return code;
}

// The break key: the lines already shown go into the file.
int end_at_break(sarnic4::TextFile& FIL) {
    FIL.write_out();
    return 255;
}

// Steps 2 to 15; the console has been set up (step 1).
int run(sarnic4::Console& console, sarnic4::TextFile& FIL, platform::Charset typed_in) {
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

    // Steps 6 to 12: block count, base, term search, division passes, block
    // texts; then the output file and the lines, each to the screen, then
    // to the file.
    const bool file = !Q.empty();
    engine::LinesTo output(
        [&] {
            if (!file) return;
            console.show();
            if (const int code = FIL.create(Q, typed_in)) {
                console.check_break();  // the break key, while the creation waited
                throw sarnic4::RunTimeError{code};
            }
        },
        [&](const std::string& S) {
            const std::string with_end = S + std::string(line_end);
            if (file) FIL.expect(with_end);  // a break at the screen write still files this line
            try {
                console.write(with_end);
            } catch (const sarnic4::Break&) {
                return false;
            }
            if (!file) return true;
            console.show();
            if (const int code = FIL.write(with_end)) {
                try {
                    console.check_break();  // the break key, while the file kept the write waiting
                } catch (const sarnic4::Break&) {
                    return false;
                }
                throw sarnic4::RunTimeError{code};
            }
            return true;
        });
    const engine::Result<Rules> result = engine::run(rules, q, in, output);
    step = engine_steps[static_cast<std::size_t>(result.stage)];
    switch (result.outcome) {
        case engine::Outcome::done: break;
        case engine::Outcome::digit_limit:
            console.write(std::string(texts::digit_limit_message) + std::string(line_end));
            console.finish();
            return 0;
        case engine::Outcome::block_width:
            console.write(std::string(texts::block_width_message) + q.S + std::to_string(in.L) + std::string(line_end));
            console.finish();
            return 0;
        case engine::Outcome::stopped: return end_at_break(FIL);
        case engine::Outcome::run_time_error: return end_with_report(console, FIL, result.error->code);
    }

    step = 13;
    if (file) {
        console.show();
        if (const int code = FIL.close()) throw sarnic4::RunTimeError{code};
    }

    step = 14;
    console.read_line();
    step = 15;
    console.finish();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto end = platform::answer_options(platform::parse_command_line(argc, argv), sarnic4::about))
        return *end;
    platform::Console terminal({.key_mode = true, .break_flag = true});
    sarnic4::TextFile FIL(terminal.output_file());
    sarnic4::Console console(terminal.screen(), terminal.renderer(), terminal.keyboard(),
                             terminal.terminal().present() ? &terminal.terminal() : nullptr);

    try {
        step = 1;
        console.set_up();
        return run(console, FIL, terminal.keyboard_charset());
    } catch (const sarnic4::RunTimeError& e) {
        return end_with_report(console, FIL, e.code);
    } catch (const sixreal::Error& e) {
        return end_with_report(console, FIL, e.code);
    } catch (const sarnic4::Break&) {
        return end_at_break(FIL);
    }
}
