// Prints the name of the floating-point state main starts in: the check that
// start_environment.cpp, linked in here as into the programs' copies, sets
// the state it is asked for.
#include <cstdio>

#include "tests/environment/floating_states.hpp"

int main() {
    std::puts(sarnic::testing::current_floating_state().c_str());
    return 0;
}
