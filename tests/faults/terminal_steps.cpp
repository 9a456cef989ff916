/*
 * Types answers into a program's terminal session and compares two termios snapshots, returning
 * the first failure as an AssertionResult so that the caller decides whether to go on.
 */
#include "tests/faults/terminal_steps.hpp"

#include <ios>

#include "tests/support/program_facts.hpp"

namespace faults {

::testing::AssertionResult same_modes(const termios& before, const termios& after) {
    const struct {
        const char* name;
        tcflag_t before, after;
    } flags[] = {{"c_iflag", before.c_iflag, after.c_iflag},
                 {"c_oflag", before.c_oflag, after.c_oflag},
                 {"c_cflag", before.c_cflag, after.c_cflag},
                 {"c_lflag", before.c_lflag, after.c_lflag}};
    for (const auto& f : flags) {
        // Each flag word is compared whole, so a single changed bit fails it; std::oct prints no
        // prefix, hence the 0 in the text.
        if (f.before != f.after)
            return ::testing::AssertionFailure() << f.name << " was 0" << std::oct << f.before << ", is 0" << f.after;
    }
    for (std::size_t i = 0; i < NCCS; ++i) {
        // cc_t is a character type, so without int{} the stream would print raw control
        // characters.
        if (before.c_cc[i] != after.c_cc[i])
            return ::testing::AssertionFailure()
                   << "c_cc[" << i << "] was " << int{before.c_cc[i]} << ", is " << int{after.c_cc[i]};
    }
    if (cfgetispeed(&before) != cfgetispeed(&after) || cfgetospeed(&before) != cfgetospeed(&after))
        return ::testing::AssertionFailure() << "the speeds changed";
    return ::testing::AssertionSuccess();
}

std::string on_screen(const std::string& prompt) { return facts::on_screen(prompt); }

::testing::AssertionResult answer(sarnic::harness::PtySession& session, const Program& program,
                                  const std::vector<std::string>& answers) {
    // Answer i belongs to prompt i; at() throws std::out_of_range when there are more answers than
    // prompts.
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (auto shown = session.wait_for(on_screen(program.prompts.at(i))); !shown) return shown;
        session.send(answers[i] + "\r");
    }
    return ::testing::AssertionSuccess();
}

}  // namespace faults
