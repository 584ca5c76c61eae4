#include "platform/ReadOnlyFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "platform/LockedFile.h"

namespace {

class ReadOnlyFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }
    void writeFile(const std::string& content) { std::ofstream(path, std::ios::binary) << content; }
    TempDir temp{"readonlyfile"};
    std::string path = temp.file("a.mtf");
    // Handed to the files under test; a test changes them to make a fault.
    SystemCalls calls = realSystemCalls();
};

TEST_F(ReadOnlyFileTest, ReadsAFileThatALockedFileHolds) {
    writeFile("0123456789");
    LockedFile held{calls};
    ASSERT_TRUE(held.open(path));
    ReadOnlyFile file{calls};
    ASSERT_TRUE(file.open(path));
    EXPECT_EQ(file.size(), 10);
    char buffer[16] = {};
    EXPECT_EQ(file.readAt(4, buffer, 16), 6);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    // The holder's lock is untouched: another LockedFile is still refused.
    LockedFile other{calls};
    EXPECT_FALSE(other.open(path));
}

TEST_F(ReadOnlyFileTest, RefusesWhatIsNoReadableFile) {
    writeFile("x");
    const std::string fifo = temp.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        ReadOnlyFile::Failure failure;
    } rows[] = {
        {temp.file("missing.mtf"), ReadOnlyFile::Failure::Missing},
        {path + "/below", ReadOnlyFile::Failure::Missing},
        {"", ReadOnlyFile::Failure::Missing},
        {temp.path(), ReadOnlyFile::Failure::Folder},
        {fifo, ReadOnlyFile::Failure::NotAFile},
        {"/dev/null", ReadOnlyFile::Failure::NotAFile},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        ReadOnlyFile file{calls};
        EXPECT_FALSE(file.open(r.path));
        EXPECT_EQ(file.failure(), r.failure);
        char c;
        EXPECT_EQ(file.readAt(0, &c, 1), -1);
    }
}

// Root reads any file whatever its mode bits, so the refusal comes through the seam.
TEST_F(ReadOnlyFileTest, NoPermissionAndReadErrorsAreFailures) {
    writeFile("abc");
    calls.open = [](const char*, int, unsigned) {
        errno = EACCES;
        return -1;
    };
    ReadOnlyFile file{calls};
    EXPECT_FALSE(file.open(path));
    EXPECT_EQ(file.failure(), ReadOnlyFile::Failure::NoPermission);

    calls = realSystemCalls();
    ASSERT_TRUE(file.open(path));
    calls.pread = [](int, void*, unsigned long, std::int64_t) -> long {
        errno = EIO;
        return -1;
    };
    char buffer[3];
    EXPECT_EQ(file.readAt(0, buffer, 3), -1);
}

TEST_F(ReadOnlyFileTest, NeverAsksForWriting) {
    writeFile("abc");
    static int flagsSeen;
    calls.open = [](const char* p, int flags, unsigned mode) {
        flagsSeen = flags;
        return realSystemCalls().open(p, flags, mode);
    };
    ReadOnlyFile file{calls};
    ASSERT_TRUE(file.open(path));
    EXPECT_EQ(flagsSeen & O_ACCMODE, O_RDONLY);
    EXPECT_EQ(flagsSeen & (O_CREAT | O_TRUNC), 0);
}

}  // namespace
