// What every test of a whole program begins with: GoogleTest, the harness
// that runs a program on pipes or on a pseudo-terminal in a temporary
// directory, the facts of the four programs (their texts and limits), and
// the short names the tests use for them. The tests of whole programs and
// the benchmark of their terminal bytes include it, as the first of their
// includes.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/harness/pipe_run.hpp"
#include "tests/harness/process.hpp"
#include "tests/harness/pty_session.hpp"
#include "tests/harness/temp_dir.hpp"
#include "tests/support/program_facts.hpp"

using sarnic::harness::asleep;
using sarnic::harness::Color;
using sarnic::harness::Command;
using sarnic::harness::ExitStatus;
using sarnic::harness::Key;
using sarnic::harness::PipeResult;
using sarnic::harness::PipeRun;
using sarnic::harness::Position;
using sarnic::harness::PtyOptions;
using sarnic::harness::PtySession;
using sarnic::harness::TempDir;
using namespace std::chrono_literals;
