#include "tests/golden/program_tables.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/golden/table_builder.hpp"
#include "tests/golden/term_values.hpp"

namespace golden {
namespace {

using Texts = std::vector<std::string>;
using Extended = long double;

// The line widths the sections without a K of their own go round.
const Texts round_of_widths = {"60", "1", "7", "20", "80", "33", "9"};

// The pieces one after the other.
std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const auto piece : pieces) text += piece;
    return text;
}

// The nearest double to (k - 1/2) * L, where the block count
// floor/trunc(N / L + 1/2) turns from k - 1 to k.
double half_point(double k, double L) { return static_cast<double>((Extended{k} - 0.5L) * Extended{L}); }

// The answers each followed by a line feed, with the files and directories
// that exist before the run.
AnswerSet answered(const Texts& answers, std::vector<std::string> files = {}, std::vector<std::string> dirs = {}) {
    return AnswerSet{lines(answers), {}, std::move(files), std::move(dirs)};
}

// `answers` with each of `tokens` put in turn at each of the questions `at`.
void at_questions(Table& table, const Texts& answers, std::initializer_list<std::size_t> at, const Texts& tokens) {
    for (const auto& token : tokens) {
        for (const std::size_t question : at) {
            Texts values = answers;
            values[question] = token;
            table.add(answered(values));
        }
    }
}

// A random N: mostly within the digits the program computes, then common
// values, values far beyond its limits and texts of odd forms.
std::string random_digits_wanted(Random& random, std::uint64_t whole_limit, int decimals, const Texts& common,
                                 const Texts& odd) {
    if (random.chance(60)) return random_decimal(random, whole_limit, decimals);
    if (random.chance(50)) return random.pick(common);
    if (random.chance(60)) return wide_decimal(random);
    return random.pick(odd);
}

// A random L of the double programs: a whole width from 1 to `widest`, one
// time in four a fractional or unusual one.
std::string random_block_width(Random& random, std::size_t widest, const Texts& unusual) {
    std::string L = std::to_string(1 + random.below(widest));
    if (random.chance(25)) L = random.chance(50) ? random_decimal(random, 25, 2) : random.pick(unusual);
    return L;
}

// Fills the table up to table_size with sets from `make`.
template <typename Make>
void fill(Table& table, Make make) {
    for (std::size_t tries = 0; table.size() < table_size && tries < 100 * table_size; ++tries) table.add(make());
}

// ---------------------------------------------------------------- sarnic1
// Answers are numbers and a word, separated by white space; the end of the
// input leaves the file name empty.

std::vector<AnswerSet> make_sarnic1_table() {
    Table table;
    const auto answers = [&table](const Texts& values) { table.add(lines(values)); };

    // The worked reading, the examples of the rules and the manual.
    // clang-format off
    for (const Texts& values : std::vector<Texts>{
             {"50", "4", "20", "e.txt"}, {"50", "4", "20"}, {"100", "9", "5"}, {"100", "9", "30"},
             {"5", "9", "60"}, {"4", "9", "60", "f.txt"}, {"323", "9", "60", "f.txt"}, {"322.5", "9", "60"},
             {"322", "9", "60"}, {"0", "4", "20"}, {"-5", "4", "20"}, {"abc"}, {"50", "4.5", "20"},
             {"50", "4", "20.7"}, {"50", "4", "80"}, {"50", "4", "1"}, {"50", "10", "20", "f.txt"},
             {"5", "0.5", "20", "f.txt"}, {"50", "0", "20"}, {"50", "-3", "20"}, {"-50", "-3", "20"},
             {"1", "1", "1"}, {"9", "4", "20"}, {"10", "4", "20"}, {"300", "9", "60"}, {"322.53", "9", "60"},
             {"322.54", "9", "60"}, {"50", "9", "0"}, {"50", "9", "-5"}, {"50", "9", "81"}, {"50", "9", "1000"},
         }) {
        answers(values);
    }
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
    for (const Texts& values : std::vector<Texts>{{"322", "400", "60"}, {"322", "500", "80"}, {"322", "600", "1000"},
                                                  {"300", "0.3", "60"}, {"300", "0.31", "60"}}) {
        answers(values);
    }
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
    fill(table, [&] {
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

// ---------------------------------------------------------------- sarnic2
// One line-editor answer a line; the end of the input ends an answer and the
// final wait for a key.

std::vector<AnswerSet> make_sarnic2_table() {
    Table table;
    const auto answers = [&table](const Texts& values) { table.add(lines(values)); };

    // clang-format off
    for (const Texts& values : std::vector<Texts>{
             {"50", "4", "20", "e.txt"}, {"50", "4", "20", ""}, {"322", "10", "60", ""}, {"12", "13", "50", ""},
             {"1", "2", "5", ""}, {"323", "4", "20", "f"}, {"50", "0", "20", "e"}, {"", "", "20", "e"},
             {"10000", "1", "20", "e"}, {"-5", "1", "20", "e"}, {"40000", "1", "20", "e"}, {"300", "309", "20", "e"},
             {"322", "14", "20", "f"}, {"50", "2.5", "20", "f"}, {"0", "4", "20", "empty"}, {"-1", "1", "5", ""},
             {"50", "4", "-3", ""}, {"50", "4", "80", "k80"}, {"322", "10", "80", "k80"}, {"50", "4", "40000", ""},
             {"50", "4", "0", "z"}, {"1", "-1", "-5", ""}, {"50", "4", "20", "", "x"}, {"322", "13", "60", ""},
             {"322", "1", "1", ""}, {"322", "4", "80", ""}, {"100", "9", "81", ""}, {"100", "9", "160", ""},
         }) {
        answers(values);
    }
    for (const std::string input : {"", "50\n4", "50\n4\n20", "50\r4\r20\r\r", "50\r\n4\r\n20\r\n\r\n",
                                    "\n50\n4\n20\n\n", "50\n4\n20\n\nkey", "50 4 20\n"}) {
        table.add(input);
    }
    // clang-format on

    // N on each term's T and on the doubles either side of it.
    const auto terms = ln_ratio_term_values();
    for (std::size_t a = 0; a < terms.size(); ++a) {
        const std::string L = std::to_string(1 + a % 13);
        const std::string& K = round_of_widths[a % round_of_widths.size()];
        for (const double N : neighbours(terms[a], 1)) answers({shortest(N), L, K, ""});
    }

    // Block counts at a half: floor(N / L + 0.5) where it reaches -1 and -2,
    // 0, 1, the 4095 usable blocks, the 8191 elements of the array and the
    // signed 16-bit range.
    answers({"18778.523607330972", "2.2927200546158319", "20", ""});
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
        for (const std::string N : {"5", "12", "50", "100", "200", "322"}) answers({N, L, "60", ""});
    }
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
    table.add(answered({"50", "4", "20", "e.txt"}, {"e.txt"}));
    table.add(answered({"0", "4", "20", "e.txt"}, {"E.TXT"}));
    table.add(answered({"323", "4", "20", "e.txt"}, {"E.TXT"}));
    table.add(answered({"50", "4", "20", "d"}, {}, {"D"}));
    table.add(answered({"50", "4", "20", "d/e.txt"}, {}, {"D"}));
    table.add(answered({"50", "4", "20", "f/x"}, {"F"}));
    table.add(answered({"50", "4", "0", "e.txt"}));
    table.add(answered({"322", "13", "80", "e.txt"}));

    Random random(0x5A41C2);
    const Texts names = {"e.txt", "missing/e.txt", "out", "a,b"};
    const Texts common_N = {"0", "1", "5", "50", "100", "322", "322.5", "323", "-1", "4095", "8191"};
    const Texts unusual_L = {"0.5", "2.5", "14", "16", "0", "-2", "309", "0.1"};
    fill(table, [&] {
        const std::string N = random_digits_wanted(random, 330, 3, common_N, odd);
        const std::string L = random_block_width(random, 13, unusual_L);
        std::string K = std::to_string(1 + random.below(100));
        if (random.chance(20)) K = random.chance(50) ? random_decimal(random, 120, 2) : random.pick(odd);
        const std::string Q = random.chance(8) ? random.pick(names) : "";
        std::string input = lines({N, L, K, Q});
        if (random.chance(20)) input += random.pick(Texts{"x", "\n", "\x1b"});
        return AnswerSet{input, {}, {}, {}};
    });
    return table.sets();
}

// ---------------------------------------------------------------- sarnic3
// Three lines: N, L and the file-name answer, "0" for no file.

std::vector<AnswerSet> make_sarnic3_table() {
    Table table;
    const auto answers = [&table](const Texts& values) { table.add(lines(values)); };

    // clang-format off
    for (const Texts& values : std::vector<Texts>{
             {"20", "5", "0"}, {"20", "5", "E.TXT"}, {"25", "5", "0"}, {"30", "9", "0"}, {"1", "1", "0"},
             {"322", "9", "0"}, {"323", "9", "0"}, {"323", "9", "f"}, {"0", "4", "f"}, {"-5", "4", "0"},
             {"/", "4", "0"}, {",", "4", "0"}, {"50", "1,5", "0"}, {"abc", "4", "0"}, {"50", "abc", "0"},
             {"50", "4", "0 "}, {"50", "4", " 0"}, {"50", "4", "ABCDEFGHIJKLMN"}, {"50", "4", "00"},
             {"50", "4", "0x"}, {"20", "5", "e.txt"}, {"50", "10", "0"}, {"50", "0", "0"}, {"50", "-2", "0"},
             {"50", "0.3010299956639812", "0"}, {"300", "0.3", "0"}, {"322", "1", "0"}, {"322.5", "9", "0"},
         }) {
        answers(values);
    }
    for (const std::string input : {"", "20\n", "20\n5\n", "20\n5", "20\r\n5\r\n0\r\n", "\n\n20\n\n5\n0\n",
                                    "20 5\n5\n0\n", "  20\n\t5\n0\n", "20\n5\n\x1a\n", "\x1a\n"}) {
        table.add(input);
    }
    // clang-format on

    const auto terms = log10_term_values();
    for (std::size_t a = 0; a < terms.size(); ++a) {
        const std::string L = std::to_string(1 + a % 9);
        for (const double N : neighbours(terms[a], 1)) answers({shortest(N), L, "0"});
    }

    // Block counts at a half: trunc(N / L + 0.5) at 1, 2, the 999 blocks of
    // the array, and where the sum leaves the signed 32-bit range.
    for (const double k : {1.0, 2.0, 999.0, 1000.0, 2147483648.0, 4294967296.0}) {
        for (const double L : {1.0, 3.0, 9.0, 0.32, 0.25, 2.2927200546158319, 0.001}) {
            for (const double N : neighbours(half_point(k, L), 2)) answers({shortest(N), shortest(L), "0"});
        }
    }

    // clang-format off
    for (const std::string N : {"322.52", "322.528", "322.529", "322.53", "323", "1000", "1e300", "-1e300",
                                "1e19", "9.3e18"}) {
        answers({N, "9", "0"});
    }
    for (const std::string L : {"9", "9.5", "10", "11", "12", "13", "20", "100", "308", "309", "310", "1000",
                                "-1", "0", "0.3010299956639812", "2.123851640967086", "1e-5", "8.999999",
                                "9.000001", "4.5", "1e308"}) {
        for (const std::string N : {"5", "20", "50", "100", "322"}) answers({N, L, "0"});
    }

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
    for (const std::string& name : Texts{"e.txt", "E.TXT", "  e.txt  ", "missing/e.txt", "ABCDEFGHIJKLMN",
                                         "123456789012", "1234567890123", "\xa5.txt", "0 0", "\t0"}) {
        with_files(lines({"20", "5", name}), {});
    }
    with_files(lines({"20", "5", "e.txt"}), {}, {"e.txt"});
    with_files(lines({"323", "9", "e.txt"}), {}, {"e.txt"});
    with_files(lines({"20", "5", "d"}), {}, {}, {"d"});
    with_files(lines({"20", "5", "f/x"}), {}, {"f"});
    with_files(lines({"20", "5", ""}), {"arg.txt"});
    with_files(lines({"20", "5", "   "}), {"arg.txt", "second.txt"});
    with_files(lines({"20", "5", ""}), {"", "arg.txt"});
    with_files(lines({"20", "5", ""}), {"arg.txt"}, {"arg.txt"});
    with_files(lines({"20", "5", "e.txt"}), {"arg.txt"});
    with_files(lines({"20", "5", "", "fb.txt"}), {});
    with_files(lines({"20", "5", "", "", "  ", " fb.txt "}), {});
    with_files(lines({"20", "5", ""}), {});
    with_files(lines({"20", "5", "", std::string(100, 'f')}), {});
    with_files(lines({"323", "9", ""}), {});
    with_files(lines({"0", "4", ""}), {"arg.txt"});

    Random random(0x5A41C3);
    const Texts names = {"e.txt", "missing/e.txt", "OUT", ""};
    const Texts common_N = {"0", "1", "5", "50", "100", "322", "322.5", "323", "-3", "1e3"};
    const Texts unusual_L = {"0.5", "4.5", "10", "12", "0", "-2", "309", "0.3"};
    fill(table, [&] {
        const std::string N = random_digits_wanted(random, 330, 3, common_N, odd);
        const std::string L = random_block_width(random, 9, unusual_L);
        const std::string Q = random.chance(8) ? random.pick(names) : "0";
        std::vector<std::string> args;
        if (Q.empty()) args.push_back("arg.txt");
        const std::string separator = random.chance(85) ? "\n" : "\r\n";
        return AnswerSet{N + separator + L + separator + Q + separator, args, {}, {}};
    });
    return table.sets();
}

// ---------------------------------------------------------------- sarnic4
// Four lines from the keyboard's line editor, then the line the final wait
// reads.

std::vector<AnswerSet> make_sarnic4_table() {
    Table table;
    const auto answers = [&table](const Texts& values) { table.add(lines(values)); };

    // clang-format off
    for (const Texts& values : std::vector<Texts>{
             {"10", "2", "5", "e.txt", ""}, {"10", "2", "5", "", ""}, {"25", "9", "9", ""}, {"20", "8", "3", ""},
             {"38", "3", "7", ""}, {"1", "1", "1", ""}, {"38.47016", "9", "9", ""}, {"38.4702", "2", "5", "f.txt"},
             {"39", "9", "5", "f.txt"}, {"38", "9", "40", "f.txt", "typed before Enter"}, {"3", "10", "5", ""},
             {"5", "10", "5", ""}, {"10", "0", "5", ""}, {"10", "-3", "5", ""}, {"0", "4", "5", ""},
             {"10", "2", "0", "f.txt"}, {"12abc"}, {"  7  ", "1", "1", ""}, {"+5", "1", "1", ""},
             {"10", "$1F", "5", ""}, {"10", "1e3"}, {"1e3", "1", "5", ""}, {"10", "2", "40000"},
             {"-10", "-2", "5", "f.txt"}, {"1e10", "1", "5", ""}, {"10", "39", "5", ""}, {"38", "30", "5", ""},
             {"38", "9", "36", ""}, {"38", "1", "1", ""}, {"38", "9", "9", "", ""}, {"20", "21", "5", ""},
             {"20", "25", "5", ""}, {"38", "20", "5", ""},
         }) {
        answers(values);
    }
    // clang-format on
    for (const std::string input : {"", "\n  \n10\n\n2\n5\n", "10\n2\n5\n\n", "10\n2\n5", "10\r\n2\r\n5\r\n\r\n\r\n",
                                    "10 2 5\n", "10\n2\n5\ne.txt", "10\n2\n5\n\nnever read\n"}) {
        table.add(input);
    }

    // N on each term's T and on the nearest values either side of it, each
    // term with two block widths.
    const auto terms = six_byte_term_values();
    for (std::size_t a = 0; a < terms.size(); ++a) {
        const SixByteTexts texts = six_byte_texts(terms[a]);
        for (const std::string* N : {&texts.below, &texts.equal, &texts.above}) {
            if (N->empty()) continue;
            answers({*N, std::to_string(1 + a % 9), std::to_string(1 + a % 7), ""});
            answers({*N, std::to_string(9 - a % 5), "9", ""});
        }
    }

    // Block counts at a half: trunc(N / L + 0.5) at small counts, at the 299
    // blocks of the array and at the signed 32-bit range (error 207).
    for (const double k : {1.0, 2.0, 5.0, 38.0, 39.0, 299.0, 300.0, 2147483648.0, -2147483647.0}) {
        for (const int L : {1, 2, 3, 9, -1, -3, 7}) {
            const double N = half_point(k, L);
            const std::string exact = shortest(N);
            answers({exact, std::to_string(L), "5", ""});
            for (const double step : {1e-9, 1e-4}) {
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
    const Texts keys = {"5\b0", "55\x1b" "50", "55\x01" "50", "55\x13" "0", "5\x1a" "0", "5\x03" "0", "\x04\x04",
                        "\x06", "1\x06", "\x80\xa0" "5", "\x1b[D5", std::string(130, '1'), "5\t0", "\x7f" "5"};
    // clang-format on
    at_questions(table, {"10", "2", "5", ""}, {0}, reals);
    at_questions(table, {"10", "2", "5", ""}, {1, 2}, integers);
    at_questions(table, {"10", "2", "5", ""}, {0, 1, 2, 3}, keys);

    // File names: blanks are part of the name; refused paths; a full device.
    for (const std::string& name : Texts{"e.txt", "  e.txt  ", "   ", "missing/e.txt", ".", "/dev/full", "\xa5.txt",
                                         std::string(79, 'n'), std::string(80, 'n'), std::string(126, 'n')}) {
        table.add(answered({"38", "3", "7", name, ""}));
    }
    table.add(answered({"38", "3", "7", "e.txt", ""}, {"e.txt"}));
    table.add(answered({"39", "3", "7", "e.txt", ""}, {"e.txt"}));
    table.add(answered({"10", "2", "0", "e.txt", ""}, {"e.txt"}));
    table.add(answered({"38", "3", "7", "d", ""}, {}, {"d"}));
    table.add(answered({"38", "3", "7", "f/x", ""}, {"f"}));
    table.add(answered({"38", "1", "1", "e.txt", ""}));
    table.add(answered({"38", "9", "9", "e.txt"}));

    Random random(0x5A41C4);
    const Texts names = {"e.txt", "missing/e.txt", "out", " "};
    const Texts common_N = {"0", "1", "5", "10", "20", "38", "38.47", "39", "-3", "1e3"};
    fill(table, [&] {
        const std::string N = random_digits_wanted(random, 40, 4, common_N, reals);
        std::string L = std::to_string(1 + random.below(9));
        if (random.chance(20)) L = random.pick(random.chance(50) ? integers : Texts{"0", "-2", "10", "39", "20"});
        std::string K = std::to_string(1 + random.below(40));
        if (random.chance(15)) K = random.pick(random.chance(50) ? integers : Texts{"0", "-3", "255", "80"});
        const std::string Q = random.chance(8) ? random.pick(names) : "";
        Texts values = {N, L, K, Q};
        if (random.chance(70)) values.push_back(random.chance(90) ? "" : "typed");
        if (random.chance(5)) values.insert(values.begin() + static_cast<long>(random.below(4)), "");
        return AnswerSet{lines(values), {}, {}, {}};
    });
    return table.sets();
}

}  // namespace

std::vector<AnswerSet> sarnic1_table() { return make_sarnic1_table(); }
std::vector<AnswerSet> sarnic2_table() { return make_sarnic2_table(); }
std::vector<AnswerSet> sarnic3_table() { return make_sarnic3_table(); }
std::vector<AnswerSet> sarnic4_table() { return make_sarnic4_table(); }

}  // namespace golden
