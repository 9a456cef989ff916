// sarnic1: asks for the digits wanted, the digits per block, the digits per
// line and an output file name, then prints the digits of e after the
// decimal point in lines on standard output and copies them to the file.
#include <cstring>
#include <string>
#include <unistd.h>

#include "engine/dialogue_texts.hpp"
#include "engine/engine.hpp"
#include "platform/cp866.hpp"
#include "platform/output_file.hpp"
#include "platform/shown_name.hpp"
#include "platform/straight_screen.hpp"
#include "platform/streams.hpp"
#include "platform/terminal.hpp"
#include "sarnic1/about.hpp"
#include "sarnic1/answers.hpp"
#include "sarnic1/rules.hpp"

namespace {

using sarnic1::Rules;
namespace texts = engine::texts;

// The quantities of the run.
sarnic1::Inputs in;  // N, L, K
std::string Q;       // output file name; empty: no file
engine::Quantities<Rules> q;
platform::OutputFile FIL;

// Shows one of the engine's messages and ends the run.
int end_with_message(platform::StraightScreen& screen, std::string_view message) {
    std::string text(message);
    text.push_back('\n');
    screen.write(text);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto end = platform::answer_options(platform::parse_command_line(argc, argv), sarnic1::about)) return *end;
    platform::Terminal::get();
    platform::TextOutput out(STDOUT_FILENO);
    platform::TextInput keyboard(STDIN_FILENO, &out);
    platform::StraightScreen screen(out);
    Rules rules;

    screen.clear();
    out.write(texts::prompt_digits);
    sarnic1::read_number(keyboard, in.N);
    out.write(texts::prompt_block_width);
    sarnic1::read_number(keyboard, in.L);
    out.write(texts::prompt_line_width);
    sarnic1::read_number(keyboard, in.K);
    out.write(texts::prompt_file_name);
    sarnic1::read_word(keyboard, Q);
    out.flush();

    engine::block_count(rules, q, in);
    engine::base(rules, q, in);
    if (engine::term_search(rules, q, in) == engine::Outcome::digit_limit)
        return end_with_message(screen, texts::digit_limit_message);
    if (engine::nested_division(rules, q) != engine::Outcome::done ||
        engine::block_texts(rules, q, in) != engine::Outcome::done)
        return end_with_message(screen, texts::block_width_message);

    // A file that cannot be created or written does not stop the digits on
    // standard output; the reason is shown once they are all out.
    int file_error = 0;
    if (!Q.empty())
        file_error = FIL.create(platform::system_file_name(Q, keyboard.is_terminal() && platform::Terminal::get().utf8()),
                                platform::OutputFile::Creation::replace);
    engine::lines(rules, q, in, [&](const std::string& line) {
        const std::string with_end = line + "\r\n";
        out.write(with_end);
        out.flush();
        if (FIL.is_open() && file_error == 0) file_error = FIL.write(with_end);
    });
    if (FIL.is_open()) {
        const int close_error = FIL.close();
        if (file_error == 0) file_error = close_error;
    }
    if (file_error != 0) {
        std::string report(platform::cp866::encode("не удалось записать выходной файл "));
        report += platform::shown_name(Q);
        report += ": ";
        report += std::strerror(file_error);
        end_with_message(screen, report);
        return 1;
    }
    return 0;
}
