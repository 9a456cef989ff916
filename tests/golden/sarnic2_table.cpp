// The answer table of sarnic2.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/golden/program_tables.hpp"
#include "tests/golden/table_builder.hpp"
#include "tests/golden/term_values.hpp"

namespace golden {

// One line-editor answer a line; the end of the input ends an answer and the
// final wait for a key.

std::vector<AnswerSet> sarnic2_table() {
    Table table;
    const auto answers = [&table](const Texts& values) { table.add(lines(values)); };

    // clang-format off
    static constexpr const char* examples[][5] = {
             {"50", "4", "20", "e.txt"}, {"50", "4", "20", ""}, {"322", "10", "60", ""}, {"12", "13", "50", ""},
             {"1", "2", "5", ""}, {"323", "4", "20", "f"}, {"50", "0", "20", "e"}, {"", "", "20", "e"},
             {"10000", "1", "20", "e"}, {"-5", "1", "20", "e"}, {"40000", "1", "20", "e"}, {"300", "309", "20", "e"},
             {"322", "14", "20", "f"}, {"50", "2.5", "20", "f"}, {"0", "4", "20", "empty"}, {"-1", "1", "5", ""},
             {"50", "4", "-3", ""}, {"50", "4", "80", "k80"}, {"322", "10", "80", "k80"}, {"50", "4", "40000", ""},
             {"50", "4", "0", "z"}, {"1", "-1", "-5", ""}, {"50", "4", "20", "", "x"}, {"322", "13", "60", ""},
             {"322", "1", "1", ""}, {"322", "4", "80", ""}, {"100", "9", "81", ""}, {"100", "9", "160", ""},
         };
    // Rows with fewer than five answers end in null pointers, while an empty string is an answer
    // in its own right: an empty line.
    for (const auto& cells : examples) answers(row(cells));
    // These inputs go in as raw bytes, not through lines(), so that carriage returns, blank lines
    // and a missing last line end reach the program unchanged. "50\n4" ends in the middle of the
    // second answer.
    for (const std::string input : {"", "50\n4", "50\n4\n20", "50\r4\r20\r\r", "50\r\n4\r\n20\r\n\r\n",
                                    "\n50\n4\n20\n\n", "50\n4\n20\n\nkey", "50 4 20\n"}) {
        table.add(input);
    }
    // clang-format on

    // N on each term's T and on the doubles either side of it.
    const auto terms = ln_ratio_term_values();
    // L runs through 1 to 13 and starts again, so the term at index 13 gets L = 1. K goes round
    // its own list independently.
    for (std::size_t a = 0; a < terms.size(); ++a) {
        const std::string L = std::to_string(1 + a % 13);
        const std::string& K = round_of_widths[a % round_of_widths.size()];
        for (const double N : neighbours(terms[a], 1)) answers({shortest(N), L, K, ""});
    }

    // Block counts at a half: floor(N / L + 0.5) where it reaches -1 and -2,
    // 0, 1, the 4095 usable blocks, the 8191 elements of the array and the
    // signed 16-bit range.
    answers({"18778.523607330972", "2.2927200546158319", "20", ""});
    // For k = 2 and L = 3 the edge is N = 4.5, since 4.5 / 3 + 0.5 = 2. Below zero floor and
    // truncation part: a sum of -1.2 floors to -2 but truncates to -1, which is why k = -1 is
    // tried too.
    for (const double k : {-1.0, 0.0, 1.0, 2.0, 4095.0, 4096.0, 8190.0, 8191.0, 32767.0, 32768.0}) {
        for (const double L : {1.0, 2.2927200546158319, 0.1, 0.0787, 3.0, 7.5, 13.0, 0.001, 0.5}) {
            for (const double N : neighbours(half_point(k, L), 2)) answers({shortest(N), shortest(L), "60", ""});
        }
    }

    // The digit limit, the exactness of the blocks and the base rule.
    for (const std::string N : {"322.52", "322.528", "322.5284", "322.53", "323", "1000", "1e306", "-1e306"}) {
        answers({N, "9", "60", ""});
    }
    // clang-format off
    for (const std::string L : {"13", "13.5", "14", "15", "16", "17", "18", "19", "20", "22", "23", "27", "28",
                                "30", "100", "300", "308", "308.25", "309", "310", "1000", "65535", "65536",
                                "100000", "-1", "-13", "-300", "-330", "0.5", "2.5", "0.3010299956639812",
                                "2.123851640967086", "-0.5", "1e-5"}) {
        // As powers of ten, 308.25 still fits a double (about 1.78e308) and 309 does not.
        // 0.3010299956639812 gives about 2 and 2.123851640967086 about 133, so widths that are not
        // whole can still stand for a nearly whole base; negative widths give a base below one.
        for (const std::string N : {"5", "12", "50", "100", "200", "322"}) answers({N, L, "60", ""});
    }
    // The halves tell rounding rules apart: 2.5 becomes 2 when rounded to even and 3 when rounded
    // up. 32767, 32767.5 and 32768 surround the top of the signed 16-bit range. Each K meets a
    // middling N, one near the digit limit and the smallest case, 1 and 1.
    for (const std::string K : {"-5", "-1", "-0.5", "-0.49", "0", "0.4", "0.5", "0.51", "1", "1.5", "2.5", "3.5",
                                "20", "79", "80", "81", "160", "255", "32767", "32767.5", "32768", "40000",
                                "1e-300", "-40000"}) {
        answers({"50", "4", K, ""});
        answers({"322", "10", K, ""});
        answers({"1", "1", K, ""});
    }
    // clang-format on

    // Answer syntax at each question.
    // clang-format off
    const Texts odd = {"12abc", "2,5", "abc", "1e307", "10e306", "1e306", "1e-306", "1e-307", "200e306",
                       "&H10", "&h10", "&HFFFF", "&H10000", "&HFFFFF", "&O17", "&o17", "&Q17", "&B101", "&b101",
                       "&17", "&18", "&", "&H", "&O", "&B2", "-&H10", "+&H10", "1d3", "1D-3", "1e", "1e+",
                       "1E+2", "123456789012345678", "1234567890123456789", "0000000000000000001", ".5", "5.",
                       ".", "+5", "-5", "  7  ", "+", "-", "1.2.3", "$1F", "1e3", "\t7", "7\t", "1,2e3",
                       "9.999999999999999e22", "4.9e-324", "5\b0", "55\x1b" "50", "5\x01" "0", "\x80\xa0" "5",
                       "\x1b[D5", "5\x1b[D0", "\xd0\xb0" "7", std::string(300, '9'),
                       joined({"5", std::string(300, ' ')})};
    // Only the three number questions get these answers; the file name has its own list below.
    // Literals such as "\x80\xa0" "5" are split because a hexadecimal escape would otherwise take
    // in the digit after it.
    at_questions(table, {"50", "4", "20", ""}, {0, 1, 2}, odd);

    // File names: made upper-case, quoted, cut at a comma; refused by the system.
    for (const std::string& name : Texts{"e.txt", "a,b", "\"x,y\"", "\"open", "\"\"", "   ", " e.txt", "e.txt  ",
                                         "missing/e.txt", ".", "NULL:", "LPT1:", "\"quoted\" after", "\xa5.txt",
                                         joined({std::string(250, 'n'), ".txt"}), std::string(255, 'n'),
                                         "e\b\bf.txt"}) {
        table.add(answered({"50", "4", "20", name}));
    }
    // clang-format on
    table.add(answered({"50", "4", "20", "e.txt"}, {"E.TXT"}));
    // The answer is made upper-case, so the preset E.TXT above is the file the program would open,
    // while this e.txt is a different file wherever the file system tells case apart.
    table.add(answered({"50", "4", "20", "e.txt"}, {"e.txt"}));
    // With N = 0, and with 323 next, the file's bytes in the record show whether the run replaced
    // the preset file or left it alone.
    table.add(answered({"0", "4", "20", "e.txt"}, {"E.TXT"}));
    table.add(answered({"323", "4", "20", "e.txt"}, {"E.TXT"}));
    // The preset names are upper-case to match the changed answer. In turn the name is a
    // directory, a path inside a directory, and a path that treats a plain file as a directory.
    table.add(answered({"50", "4", "20", "d"}, {}, {"D"}));
    table.add(answered({"50", "4", "20", "d/e.txt"}, {}, {"D"}));
    table.add(answered({"50", "4", "20", "f/x"}, {"F"}));
    table.add(answered({"50", "4", "0", "e.txt"}));
    table.add(answered({"322", "13", "80", "e.txt"}));

    // The draws below depend on the seed and on their order. Adding, removing or moving one
    // changes the random sets that follow, and so their expected records.
    Random random(0x5A41C2);
    const Texts names = {"e.txt", "missing/e.txt", "out", "a,b"};
    const Texts common_N = {"0", "1", "5", "50", "100", "322", "322.5", "323", "-1", "4095", "8191"};
    const Texts unusual_L = {"0.5", "2.5", "14", "16", "0", "-2", "309", "0.1"};
    fill(table, table_size, [&] {
        const std::string N = random_digits_wanted(random, 330, 3, common_N, odd);
        const std::string L = random_block_width(random, 13, unusual_L);
        std::string K = std::to_string(1 + random.below(100));
        // About one K in ten is a random decimal and one in ten an odd form; the rest are whole
        // numbers from 1 to 100.
        if (random.chance(20)) K = random.chance(50) ? random_decimal(random, 120, 2) : random.pick(odd);
        const std::string Q = random.chance(8) ? random.pick(names) : "";
        std::string input = lines({N, L, K, Q});
        // Bytes after the fourth line are there for the final wait for a key; without them that
        // wait meets the end of the input.
        if (random.chance(20)) input += random.pick(Texts{"x", "\n", "\x1b"});
        return AnswerSet{input, {}, {}, {}};
    });
    return table.sets();
}

}  // namespace golden
