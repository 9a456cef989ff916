// Linked into a copy of each program: before main, as a start file or a
// constructor of linked code can, sets the floating-point state named by
// SARNIC_START_ENVIRONMENT (see floating_states.hpp), so that a test starts
// the whole program in it. An unknown name ends the process with status 2,
// so that a misspelt state is never taken for the default.
#include <cstdio>
#include <cstdlib>

#include "tests/environment/floating_states.hpp"

namespace {

// Before every other constructor of the program.
[[gnu::constructor(101)]] void enter_start_environment() {
    const char* name = std::getenv("SARNIC_START_ENVIRONMENT");
    if (name == nullptr || *name == '\0') return;
    const sarnic::testing::FloatingState* state = sarnic::testing::floating_state_named(name);
    if (state == nullptr) {
        std::fprintf(stderr, "SARNIC_START_ENVIRONMENT: no floating-point state %s on this machine\n", name);
        std::_Exit(2);
    }
    sarnic::testing::enter(*state);
}

}  // namespace
