// The answer table of sarnic1.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/golden/program_tables.hpp"
#include "tests/golden/table_builder.hpp"
#include "tests/golden/term_values.hpp"

namespace golden {

// Answers are numbers and a word, separated by white space; the end of the
// input leaves the file name empty.

std::vector<AnswerSet> sarnic1_table() {
    Table table;
    const auto answers = [&table](const Texts& values) { table.add(lines(values)); };

    // The worked reading, the examples of the rules and the manual.
    // clang-format off
    static constexpr const char* examples[][4] = {
             {"50", "4", "20", "e.txt"}, {"50", "4", "20"}, {"100", "9", "5"}, {"100", "9", "30"},
             {"5", "9", "60"}, {"4", "9", "60", "f.txt"}, {"323", "9", "60", "f.txt"}, {"322.5", "9", "60"},
             {"322", "9", "60"}, {"0", "4", "20"}, {"-5", "4", "20"}, {"abc"}, {"50", "4.5", "20"},
             {"50", "4", "20.7"}, {"50", "4", "80"}, {"50", "4", "1"}, {"50", "10", "20", "f.txt"},
             {"5", "0.5", "20", "f.txt"}, {"50", "0", "20"}, {"50", "-3", "20"}, {"-50", "-3", "20"},
             {"1", "1", "1"}, {"9", "4", "20"}, {"10", "4", "20"}, {"300", "9", "60"}, {"322.53", "9", "60"},
             {"322.54", "9", "60"}, {"50", "9", "0"}, {"50", "9", "-5"}, {"50", "9", "81"}, {"50", "9", "1000"},
         };
    for (const auto& cells : examples) answers(row(cells));
    for (const std::string input : {"", "50 4 20 e.txt\n", "50\t4\t20\n", "50\r\n4\r\n20\r\n", "\n\n50\n\n4\n\n20\n",
                                    "  50\n  4\n  20\n", "50\v4\f20\n", "50 4\n20\n", "50\n4\n20", "50\n4\n",
                                    "50\n", "50 4 20 e.txt f.txt\n", "50 4 20 \n\n\n e.txt \n"}) {
        table.add(input);
    }
    // clang-format on

    // N on each term's T and on the next single above it, L and K going round.
    const auto terms = log10_term_values();
    for (std::size_t a = 0; a < terms.size(); ++a) {
        auto below = static_cast<float>(terms[a]);
        if (static_cast<double>(below) > terms[a]) below = std::nextafter(below, -INFINITY);
        const float above = std::nextafter(below, INFINITY);
        const std::string L = std::to_string(1 + a % 9);
        const std::string& K = round_of_widths[a % round_of_widths.size()];
        answers({shortest(below), L, K});
        answers({shortest(above), L, K});
    }

    // Block counts at a half: where trunc(N / L + 0.5) reaches 1, 2, 10, the
    // 999 blocks of the array and the signed 16-bit range.
    for (const double k : {1.0, 2.0, 10.0, 999.0, 1000.0, 32768.0, 65536.0}) {
        for (const float L : {1.0f, 3.0f, 9.0f, 0.3f, 0.25f, 2.29272f}) {
            for (const float N : neighbours(static_cast<float>(half_point(k, L)), 2)) {
                answers({shortest(N), shortest(L), "60"});
            }
        }
    }
    // More characters than the digit string holds.
    // clang-format off
    static constexpr const char* past_the_string[][3] = {{"322", "400", "60"}, {"322", "500", "80"}, {"322", "600", "1000"},
                                                  {"300", "0.3", "60"}, {"300", "0.31", "60"}};
    for (const auto& cells : past_the_string) answers(row(cells));
    // clang-format on

    // The digit limit, the quotient range and 10^L beyond the double range.
    // clang-format off
    for (const std::string N : {"322.52", "322.528", "322.529", "322.53", "322.5300001", "323", "1000", "1e30",
                                "3.4e38", "1e39", "-1e39"}) {
        answers({N, "9", "60"});
    }
    for (const std::string L : {"9", "9.5", "10", "11", "12", "13", "14", "15", "17", "18", "19", "20", "22", "23",
                                "30", "100", "307", "308", "309", "310", "400", "1000", "32767", "32768", "40000",
                                "65536", "1e9"}) {
        for (const std::string N : {"5", "20", "50", "100", "322"}) answers({N, L, "60"});
    }
    for (const std::string K : {"-5", "-1", "0", "0.5", "0.99", "1", "1.5", "2", "3", "19", "20", "20.7", "21",
                                "39", "52", "53", "79", "80", "81", "100", "999", "1000", "32767", "32768", "1e9"}) {
        answers({"50", "4", K});
        answers({"322", "9", K});
    }
    // clang-format on

    // Answers that are no number, or numbers of odd forms, at each question.
    // clang-format off
    const Texts odd = {"abc", "+", "-", ".", "+.", "-.5", ".5", "5.", "1e", "1e+", "1e-", "1.5e1", "15E-1",
                       "+INF", "-INF", "+NAN", "-NAN", "+inf", "INF", "NAN", "nan", "1e39", "-1e39", "1e-46",
                       "3.4028235e38", "0x10", "0x1p3", "12abc", "5,5", "\x80\xa0", "9999999999", "007", "+0",
                       "-0", "1e2.5", "--5", "4e", "2.5e+0"};
    // clang-format on
    at_questions(table, {"50", "4", "20"}, {0, 1, 2}, odd);

    // Output files: names that can be made, existing files, and paths the
    // system refuses.
    // clang-format off
    for (const std::string& name : Texts{"e.txt", "E.TXT", "a.b.c", "-", ".hidden", "\xa5.txt", "missing/e.txt",
                                         "missing/deeper/e.txt", std::string(80, 'n'), std::string(81, 'n'),
                                         std::string(255, 'n'), std::string(256, 'n')}) {
        table.add(answered({"50", "4", "20", name}));
    }
    // clang-format on
    table.add(answered({"50", "4", "20", "e.txt"}, {"e.txt"}));
    table.add(answered({"50", "4", "20", "e.txt"}, {"other.txt"}));
    table.add(answered({"4", "9", "60", "e.txt"}, {"e.txt"}));
    table.add(answered({"323", "9", "60", "e.txt"}, {"e.txt"}));
    table.add(answered({"50", "10", "20", "e.txt"}, {"e.txt"}));
    table.add(answered({"50", "4", "20", "d"}, {}, {"d"}));
    table.add(answered({"50", "4", "20", "d/e.txt"}, {}, {"d"}));
    table.add(answered({"50", "4", "20", "f/x"}, {"f"}));
    table.add(answered({"322", "9", "80", "e.txt"}));
    table.add(answered({"322", "1", "1", "e.txt"}));

    // Random answer sets around the main paths.
    Random random(0x5A41C1);
    const Texts names = {"e.txt", "missing/e.txt", "out", "E1.TXT"};
    const Texts common_N = {"0", "1", "5", "50", "100", "322", "322.5", "323", "-3", "38.5"};
    const Texts unusual_L = {"0.5", "4.5", "10", "12", "0", "-2", "309", "0.3"};
    fill(table, table_size, [&] {
        const std::string N = random_digits_wanted(random, 330, 3, common_N, odd);
        const std::string L = random_block_width(random, 9, unusual_L);
        std::string K = std::to_string(1 + random.below(80));
        if (random.chance(20)) K = random.chance(50) ? random_decimal(random, 120, 2) : random.pick(odd);
        Texts values = {N, L, K};
        if (random.chance(8)) values.push_back(random.pick(names));
        const std::string separator = random.chance(80) ? "\n" : random.pick(Texts{" ", "\t", "\r\n", "\n\n"});
        std::string input;
        for (const auto& value : values) input += value + separator;
        return AnswerSet{input, {}, {}, {}};
    });
    return table.sets();
}

}  // namespace golden
