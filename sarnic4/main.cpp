// sarnic4: asks for the digits wanted, the digits per block, the digits per
// line and an output file name, computes e in six-byte reals, prints the
// digits after the decimal point in whole lines of K digits straight onto
// its own screen, copies them to the file and waits for Enter.
#include <cstdint>
#include <string>
#include <unistd.h>

#include "engine/dialogue_texts.hpp"
#include "engine/engine.hpp"
#include "platform/keyboard.hpp"
#include "platform/screen_renderer.hpp"
#include "platform/terminal.hpp"
#include "platform/text_screen.hpp"
#include "sarnic4/about.hpp"
#include "sarnic4/answers.hpp"
#include "sarnic4/console.hpp"
#include "sarnic4/rules.hpp"
#include "sarnic4/run_error.hpp"
#include "sarnic4/text_file.hpp"
#include "sixreal/sixreal.hpp"

namespace {

using sarnic4::Rules;
namespace texts = engine::texts;

constexpr std::string_view line_end = "\r\n";

// The quantities of the run.
sarnic4::Inputs in;  // N, L, K
std::string Q;       // output file name; empty: no file
engine::Quantities<Rules> q;
sarnic4::TextFile FIL;

// The step of the run under way; a run-time error report gives it as the
// place of the failure.
std::uint16_t step = 0;

// Steps 2 to 15; the console has been set up (step 1).
int run(sarnic4::Console& console) {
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

    step = 6;
    engine::block_count(rules, q, in);
    step = 7;
    engine::base(rules, q, in);
    step = 8;
    if (engine::term_search(rules, q, in) == engine::Outcome::digit_limit) {
        console.write(std::string(texts::digit_limit_message) + std::string(line_end));
        return 0;
    }
    step = 9;
    engine::nested_division(rules, q);  // every quotient is held: always done
    step = 10;
    if (engine::block_texts(rules, q, in) == engine::Outcome::block_width) {
        console.write(std::string(texts::block_width_message) + q.S + std::to_string(in.L) + std::string(line_end));
        return 0;
    }

    step = 11;
    const bool file = !Q.empty();
    if (file)
        if (const int code = FIL.create(Q, platform::Terminal::get().present() && platform::Terminal::get().utf8()))
            throw sarnic4::RunTimeError{code};
    step = 12;
    engine::lines(rules, q, in, [&](const std::string& S) {
        const std::string with_end = S + std::string(line_end);
        if (file) FIL.expect(with_end);  // a break at the screen write still files this line
        console.write(with_end);
        if (file)
            if (const int code = FIL.write(with_end)) throw sarnic4::RunTimeError{code};
    });
    step = 13;
    if (file)
        if (const int code = FIL.close()) throw sarnic4::RunTimeError{code};

    step = 14;
    console.read_line();
    step = 15;
    return 0;
}

// A run-time error: the lines already shown go into the file, pending screen
// output is shown, and the report goes to standard output.
int end_with_report(sarnic4::Console& console, int code) {
    FIL.write_out();
    console.finish();
    platform::write_all(STDOUT_FILENO, sarnic4::report(code, 0, step));
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto end = platform::answer_options(platform::parse_command_line(argc, argv), sarnic4::about)) return *end;
    platform::Terminal& terminal = platform::Terminal::get();
    platform::enable_break_flag();
    platform::set_last_words([] { FIL.write_out_in_handler(); });
    terminal.enter_key_mode();

    platform::TextScreen screen;
    platform::ScreenRenderer renderer(screen);
    platform::Keyboard keyboard;
    sarnic4::Console console(screen, renderer, keyboard, terminal.present() ? terminal.fd() : -1);

    try {
        step = 1;
        console.set_up();
        const int code = run(console);
        console.finish();
        return code;
    } catch (const sarnic4::RunTimeError& e) {
        return end_with_report(console, e.code);
    } catch (const sixreal::Error& e) {
        return end_with_report(console, e.code);
    } catch (const sarnic4::Break&) {
        FIL.write_out();
        return 255;
    }
}
