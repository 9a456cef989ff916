// sarnic4's readers: the integer and real token syntax, and answers taken
// from lines as the line editor hands them over.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "sarnic4/answers.hpp"
#include "sarnic4/run_time_error.hpp"

namespace {

using sarnic4::Answers;

// Answers over fixed lines; the input ends after the last one.
Answers answers_from(std::deque<std::string>& lines) {
    // The reader holds `lines` by reference and pops from it, so the deque must outlive the
    // Answers; what is left in it shows how far the answers have read.
    return Answers([&lines]() -> std::optional<std::string> {
        if (lines.empty()) return std::nullopt;
        std::string line = lines.front();
        lines.pop_front();
        return line;
    });
}

template <class Read>
int error_of(Read&& read) {
    // Another exception type is not caught here and fails the test. Run-time error codes start at
    // 1, which leaves 0 free to mean that nothing was thrown.
    try {
        read();
    } catch (const sarnic4::RunTimeError& e) {
        return e.code;
    }
    return 0;
}

// The optional is dereferenced unchecked, so the token must be one that real_value accepts.
double real(const char* token) { return sixreal::to_double(*sarnic4::real_value(token)); }

}  // namespace

TEST(Sarnic4Reader, IntegerTokens) {
    // Decimal tokens stop at 2147483647 on both sides, so -2147483648 is refused although 32 bits
    // could hold it. Hexadecimal tokens fill all 32 bits as a pattern: $FFFFFFFF is -1, its
    // negation 1, and -$80000000 wraps back to itself. The value counts, not the number of digits:
    // $000000001 passes with nine, $100000000 needs a 33rd bit.
    const struct {
        const char* token;
        std::optional<std::int32_t> value;
    } cases[] = {
        // clang-format off
        {"7", 7}, {"+5", 5}, {"-12", -12}, {"0007", 7},
        {"2147483647", 2147483647}, {"-2147483647", -2147483647},
        {"2147483648", std::nullopt}, {"-2147483648", std::nullopt},
        {"$1F", 31}, {"$1f", 31}, {"-$1F", -31}, {"+$a", 10},
        {"$FFFFFFFF", -1}, {"-$FFFFFFFF", 1}, {"$7FFFFFFF", 2147483647},
        {"$80000000", -2147483647 - 1}, {"-$80000000", -2147483647 - 1},
        {"$000000001", 1}, {"$100000000", std::nullopt},
        {"12abc", std::nullopt}, {"1e3", std::nullopt}, {"1.0", std::nullopt},
        {"+", std::nullopt}, {"-", std::nullopt}, {"$", std::nullopt}, {"-$", std::nullopt},
        {"$G", std::nullopt}, {"+-1", std::nullopt}, {"", std::nullopt},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(sarnic4::integer_value(c.token), c.value) << c.token;
}

TEST(Sarnic4Reader, RealTokens) {
    const struct {
        const char* token;
        double value;
    } cases[] = {
        // clang-format off
        {"38", 38}, {"+5", 5}, {"-2.5", -2.5}, {"1e3", 1000}, {"1E3", 1000}, {"1e+3", 1000},
        {"25e-1", 2.5}, {"1e$3", 1000}, {".", 0}, {"-.", 0}, {"5.", 5}, {".5", 0.5}, {"0.0", 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        // An ASSERT, since real() on the next line would dereference an empty optional.
        ASSERT_TRUE(sarnic4::real_value(c.token)) << c.token;
        EXPECT_EQ(real(c.token), c.value) << c.token;
    }
    // The boundary of the digit limit, chopped in six-byte arithmetic.
    EXPECT_NEAR(real("38.47016"), 38.47016, 1e-10);
    EXPECT_TRUE(sarnic4::real_value("-.")->is_zero());
}

// The written exponent may reach 63 in magnitude: 1e64, 1e-64 and 1e$40, which is 64 in
// hexadecimal, fail, while 1e-63 is taken. 1e39 has an allowed exponent but exceeds the largest
// six-byte real.
TEST(Sarnic4Reader, RealFormatFailures) {
    for (const char* token : {"12abc", "", "+", "e5", "1e", "1e+", "1e64", "1e-64", "1e$40", "1.5.2", "1e3.0", "$10",
                              "1ee3", "1e39", "1e-75", "1000000000000000000000000000000000000000"})
        EXPECT_FALSE(sarnic4::real_value(token)) << token;
    // A scale down to -74 is taken in two steps and underflows to zero.
    EXPECT_TRUE(sarnic4::real_value("1e-63")->is_zero());
    // Eleven decimals and the exponent -63 add up to the scale -74.
    EXPECT_TRUE(sarnic4::real_value("0.00000000001e-63")->is_zero());
}

TEST(Sarnic4Answers, TokensSkipBlanksAndEmptyLinesAndDropTheRestOfTheLine) {
    std::deque<std::string> lines = {"", "   ", "\t 7  ", "  +5 rest is dropped", "$1F", "1e3", "name with blanks "};
    Answers answers = answers_from(lines);
    // This one answer uses up three lines: the empty one, the blank one and the one with the 7.
    EXPECT_EQ(sixreal::to_double(answers.N()), 7);
    EXPECT_EQ(answers.L(), 5);
    EXPECT_EQ(answers.K(), 31);
    EXPECT_EQ(sixreal::to_double(answers.N()), 1000);
    // The name is the whole line, its trailing blank included, where the numbers above stop at the
    // first blank after the token.
    EXPECT_EQ(answers.Q(), "name with blanks ");
    EXPECT_TRUE(lines.empty());
}

TEST(Sarnic4Answers, OnlyTheFirst32Or64CharactersOfATokenCount) {
    // 32 digits of the value 1 for an integer; the 33rd, a letter, is dropped.
    std::deque<std::string> lines = {std::string(31, '0').append("1x"), std::string(63, '0').append("2x")};
    Answers answers = answers_from(lines);
    EXPECT_EQ(answers.L(), 1);
    // The 2 is the 64th character and the x the 65th; had the x counted, the token would fail with
    // 106.
    EXPECT_EQ(sixreal::to_double(answers.N()), 2);
}

TEST(Sarnic4Answers, FormatFailuresAre106AndKOutOfRangeIs201) {
    // K must fit 16 signed bits once its token is read: $8000 counts as 32768, not as the pattern
    // of -32768, and so gives 201. A malformed token gives 106 before any range matters.
    const struct {
        const char* line;
        char question;
        int error;
    } cases[] = {
        // clang-format off
        {"12abc", 'N', 106}, {"12abc", 'L', 106}, {"1e3", 'L', 106}, {"1e64", 'N', 106},
        {"40000", 'K', 201}, {"-32769", 'K', 201}, {"32767", 'K', 0}, {"-32768", 'K', 0}, {"$8000", 'K', 201},
        {"1x", 'K', 106},
        // clang-format on
    };
    for (const auto& c : cases) {
        std::deque<std::string> lines = {c.line};
        Answers answers = answers_from(lines);
        // Just one question is asked per case; 0 means that the answer was accepted, and its value
        // is not compared.
        const int error = error_of([&] {
            if (c.question == 'N') answers.N();
            if (c.question == 'L') answers.L();
            if (c.question == 'K') answers.K();
        });
        EXPECT_EQ(error, c.error) << c.question << " = " << c.line;
    }
}

TEST(Sarnic4Answers, EndOfInputReadsZeroAndAnEmptyName) {
    // The blank line is skipped in the search for N, and from then on the reader returns nullopt
    // at every call.
    std::deque<std::string> lines = {"  "};
    Answers answers = answers_from(lines);
    EXPECT_TRUE(answers.N().is_zero());
    EXPECT_EQ(answers.L(), 0);
    EXPECT_EQ(answers.K(), 0);
    EXPECT_EQ(answers.Q(), "");
}

TEST(Sarnic4Answers, FileNameKeepsAllBlanksAndAtMost255Characters) {
    std::deque<std::string> lines = {"   ", std::string(300, 'n')};
    Answers answers = answers_from(lines);
    // A line of blanks is a name of its own here, not skipped as it is for numbers, so the long
    // line is left for the second call, which cuts its 300 characters to 255.
    EXPECT_EQ(answers.Q(), "   ");
    EXPECT_EQ(answers.Q(), std::string(255, 'n'));
}
