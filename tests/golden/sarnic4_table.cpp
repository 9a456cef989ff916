// The answer table of sarnic4.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/golden/program_tables.hpp"
#include "tests/golden/table_builder.hpp"
#include "tests/golden/term_values.hpp"

namespace golden {

// Four lines from the keyboard's line editor, then the line the final wait
// reads.

std::vector<AnswerSet> sarnic4_table() {
    Table table;
    // Each value becomes one input line. The table drops a set it already holds, so the groups
    // below may overlap without a case counting twice.
    const auto answers = [&table](const Texts& values) { table.add(lines(values)); };

    // clang-format off
    static constexpr const char* examples[][5] = {
             {"10", "2", "5", "e.txt", ""}, {"10", "2", "5", "", ""}, {"25", "9", "9", ""}, {"20", "8", "3", ""},
             {"38", "3", "7", ""}, {"1", "1", "1", ""}, {"38.47016", "9", "9", ""}, {"38.4702", "2", "5", "f.txt"},
             {"39", "9", "5", "f.txt"}, {"38", "9", "40", "f.txt", "typed before Enter"}, {"3", "10", "5", ""},
             {"5", "10", "5", ""}, {"10", "0", "5", ""}, {"10", "-3", "5", ""}, {"0", "4", "5", ""},
             {"10", "2", "0", "f.txt"}, {"12abc"}, {"  7  ", "1", "1", ""}, {"+5", "1", "1", ""},
             {"10", "$1F", "5", ""}, {"10", "1e3"}, {"1e3", "1", "5", ""}, {"10", "2", "40000"},
             {"-10", "-2", "5", "f.txt"}, {"1e10", "1", "5", ""}, {"10", "39", "5", ""}, {"38", "30", "5", ""},
             {"38", "9", "36", ""}, {"38", "1", "1", ""}, {"38", "9", "9", "", ""}, {"20", "21", "5", ""},
             {"20", "25", "5", ""}, {"38", "20", "5", ""},
         };
    // Rows with fewer than five texts are filled up with null pointers, and row() stops at the
    // first of them: {"12abc"} gives a single line, after which the input ends. An empty text is
    // different, since it stays in as an empty line.
    for (const auto& cells : examples) answers(row(cells));
    // clang-format on
    for (const std::string input : {"", "\n  \n10\n\n2\n5\n", "10\n2\n5\n\n", "10\n2\n5", "10\r\n2\r\n5\r\n\r\n\r\n",
                                    "10 2 5\n", "10\n2\n5\ne.txt", "10\n2\n5\n\nnever read\n"}) {
        // These inputs go in as they stand. lines() would put a line feed after each of them and
        // so lose cases such as the input that stops right after "5".
        table.add(input);
    }

    // N on each term's T and on the nearest values either side of it, each
    // term with two block widths.
    const auto terms = six_byte_term_values();
    for (std::size_t a = 0; a < terms.size(); ++a) {
        const SixByteTexts texts = six_byte_texts(terms[a]);
        for (const std::string* N : {&texts.below, &texts.equal, &texts.above}) {
            // A text is empty when no such value was found. Passed on, it would be an empty answer
            // for N instead of a number.
            if (N->empty()) continue;
            // L and K cycle with the term: a = 0 gives L = 1 and K = 1, a = 10 gives L = 2 and K =
            // 4. As 9 and 7 have no common factor, a pair comes back only after 63 terms.
            answers({*N, std::to_string(1 + a % 9), std::to_string(1 + a % 7), ""});
            // This width runs down from 9 to 5. At a = 4 both widths are 5, but K is 5 in one set
            // and 9 in the other, so the two sets still differ.
            answers({*N, std::to_string(9 - a % 5), "9", ""});
        }
    }

    // Block counts at a half: trunc(N / L + 0.5) at small counts, at the 299
    // blocks of the array and at the signed 32-bit range (error 207).
    for (const double k : {1.0, 2.0, 5.0, 38.0, 39.0, 299.0, 300.0, 2147483648.0, -2147483647.0}) {
        for (const int L : {1, 2, 3, 9, -1, -3, 7}) {
            // For k = 5 and L = 3 this is 4.5 * 3 = 13.5, and 13.5 / 3 + 0.5 is exactly 5. A
            // negative L turns the sign of N as well, so the quotient stays the same.
            const double N = half_point(k, L);
            const std::string exact = shortest(N);
            answers({exact, std::to_string(L), "5", ""});
            for (const double step : {1e-9, 1e-4}) {
                // Seventeen significant digits tell any two doubles apart, so a moved N keeps a
                // text of its own. For the largest N the step 1e-9 is less than the spacing of
                // doubles: N - step is N again, and the table drops the repeat.
                answers({to_digits(N - step, 17), std::to_string(L), "5", ""});
                answers({to_digits(N + step, 17), std::to_string(L), "5", ""});
            }
        }
    }

    // clang-format off
    for (const std::string L : {"9", "10", "11", "17", "18", "20", "21", "24", "25", "30", "38", "39", "40",
                                "2147483647", "-2147483647", "-1", "-38"}) {
        for (const std::string N : {"1", "5", "20", "38"}) answers({N, L, "9", ""});
    }
    for (const std::string K : {"-5", "-1", "0", "1", "2", "3", "7", "9", "10", "18", "19", "36", "38", "39", "40",
                                "80", "81", "255", "256", "32767", "32768", "-32768", "-32769"}) {
        answers({"38", "1", K, ""});
        answers({"20", "4", K, ""});
    }
    // clang-format on

    // Answer syntax: reals for N, integers for L and K, and the editor's keys.
    // clang-format off
    const Texts reals = {".", "5.", ".5", "+.5", "-.5", "1e3", "1E3", "1e-5", "1e63", "1e64", "1e-63", "1e+5",
                         "1e$10", "1e", "e5", "12abc", "1e10", "-0", "+0", "0.0000000000000000000000000000000000001",
                         "1e-39", "1e38", "1.7e38", "1.8e38", std::string(70, '1'), joined({"1", std::string(38, '0')}),
                         joined({"1", std::string(37, '0')}), joined({"0.", std::string(70, '0'), "1"}),
                         "38.470164604078",
                         "38.4701646", "1,5", "--5", "+", "-"};
    const Texts integers = {"$FF", "$ff", "$FFFFFFFF", "-$FFFFFFFF", "$100000000", "-$80000000", "$80000000", "$",
                            "$G", "+", "-", "2147483647", "2147483648", "-2147483647", "-2147483648", "32767",
                            "32768", "-32768", "-32769", "1e3", "1.5", "007", "+7", "12abc",
                            joined({std::string(31, '0'), "5"}), joined({std::string(32, '0'), "5"}),
                            std::string(33, '9'), "5 6",
                            "-0", "$0", "$7FFFFFFF"};
    // Some literals are split because a hex escape takes in every hex digit after it: "\x1b50"
    // would be one oversized character, not an escape followed by "50".
    const Texts keys = {"5\b0", "55\x1b" "50", "55\x01" "50", "55\x13" "0", "5\x1a" "0", "5\x03" "0", "\x04\x04",
                        "\x06", "1\x06", "\x80\xa0" "5", "\x1b[D5", std::string(130, '1'), "5\t0", "\x7f" "5"};
    // clang-format on
    at_questions(table, {"10", "2", "5", ""}, {0}, reals);
    at_questions(table, {"10", "2", "5", ""}, {1, 2}, integers);
    // Index 3 is the file name, so the keys are tried there as well as in the three numbers.
    at_questions(table, {"10", "2", "5", ""}, {0, 1, 2, 3}, keys);

    // File names: blanks are part of the name; refused paths; a full device.
    for (const std::string& name : Texts{"e.txt", "  e.txt  ", "   ", "missing/e.txt", ".", "/dev/full", "\xa5.txt",
                                         std::string(79, 'n'), std::string(80, 'n'), std::string(126, 'n')}) {
        table.add(answered({"38", "3", "7", name, ""}));
    }
    // The second argument lists the files that exist before the run, the third the directories. So
    // a name is tried as an existing file, as a directory ("d") and below a plain file ("f/x"),
    // where no file can be created.
    table.add(answered({"38", "3", "7", "e.txt", ""}, {"e.txt"}));
    table.add(answered({"39", "3", "7", "e.txt", ""}, {"e.txt"}));
    table.add(answered({"10", "2", "0", "e.txt", ""}, {"e.txt"}));
    table.add(answered({"38", "3", "7", "d", ""}, {}, {"d"}));
    table.add(answered({"38", "3", "7", "f/x", ""}, {"f"}));
    table.add(answered({"38", "1", "1", "e.txt", ""}));
    // With no fifth line, the input is already at its end when the final wait reads.
    table.add(answered({"38", "9", "9", "e.txt"}));

    // The seed fixes the sets below. Every draw advances the same state, so adding, removing or
    // reordering one changes the sets that follow.
    Random random(0x5A41C4);
    const Texts names = {"e.txt", "missing/e.txt", "out", " "};
    const Texts common_N = {"0", "1", "5", "10", "20", "38", "38.47", "39", "-3", "1e3"};
    // The size includes the sets added above, so each new fixed case leaves room for one random
    // set less.
    fill(table, table_size, [&] {
        const std::string N = random_digits_wanted(random, 40, 4, common_N, reals);
        std::string L = std::to_string(1 + random.below(9));
        // The list picked from is a temporary here and pick returns a reference into it. The
        // assignment copies the text before the list is destroyed; a reference kept instead would
        // dangle.
        if (random.chance(20)) L = random.pick(random.chance(50) ? integers : Texts{"0", "-2", "10", "39", "20"});
        std::string K = std::to_string(1 + random.below(40));
        if (random.chance(15)) K = random.pick(random.chance(50) ? integers : Texts{"0", "-3", "255", "80"});
        const std::string Q = random.chance(8) ? random.pick(names) : "";
        Texts values = {N, L, K, Q};
        // About 63 sets in 100 get an empty fifth line, 7 get "typed" and 30 end after the file
        // name.
        if (random.chance(70)) values.push_back(random.chance(90) ? "" : "typed");
        // The extra empty line goes before one of the first four answers and moves the later ones
        // down by one line.
        if (random.chance(5)) values.insert(values.begin() + static_cast<long>(random.below(4)), "");
        return AnswerSet{lines(values), {}, {}, {}};
    });
    return table.sets();
}

}  // namespace golden
