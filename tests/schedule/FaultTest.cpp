// Faults of the disk and the file system met while saving and loading a timer file. A root
// process cannot provoke most of them on a real disk, so they are injected into the system
// calls behind the file functions.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TimerFileFixture.h"
#include "platform/LockedFile.h"
#include "schedule/Schedule.h"
#include "schedule/TimerFile.h"

namespace {

// State of the injected calls; plain functions cannot capture.
long writeBudget;  // bytes the disk still takes
int writeErrno;
std::int64_t badFrom, badTo;  // the bytes in [badFrom, badTo) cannot be read

// Of count bytes to write, the number the disk still takes; -1 once it takes none.
long writeAllowance(unsigned long count) {
    if (writeBudget == 0) {
        errno = writeErrno;
        return -1;
    }
    long n = std::min<long>(static_cast<long>(count), writeBudget);
    writeBudget -= n;
    return n;
}
long pwriteUntilFull(int fd, const void* buf, unsigned long count, std::int64_t offset) {
    long n = writeAllowance(count);
    return n < 0 ? n : realSystemCalls().pwrite(fd, buf, static_cast<unsigned long>(n), offset);
}

// A read that starts on a bad byte fails; one that starts before the bad bytes stops short of
// them, as a disk delivers what it could read before the damage.
long preadAroundBadBytes(int fd, void* buf, unsigned long count, std::int64_t offset) {
    if (offset >= badFrom && offset < badTo) {
        errno = EIO;
        return -1;
    }
    if (offset < badFrom) count = std::min<unsigned long>(count, badFrom - offset);
    return realSystemCalls().pread(fd, buf, count, offset);
}

class Fault : public TimerFileFixture {
protected:
    Fault() : TimerFileFixture("fault") {}
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        fillImage(1);
    }

    static std::uint8_t imageByte(std::size_t i, int seed) {
        return static_cast<std::uint8_t>(i * 31 + i / 253 + seed * 17);
    }
    void fillImage(int seed) {
        for (std::size_t i = 0; i < ImageSize; ++i) schedule.image()[i] = imageByte(i, seed);
    }
    // The image holds the pattern of seed from byte from on, and of fileSeed before it.
    ::testing::AssertionResult imageIs(int seed, std::size_t from = 0, int fileSeed = 0) {
        for (std::size_t i = 0; i < ImageSize; ++i) {
            std::uint8_t expected = imageByte(i, i < from ? fileSeed : seed);
            if (schedule.image()[i] != expected)
                return ::testing::AssertionFailure() << "image byte " << i;
        }
        return ::testing::AssertionSuccess();
    }
    // Saves the image of seed with run program runProg into a new file at path.
    void saveFile(int seed, std::uint8_t runProg) {
        fillImage(seed);
        LockedFile h{calls};
        ASSERT_TRUE(h.create(path));
        ASSERT_TRUE(save(h, runProg));
        h.close();
    }
    std::vector<char> readFile() {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool exists() {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0;
    }
};

TEST_F(Fault, FailedSaveLeavesTheImageAndKeepsWhatReachedTheDisk) {
    constexpr long EveryWrite = -1;
    const struct {
        const char* what;
        long budget;  // EveryWrite: every write succeeds
        int error;
        bool fsyncFails;
        std::size_t fileSize;  // what the file holds afterwards
    } rows[] = {
        {"disk full after three sectors", 3 * SectorDataSize, ENOSPC, false,
         2 * SectorSize + SectorDataSize},
        {"disk full inside the first sector", 1000, ENOSPC, false, 1000},
        {"I/O error on the first write", 0, EIO, false, 0},
        {"I/O error on the run program byte", SectorCount * SectorDataSize, EIO, false,
         (SectorCount - 1) * SectorSize + SectorDataSize},
        // Every byte was written but may not be on the disk.
        {"I/O error on fsync", EveryWrite, 0, true, TimerFileSize},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        fillImage(2);
        LockedFile h{calls};
        ASSERT_TRUE(h.create(path));
        if (r.budget != EveryWrite) {
            writeBudget = r.budget;
            writeErrno = r.error;
            calls.pwrite = pwriteUntilFull;
        }
        if (r.fsyncFails) {
            calls.fsync = [](int) {
                errno = EIO;
                return -1;
            };
        }
        EXPECT_FALSE(save(h, 5));
        calls = realSystemCalls();
        h.close();
        EXPECT_TRUE(imageIs(2));
        auto f = readFile();
        ASSERT_EQ(f.size(), r.fileSize);
        // What did reach the file is the image, sector by sector.
        for (std::size_t at = 0; at < f.size() && at < static_cast<std::size_t>(RunProgramOffset);
             ++at) {
            std::size_t k = at / SectorSize, j = at % SectorSize;
            if (j < static_cast<std::size_t>(SectorDataSize)) {
                ASSERT_EQ(static_cast<std::uint8_t>(f[at]), imageByte(k * SectorDataSize + j, 2))
                    << at;
            }
        }
    }
}

// Unreadable bytes in the records stop the load there, as a short file would; bytes that are
// never loaded (the gaps, the run program byte) cannot spoil it.
TEST_F(Fault, ReadErrorMidFileKeepsTheSectorsBeforeIt) {
    const struct {
        const char* what;
        std::int64_t badFrom, badTo;
        std::size_t loadedUpTo;  // image bytes taken from the file
        bool complete;
        std::uint8_t runProg;
    } rows[] = {
        {"error at sector 10", 10 * SectorSize, TimerFileSize, 10 * SectorDataSize, false, 2},
        {"error after 500 bytes of sector 10", 10 * SectorSize + 500, TimerFileSize,
         10 * SectorDataSize + 500, false, 2},
        {"error at the last sector", 39 * SectorSize, TimerFileSize, 39 * SectorDataSize, false, 2},
        {"error in one sector only", 10 * SectorSize + 500, 10 * SectorSize + 501,
         10 * SectorDataSize + 500, false, 2},
        {"errors in the gaps only", SectorDataSize + 256, SectorSize, ImageSize, true, 6},
        {"error in the last gap", RunProgramOffset - 512, RunProgramOffset, ImageSize, true, 6},
        {"error on the run program byte", RunProgramOffset, TimerFileSize, ImageSize, true, 2},
    };
    saveFile(3, 6);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        fillImage(4);
        LockedFile h{calls};
        ASSERT_TRUE(h.open(path));
        badFrom = r.badFrom;
        badTo = r.badTo;
        calls.pread = preadAroundBadBytes;
        std::uint8_t runProg = 2;
        EXPECT_EQ(load(h, runProg), r.complete);
        calls = realSystemCalls();
        h.close();
        EXPECT_TRUE(imageIs(4, r.loadedUpTo, 3));
        EXPECT_EQ(runProg, r.runProg);
    }
}

TEST_F(Fault, ReadOnlyFileIsNeitherOpenedForWritingNorEmptied) {
    saveFile(3, 6);
    const auto before = readFile();
    for (int error : {EROFS, EACCES}) {
        SCOPED_TRACE(error);
        static int refusal;
        refusal = error;
        // Reading is allowed; any write access is refused, as on a read-only medium.
        calls.open = [](const char* p, int flags, unsigned mode) {
            if ((flags & O_ACCMODE) == O_RDONLY) return realSystemCalls().open(p, flags, mode);
            errno = refusal;
            return -1;
        };
        EXPECT_FALSE(LockedFile(calls).open(path));
        EXPECT_FALSE(LockedFile(calls).create(path));
        EXPECT_FALSE(LockedFile(calls).create(temp.file("new.mtf")));
        calls = realSystemCalls();
        EXPECT_EQ(readFile(), before);
    }
    LockedFile h{calls};
    EXPECT_TRUE(h.open(path));
    h.close();
}

// A file removed by another program while the editor holds it: the handle still names the
// removed file and the bytes reach it, but nothing is at the path and the data is gone once the
// handle closes, so the save counts as failed. The lock does not keep the name either.
TEST_F(Fault, SaveIntoAFileRemovedWhileHeldFails) {
    saveFile(3, 6);
    LockedFile h{calls};
    ASSERT_TRUE(h.open(path));
    std::uint8_t runProg = 1;
    ASSERT_TRUE(load(h, runProg));
    ASSERT_EQ(::unlink(path.c_str()), 0);

    fillImage(5);
    EXPECT_FALSE(save(h, 4));
    EXPECT_FALSE(exists());
    fillImage(6);
    EXPECT_TRUE(load(h, runProg));
    EXPECT_TRUE(imageIs(5));
    EXPECT_EQ(runProg, 4);

    LockedFile other{calls};
    EXPECT_TRUE(other.create(path));
    other.close();
    h.close();
    EXPECT_TRUE(readFile().empty());  // only the other, empty file is at the path
}

}  // namespace
