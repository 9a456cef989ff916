/*
 * Creates temporary directories and checks their life from empty start to removal, and how files
 * in them are written, read back and listed by relative name. Leaving a TempDir's scope removes
 * it.
 */
#include "tests/harness/temp_dir.hpp"

#include <filesystem>

#include <gtest/gtest.h>

namespace sarnic::harness {
namespace {

TEST(HarnessTempDir, IsFreshEmptyAndGoneAfterwards) {
    std::filesystem::path where;
    {
        TempDir first;
        TempDir second;
        where = first.path();
        EXPECT_TRUE(std::filesystem::is_directory(where));
        EXPECT_NE(first.path(), second.path());
        EXPECT_TRUE(first.files().empty());
        // Writing creates the folder "sub" too, so the removal has to cope with a tree that is not
        // empty.
        first.write("sub/inner.txt", "x");
    }
    EXPECT_FALSE(std::filesystem::exists(where));
}

TEST(HarnessTempDir, ReadsBackExactBytes) {
    TempDir dir;
    // The explicit length is needed because the first byte is zero, where a plain C string would
    // end.
    const std::string bytes("\x00\r\n\xff\x80 end", 9);
    dir.write("E.TXT", bytes);
    EXPECT_EQ(dir.read("E.TXT"), bytes);
    EXPECT_TRUE(dir.exists("E.TXT"));
}

TEST(HarnessTempDir, MissingFileReadsAsNothing) {
    TempDir dir;
    EXPECT_EQ(dir.read("none.txt"), std::nullopt);
    EXPECT_FALSE(dir.exists("none.txt"));
    std::filesystem::create_directory(dir / "folder");
    EXPECT_EQ(dir.read("folder"), std::nullopt);
}

TEST(HarnessTempDir, ListsRegularFilesSorted) {
    TempDir dir;
    dir.write("b.txt", "");
    dir.write("a/z.txt", "1");
    dir.write("a.txt", "2");
    std::filesystem::create_directory(dir / "empty");
    // '.' sorts before '/', so "a.txt" precedes "a/z.txt"; folders are not listed.
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"a.txt", "a/z.txt", "b.txt"}));
}

}  // namespace
}  // namespace sarnic::harness
