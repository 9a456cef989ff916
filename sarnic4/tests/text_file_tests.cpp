// sarnic4's output file: 128-byte chunks, the way out of a run that ends
// early, and the codes of failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sarnic4/text_file.hpp"
#include "tests/harness/temp_dir.hpp"

namespace {

using sarnic::harness::TempDir;
using sarnic4::TextFile;

// Nine bytes do not divide 128, so a chunk boundary falls inside a line.
const std::string line = "7182818\r\n";  // 9 bytes

}  // namespace

TEST(Sarnic4File, BytesReachTheSystemInChunksOf128) {
    TempDir dir;
    platform::OutputFile system_file;
    TextFile file(system_file);
    ASSERT_EQ(file.create((dir / "e.txt").string(), platform::Charset::cp866), 0);
    for (int i = 0; i < 14; ++i) ASSERT_EQ(file.write(line), 0);  // 126 bytes
    // 14 * 9 = 126 bytes, two short of a chunk, so the file exists but is still empty.
    EXPECT_EQ(dir.read("e.txt"), "");
    ASSERT_EQ(file.write(line), 0);  // 135 bytes: one chunk out
    // The chunk cuts the fifteenth line after its second byte; the other 7 bytes stay in the
    // buffer until close().
    EXPECT_EQ(dir.read("e.txt")->size(), 128u);
    ASSERT_EQ(file.close(), 0);
    std::string all;
    for (int i = 0; i < 15; ++i) all += line;
    EXPECT_EQ(dir.read("e.txt"), all);
}

TEST(Sarnic4File, ExistingFileIsEmptiedAndTheNameCutTo79Characters) {
    TempDir dir;
    const std::string name(79, 'n');
    dir.write(name, "old contents");
    const std::filesystem::path before = std::filesystem::current_path();
    // The name must be relative here: a directory in front of it would use up part of the 79
    // characters.
    std::filesystem::current_path(dir.path());
    platform::OutputFile system_file;
    TextFile file(system_file);
    // Both results are checked only once the old working directory is back, because a failed
    // ASSERT would return early and leave later tests in the temporary one.
    const int created = file.create(name + "-not-part-of-the-name", platform::Charset::cp866);
    const int closed = file.close();
    std::filesystem::current_path(before);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(dir.files(), std::vector<std::string>{name});
    EXPECT_EQ(dir.read(name), "");
}

TEST(Sarnic4File, WayOutWritesTheBufferAndTheLineOnTheScreen) {
    TempDir dir;
    platform::OutputFile system_file;
    TextFile file(system_file);
    ASSERT_EQ(file.create((dir / "e.txt").string(), platform::Charset::cp866), 0);
    ASSERT_EQ(file.write(line), 0);
    // These bytes are never passed to write(), so only write_out() can put them in the file, after
    // the 9 buffered ones.
    file.expect("2845904\r\n");
    file.write_out();
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(dir.read("e.txt"), line + "2845904\r\n");
}

TEST(Sarnic4File, LineWrittenIsNoLongerExpected) {
    TempDir dir;
    platform::OutputFile system_file;
    TextFile file(system_file);
    ASSERT_EQ(file.create((dir / "e.txt").string(), platform::Charset::cp866), 0);
    file.expect(line);
    ASSERT_EQ(file.write(line), 0);
    // Called directly, with no signal raised. Had write() left the line expected, it would stand
    // in the file twice.
    system_file.write_out_in_handler();
    EXPECT_EQ(dir.read("e.txt"), line);
}

TEST(Sarnic4File, CreationFailuresCarryTheirCodes) {
    TempDir dir;
    dir.write("plain", "");
    // A missing directory and a plain file used as a directory both give 3; a name that is itself
    // a directory gives 5.
    const struct {
        std::string name;
        int code;
    } cases[] = {
        {(dir / "missing/e.txt").string(), 3},
        {(dir / "plain/e.txt").string(), 3},
        {dir.path().string(), 5},
    };
    for (const auto& c : cases) {
        platform::OutputFile system_file;
        TextFile file(system_file);
        EXPECT_EQ(file.create(c.name, platform::Charset::cp866), c.code) << c.name;
        EXPECT_FALSE(file.is_open());
    }
}

TEST(Sarnic4File, FullDiskIsError101AtTheChunkThatDoesNotFit) {
    platform::OutputFile system_file;
    TextFile file(system_file);
    // On Linux this device can be opened, but each write to it fails for lack of space.
    ASSERT_EQ(file.create("/dev/full", platform::Charset::cp866), 0);
    // A device: every line is passed on at once.
    EXPECT_EQ(file.write(line), 101);
    // The failure was already reported by write(); close() does not report it again.
    EXPECT_EQ(file.close(), 0);
}
