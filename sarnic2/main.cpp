// sarnic2: asks for the digits wanted, the digits per block, the digits per
// line and an output file name, then prints the digits of e after the
// decimal point in lines in the screen's 24-row window, copies them to the
// file, and waits for one key. Every quantity is a double; a failure ends the
// run with a numbered error report, and every way out has exit code 0.
#include <new>
#include <string>

#include "engine/dialogue_texts.hpp"
#include "engine/engine.hpp"
#include "platform/keyboard.hpp"
#include "platform/output_file.hpp"
#include "platform/screen_renderer.hpp"
#include "platform/terminal.hpp"
#include "platform/text_screen.hpp"
#include "sarnic2/about.hpp"
#include "sarnic2/answers.hpp"
#include "sarnic2/console.hpp"
#include "sarnic2/file_errors.hpp"
#include "sarnic2/rules.hpp"
#include "sarnic2/run_time_error.hpp"

namespace {

using sarnic2::Rules;
using sarnic2::Statement;
namespace texts = engine::texts;

// The quantities of the run.
sarnic2::Inputs in;  // N, L, K
std::string Q;       // output file name; empty: no file
engine::Quantities<Rules> q;
platform::OutputFile FIL;

// The break key was pressed: the run ends as at its normal end, at once.
struct BreakEnd {};

// Run from the signal handlers: the terminal's colours back to its own.
int g_terminal_fd = -1;
void reset_terminal_colours() { platform::write_all(g_terminal_fd, platform::reset_colours); }

// The name is created with the letters a-z made A-Z, or emptied when it exists.
void create_file() {
    std::string name = Q;
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (const int reason = FIL.create(name, platform::OutputFile::Creation::replace))
        sarnic2::raise(sarnic2::creation_error(reason), Statement::create_file);
}

void run(sarnic2::Console& console) {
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

    Rules rules;
    // 4. Block count.
    engine::block_count(rules, q, in);
    // 5. G created with indices 0 ... B.
    q.G.create(q.B);
    // 6. Base.
    engine::base(rules, q, in);
    // 7. Term search.
    if (engine::term_search(rules, q, in) == engine::Outcome::digit_limit) {
        console.write_line(texts::digit_limit_message);
        return;
    }
    // 8, 9. Division passes, block texts.
    if (engine::nested_division(rules, q) != engine::Outcome::done ||
        engine::block_texts(rules, q, in) != engine::Outcome::done) {
        console.write_line(texts::block_width_message);
        return;
    }
    // 10. The output file.
    if (!Q.empty()) create_file();
    // 11. The lines, each to the screen, then to the file.
    engine::lines(rules, q, in, [&](const std::string& line) {
        if (!console.write_line(line)) throw BreakEnd{};
        if (!Q.empty()) {
            if (const int reason = FIL.write(line + "\r\n"))
                sarnic2::raise(sarnic2::writing_error(reason), Statement::file_line);
        }
    });
    // 12. The file closed.
    if (!Q.empty()) {
        if (const int reason = FIL.close()) sarnic2::raise(sarnic2::writing_error(reason), Statement::close_file);
    }
    // 13. One key.
    console.wait_for_key();
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto end = platform::answer_options(platform::parse_command_line(argc, argv), sarnic2::about)) return *end;
    platform::Terminal& terminal = platform::Terminal::get();
    // Key mode from the start: keys typed while the digits are computed wait
    // for the final key wait and end it at once.
    terminal.enter_key_mode();
    platform::enable_break_flag();
    if (terminal.present()) {
        g_terminal_fd = terminal.fd();
        platform::set_last_words(reset_terminal_colours);
    }

    platform::TextScreen screen;
    platform::ScreenRenderer renderer(screen);
    platform::Keyboard keyboard;
    sarnic2::Console console(screen, renderer, keyboard);
    try {
        run(console);
    } catch (const sarnic2::RunTimeError& failure) {
        console.write_report(failure.number, static_cast<int>(failure.at));
    } catch (const BreakEnd&) {
    } catch (const std::bad_alloc&) {
        // Memory ran out outside the creation of G (in a text): the same
        // error, where no statement is known.
        console.write_report(sarnic2::error::out_of_memory, 0);
    }
    // 14. The end: any open file closed, the screen left as it is.
    FIL.close();
    renderer.finish();
    terminal.restore();
    return 0;
}
