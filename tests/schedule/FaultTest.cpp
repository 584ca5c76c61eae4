// Faults of the disk and the file system met while saving and loading a timer file. A root
// process cannot provoke most of them on a real disk, so they are injected into the system
// calls behind the file functions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "FileBytes.h"
#include "FileFaults.h"
#include "TempDir.h"
#include "TimerFileFixture.h"
#include "platform/LockedFile.h"
#include "schedule/Schedule.h"
#include "schedule/TimerFile.h"

namespace {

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
    std::vector<std::uint8_t> readFile() { return fileBytes(path); }
    bool exists() {
        std::error_code error;
        return std::filesystem::exists(fileSystemPath(path), error);
    }
};

TEST_F(Fault, FailedSaveLeavesTheImageAndKeepsWhatReachedTheDisk) {
    constexpr long EveryWrite = -1;
    using faults::WriteError;
    const struct {
        const char* what;
        long budget;  // EveryWrite: every write succeeds
        WriteError error;
        bool fsyncFails;
        std::size_t fileSize;  // what the file holds afterwards
    } rows[] = {
        {"disk full after three sectors", 3 * SectorDataSize, WriteError::DiskFull, false,
         2 * SectorSize + SectorDataSize},
        {"disk full inside the first sector", 1000, WriteError::DiskFull, false, 1000},
        {"I/O error on the first write", 0, WriteError::Io, false, 0},
        {"I/O error on the run program byte", SectorCount * SectorDataSize, WriteError::Io, false,
         (SectorCount - 1) * SectorSize + SectorDataSize},
        // Every byte was written but may not be on the disk.
        {"I/O error on fsync", EveryWrite, WriteError::Io, true, TimerFileSize},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        fillImage(2);
        LockedFile h{calls};
        ASSERT_TRUE(h.create(path));
        if (r.budget != EveryWrite) faults::fillDiskAfter(calls, r.budget, r.error);
        if (r.fsyncFails) faults::failFlush(calls);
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

// Unreadable bytes in the records or the run-program byte fail the load: the medium did not give
// them, so the schedule is not the file's (a short file it would be taken for, and a save would
// write blanks over what the medium holds). Bytes that are never loaded (the gaps) cannot spoil
// it.
TEST_F(Fault, ReadErrorFailsTheLoadUnlessOnlyTheGapsAreUnreadable) {
    const struct {
        const char* what;
        std::int64_t badFrom, badTo;
        ReadResult result;
    } rows[] = {
        {"error at byte 0", 0, TimerFileSize, ReadResult::Failed},
        {"error at byte 40,960", 40960, TimerFileSize, ReadResult::Failed},
        {"error after 500 bytes of sector 10", 10 * SectorSize + 500, TimerFileSize,
         ReadResult::Failed},
        {"error at the last sector", 39 * SectorSize, TimerFileSize, ReadResult::Failed},
        {"error in one byte of a record", 10 * SectorSize + 500, 10 * SectorSize + 501,
         ReadResult::Failed},
        {"error on the run program byte", RunProgramOffset, TimerFileSize, ReadResult::Failed},
        {"errors in the gaps only", SectorDataSize + 256, SectorSize, ReadResult::Complete},
        {"error in the last gap", RunProgramOffset - 512, RunProgramOffset, ReadResult::Complete},
    };
    saveFile(3, 6);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        fillImage(4);
        LockedFile h{calls};
        ASSERT_TRUE(h.open(path));
        faults::failReadsBetween(calls, r.badFrom, r.badTo);
        schedule.setRunProgram(2);
        EXPECT_EQ(readTimerFile(h, schedule), r.result);
        calls = realSystemCalls();
        h.close();
        if (r.result == ReadResult::Complete) {
            EXPECT_TRUE(imageIs(3));
            EXPECT_EQ(schedule.runProgram(), 6);
        }
    }
}

TEST_F(Fault, ReadOnlyFileIsNeitherOpenedForWritingNorEmptied) {
    saveFile(3, 6);
    const auto before = readFile();
    // Reading is allowed; any write access is refused, as on a read-only medium, or for want of
    // permission.
    for (bool medium : {true, false}) {
        SCOPED_TRACE(medium ? "read-only medium" : "no permission");
        faults::refuseWriting(
            calls, medium ? faults::Refusal::ReadOnlyMedium : faults::Refusal::NoPermission);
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

#ifdef _WIN32
// Windows refuses to remove a file that the editor holds, so a save goes into it under its name.
TEST_F(Fault, HeldFileIsNotRemovedAndTheSaveGoesIntoIt) {
    saveFile(3, 6);
    LockedFile h{calls};
    ASSERT_TRUE(h.open(path));
    std::error_code error;
    EXPECT_FALSE(std::filesystem::remove(fileSystemPath(path), error));

    fillImage(5);
    EXPECT_TRUE(save(h, 4));
    h.close();
    fillImage(6);
    std::uint8_t runProg = 1;
    ASSERT_TRUE(h.open(path));
    EXPECT_TRUE(load(h, runProg));
    EXPECT_TRUE(imageIs(5));
    EXPECT_EQ(runProg, 4);
}
#else
// A file removed by another program while the editor holds it: the handle still names the
// removed file and the bytes reach it, but nothing is at the path and the data is gone once the
// handle closes, so the save counts as failed. The lock does not keep the name either.
TEST_F(Fault, SaveIntoAFileRemovedWhileHeldFails) {
    saveFile(3, 6);
    LockedFile h{calls};
    ASSERT_TRUE(h.open(path));
    std::uint8_t runProg = 1;
    ASSERT_TRUE(load(h, runProg));
    std::error_code error;
    ASSERT_TRUE(std::filesystem::remove(fileSystemPath(path), error));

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
#endif

// A save that fails at any step before the rename leaves the old file byte for byte, still held,
// and no replacement beside it; the fault says why.
TEST_F(Fault, FailedReplacementLeavesTheOldFileByteForByte) {
    using Sys = SystemCalls;
    const struct {
        const char* what;
        void (*inject)(Sys&);
        SaveStop stop;
        FileFault fault;
    } rows[] = {
        {"disk full while the short file grows", [](Sys& s) { faults::fillDiskAfter(s, 60000); },
         SaveStop::Written, FileFault::DiskFull},
        {"write error in program 8's sector",
         [](Sys& s) { faults::failWritesFrom(s, 35 * SectorSize); }, SaveStop::Written,
         FileFault::DeviceFailed},
        {"flush error", [](Sys& s) { faults::failFlush(s); }, SaveStop::Written,
         FileFault::DeviceFailed},
        {"old file unreadable at 40,960",
         [](Sys& s) { faults::failReadsBetween(s, 40960, TimerFileSize); }, SaveStop::OldUnreadable,
         FileFault::DeviceFailed},
        {"no replacement allowed in the folder", [](Sys& s) { faults::refuseOpening(s, ".part"); },
         SaveStop::NoReplacement, FileFault::NoPermission},
        {"rename refused", [](Sys& s) { faults::refuseRenaming(s); }, SaveStop::NotReplaced,
         FileFault::ReadOnlyMedium},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        saveFile(3, 6);
        std::filesystem::resize_file(fileSystemPath(path), 50000);  // a short file, to grow
        const auto before = readFile();
        LockedFile held{calls};
        ASSERT_TRUE(held.open(path));
        fillImage(5);
        r.inject(calls);
        const ReplacedFile replaced = replaceTimerFile(held, schedule, true);
        calls = realSystemCalls();
        EXPECT_EQ(replaced.stop, r.stop);
        EXPECT_EQ(replaced.fault, r.fault);
        EXPECT_TRUE(held.isOpen() && held.pathLeadsHere());
        EXPECT_FALSE(LockedFile(calls).open(path));
        EXPECT_EQ(readFile(), before);
        EXPECT_TRUE(fileBytes(path + ".part").empty());
        EXPECT_FALSE(std::filesystem::exists(fileSystemPath(path + ".part")));
    }
}

}  // namespace
