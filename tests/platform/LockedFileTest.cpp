#include "platform/LockedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>

#include "TempDir.h"

namespace {

class LockedFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }
    void writeFile(const std::string& content) { std::ofstream(path, std::ios::binary) << content; }
    off_t sizeOf() {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
    }
    TempDir temp{"lockedfile"};
    std::string path = temp.file("a.mtf");
    // Handed to the files under test; a test changes them to make a fault.
    SystemCalls calls = realSystemCalls();
};

TEST_F(LockedFileTest, TransfersAtOffsetsReadShortOnlyAtTheEnd) {
    LockedFile file{calls};
    ASSERT_TRUE(file.create(path));
    EXPECT_EQ(file.path(), path);
    EXPECT_EQ(file.writeAt(0, "ab", 2), 2);
    EXPECT_EQ(file.writeAt(10, "hello", 5), 5);
    EXPECT_EQ(file.writeAt(3, "XY", 2), 2);
    EXPECT_TRUE(file.flush());
    char buf[32] = {};
    EXPECT_EQ(file.readAt(0, buf, 32), 15);  // short at the end of the file
    EXPECT_EQ(std::string(buf, 15), std::string("ab\0XY\0\0\0\0\0hello", 15));  // gaps read as zero
    EXPECT_EQ(file.readAt(11, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "ello");
    EXPECT_EQ(file.readAt(15, buf, 4), 0);
    EXPECT_EQ(file.readAt(100, buf, 4), 0);
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(sizeOf(), 15);
}

// The disk may move fewer bytes than asked, and a signal may interrupt a call before it moves
// any: both go on where they stopped.
namespace pieces {
unsigned long most;
bool interruptNext;
bool interrupted() {
    interruptNext = !interruptNext;
    if (interruptNext) errno = EINTR;
    return interruptNext;
}
long pread(int fd, void* buf, unsigned long count, std::int64_t offset) {
    if (interrupted()) return -1;
    return realSystemCalls().pread(fd, buf, std::min(count, most), offset);
}
long pwrite(int fd, const void* buf, unsigned long count, std::int64_t offset) {
    if (interrupted()) return -1;
    return realSystemCalls().pwrite(fd, buf, std::min(count, most), offset);
}
}  // namespace pieces

TEST_F(LockedFileTest, TransfersGoOnAfterPiecesAndInterruptions) {
    std::string data(5000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 256);
    for (unsigned long most : {1ul, 7ul, 1280ul, 100000ul}) {
        SCOPED_TRACE(most);
        LockedFile file{calls};
        ASSERT_TRUE(file.create(path));
        pieces::most = most;
        pieces::interruptNext = false;
        calls.pread = pieces::pread;
        calls.pwrite = pieces::pwrite;
        EXPECT_EQ(file.writeAt(100, data.data(), 5000), 5000);
        std::string back(6000, 'x');
        EXPECT_EQ(file.readAt(100, back.data(), 6000), 5000);
        EXPECT_EQ(back.substr(0, 5000), data);
        calls = realSystemCalls();
        file.close();
        EXPECT_EQ(sizeOf(), 5100);
    }
}

TEST_F(LockedFileTest, CreateEmptiesAnExistingFile) {
    writeFile("old content");
    LockedFile file{calls};
    ASSERT_TRUE(file.create(path));
    file.close();
    EXPECT_EQ(sizeOf(), 0);
}

TEST_F(LockedFileTest, OpenNeedsAnExistingFile) {
    LockedFile file{calls};
    EXPECT_FALSE(file.open(path));
    EXPECT_FALSE(file.open(""));
    EXPECT_FALSE(file.create(""));
    EXPECT_FALSE(file.create(temp.file("missing/a.mtf")));
    EXPECT_FALSE(file.open(temp.path()));  // a folder cannot be opened for writing
    EXPECT_FALSE(file.isOpen());
}

TEST_F(LockedFileTest, HeldFileIsRefusedToOthersAndNotEmptied) {
    writeFile("keep me");
    LockedFile first{calls};
    ASSERT_TRUE(first.open(path));
    LockedFile second{calls};
    EXPECT_FALSE(second.open(path));
    EXPECT_FALSE(second.create(path));
    EXPECT_EQ(sizeOf(), 7);  // the refused create did not truncate
    // The first holder still works.
    char buf[7];
    EXPECT_EQ(first.readAt(0, buf, 7), 7);
    first.close();
    EXPECT_TRUE(second.open(path));
}

TEST_F(LockedFileTest, CreatedFileIsHeldToo) {
    LockedFile first{calls};
    ASSERT_TRUE(first.create(path));
    LockedFile second{calls};
    EXPECT_FALSE(second.open(path));
    EXPECT_FALSE(second.create(path));
}

TEST_F(LockedFileTest, MovedFileKeepsItsHoldAndTheOldOneLetsGo) {
    LockedFile first{calls};
    ASSERT_TRUE(first.create(path));
    LockedFile moved = std::move(first);
    EXPECT_FALSE(first.isOpen());
    EXPECT_TRUE(moved.isOpen());
    EXPECT_EQ(moved.writeAt(0, "x", 1), 1);
    LockedFile other{calls};
    EXPECT_FALSE(other.open(path));
    { LockedFile gone = std::move(moved); }
    EXPECT_TRUE(other.open(path));  // the destructor let go
}

TEST_F(LockedFileTest, ClosedFileRefusesEverything) {
    LockedFile file{calls};
    char buf[4];
    EXPECT_EQ(file.readAt(0, buf, 4), -1);
    EXPECT_EQ(file.writeAt(0, buf, 4), -1);
    EXPECT_FALSE(file.flush());
    EXPECT_FALSE(file.stillNamed());
    EXPECT_FALSE(file.removeName());
    ASSERT_TRUE(file.create(path));
    EXPECT_EQ(file.readAt(-1, buf, 4), -1);
    EXPECT_EQ(file.writeAt(-1, buf, 4), -1);
}

// A disk that fills up midway: the bytes that went in do not make the write a success.
TEST_F(LockedFileTest, WriteToAFullDiskFails) {
    LockedFile file{calls};
    ASSERT_TRUE(file.create(path));
    calls.pwrite = [](int fd, const void* buf, unsigned long count, std::int64_t offset) -> long {
        if (offset > 0) {
            errno = ENOSPC;
            return -1;
        }
        return realSystemCalls().pwrite(fd, buf, std::min(count, 2ul), offset);
    };
    EXPECT_EQ(file.writeAt(0, "abc", 3), -1);
}

namespace opens {
int count;
int counted(const char* path, int flags, unsigned mode) {
    ++count;
    return realSystemCalls().open(path, flags, mode);
}
// Whatever the name, what opens is a device: a file replaced between the look and the open.
int device(const char*, int flags, unsigned mode) {
    return realSystemCalls().open("/dev/zero", flags & ~O_CREAT, mode);
}
bool truncated;
int recordTruncate(int fd, std::int64_t length) {
    truncated = true;
    return realSystemCalls().ftruncate(fd, length);
}
}  // namespace opens

// Only a regular file is held: saving into a device would overwrite what it holds, and opening
// one may act on it, so a device, a pipe or a folder is refused without being opened at all;
// a pipe without a writer must not make the open wait.
TEST_F(LockedFileTest, OnlyRegularFilesAreOpenedOrCreated) {
    const std::string pipe = temp.file("pipe.mtf");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = temp.file("link.mtf");
    ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
    opens::count = 0;
    calls.open = opens::counted;
    for (const std::string& name :
         {std::string("/dev/zero"), std::string("/dev/full"), pipe, link, temp.path()}) {
        SCOPED_TRACE(name);
        LockedFile file{calls};
        EXPECT_FALSE(file.open(name));
        EXPECT_FALSE(file.create(name));
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(opens::count, 0);

    // What a name leads to when it is opened counts, not what it led to a moment before.
    writeFile("keep me");
    opens::truncated = false;
    calls.open = opens::device;
    calls.ftruncate = opens::recordTruncate;
    LockedFile file{calls};
    EXPECT_FALSE(file.open(path));
    EXPECT_FALSE(file.create(path));
    EXPECT_FALSE(opens::truncated);
    calls = realSystemCalls();
    EXPECT_TRUE(file.open(path));  // a regular file still opens
}

TEST_F(LockedFileTest, RemovedFileIsNoLongerNamed) {
    LockedFile file{calls};
    ASSERT_TRUE(file.create(path));
    EXPECT_TRUE(file.stillNamed());
    ::unlink(path.c_str());
    EXPECT_FALSE(file.stillNamed());
}

// Only the file held goes, and only while the name still leads to it.
TEST_F(LockedFileTest, RemoveNameTakesOnlyTheHeldFile) {
    const std::string other = temp.file("other.mtf");
    const struct {
        const char* what;
        void (*meanwhile)(const std::string& path, const std::string& other, SystemCalls& calls);
        bool removed;
        off_t sizeAfter;  // what the name leads to afterwards, -1 for nothing
    } rows[] = {
        {"name unchanged", [](const std::string&, const std::string&, SystemCalls&) {}, true, -1},
        {"another file renamed over the name",
         [](const std::string& p, const std::string& o, SystemCalls&) {
             std::ofstream(o, std::ios::binary) << "other";
             ASSERT_EQ(::rename(o.c_str(), p.c_str()), 0);
         },
         false, 5},
        {"name removed",
         [](const std::string& p, const std::string&, SystemCalls&) { ::unlink(p.c_str()); }, false,
         -1},
        // The name is a link now; removing it would not remove the held file anyway.
        {"name a link to the held file",
         [](const std::string& p, const std::string& o, SystemCalls&) {
             ASSERT_EQ(::rename(p.c_str(), o.c_str()), 0);
             ASSERT_EQ(::symlink(o.c_str(), p.c_str()), 0);
         },
         false, 3},
        {"removal refused",
         [](const std::string&, const std::string&, SystemCalls& calls) {
             calls.unlink = [](const char*) {
                 errno = EROFS;
                 return -1;
             };
         },
         false, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ::unlink(other.c_str());
        LockedFile file{calls};
        ASSERT_TRUE(file.create(path));
        ASSERT_EQ(file.writeAt(0, "abc", 3), 3);
        r.meanwhile(path, other, calls);
        EXPECT_EQ(file.removeName(), r.removed);
        calls = realSystemCalls();
        file.close();
        EXPECT_EQ(sizeOf(), r.sizeAfter);
        ::unlink(path.c_str());
    }
}

TEST_F(LockedFileTest, InjectedFaultsSurfaceAsFailures) {
    LockedFile file{calls};
    ASSERT_TRUE(file.create(path));
    calls.pwrite = [](int, const void*, unsigned long, std::int64_t) -> long {
        errno = EIO;
        return -1;
    };
    calls.pread = [](int, void*, unsigned long, std::int64_t) -> long {
        errno = EIO;
        return -1;
    };
    calls.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    char buf[4] = {};
    EXPECT_EQ(file.writeAt(8, buf, 4), -1);
    EXPECT_EQ(file.readAt(0, buf, 4), -1);
    EXPECT_FALSE(file.flush());
    // A write that moves nothing would loop for ever; it fails instead.
    calls.pwrite = [](int, const void*, unsigned long, std::int64_t) -> long { return 0; };
    EXPECT_EQ(file.writeAt(0, buf, 4), -1);
    // A read that fails after some bytes arrived fails as a whole.
    calls.pread = [](int fd, void* b, unsigned long count, std::int64_t offset) -> long {
        if (offset > 0) {
            errno = EIO;
            return -1;
        }
        return realSystemCalls().pread(fd, b, count > 2 ? 2 : count, offset);
    };
    calls.pwrite = realSystemCalls().pwrite;
    EXPECT_EQ(file.writeAt(0, "abcd", 4), 4);
    EXPECT_EQ(file.readAt(0, buf, 4), -1);
    calls = realSystemCalls();
    file.close();

    calls.ftruncate = [](int, std::int64_t) {
        errno = EROFS;
        return -1;
    };
    EXPECT_FALSE(file.create(path));
    calls = realSystemCalls();
    // The failed create released what it had opened: the file is free again.
    LockedFile again{calls};
    EXPECT_TRUE(again.open(path));
}

}  // namespace
