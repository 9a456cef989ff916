// The four programs as the fault tests drive them: where each one is, its
// questions, and one short run whose digit lines a fault can cut short.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/harness/temp_dir.hpp"

namespace faults {

struct Program {
    const char* name;
    const char* path;
    std::vector<std::string> prompts;  // code page bytes, as the screen shows them
    // Whether the program echoes each answer and its line end itself
    // (sarnic2 and sarnic4 draw their own screen; the others leave the echo
    // to the terminal, so a pipe gets none).
    bool echoes;
    // The short run: its answers before the file name, and the digit lines
    // it puts in the file, each with its CR LF.
    std::vector<std::string> answers;
    std::vector<std::string> file_lines;
};

extern const Program sarnic1;
extern const Program sarnic2;
extern const Program sarnic3;
extern const Program sarnic4;
inline const Program* const all_programs[] = {&sarnic1, &sarnic2, &sarnic3, &sarnic4};

// The first answers.size() questions, each followed by its answer and a line
// end when the program echoes them.
std::string asked(const Program& program, const std::vector<std::string>& answers);
// The questions from the `first`-th on, with nothing typed after them.
std::string unanswered(const Program& program, std::size_t first);
// The first `count` file lines joined.
std::string file_lines(const Program& program, std::size_t count);
// The short run's answers with `file_name` as the last, and the same as the
// lines of an input.
std::vector<std::string> short_run(const Program& program, const std::string& file_name);
std::string short_run_input(const Program& program, const std::string& file_name);
// Answers as the lines of an input, each ended by a line feed.
std::string input_of(const std::vector<std::string>& answers);

// Names and bytes of regular files.
using Files = std::vector<std::pair<std::string, std::string>>;
// The regular files in the directory are exactly these, with these bytes.
void expect_files(const sarnic::harness::TempDir& dir, const Files& files);

}  // namespace faults
