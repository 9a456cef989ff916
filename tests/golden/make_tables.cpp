// Writes the four answer tables of the byte comparison into a directory:
//   build/release/tests/golden/sarnic_golden_tables tests/golden/answers
// The tables are made from fixed seeds and the term values of the programs'
// number types, so they come out the same on every run; the committed copies
// are what the comparison reads.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/golden/answer_set.hpp"
#include "tests/golden/program_tables.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sarnic_golden_tables DIRECTORY\n";
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    const struct {
        const char* name;
        std::vector<golden::AnswerSet> (*make)();
    } programs[] = {{"sarnic1", golden::sarnic1_table},
                    {"sarnic2", golden::sarnic2_table},
                    {"sarnic3", golden::sarnic3_table},
                    {"sarnic4", golden::sarnic4_table}};
    for (const auto& program : programs) {
        const auto file = directory / (std::string(program.name) + ".txt");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "# " << program.name
            << " answer sets of the byte comparison, one a line (see tests/golden/answer_set.hpp).\n"
            << "# Made by sarnic_golden_tables; do not edit by hand.\n";
        for (const auto& set : program.make()) out << golden::format_line(set) << "\n";
        if (!out) {
            std::cerr << "sarnic_golden_tables: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
