// The run-time error numbers of the output file's failures, chosen by the
// class of the system's reason.
#pragma once

#include "platform/system/system_error.hpp"

namespace sarnic2 {

// The file could not be created: 76 path not found, 53 bad name, 67 too
// many open files, 75 access denied, 7 not enough memory, 61 disk full, the
// device errors below, and 51 for any other reason.
int creation_error(platform::SystemError reason);

// A write or the close failed: 61 disk full (a short write included), 70
// write-protected, 71 not ready, 72 a data fault, 57 a bad unit, and 51
// for any other reason.
int writing_error(platform::SystemError reason);

}  // namespace sarnic2
