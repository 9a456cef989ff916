// What the fault tests on a terminal do besides running the programs: find
// a question on the screen, type the answers, compare the terminal's modes.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <termios.h>

#include "tests/faults/programs.hpp"
#include "tests/harness/pty_session.hpp"

namespace faults {

// A question as the terminal shows it, without its trailing blank (a row
// reads without trailing blanks).
std::string on_screen(const std::string& prompt);
// Types the answers, each once its question stands on the screen.
::testing::AssertionResult answer(sarnic::harness::PtySession& session, const Program& program,
                                  const std::vector<std::string>& answers);

// The terminal's modes after the run are those it had before: every flag,
// every control character and the speeds.
::testing::AssertionResult same_modes(const termios& before, const termios& after);

}  // namespace faults
