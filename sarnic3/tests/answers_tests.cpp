/*
 * Checks how console answers become numbers, file names and the wish for no file. The reading
 * tests wrap bytes in a TextInput and hand the reader a NextLine that draws lines from it, so they
 * can check the result and also what is left in the input. Tables of rows hold the inputs with
 * their expected values or error codes, and a loop runs them, naming the row that fails.
 */
#include "sarnic3/answers.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "sarnic3/run_time_error.hpp"

namespace sarnic3 {
namespace {

// The function returned holds a reference, so input must outlive it; a line taken through it is
// gone for the next caller.
NextLine lines_of(platform::TextInput& input) {
    return [&input] { return answer_line(input); };
}

// The value a numeric answer gives, or the code of its run-time error.
std::variant<double, int> number_from(std::string bytes, double previous) {
    platform::TextInput input(std::move(bytes));
    try {
        // A value lands in the double alternative and a code in the int one, so the number 6103
        // could not pass for error 6103.
        return read_number(lines_of(input), previous);
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.statement, Statement::read);
        EXPECT_EQ(error.unit, "CON");
        return error.code;
    }
}

TEST(Sarnic3NumberReader, ReadsValuesOrReportsTheFailure) {
    // No row below expects 7 as a value read, so a result of 7 means that the old value was kept.
    constexpr double previous = 7;
    struct Case {
        const char* input;
        std::variant<double, int> result;
    };
    // The repeat count is judged by itself: in x*5 it is no number (6103), while in 0*5 it is a
    // number but too small (6502).
    const Case cases[] = {
        {"20\n", 20.0},
        {"/\n", previous},  // no value: the old one stays
        {",\n", previous},
        {"  ,5\n", previous},
        {"1,5\n", 1.0},  // the rest of the line is dropped
        {"20 5\n", 20.0},
        {"3/\n", 3.0},
        {"\t9\r\n", 9.0},
        {"2*5\n", 5.0},      // a repeat count
        {"2*\n", previous},  // a repeat count of no value
        {"0*5\n", 6502},
        {"-1*5\n", 6502},
        {"x*5\n", 6103},
        {"1+2\n", 100.0},  // exponent with a sign alone
        {"1D2\n", 100.0},
        {"1e2\n", 100.0},
        {"-1.5d-1\n", -0.15},
        {".5\n", 0.5},
        {"5.\n", 5.0},
        {"0.1\n", 0.1},  // the nearest double
        {"abc\n", 6103},
        {"12x\n", 6103},
        {"1e\n", 6103},
        {"1e+\n", 6103},
        {"1ex\n", 6103},
        {"1e5x\n", 6103},
        {".\n", 6103},
        {"-\n", 6103},
        {"1.2.3\n", 6103},
        {"1e400\n", 6104},
        {"-1e400\n", 6104},
        {"1e-400\n", 0.0},       // below the smallest subnormal: 0
        {"\n\n  \t\n4\n", 4.0},  // empty lines: the value is on a later one
        {"", 6501},              // end of input
        {"\n \n", 6501},
        {"\x1a\n5\n", 6501},  // Ctrl-Z as the answer
        {"25", 25.0},         // a last line without its line end
        {"5\r", 5.0},         // a CR before the end of the input ends the line
        {"5\r\r\n", 6103},    // a CR before another is a character of the value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.input << '"');
        EXPECT_EQ(number_from(c.input, previous), c.result);
    }
}

TEST(Sarnic3NumberReader, JudgesLongValuesAsAWhole) {
    constexpr double previous = 7;
    // Long enough that a value cut at a buffer's size, or a mantissa judged without its exponent,
    // would give a wrong result.
    const std::string zeros(100000, '0');
    const std::string blanks(100000, ' ');
    struct Case {
        std::string input;
        std::variant<double, int> result;
    };
    // A 1 with 100000 zeros is beyond a double, yet e-100000 brings it back to exactly 1. The long
    // decimal 1.000...203125 is 1 + 2^-53, halfway between 1 and the next double; the lone 1 after
    // the zeros tips it upward, so no digit may be dropped. In the last row 1 and 5000 nines over
    // 10^5000 is just below 2 and rounds to 2.
    const Case cases[] = {
        {"1" + zeros + "e-100000\n", 1.0},
        {zeros + "5\n", 5.0},
        {"0." + zeros + "1d100001\n", 1.0},
        {"1" + zeros + "-100000 rest\n", 1.0},  // an exponent with a sign alone
        {"1e" + zeros + "2\n", 100.0},
        {"1" + zeros + "\n", 6104},
        {"-0." + zeros + "1\n", 0.0},
        {"1.00000000000000011102230246251565404236316680908203125" + zeros + "1\n", 1.0000000000000002},
        {"1" + zeros + "x\n", 6103},
        {"1" + zeros + "\r\n", 6104},  // the CR of a CR LF is no part of the value
        {"1" + zeros + "\rx\n", 6103},
        {"3" + zeros + "*5\n", 5.0},
        {"3" + zeros + "*\n", previous},
        {"0" + zeros + "*\n", 6502},
        {zeros + "*5\n", 6502},
        {"-" + zeros + "1*5\n", 6502},
        {"1" + zeros + "x*5\n", 6103},
        {"2*1" + zeros + "e-100000\n", 1.0},
        {"2*1" + zeros + "?\n", 6103},
        {blanks + "7\n", 7.0},
        {blanks + ",\n", previous},
        {blanks + "\n4\n", 4.0},
        {blanks + "-" + zeros + "*5\n", 6502},
        {"8 " + blanks + "x\n", 8.0},
        {"1" + std::string(5000, '9') + "e-5000/" + blanks + "\n", 2.0},
    };
    for (const auto& c : cases) {
        // Only the first 40 characters are shown, so rows that begin alike have the same trace.
        SCOPED_TRACE(testing::Message() << '"' << c.input.substr(0, 40) << '"');
        EXPECT_EQ(number_from(c.input, previous), c.result);
    }
}

TEST(Sarnic3FileNameAnswer, LongLinesKeepTheirFirstCharacters) {
    const std::string tail(100000, 'x');
    const char* const lines[] = {"ABCDEFGHIJKLMN", "  E.TXT ", "12345678901234x"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        platform::TextInput input(std::string(line) + tail + "\n");
        std::string expected = std::string(line).substr(0, answer_kept);
        // "  E.TXT " has 8 characters, so 4 of the tail's x make up the 12.
        if (expected.size() < answer_kept) expected += tail.substr(0, answer_kept - expected.size());
        expected.resize(answer_width, ' ');
        EXPECT_EQ(read_file_name_answer(lines_of(input)), expected);
    }
}

TEST(Sarnic3NumberReader, TakesOneLinePerAnswer) {
    // The first read must drop ",5" with its line: left in the input, the comma would make the
    // second read give the old value 0 instead of 9. The 8 goes with its line too, which leaves no
    // line for the last check.
    platform::TextInput input("1,5\n\n9 8\n");
    EXPECT_EQ(read_number(lines_of(input), 0), 1.0);
    EXPECT_EQ(read_number(lines_of(input), 0), 9.0);
    EXPECT_FALSE(answer_line(input));
}

TEST(Sarnic3FileNameAnswer, KeepsTwelveCharactersAsTyped) {
    struct Case {
        const char* input;
        const char* kept;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMN\n", "ABCDEFGHIJKL"},
        {"  E.TXT\n", "  E.TXT"},
        {"0\r\n", "0"},
        {"\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        platform::TextInput input(c.input);
        std::string expected = c.kept;
        // The reader fills its answer with blanks to the full width, so the expected text needs
        // them too.
        expected.resize(answer_width, ' ');
        EXPECT_EQ(read_file_name_answer(lines_of(input)), expected);
    }
    platform::TextInput ended("");
    try {
        read_file_name_answer(lines_of(ended));
        // Reached only when nothing was thrown; without it the test would pass silently.
        ADD_FAILURE() << "no error at the end of the input";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.code, 6501);
    }
}

TEST(Sarnic3FileNameAnswer, ZeroAloneAsksForNoFile) {
    struct Case {
        const char* answer;
        bool no_file;
    };
    // Only trailing blanks are ignored: a leading blank, a second zero or a tab makes the answer a
    // file name.
    const Case cases[] = {{"0", true}, {"0 ", true}, {" 0", false}, {"00", false}, {"0\t", false}, {"", false}};
    for (const auto& c : cases) {
        std::string Q = c.answer;
        Q.resize(answer_width, ' ');
        EXPECT_EQ(asks_for_no_file(Q), c.no_file) << '"' << c.answer << '"';
    }
}

// The answers the file-name question gets, one a line, in order.
struct Questioner {
    platform::TextInput answers{""};
    std::size_t asked = 0;
    NextLine ask() {
        // The lambda keeps a pointer to this Questioner, which must stay in place while the
        // function is in use.
        return [this] {
            std::optional<AnswerLine> line = answer_line(answers);
            // Only questions that got a line are counted, not the one that met the end of the
            // input.
            if (line) ++asked;
            return line;
        };
    }
};

TEST(Sarnic3FileName, FallsBackOnArgumentsThenOnTheQuestion) {
    const std::vector<std::string> none;
    const std::vector<std::string> arguments = {"  ", "ARG.TXT", "LATER.TXT"};
    {
        Questioner questioner;
        std::size_t next = 0;
        const FileName file = output_file_name("  E.TXT   ", arguments, next, questioner.ask());
        EXPECT_EQ(file.name, "E.TXT");
        EXPECT_TRUE(file.typed);
        EXPECT_EQ(next, 0u);
        EXPECT_EQ(questioner.asked, 0u);
    }
    {
        Questioner questioner;
        std::size_t next = 0;
        const FileName file = output_file_name("    ", arguments, next, questioner.ask());
        EXPECT_EQ(file.name, "ARG.TXT");  // a blank argument is passed over
        EXPECT_FALSE(file.typed);
        // Index 0 was blank and index 1 was taken, so next stands at LATER.TXT.
        EXPECT_EQ(next, 2u);
        EXPECT_EQ(questioner.asked, 0u);
    }
    {
        // Two blank answers repeat the question. In the third, the leading blank and 78 x make up
        // the 79 characters kept; "yz" is cut off and the blank is then removed, leaving 78.
        Questioner questioner{platform::TextInput("\n   \n " + std::string(78, 'x') + "yz\n")};
        std::size_t next = 0;
        const FileName file = output_file_name("", none, next, questioner.ask());
        EXPECT_EQ(file.name, std::string(78, 'x'));  // 79 characters count
        EXPECT_TRUE(file.typed);
        EXPECT_EQ(questioner.asked, 3u);
    }
    {
        // The one empty line gives a blank name, so the question is asked again and meets the end
        // of the input.
        Questioner questioner{platform::TextInput("\n")};
        std::size_t next = 0;
        try {
            output_file_name("", none, next, questioner.ask());
            ADD_FAILURE() << "no error at the end of the input";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.code, 6501);
        }
    }
}

}  // namespace
}  // namespace sarnic3
