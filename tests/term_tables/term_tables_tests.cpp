// The programs' term tables (engine/term_tables.cpp): every entry is what
// its program's rules compute, and the file is exactly what this test writes
// from those rules. Run as
//   sarnic_term_tables_tests --write engine/term_tables.cpp
// it writes the file instead of testing, for rules whose values change.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bit_image.hpp"
#include "engine/engine.hpp"
#include "engine/term_tables.hpp"
#include "engine/tests/exact_path_checks.hpp"
#include "sarnic1/rules.hpp"
#include "sarnic2/rules.hpp"
#include "sarnic3/rules.hpp"
#include "sarnic4/rules.hpp"

namespace {

// P and T of A = 1, 2, ... by the term search's rules from P = 1, up to the
// first P that is not positive (its T left zero).
template <class Rules>
std::vector<std::pair<typename Rules::Real, typename Rules::Real>> terms_by_the_rules() {
    using Number = engine::NumberTraits<typename Rules::Real>;
    Rules rules;
    std::vector<std::pair<typename Rules::Real, typename Rules::Real>> terms;
    typename Rules::Real P = Number::one();
    for (typename Rules::Count A = 1; A <= Rules::term_bound; A = rules.plus_one(A)) {
        P = rules.divide_term(P, A);
        if (!Number::is_positive(P)) {
            terms.push_back({P, typename Rules::Real{}});
            break;
        }
        terms.push_back({P, rules.minus_log10(P)});
    }
    return terms;
}

// A double as a hexadecimal literal that holds every bit: 0x1.8p+1, a
// subnormal as 0x0.8p-1022, zero as 0x0p+0.
std::string hexadecimal(double x) {
    const auto bits = engine::bit_image<std::uint64_t>(x);
    const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    std::string text(bits >> 63 ? "-0x" : "0x");
    text.push_back(biased == 0 ? '0' : '1');
    char digits[16];
    std::snprintf(digits, sizeof digits, "%013llx", static_cast<unsigned long long>(fraction));
    std::string_view kept(digits);
    while (!kept.empty() && kept.back() == '0') kept.remove_suffix(1);
    if (!kept.empty()) text.append(".").append(kept);
    const int exponent = biased == 0 ? (fraction == 0 ? 0 : -1022) : biased - 1023;
    text.push_back('p');
    text.push_back(exponent < 0 ? '-' : '+');
    text.append(std::to_string(exponent < 0 ? -exponent : exponent));
    return text;
}

std::string image(const sixreal::Real& x) {
    std::string text("{");
    char byte[8];
    for (const std::uint8_t b : x.bytes()) {
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(b));
        if (text.size() > 1) text.append(", ");
        text.append(byte);
    }
    text.push_back('}');
    return text;
}

// Rows with their comments lined up two blanks after the widest row; the
// last row is the zero that ends the search.
std::string rows(const std::vector<std::string>& cells) {
    std::size_t widest = 0;
    for (const auto& cell : cells) widest = std::max(widest, cell.size());
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        text.append("    ").append(cells[i]).append(widest - cells[i].size() + 2, ' ');
        text.append("// A = ").append(std::to_string(i + 1)).append(i + 1 == cells.size() ? ": P is 0\n" : "\n");
    }
    return text;
}

// The whole of engine/term_tables.cpp. The two double tables share their
// P, which the file holds once.
std::string table_file() {
    const auto decimal = terms_by_the_rules<sarnic1::Rules>();
    const auto natural = terms_by_the_rules<sarnic2::Rules>();
    const auto six_byte = terms_by_the_rules<sarnic4::Rules>();
    if (decimal.size() != natural.size()) throw std::runtime_error("the double programs' P differ");
    std::vector<std::string> double_cells;
    for (std::size_t i = 0; i < decimal.size(); ++i) {
        if (engine::bit_image<std::uint64_t>(decimal[i].first) != engine::bit_image<std::uint64_t>(natural[i].first))
            throw std::runtime_error("the double programs' P differ");
        std::string cell("{");
        cell.append(hexadecimal(decimal[i].first)).append(", ").append(hexadecimal(decimal[i].second));
        cell.append(", ").append(hexadecimal(natural[i].second)).append("},");
        double_cells.push_back(cell);
    }
    std::vector<std::string> six_byte_cells;
    for (const auto& [P, T] : six_byte) {
        std::string cell("{");
        cell.append(image(P)).append(", ").append(image(T)).append("},");
        six_byte_cells.push_back(cell);
    }
    return R"(// The values of engine/term_tables.hpp, written by tests/term_tables from
// the programs' rules (sarnic_term_tables_tests --write FILE), not by hand.
#include "engine/term_tables.hpp"

namespace engine {
namespace {

// P, then T by the decimal logarithm and T by the two natural ones.
struct Row {
    double P;
    double decimal_T;
    double natural_T;
};

// clang-format off
constexpr std::array<Row, double_term_count> rows = {{
)" + rows(double_cells) +
           R"(}};
// clang-format on

template <double Row::*T>
constexpr DoubleTerms terms_with() {
    DoubleTerms terms{};
    for (std::size_t i = 0; i < double_term_count; ++i) terms[i] = {rows[i].P, rows[i].*T};
    return terms;
}

}  // namespace

constinit const DoubleTerms decimal_log_terms = terms_with<&Row::decimal_T>();
constinit const DoubleTerms natural_log_terms = terms_with<&Row::natural_T>();

// clang-format off
constinit const SixByteTerms six_byte_terms = {{
)" + rows(six_byte_cells) +
           R"(}};
// clang-format on

}  // namespace engine
)";
}

// Each program's table holds what its rules compute (sarnic1 and sarnic3
// share theirs).
TEST(TermTables, EachEntryIsWhatItsProgramsRulesCompute) {
    sarnic::testing::expect_known_terms_are_computed<sarnic1::Rules>();
    sarnic::testing::expect_known_terms_are_computed<sarnic2::Rules>();
    sarnic::testing::expect_known_terms_are_computed<sarnic3::Rules>();
    sarnic::testing::expect_known_terms_are_computed<sarnic4::Rules>();
}

// The file is the generator's, line for line: no entry was written by hand.
TEST(TermTables, TheFileIsWhatTheRulesWrite) {
    std::ifstream file(TERM_TABLES_FILE);
    ASSERT_TRUE(file) << TERM_TABLES_FILE;
    std::stringstream stored;
    stored << file.rdbuf();
    std::istringstream stored_lines(stored.str());
    std::istringstream written_lines(table_file());
    std::string stored_line;
    std::string written_line;
    for (int number = 1; std::getline(written_lines, written_line); ++number) {
        ASSERT_TRUE(std::getline(stored_lines, stored_line)) << "the file ends before line " << number;
        ASSERT_EQ(stored_line, written_line) << "line " << number;
    }
    EXPECT_FALSE(std::getline(stored_lines, stored_line)) << "the file goes on past the tables";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--write") {
        std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
        file << table_file();
        file.close();
        if (!file) {
            std::cerr << "cannot write " << argv[2] << "\n";
            return 1;
        }
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
