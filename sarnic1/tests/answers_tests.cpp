/*
 * Checks read_number and read_word on inputs held in memory, looking at what a reader leaves
 * behind as well as at what it returns. Number cases go through read_from, which makes a fresh
 * TextInput for each and drains it after the one read. The word tests instead call read_word
 * repeatedly on one TextInput, so each call starts where the last one stopped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sarnic1/answers.hpp"

namespace {

// Reads one number from `input`; returns whether it was read, the value and
// what the input still holds.
struct Reading {
    bool read;
    float value;
    std::string rest;
};

Reading read_from(const std::string& input) {
    platform::TextInput in(input);
    // A marker: the rows that expect a failed read also expect -1, which shows that the value was
    // left alone.
    float value = -1;
    const bool read = sarnic1::read_number(in, value);
    std::string rest;
    for (int c = in.get(); c != platform::TextInput::end; c = in.get()) rest.push_back(static_cast<char>(c));
    return {read, value, rest};
}

}  // namespace

// The remainder matters most where an exponent is cut off: for "1e+" the reader peeks past the
// marker and the sign, finds no digit and takes neither, so the value is 1 and "e+" stays.
TEST(Sarnic1Answers, Numbers) {
    const struct {
        const char* input;
        bool read;
        float value;
        const char* rest;
    } cases[] = {
        {"50\n", true, 50, "\n"},
        {"  \n\n\t 7  \n", true, 7, "  \n"},
        {"+5\n", true, 5, "\n"},
        {"-2.5e1x", true, -25, "x"},
        {"4.5", true, 4.5f, ""},
        {".5 ", true, 0.5f, " "},
        {"5. ", true, 5, " "},
        {"1e", true, 1, "e"},
        {"1e+", true, 1, "e+"},
        {"1E3 ", true, 1000, " "},
        {"12abc\n", true, 12, "abc\n"},
        {"$1F\n", false, -1, "$1F\n"},
        {"abc\n", false, -1, "abc\n"},
        {".\n", false, -1, ".\n"},
        {"+\n", false, -1, "+\n"},
        {"\n\n", false, -1, ""},
        {"", false, -1, ""},
        {"50 4 20 e.txt\n", true, 50, " 4 20 e.txt\n"},
        {"0.1", true, 0.1f, ""},
        {"16777217", true, 16777216, ""},  // rounded to single precision
        {"1e-50", true, 0, ""},
        {"INF", false, -1, "INF"},
    };
    for (const auto& c : cases) {
        const Reading r = read_from(c.input);
        EXPECT_EQ(r.read, c.read) << c.input;
        EXPECT_EQ(r.value, c.value) << c.input;
        EXPECT_EQ(r.rest, c.rest) << c.input;
    }
}

// Four characters are taken, the sign and three letters, so "-INFINITY" leaves "INITY". NaN needs
// std::isnan because it compares unequal even to itself.
TEST(Sarnic1Answers, InfinityAndNotANumberAfterASign) {
    EXPECT_EQ(read_from("+INF").value, std::numeric_limits<float>::infinity());
    EXPECT_EQ(read_from("-INFINITY").value, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(read_from("-INFINITY").rest, "INITY");
    EXPECT_TRUE(std::isnan(read_from("-NAN").value));
    EXPECT_TRUE(std::isnan(read_from("+NAN ").value));
    EXPECT_FALSE(read_from("+inf").read);
    EXPECT_EQ(read_from("1e99").value, std::numeric_limits<float>::infinity());
}

TEST(Sarnic1Answers, Words) {
    platform::TextInput in(std::string("\n  e.txt  rest\n"));
    std::string word = "old";
    ASSERT_TRUE(sarnic1::read_word(in, word));
    EXPECT_EQ(word, "e.txt");
    ASSERT_TRUE(sarnic1::read_word(in, word));
    EXPECT_EQ(word, "rest");
    // Only a line end is left: it is skipped, and the end of input is met before `word` is
    // cleared, so "rest" survives.
    EXPECT_FALSE(sarnic1::read_word(in, word));
    EXPECT_EQ(word, "rest");
}

// The zeros push the deciding digits far apart. In "0." + zeros + "1e100001" the 1 is decimal
// place 100001, so the exponent brings it back to exactly 1. The tie rows start with 1 + 2^-24,
// halfway between two floats, where a single 1 after all the zeros must still turn the rounding
// upwards.
TEST(Sarnic1Answers, LongAnswersAreReadWhole) {
    const std::string zeros(100000, '0');
    const struct {
        std::string input;
        float value;
        const char* rest;
    } cases[] = {
        {"1" + zeros + "e-100000 next", 1, " next"},
        {zeros + "25\n", 25, "\n"},
        {"0." + zeros + "1e100001x", 1, "x"},
        {"-0." + zeros + "5e100000", -0.5f, ""},
        {"1" + zeros + "\n", std::numeric_limits<float>::infinity(), "\n"},
        {"1.000000059604644775390625" + zeros + "1 ", 1.00000012f, " "},  // just above a tie: up
        {"1.000000059604644775390625" + zeros + " ", 1, " "},             // the tie: to even
        {"3e" + zeros + "1+", 30, "+"},
    };
    for (const auto& c : cases) {
        const Reading r = read_from(c.input);
        EXPECT_TRUE(r.read) << c.input.substr(0, 40);
        EXPECT_EQ(r.value, c.value) << c.input.substr(0, 40);
        EXPECT_EQ(r.rest, c.rest) << c.input.substr(0, 40);
    }
}

TEST(Sarnic1Answers, WordsKeepNoMoreThanAnyPathCanHold) {
    const std::string name(100000, 'a');
    platform::TextInput in(name + " next\n");
    std::string word;
    ASSERT_TRUE(sarnic1::read_word(in, word));
    EXPECT_EQ(word, name.substr(0, sarnic1::word_kept));
    // Finds "next" only because the first call took all 100000 characters while keeping 4096;
    // otherwise the tail of the long name would come back as a second word.
    ASSERT_TRUE(sarnic1::read_word(in, word));
    EXPECT_EQ(word, "next");
}
