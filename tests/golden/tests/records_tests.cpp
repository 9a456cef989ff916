// The parts of the byte comparison whose mistakes would hide a difference:
// the table's line format, the hash and the replacement of error texts.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/golden/answer_set.hpp"
#include "tests/golden/run_record.hpp"
#include "tests/harness/temp_dir.hpp"

namespace {

using golden::AnswerSet;

TEST(GoldenAnswerSet, EveryByteSurvivesTheLineFormat) {
    std::string all_bytes;
    // The loop includes the zero byte, so the string must be carried by its length and not as a C
    // string.
    for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
    const AnswerSet cases[] = {
        {"50\n4\n20\ne.txt\n", {}, {}, {}},
        {"", {}, {}, {}},
        {all_bytes, {all_bytes, ""}, {"e.txt", "a b "}, {"d"}},
        {"trailing blank \n ", {" "}, {}, {}},
        {"back\\slash\tand tab\r\n", {}, {}, {"x\\y"}},
    };
    for (const auto& set : cases) {
        const std::string line = golden::format_line(set);
        EXPECT_EQ(line.find_first_of("\n\r"), std::string::npos) << line;
        EXPECT_NE(line.back(), ' ') << line;
        // Reading the line back must restore the input, the arguments and both name lists,
        // including an empty argument and names that contain or end in blanks.
        EXPECT_EQ(golden::parse_line(line), set) << line;
    }
}

TEST(GoldenAnswerSet, MalformedLinesAreRefused) {
    // The cases are an escape cut short, an unknown escape letter, a hex escape with one digit,
    // one with letters that are no hex digits, a field with an unknown prefix and a bare carriage
    // return.
    for (const std::string line : {"a\\", "\\q", "\\x4", "\\xZZ", "50\tname:x", "a\rb"}) {
        EXPECT_THROW(golden::parse_line(line), std::invalid_argument) << line;
    }
}

TEST(GoldenAnswerSet, TableFileKeepsEverySetAndSkipsComments) {
    // The third input starts with "#". Its formatted line must not, or read_table would skip it as
    // a comment and the comparison would come up one set short.
    const std::vector<AnswerSet> sets = {
        {"50\n4\n20\n", {}, {}, {}},
        {"", {}, {}, {}},  // no input at all: an empty line
        {"# not a comment\n", {}, {}, {}},
        {"", {"arg.txt"}, {}, {}},
    };
    std::string file = "# a comment\n";
    for (const auto& set : sets) file += golden::format_line(set) + "\n";
    file += "#\n";
    sarnic::harness::TempDir dir;
    dir.write("table.txt", file);
    EXPECT_EQ(golden::read_table(dir / "table.txt"), sets);

    // The bad escape is on the third line of the file. The message must say 3, so comment lines
    // count in the numbering although they yield no set.
    dir.write("bad.txt", "50\n# fine\n\\q\n");
    try {
        golden::read_table(dir / "bad.txt");
        ADD_FAILURE() << "a malformed line was read";
    } catch (const std::runtime_error& e) {
        // Only the end of the message is compared, because the directory in front of the file name
        // differs from run to run.
        EXPECT_TRUE(std::string(e.what()).ends_with("bad.txt:3: unknown escape \\q")) << e.what();
    }
}

TEST(GoldenRecord, HashIsFnv1aOfTheSerialisedRecord) {
    // Published FNV-1a 64-bit values.
    EXPECT_EQ(golden::fnv1a_64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(golden::fnv1a_64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(golden::fnv1a_64("foobar"), 0x85944171f73967e8ULL);

    // Each part is delimited by its length, so bytes cannot move between parts
    // without changing the hash.
    const golden::Record one{"exit 0", "ab", "", {{"f", "x"}}};
    // Joined together, the two outputs are "ab" in both records; only the place where one ends and
    // the next begins differs.
    const golden::Record moved{"exit 0", "a", "b", {{"f", "x"}}};
    const golden::Record renamed{"exit 0", "ab", "", {{"g", "x"}}};
    EXPECT_NE(golden::hex_hash(one), golden::hex_hash(moved));
    EXPECT_NE(golden::hex_hash(one), golden::hex_hash(renamed));
    // A 64-bit hash takes 16 hex digits, so leading zeros have to be kept.
    EXPECT_EQ(golden::hex_hash(one).size(), 16u);
}

TEST(GoldenRecord, ErrorTextsBecomeTheirNames) {
    // The message comes from strerror at run time because its wording depends on the C library and
    // the locale.
    const std::string text = std::string("file missing/e.txt: ") + std::strerror(ENOENT) + "\n";
    EXPECT_EQ(golden::normalise_error_texts(text), "file missing/e.txt: <ENOENT>\n");
    // A text without a system error message must come back unchanged, down to its carriage return.
    EXPECT_EQ(golden::normalise_error_texts("Runtime error 003 at 0000:000B.\r\n"),
              "Runtime error 003 at 0000:000B.\r\n");
}

}  // namespace
