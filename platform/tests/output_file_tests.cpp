// The output file: the cut back to the last line end when the system takes
// only part of a write (here under a file size limit), chunks, the way out,
// and the classes of the system's reasons.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "platform/system/output_file.hpp"
#include "tests/harness/temp_dir.hpp"

namespace {

using platform::OutputFile;
using platform::SystemError;
using sarnic::harness::TempDir;

// A file size limit for the life of the object; a write that would pass it
// stores what fits and then fails with EFBIG (the signal is ignored).
class FileSizeLimit {
public:
    // Only the soft limit is lowered; the hard limit stays as it was, so an unprivileged process
    // may raise the soft one again afterwards.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        // By default SIGXFSZ ends the process; ignored, it lets the write return EFBIG to the code
        // under test.
        previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_signal_);
    }
    // A copy would put the old limit back when it died, while the original was still meant to
    // hold.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previous_signal_)(int) = SIG_DFL;
};

}  // namespace

TEST(OutputFile, WriteTakenOnlyInPartCutsTheFileBackToItsLastLineEnd) {
    // Most lines here are 8 bytes with their CR LF. Under a limit of 20 two lines take 16 bytes
    // and 4 bytes of the third fit, so the file is cut back to 16. The 12-byte line fills its
    // limit exactly and nothing is cut from it. With a limit of 5 no line end was stored, so the
    // file ends up empty.
    const struct {
        rlim_t limit;
        std::vector<std::string> writes;
        std::size_t chunk;
        std::string kept;
        const char* what;
    } cases[] = {
        {20, {"718281\r\n", "828459\r\n", "045235\r\n"}, 0, "718281\r\n828459\r\n", "a line that does not fit"},
        {20, {"718281\r\n828459\r\n045235\r\n"}, 0, "718281\r\n828459\r\n", "whole lines at the start of one write"},
        {12, {"7182818284\r\n5904"}, 0, "7182818284\r\n", "the limit right after a line end"},
        {5, {"718281\r\n"}, 0, "", "not one whole line"},
        {20, {"718281\r\n", "828459\r\n", "045235\r\n"}, 16, "718281\r\n828459\r\n", "in chunks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        OutputFile file;
        ASSERT_FALSE(file.create((dir / "e.txt").string(), OutputFile::Creation::replace, c.chunk));
        platform::SystemFailure failure;
        {
            // The inner block lifts the limit before the checks, so it covers only the writes and
            // the first close.
            const FileSizeLimit limit(c.limit);
            for (const std::string& bytes : c.writes)
                if (!failure) failure = file.write(bytes);
            // In the chunked case the first 16 bytes fill a chunk and the last 8 wait, so the
            // failure can surface only here. The first failure is kept, and nothing is written
            // after it.
            if (!failure) failure = file.close();
        }
        EXPECT_EQ(failure.kind(), SystemError::file_too_large);
        // When a write failed, the close above was skipped and this one closes the file. When that
        // close itself failed, this second call must leave the kept lines alone.
        file.close();
        EXPECT_EQ(dir.read("e.txt"), c.kept);
    }
}

TEST(OutputFile, ChunksGoOutFullAndTheWayOutWritesTheRest) {
    TempDir dir;
    OutputFile file;
    ASSERT_FALSE(file.create((dir / "e.txt").string(), OutputFile::Creation::replace, 8));
    ASSERT_FALSE(file.write("0123456789"));
    // Ten bytes with a chunk of 8: the first eight are in the file, and "89" is held back.
    EXPECT_EQ(dir.read("e.txt"), "01234567");
    file.expect("ab\r\n");
    // The way out writes the held "89" first, then the bytes given to expect, and closes the file.
    file.write_out();
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(dir.read("e.txt"), "0123456789ab\r\n");
}

TEST(OutputFile, CreationFailuresAndFullDisk) {
    TempDir dir;
    dir.write("there", "old");
    // A plain file used as a directory counts as a missing path, just like a directory that does
    // not exist.
    const struct {
        std::string name;
        OutputFile::Creation creation;
        SystemError kind;
    } cases[] = {
        {(dir / "missing/e.txt").string(), OutputFile::Creation::replace, SystemError::path_missing},
        {(dir / "there/e.txt").string(), OutputFile::Creation::replace, SystemError::path_missing},
        {(dir / "there").string(), OutputFile::Creation::new_only, SystemError::exists},
        {dir.path().string(), OutputFile::Creation::replace, SystemError::not_a_plain_file},
        {"", OutputFile::Creation::replace, SystemError::path_missing},
    };
    for (const auto& c : cases) {
        OutputFile file;
        EXPECT_EQ(file.create(c.name, c.creation).kind(), c.kind) << c.name;
        EXPECT_FALSE(file.is_open());
    }
    // The refused new_only creation must not have emptied the existing file.
    EXPECT_EQ(dir.read("there"), "old");

    OutputFile full;
    // Linux opens /dev/full normally and fails each write to it with ENOSPC, so creation succeeds
    // and the write reports the full disk.
    ASSERT_FALSE(full.create("/dev/full", OutputFile::Creation::replace));
    EXPECT_EQ(full.write("7182\r\n").kind(), SystemError::disk_full);
}

TEST(SystemFailure, ReasonsFallIntoTheirClassesAndKeepTheSystemsWords) {
    // Several reasons may share a class, as ENOENT and ENOTDIR do; zero means no failure, and
    // EAGAIN stands for reasons without a class of their own.
    const struct {
        int reason;
        SystemError kind;
    } cases[] = {
        // clang-format off
        {0, SystemError::none},          {ENOENT, SystemError::path_missing}, {ENOTDIR, SystemError::path_missing},
        {ELOOP, SystemError::link_loop}, {EMFILE, SystemError::too_many_open_files},
        {EPERM, SystemError::access_denied}, {ETXTBSY, SystemError::not_a_plain_file},
        {EDQUOT, SystemError::disk_full}, {ENODEV, SystemError::no_device}, {EIO, SystemError::device_fault},
        {EAGAIN, SystemError::other},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(platform::SystemFailure::of(c.reason).kind(), c.kind) << c.reason;
    EXPECT_EQ(platform::SystemFailure::of(ENOSPC).message(), std::strerror(ENOSPC));
}
