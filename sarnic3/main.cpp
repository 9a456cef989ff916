// sarnic3: asks for the digits wanted, the digits per block and an output
// file name ("0" for none), then prints the digits of e after the decimal
// point one block per line, right-justified, and copies the lines to a file
// that it creates new.
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/engine.hpp"
#include "platform/cp866.hpp"
#include "platform/output_file.hpp"
#include "platform/shown_name.hpp"
#include "platform/streams.hpp"
#include "platform/terminal.hpp"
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
engine::Quantities<Rules> q;
platform::OutputFile FIL;
std::string file_name;  // FIL's name as shown in reports

}  // namespace

int main(int argc, char** argv) {
    const platform::CommandLine command_line = platform::parse_command_line(argc, argv);
    if (const auto end = platform::answer_options(command_line, sarnic3::about)) return *end;
    platform::Terminal::get();
    platform::TextOutput out(STDOUT_FILENO);
    platform::TextOutput errors(STDERR_FILENO);
    platform::TextInput keyboard(STDIN_FILENO, &out);
    sarnic3::Console console(out, keyboard);
    const std::vector<std::string>& arguments = command_line.operands;
    std::size_t next_argument = 0;
    const bool utf8_keyboard = keyboard.is_terminal() && platform::Terminal::get().utf8();
    const sarnic3::NextLine answer = [&] { return console.read_answer(); };
    Rules rules;

    try {
        console.prompt(sarnic3::texts::prompt_digits);
        in.N = sarnic3::read_number(answer, in.N);
        console.prompt(sarnic3::texts::prompt_block_width);
        in.L = sarnic3::read_number(answer, in.L);
        console.prompt(sarnic3::texts::prompt_file_name);
        Q = sarnic3::read_file_name_answer(answer);

        engine::block_count(rules, q, in);
        engine::base(rules, q, in);
        if (engine::term_search(rules, q, in) == engine::Outcome::digit_limit) {
            console.record(sarnic3::texts::digit_limit_message);
            console.stop();
            return 0;
        }
        // Blocks that cannot hold L decimal digits each, or a quotient beyond
        // 32 bits, would give digit lines that are not e's.
        if (!Rules::holds_decimal_blocks(in, q.B, q.X) || engine::nested_division(rules, q) != engine::Outcome::done) {
            console.record(sarnic3::texts::block_width_message);
            console.stop();
            return 0;
        }

        const bool to_file = !sarnic3::asks_for_no_file(Q);
        if (to_file) {
            const sarnic3::FileName name = sarnic3::output_file_name(
                Q, arguments, next_argument, [&] { return console.ask(sarnic3::texts::file_name_question); });
            // Reports show the name in code page bytes: a typed name is in
            // them already, an argument is in the locale's character set.
            const bool utf8_locale = platform::Terminal::get().utf8();
            file_name = platform::shown_name(name.typed || !utf8_locale ? name.name
                                                                        : platform::cp866::from_utf8(name.name));
            const std::string system_name =
                name.typed ? platform::system_file_name(name.name, utf8_keyboard) : name.name;
            if (const int reason = FIL.create(system_name, platform::OutputFile::Creation::new_only))
                throw sarnic3::create_failure(reason, file_name);
        }
        for (q.J = 1; q.J <= q.B; q.J = rules.next_block(q.J)) {
            const std::string line = Rules::digit_line(q.G[q.J]);
            console.record(line);
            if (to_file) {
                if (const int reason = FIL.write(line + "\r\n")) throw sarnic3::write_failure(reason, file_name);
            }
        }
        if (to_file) {
            if (const int reason = FIL.close()) throw sarnic3::write_failure(reason, file_name);
        }
        console.stop();
        return 0;
    } catch (const sarnic3::RunTimeError& error) {
        console.flush();
        errors.write(sarnic3::report(error));
        errors.flush();
        FIL.close();
        console.end_open_line();
        return 1;
    }
}
