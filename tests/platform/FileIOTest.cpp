/*
 * Checks the handle-based file functions against real files in a temporary folder: creating,
 * opening, transfers at the position and at an offset, holding a file against a second opener, and
 * removing it by name. Faults that a real disk seldom gives are made by replacing entries in the
 * table that FileSysCalls() returns, which the functions under test call through. That table
 * outlives a test, so it has to be put back from DefaultFileSysCalls() before ordinary behaviour
 * is expected again.
 */
#include "FileIO.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>

namespace {

class FileIO : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }
    // Runs even when an ASSERT ends a test early, so a fault left in the shared table cannot reach
    // the next test.
    void TearDown() override { FileSysCalls() = DefaultFileSysCalls(); }
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the
    // content is on file before the test goes on.
    void writeFile(const std::string& content) { std::ofstream(path, std::ios::binary) << content; }
    // Asks by name, not by handle, and stat follows links: the result is the length of whatever
    // the name leads to now, or -1 when it leads nowhere.
    off_t sizeOf() {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
    }
    TTempDir temp{"fileio"};
    // Must stay declared after temp, since members are initialised in that order and this one asks
    // temp for its name.
    std::string path = temp.File("a.mtf");
};

TEST_F(FileIO, CreateWritesSeeksAndReadsBack) {
    int h = FileCreate(path);
    ASSERT_GE(h, 0);
    EXPECT_EQ(FileWrite(h, "hello", 5), 5);
    // Origin 0 counts from the start. Seeking past the end is allowed; the one byte written at 10
    // then makes the file 11 long.
    EXPECT_EQ(FileSeek(h, 10, 0), 10);
    EXPECT_EQ(FileWrite(h, "x", 1), 1);
    EXPECT_TRUE(FileFlush(h));
    EXPECT_EQ(FileSeek(h, 0, 0), 0);
    char buf[16] = {};
    EXPECT_EQ(FileRead(h, buf, 16), 11);  // short at the end of the file
    EXPECT_EQ(std::string(buf, 5), "hello");
    EXPECT_EQ(buf[7], 0);  // the gap reads as zero
    FileClose(h);
    EXPECT_EQ(sizeOf(), 11);
}

TEST_F(FileIO, TransfersAtAnOffsetLeaveThePositionAlone) {
    int h = FileCreate(path);
    ASSERT_GE(h, 0);
    EXPECT_EQ(FileWrite(h, "ab", 2), 2);
    EXPECT_EQ(FileWriteAt(h, "hello", 5, 10), 5);
    EXPECT_EQ(FileWriteAt(h, "XY", 2, 3), 2);
    // Moving by 0 from origin 1, the current position, changes nothing and so reports where the
    // handle stands.
    EXPECT_EQ(FileSeek(h, 0, 1), 2);  // still behind "ab"
    char buf[32] = {};
    EXPECT_EQ(FileReadAt(h, buf, 32, 0), 15);  // short at the end of the file
    // The length is given because the text holds zero bytes: "ab" at 0, a gap at 2, "XY" at 3, a
    // gap from 5 to 9, "hello" from 10 to 14.
    EXPECT_EQ(std::string(buf, 15), std::string("ab\0XY\0\0\0\0\0hello", 15));
    EXPECT_EQ(FileReadAt(h, buf, 4, 11), 4);
    EXPECT_EQ(std::string(buf, 4), "ello");
    // Reading at or past the end is no error: it gives 0, not -1.
    EXPECT_EQ(FileReadAt(h, buf, 4, 15), 0);
    EXPECT_EQ(FileReadAt(h, buf, 4, 100), 0);
    EXPECT_EQ(FileSeek(h, 0, 1), 2);
    FileClose(h);
    EXPECT_EQ(sizeOf(), 15);
}

// The disk may move fewer bytes than asked, and a signal may interrupt a call before it moves
// any: both go on where they stopped.
namespace pieces {
unsigned long most;
bool interruptNext;
// Flips on each call, so starting from false the first call fails with EINTR, the second goes
// through, the third fails again. Reads and writes share the one flag.
bool interrupted() {
    interruptNext = !interruptNext;
    if (interruptNext) errno = EINTR;
    return interruptNext;
}
long pread(int fd, void* buf, unsigned long count, std::int64_t offset) {
    if (interrupted()) return -1;
    // Goes to the default table on purpose: FileSysCalls().pread is this very function during the
    // test, and calling it would recurse without end.
    return DefaultFileSysCalls().pread(fd, buf, std::min(count, most), offset);
}
long pwrite(int fd, const void* buf, unsigned long count, std::int64_t offset) {
    if (interrupted()) return -1;
    return DefaultFileSysCalls().pwrite(fd, buf, std::min(count, most), offset);
}
}  // namespace pieces

TEST_F(FileIO, TransfersAtAnOffsetGoOnAfterPiecesAndInterruptions) {
    std::string data(5000, '\0');
    // The i / 256 term keeps the pattern from repeating every 256 bytes: index 0 gives 0 and index
    // 256 gives 1793, which is 1 as a byte. A piece put down 256 bytes off would therefore show.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 256);
    // From one byte a call, through 1280, where 5000 bytes take three full pieces and one of 1160,
    // to a limit above the whole transfer.
    for (unsigned long most : {1ul, 7ul, 1280ul, 100000ul}) {
        SCOPED_TRACE(most);
        int h = FileCreate(path);
        ASSERT_GE(h, 0);
        pieces::most = most;
        pieces::interruptNext = false;
        FileSysCalls().pread = pieces::pread;
        FileSysCalls().pwrite = pieces::pwrite;
        EXPECT_EQ(FileWriteAt(h, data.data(), 5000, 100), 5000);
        std::string back(6000, 'x');
        // Asks for more than there is: the file ends at 5100, so reading from 100 must collect all
        // 5000 bytes across the pieces and then stop at the end.
        EXPECT_EQ(FileReadAt(h, back.data(), 6000, 100), 5000);
        EXPECT_EQ(back.substr(0, 5000), data);
        FileSysCalls() = DefaultFileSysCalls();
        FileClose(h);
        EXPECT_EQ(sizeOf(), 5100);
    }
}

TEST_F(FileIO, CreateEmptiesAnExistingFile) {
    writeFile("old content");
    int h = FileCreate(path);
    ASSERT_GE(h, 0);
    FileClose(h);
    EXPECT_EQ(sizeOf(), 0);
}

TEST_F(FileIO, OpenNeedsAnExistingFile) {
    EXPECT_EQ(FileOpen(path, fmOpenReadWrite), -1);
    EXPECT_EQ(FileOpen("", fmOpenReadWrite), -1);
    EXPECT_EQ(FileCreate(""), -1);
    EXPECT_EQ(FileCreate(temp.File("missing/a.mtf")), -1);
    EXPECT_EQ(FileOpen(temp.Path(), fmOpenReadWrite), -1);  // a folder cannot be opened for writing
}

TEST_F(FileIO, HeldFileIsRefusedToOthersAndNotEmptied) {
    writeFile("keep me");
    int first = FileOpen(path, fmOpenReadWrite);
    ASSERT_GE(first, 0);
    // The hold counts between two handles of the same process too, not only between programs.
    EXPECT_EQ(FileOpen(path, fmOpenReadWrite), -1);
    EXPECT_EQ(FileCreate(path), -1);
    EXPECT_EQ(sizeOf(), 7);  // the refused create did not truncate
    // The first holder still works through its handle.
    char buf[7];
    EXPECT_EQ(FileSeek(first, 0, 0), 0);
    EXPECT_EQ(FileRead(first, buf, 7), 7);
    FileClose(first);
    int again = FileOpen(path, fmOpenReadWrite);
    EXPECT_GE(again, 0);
    FileClose(again);
}

TEST_F(FileIO, CreatedFileIsHeldToo) {
    int first = FileCreate(path);
    ASSERT_GE(first, 0);
    EXPECT_EQ(FileOpen(path, fmOpenReadWrite), -1);
    EXPECT_EQ(FileCreate(path), -1);
    FileClose(first);
}

TEST_F(FileIO, BadHandlesGiveMinusOne) {
    char buf[4];
    EXPECT_EQ(FileRead(-1, buf, 4), -1);
    EXPECT_EQ(FileWrite(-1, buf, 4), -1);
    EXPECT_EQ(FileSeek(-1, 0, 0), -1);
    EXPECT_EQ(FileReadAt(-1, buf, 4, 0), -1);
    EXPECT_EQ(FileWriteAt(-1, buf, 4, 0), -1);
    EXPECT_FALSE(FileFlush(-1));
    int h = FileCreate(path);
    ASSERT_GE(h, 0);
    EXPECT_EQ(FileSeek(h, -5, 0), -1);
    EXPECT_EQ(FileReadAt(h, buf, 4, -1), -1);
    EXPECT_EQ(FileWriteAt(h, buf, 4, -1), -1);
    // 7 is not a seek origin, so the call is refused although the handle is good.
    EXPECT_EQ(FileSeek(h, 0, 7), -1);
    FileClose(h);
}

TEST_F(FileIO, WriteToAFullDeviceFails) {
    // On Linux this device opens normally but every write to it fails for lack of space, which
    // gives a real write error without touching the table.
    int h = FileOpen("/dev/full", fmOpenReadWrite);
    ASSERT_GE(h, 0);
    EXPECT_EQ(FileWrite(h, "abc", 3), -1);
    FileClose(h);
}

// Only the file the handle holds goes, and only while the name still leads to it.
TEST_F(FileIO, RemoveHeldTakesOnlyTheHeldFile) {
    const std::string other = temp.File("other.mtf");
    const struct {
        const char* what;
        // Runs between the write and the removal, playing another program that changes what the
        // name leads to.
        void (*meanwhile)(const std::string& path, const std::string& other);
        bool removed;
        off_t sizeAfter;  // what the name leads to afterwards, -1 for nothing
    } rows[] = {
        {"name unchanged", [](const std::string&, const std::string&) {}, true, -1},
        {"another file renamed over the name",
         [](const std::string& p, const std::string& o) {
             // Five bytes against the held file's three, so the length found afterwards tells
             // which of the two files is under the name.
             std::ofstream(o, std::ios::binary) << "other";
             ASSERT_EQ(::rename(o.c_str(), p.c_str()), 0);
         },
         false, 5},
        {"name removed", [](const std::string& p, const std::string&) { ::unlink(p.c_str()); },
         false, -1},
        // The name is a link now; removing it would not remove the held file anyway.
        {"name a link to the held file",
         [](const std::string& p, const std::string& o) {
             ASSERT_EQ(::rename(p.c_str(), o.c_str()), 0);
             // The held file now lives under the other name; the length of 3 is read through the
             // link, showing that both link and file were left.
             ASSERT_EQ(::symlink(o.c_str(), p.c_str()), 0);
         },
         false, 3},
        {"removal refused",
         [](const std::string&, const std::string&) {
             FileSysCalls().unlink = [](const char*) {
                 errno = EROFS;
                 return -1;
             };
         },
         false, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ::unlink(other.c_str());
        int h = FileCreate(path);
        ASSERT_GE(h, 0);
        ASSERT_EQ(FileWrite(h, "abc", 3), 3);
        r.meanwhile(path, other);
        EXPECT_EQ(FileRemoveHeld(h, path), r.removed);
        // Restored before the next row, or the refused unlink would carry over. The cleanup calls
        // ::unlink directly and does not depend on the table.
        FileSysCalls() = DefaultFileSysCalls();
        FileClose(h);
        EXPECT_EQ(sizeOf(), r.sizeAfter);
        ::unlink(path.c_str());
    }
    EXPECT_FALSE(FileRemoveHeld(-1, path));
}

TEST_F(FileIO, InjectedFaultsSurfaceAsMinusOne) {
    int h = FileCreate(path);
    ASSERT_GE(h, 0);
    FileSysCalls().write = [](int, const void*, unsigned long) -> long {
        errno = EIO;
        return -1;
    };
    FileSysCalls().read = [](int, void*, unsigned long) -> long {
        errno = EIO;
        return -1;
    };
    FileSysCalls().pwrite = [](int, const void*, unsigned long, std::int64_t) -> long {
        errno = EIO;
        return -1;
    };
    FileSysCalls().pread = [](int, void*, unsigned long, std::int64_t) -> long {
        errno = EIO;
        return -1;
    };
    FileSysCalls().fsync = [](int) {
        errno = EIO;
        return -1;
    };
    char buf[4] = {};
    EXPECT_EQ(FileWrite(h, buf, 4), -1);
    EXPECT_EQ(FileRead(h, buf, 4), -1);
    EXPECT_EQ(FileWriteAt(h, buf, 4, 8), -1);
    EXPECT_EQ(FileReadAt(h, buf, 4, 0), -1);
    EXPECT_FALSE(FileFlush(h));
    // A write that moves nothing would loop for ever; it fails instead.
    FileSysCalls().pwrite = [](int, const void*, unsigned long, std::int64_t) -> long { return 0; };
    EXPECT_EQ(FileWriteAt(h, buf, 4, 0), -1);
    // A read that fails after some bytes arrived fails as a whole, as FileRead does.
    FileSysCalls().pread = [](int fd, void* b, unsigned long count, std::int64_t offset) -> long {
        // The first piece, at offset 0, brings two bytes; the call for the rest comes at offset 2
        // and fails, so the read breaks off halfway.
        if (offset > 0) {
            errno = EIO;
            return -1;
        }
        return DefaultFileSysCalls().pread(fd, b, count > 2 ? 2 : count, offset);
    };
    // The replacement that moves nothing is still in place and would make the next write fail.
    FileSysCalls().pwrite = DefaultFileSysCalls().pwrite;
    EXPECT_EQ(FileWriteAt(h, "abcd", 4, 0), 4);
    EXPECT_EQ(FileReadAt(h, buf, 4, 0), -1);
    FileSysCalls() = DefaultFileSysCalls();
    FileClose(h);

    // Truncation is a step of its own, after the file has been opened, so a failure here leaves
    // FileCreate with a handle to give back.
    FileSysCalls().ftruncate = [](int, std::int64_t) {
        errno = EROFS;
        return -1;
    };
    EXPECT_EQ(FileCreate(path), -1);
    FileSysCalls() = DefaultFileSysCalls();
    // The failed create released its handle: the file is free again.
    int again = FileOpen(path, fmOpenReadWrite);
    // A handle left open by the failed create would still hold the file, and this open would give
    // -1.
    EXPECT_GE(again, 0);
    FileClose(again);
}

}  // namespace
