/*
 * Builds the expected bytes and the inputs that the fault tests compare and feed, from one
 * constant record per program. Prompts and echo behaviour come from the shared facts; the short
 * run's answers and digit lines are written out here. A test turns answers into input with
 * short_run and input_of, then assembles the expected screen text from asked and unanswered and
 * the expected file from file_lines.
 */
#include "tests/faults/programs.hpp"

#include <algorithm>

#include "tests/support/program_facts.hpp"

namespace faults {
namespace {

std::vector<std::string> prompts_of(const facts::Program& program) {
    return {program.prompts.begin(), program.prompts.end()};
}

// Stands above the programs because objects in one source file are initialized in order, and
// sarnic1 and sarnic2 copy it.
const std::vector<std::string> lines_50_4_20 = {"71828182845904523536\r\n", "02874713526624977572\r\n",
                                                "470936999595\r\n"};

}  // namespace

const Program sarnic1{facts::sarnic1.name,   SARNIC1_PATH,      prompts_of(facts::sarnic1),
                      facts::sarnic1.echoes, {"50", "4", "20"}, lines_50_4_20};
const Program sarnic2{facts::sarnic2.name,   SARNIC2_PATH,      prompts_of(facts::sarnic2),
                      facts::sarnic2.echoes, {"50", "4", "20"}, lines_50_4_20};
// The leading spaces are part of the expected file bytes.
const Program sarnic3{
    facts::sarnic3.name,
    SARNIC3_PATH,
    prompts_of(facts::sarnic3),
    facts::sarnic3.echoes,
    {"20", "5"},
    {"               71828\r\n", "               18284\r\n", "               59045\r\n", "               23536\r\n"}};
const Program sarnic4{facts::sarnic4.name,   SARNIC4_PATH,     prompts_of(facts::sarnic4),
                      facts::sarnic4.echoes, {"10", "2", "5"}, {"71828\r\n", "18284\r\n"}};

std::string asked(const Program& program, const std::vector<std::string>& answers) {
    std::string text;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // at() throws when there are more answers than prompts.
        text += program.prompts.at(i);
        if (program.echoes) text += answers[i] + "\r\n";
    }
    return text;
}

std::string unanswered(const Program& program, std::size_t first) {
    std::string text;
    // Empty when `first` is at or past the last prompt's end.
    for (std::size_t i = first; i < program.prompts.size(); ++i) text += program.prompts[i];
    return text;
}

std::string file_lines(const Program& program, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += program.file_lines.at(i);
    return text;
}

std::vector<std::string> short_run(const Program& program, const std::string& file_name) {
    std::vector<std::string> answers = program.answers;
    answers.push_back(file_name);
    return answers;
}

std::string short_run_input(const Program& program, const std::string& file_name) {
    return input_of(short_run(program, file_name));
}

std::string input_of(const std::vector<std::string>& answers) {
    std::string input;
    // An empty answer still gives a line: {"50", ""} becomes "50\n\n".
    for (const std::string& answer : answers) input += answer + "\n";
    return input;
}

void expect_files(const sarnic::harness::TempDir& dir, const Files& files) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
        names.push_back(name);
        EXPECT_EQ(dir.read(name), bytes) << name;
    }
    // The comparison below depends on order, so callers may list files in any order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(dir.files(), names);
}

}  // namespace faults
