// What the job-control shell of a terminal session reports about its job.
#pragma once

#include <sys/types.h>
#include <termios.h>

namespace sarnic::harness {

struct JobEvent {
    enum Kind : int { started, stopped };
    Kind kind;
    int value;      // started: the job's process id; stopped: the signal that stopped it
    termios modes;  // stopped: the terminal's modes as the job left them
};

}  // namespace sarnic::harness
