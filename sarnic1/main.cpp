// sarnic1: asks for the digits wanted, the digits per block, the digits per
// line and an output file name, then prints the digits of e after the
// decimal point in lines on standard output and copies them to the file.
#include <string>

#include "engine/engine.hpp"
#include "platform/console.hpp"
#include "platform/cp866.hpp"
#include "platform/floating_environment.hpp"
#include "platform/shown_name.hpp"
#include "sarnic1/about.hpp"
#include "sarnic1/answers.hpp"
#include "sarnic1/rules.hpp"
#include "texts/dialogue_texts.hpp"

namespace {

using sarnic1::Rules;

// The quantities of the run.
sarnic1::Inputs in;  // N, L, K
std::string Q;       // output file name; empty: no file
std::string Q_typed;  // the bytes it was typed in, the name the system gets
engine::Quantities<Rules> q;

// Shows one of the engine's messages, or the reason why the file failed,
// and ends the run with `code`.
int end_with_message(platform::StraightScreen& screen, std::string_view message, int code = 0) {
    std::string text(message);
    text.push_back('\n');
    screen.write(text);
    return code;
}

// The questions, the digits and their lines, the file closed.
int run(platform::Console& console) {
    platform::TextOutput& out = console.standard_output();
    platform::TextInput& keyboard = console.standard_input();
    platform::StraightScreen& screen = console.straight_screen();
    platform::OutputFile& FIL = console.output_file();
    Rules rules;

    screen.clear();
    out.write(texts::prompt_digits);
    sarnic1::read_number(keyboard, in.N);
    out.write(texts::prompt_block_width);
    sarnic1::read_number(keyboard, in.L);
    out.write(texts::prompt_line_width);
    sarnic1::read_number(keyboard, in.K);
    out.write(texts::prompt_file_name);
    sarnic1::read_word(keyboard, Q, &Q_typed);
    out.flush();

    // The digits, then the lines: each to standard output, then to the file,
    // which is created just before the first. A file that cannot be created
    // or written does not stop the digits on standard output; the reason is
    // shown once they are all out.
    platform::SystemFailure file_error;
    engine::LinesTo output(
        [&] {
            // The file carries the name as the terminal echoed it.
            if (!Q.empty()) file_error = FIL.create(Q_typed, platform::OutputFile::Creation::replace);
        },
        [&](const std::string& line) {
            const std::string with_end = line + "\r\n";
            out.write(with_end);
            out.flush();
            if (FIL.is_open() && !file_error) file_error = FIL.write(with_end);
        });
    const engine::Outcome outcome = engine::run(rules, q, in, output);
    if (outcome == engine::Outcome::digit_limit) return end_with_message(screen, texts::digit_limit_message);
    if (outcome == engine::Outcome::block_width) return end_with_message(screen, texts::block_width_message);
    if (FIL.is_open()) {
        const platform::SystemFailure close_error = FIL.close();
        if (!file_error) file_error = close_error;
    }
    if (!file_error) return 0;
    std::string report(platform::cp866::encode("не удалось записать выходной файл "));
    report +=
        platform::shown_name(Q, screen.on_terminal() ? platform::ShownOn::terminal : platform::ShownOn::file_or_pipe);
    report += ": ";
    report += file_error.message();
    return end_with_message(screen, report, 1);
}

}  // namespace

// The rules raise no run-time error: every run ends in `run`.
int main(int argc, char** argv) {
    platform::use_default_floating_environment();
    if (const auto end = platform::answer_options(platform::parse_command_line(argc, argv), sarnic1::about))
        return *end;
    platform::Console console({});
    return run(console);
}
