// The answer table of sarnic3.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/golden/program_tables.hpp"
#include "tests/golden/table_builder.hpp"
#include "tests/golden/term_values.hpp"

namespace golden {

// Three lines: N, L and the file-name answer, "0" for no file.

std::vector<AnswerSet> sarnic3_table() {
    Table table;
    const auto answers = [&table](const Texts& values) { table.add(lines(values)); };

    // clang-format off
    static constexpr const char* examples[][3] = {
             {"20", "5", "0"}, {"20", "5", "E.TXT"}, {"25", "5", "0"}, {"30", "9", "0"}, {"1", "1", "0"},
             {"322", "9", "0"}, {"323", "9", "0"}, {"323", "9", "f"}, {"0", "4", "f"}, {"-5", "4", "0"},
             {"/", "4", "0"}, {",", "4", "0"}, {"50", "1,5", "0"}, {"abc", "4", "0"}, {"50", "abc", "0"},
             {"50", "4", "0 "}, {"50", "4", " 0"}, {"50", "4", "ABCDEFGHIJKLMN"}, {"50", "4", "00"},
             {"50", "4", "0x"}, {"20", "5", "e.txt"}, {"50", "10", "0"}, {"50", "0", "0"}, {"50", "-2", "0"},
             {"50", "0.3010299956639812", "0"}, {"300", "0.3", "0"}, {"322", "1", "0"}, {"322.5", "9", "0"},
         };
    // The answers "0 ", " 0", "00" and "0x" lie close to the "0" that means no file, and show how
    // exactly it has to be typed.
    for (const auto& cells : examples) answers(row(cells));
    // Raw inputs again, for line ends, blank lines and input that stops early. The byte \x1a is
    // Ctrl-Z, the end-of-file mark of DOS text.
    for (const std::string input : {"", "20\n", "20\n5\n", "20\n5", "20\r\n5\r\n0\r\n", "\n\n20\n\n5\n0\n",
                                    "20 5\n5\n0\n", "  20\n\t5\n0\n", "20\n5\n\x1a\n", "\x1a\n"}) {
        table.add(input);
    }
    // clang-format on

    const auto terms = log10_term_values();
    // There is no K in this dialogue, so only L goes round, from 1 to 9.
    for (std::size_t a = 0; a < terms.size(); ++a) {
        const std::string L = std::to_string(1 + a % 9);
        for (const double N : neighbours(terms[a], 1)) answers({shortest(N), L, "0"});
    }

    // Block counts at a half: trunc(N / L + 0.5) at 1, 2, the 999 blocks of
    // the array, and where the sum leaves the signed 32-bit range.
    for (const double k : {1.0, 2.0, 999.0, 1000.0, 2147483648.0, 4294967296.0}) {
        // With L = 1 and k = 2147483648 the edge is N = 2147483647.5: adding 0.5 gives 2^31, one
        // more than a signed 32-bit integer holds. A double still keeps the half at that size, so
        // the neighbours lie truly on both sides.
        for (const double L : {1.0, 3.0, 9.0, 0.32, 0.25, 2.2927200546158319, 0.001}) {
            for (const double N : neighbours(half_point(k, L), 2)) answers({shortest(N), shortest(L), "0"});
        }
    }

    // clang-format off
    for (const std::string N : {"322.52", "322.528", "322.529", "322.53", "323", "1000", "1e300", "-1e300",
                                "1e19", "9.3e18"}) {
        answers({N, "9", "0"});
    }
    // 8.999999 and 9.000001 enclose the width 9 closely, and 308 and 309 enclose the largest power
    // of ten a double can hold.
    for (const std::string L : {"9", "9.5", "10", "11", "12", "13", "20", "100", "308", "309", "310", "1000",
                                "-1", "0", "0.3010299956639812", "2.123851640967086", "1e-5", "8.999999",
                                "9.000001", "4.5", "1e308"}) {
        for (const std::string N : {"5", "20", "50", "100", "322"}) answers({N, L, "0"});
    }

    // This list is used twice: at the questions for N and L, and as a source of unusual N in the
    // random sets. A change to it therefore also alters the random part.
    const Texts odd = {"1e2", "1D2", "1d2", "1+2", "1-2", "1E+2", "2*5", "0*5", "-1*5", "+2*5", "2*", "*5",
                       "2.5*5", "abc", "12x", "1e", "1e400", "-1e400", "1e-400", "/", ",", "1,5", "20 5", "20/5",
                       "  7", "\t7", "+5", "-5", ".5", "5.", ".", "+", "-", "1.5d1", "1.5D+1", "0x10", "INF",
                       "NaN", "1e308", "2e308", "4.9e-324", "\x1a", "1\x1a", "3*2*1", "1e+", "\x80\xa0",
                       "2*/", "7,", "0007", "-0"};
    // clang-format on
    at_questions(table, {"50", "4", "0"}, {0, 1}, odd);

    // File names: the "0" answer, 12 characters kept, the command-line
    // fallback and its question, existing files and refused paths.
    const auto with_files = [&table](const std::string& input, std::vector<std::string> args,
                                     std::vector<std::string> files = {}, std::vector<std::string> dirs = {}) {
        table.add(AnswerSet{input, std::move(args), std::move(files), std::move(dirs)});
    };
    // "123456789012" has exactly the 12 characters that are kept and "1234567890123" one more, so
    // both should lead to the same name. ABCDEFGHIJKLMN would be cut to ABCDEFGHIJKL.
    for (const std::string& name : Texts{"e.txt", "E.TXT", "  e.txt  ", "missing/e.txt", "ABCDEFGHIJKLMN",
                                         "123456789012", "1234567890123", "\xa5.txt", "0 0", "\t0"}) {
        with_files(lines({"20", "5", name}), {});
    }
    with_files(lines({"20", "5", "e.txt"}), {}, {"e.txt"});
    with_files(lines({"323", "9", "e.txt"}), {}, {"e.txt"});
    // The name of a directory, then a path that goes through a plain file: two ways for the output
    // file to be refused.
    with_files(lines({"20", "5", "d"}), {}, {}, {"d"});
    with_files(lines({"20", "5", "f/x"}), {}, {"f"});
    // An empty answer brings in the command line. The next sets vary that: a blank answer with two
    // arguments, an empty first argument, an argument naming an existing file, and a typed name
    // competing with an argument.
    with_files(lines({"20", "5", ""}), {"arg.txt"});
    with_files(lines({"20", "5", "   "}), {"arg.txt", "second.txt"});
    with_files(lines({"20", "5", ""}), {"", "arg.txt"});
    with_files(lines({"20", "5", ""}), {"arg.txt"}, {"arg.txt"});
    with_files(lines({"20", "5", "e.txt"}), {"arg.txt"});
    // No argument here, so the fourth line is there to answer the fallback question. The sets
    // after it repeat blank answers before a name, end the input at the question, and give a name
    // of 100 characters.
    with_files(lines({"20", "5", "", "fb.txt"}), {});
    with_files(lines({"20", "5", "", "", "  ", " fb.txt "}), {});
    with_files(lines({"20", "5", ""}), {});
    with_files(lines({"20", "5", "", std::string(100, 'f')}), {});
    // The empty answer again, with an N past the digit limit and then, with an argument, an N of
    // zero.
    with_files(lines({"323", "9", ""}), {});
    with_files(lines({"0", "4", ""}), {"arg.txt"});

    // A seed of its own gives this table other draws than its neighbours. The order of the draws
    // matters as much as the seed.
    Random random(0x5A41C3);
    const Texts names = {"e.txt", "missing/e.txt", "OUT", ""};
    const Texts common_N = {"0", "1", "5", "50", "100", "322", "322.5", "323", "-3", "1e3"};
    const Texts unusual_L = {"0.5", "4.5", "10", "12", "0", "-2", "309", "0.3"};
    fill(table, table_size, [&] {
        const std::string N = random_digits_wanted(random, 330, 3, common_N, odd);
        const std::string L = random_block_width(random, 9, unusual_L);
        const std::string Q = random.chance(8) ? random.pick(names) : "0";
        std::vector<std::string> args;
        // An empty name goes with an argument, so that the fallback has a name to use instead of
        // reaching the end of the input at its question.
        if (Q.empty()) args.push_back("arg.txt");
        // Drawn once for each set, so one input never mixes the two kinds of line end.
        const std::string separator = random.chance(85) ? "\n" : "\r\n";
        return AnswerSet{N + separator + L + separator + Q + separator, args, {}, {}};
    });
    return table.sets();
}

}  // namespace golden
