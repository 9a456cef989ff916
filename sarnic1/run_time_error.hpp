// sarnic1's one run-time error: the output file could not be created or
// written. It ends the run once every digit line is on standard output; the
// report names the file and the system's reason, and the exit code is 1.
#pragma once

#include "platform/system/system_error.hpp"

namespace sarnic1 {

struct RunTimeError {
    platform::SystemFailure failure;
};

}  // namespace sarnic1
