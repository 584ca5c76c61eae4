// Writing the machine's file onto a medium: the names found at its root, the temporary file and
// its rename, the read-back, and every fault on the way, injected into the system calls.
#include "schedule/MediumCopy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/LockedFile.h"
#include "schedule/TimerFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// State of the injected calls; plain functions cannot capture.
int injectedError;
long writeBudget;  // bytes the medium still takes
// Filled by the replaced system calls and emptied in SetUp, since a global outlives each test.
std::vector<std::string> callLog;

// Logs a step once, however many calls it takes.
void logStep(const std::string& step) {
    // Only a repeat of the last entry is dropped: write, write, fsync, write is logged as write,
    // fsync, write.
    if (callLog.empty() || callLog.back() != step) callLog.push_back(step);
}

// Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
// returned.
std::string baseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// Gives each test its own folder, schedule and table of system calls. A test replaces entries of
// calls to inject a fault, while its own checks of the folder go through the standard library.
class MediumCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        callLog.clear();
        // The division shifts the pattern, so that it does not repeat every 256 bytes: byte 0 is
        // 0, while byte 256 is 1792 + 1, stored as 1. Data written at the wrong place then shows
        // up in a comparison.
        for (std::size_t i = 0; i < ImageSize; ++i)
            schedule.image()[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        schedule.setRunProgram(3);
    }

    std::string file(const std::string& name) const { return temp.file(name); }
    static void writeBytes(const std::string& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened reads as empty, so comparing it with expected contents fails
    // instead of stopping the test.
    static Bytes readBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The names at the root, sorted.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
            found.insert(entry.path().filename().string());
        return found;
    }
    // The device is looked up with the real calls, so that faults put into calls strike only the
    // copy itself. A failed lookup is only recorded here, as ASSERT cannot be used in a function
    // that returns a value; value_or keeps the call below defined.
    MediumCopy copy() {
        const auto device = deviceOf(temp.path(), realSystemCalls());
        EXPECT_TRUE(device.has_value());
        return copyToMedium(schedule, temp.path(), device.value_or(0), calls);
    }

    Schedule schedule;
    TempDir temp{"medium"};
    SystemCalls calls = realSystemCalls();
    // Equal bytes, unlike the schedule's pattern, so old and new contents cannot be confused.
    const Bytes lastWeek = Bytes(5000, 0x5A);
};

TEST_F(MediumCopyTest, FindsTheMachineFileInAnyCaseAndTheOthersTheMachineIgnores) {
    const struct {
        std::vector<std::string> names;
        std::string machineFile;
        std::vector<std::string> others;
    } rows[] = {
        {{}, "", {}},
        {{"notes.txt", "music"}, "", {}},
        {{"TLTIMING.MTF", "week2.mtf", "old.MTF", "notes.txt", TemporaryFileName},
         "TLTIMING.MTF",
         {"old.MTF", "week2.mtf"}},
        {{"Tltiming.Mtf"}, "Tltiming.Mtf", {}},
        // Only a file system that keeps case can hold both; the machine's FAT cannot.
        {{"TLTIMING.MTF", "tltiming.mtf"}, "tltiming.mtf", {"TLTIMING.MTF"}},
        {{"tltiming.mtf.bak", "xtltiming.mtf"}, "", {"xtltiming.mtf"}},
    };
    for (const auto& r : rows) {
        // A new folder for each row, so that names of an earlier row are not found again.
        TempDir root("medium-names");
        for (const std::string& name : r.names) writeBytes(root.file(name), {1});
        const MediumFiles found = findMediumFiles(root.path(), realSystemCalls());
        EXPECT_TRUE(found.readable);
        EXPECT_EQ(found.machineFile, r.machineFile);
        // The order counts too: old.MTF is expected before week2.mtf although it is created after
        // it. The temporary file's name is expected in neither result.
        EXPECT_EQ(found.otherTimerFiles, r.others);
    }
    // A folder that cannot be read must differ from an empty one, which the first row expects to
    // be readable.
    EXPECT_FALSE(findMediumFiles(file("missing"), realSystemCalls()).readable);
}

TEST_F(MediumCopyTest, WritesANewFileUnderTheMachineName) {
    const MediumCopy result = copy();
    ASSERT_TRUE(result.done()) << static_cast<int>(result.failure);
    EXPECT_EQ(result.path, file("tltiming.mtf"));
    EXPECT_FALSE(result.replaced);
    EXPECT_TRUE(result.cacheDropped);
    EXPECT_EQ(readBytes(result.path), newTimerFileBytes(schedule));
    // The whole folder is compared, so a temporary file left behind would fail here.
    EXPECT_EQ(names(), std::set<std::string>{"tltiming.mtf"});
}

TEST_F(MediumCopyTest, ReplacesTheFileUnderTheNameTheMediumUsesAndNothingElse) {
    writeBytes(file("TLTIMING.MTF"), lastWeek);
    writeBytes(file("week2.mtf"), lastWeek);
    const MediumCopy result = copy();
    ASSERT_TRUE(result.done()) << static_cast<int>(result.failure);
    // The name keeps its capitals. On a file system that tells case apart, writing to tltiming.mtf
    // would leave two files for the machine, which the comparison of names below would show.
    EXPECT_EQ(result.path, file("TLTIMING.MTF"));
    EXPECT_TRUE(result.replaced);
    EXPECT_EQ(readBytes(file("TLTIMING.MTF")), newTimerFileBytes(schedule));
    EXPECT_EQ(readBytes(file("week2.mtf")), lastWeek);
    EXPECT_EQ(names(), (std::set<std::string>{"TLTIMING.MTF", "week2.mtf"}));
}

// The order of the steps, as the system calls see them. Until the rename the machine's name
// holds last week's file whole; it is never opened for writing into.
TEST_F(MediumCopyTest, WritesATemporaryFileReadsItBackThenRenamesItOverTheMachineFile) {
    writeBytes(file("tltiming.mtf"), lastWeek);
    // Static, because a lambda without captures can still use it, and only such a lambda converts
    // to the plain function pointers in SystemCalls.
    static Bytes machineFileAtRename;
    static std::string machinePath;
    machinePath = file("tltiming.mtf");
    calls.open = [](const char* path, int flags, unsigned mode) {
        // The creating flag tells the two kinds of opening apart in the log, so opening the
        // machine's file with it would show as a create.
        callLog.push_back(std::string(flags & O_CREAT ? "create " : "open ") + baseName(path));
        return realSystemCalls().open(path, flags, mode);
    };
    calls.pwrite = [](int fd, const void* buf, unsigned long count, std::int64_t offset) {
        // One file may take several writes, and their number is not part of what is checked.
        logStep("write");
        return realSystemCalls().pwrite(fd, buf, count, offset);
    };
    calls.fsync = [](int fd) {
        callLog.push_back("fsync");
        return realSystemCalls().fsync(fd);
    };
    calls.fadvise = [](int fd, std::int64_t offset, std::int64_t length, int advice) {
        // Offset 0 with length 0 means the whole file, so advice for only a part of it is logged
        // as other advice.
        callLog.push_back(advice == POSIX_FADV_DONTNEED && offset == 0 && length == 0
                              ? "drop cache"
                              : "other advice");
        return realSystemCalls().fadvise(fd, offset, length, advice);
    };
    calls.pread = [](int fd, void* buf, unsigned long count, std::int64_t offset) {
        logStep("read");
        return realSystemCalls().pread(fd, buf, count, offset);
    };
    calls.rename = [](const char* from, const char* to) {
        callLog.push_back("rename " + baseName(from) + " " + baseName(to));
        // Read before the real rename is made, so this is what the machine would have found up to
        // the last moment.
        std::ifstream in(machinePath, std::ios::binary);
        machineFileAtRename.assign(std::istreambuf_iterator<char>(in), {});
        return realSystemCalls().rename(from, to);
    };

    ASSERT_TRUE(copy().done());
    const std::string part = TemporaryFileName;
    // The order carries the guarantee. The flush comes before the cache is dropped, because pages
    // not yet written out would stay in memory; the read then has to go to the medium. The rename
    // follows only after the read-back, and the last flush is of the folder, which holds the new
    // name.
    const std::vector<std::string> expected = {
        "open tltiming.mtf",  // held, so that no other editor takes it meanwhile
        "open " + part,       // held by another editor writing onto the stick?
        "create " + part,
        "write",
        "fsync",
        "drop cache",
        "open " + part,
        "read",
        "rename " + part + " tltiming.mtf",
        "open " + temp.path().substr(temp.path().find_last_of('/') + 1),  // the folder
        "fsync",
    };
    EXPECT_EQ(callLog, expected);
    EXPECT_EQ(machineFileAtRename, lastWeek);
    EXPECT_EQ(readBytes(file("tltiming.mtf")), newTimerFileBytes(schedule));
}

// Every fault leaves the machine's file as it was (or absent), no temporary file, and says
// what it was.
TEST_F(MediumCopyTest, EachFaultLeavesTheMachineFileAsItWasAndNoTemporaryFile) {
    enum class Fault {
        RemovedMidWrite,
        Full,
        ReadOnly,
        LockedByAnotherEditor,
        TemporaryLocked,
        MountPointGone,
        AnotherDeviceMounted,
        ReadBackDiffers,
        ReadBackFails,
        FlushFails,
        RenameFails,
    };
    const struct {
        const char* what;
        Fault fault;
        CopyFailure failure;
    } rows[] = {
        {"stick removed mid-write", Fault::RemovedMidWrite, CopyFailure::Removed},
        {"full stick", Fault::Full, CopyFailure::Full},
        {"read-only stick", Fault::ReadOnly, CopyFailure::ReadOnly},
        {"timer file held by another editor", Fault::LockedByAnotherEditor, CopyFailure::Locked},
        {"another editor writing this stick", Fault::TemporaryLocked, CopyFailure::Locked},
        {"mount point gone", Fault::MountPointGone, CopyFailure::MediumGone},
        {"another device at the mount point", Fault::AnotherDeviceMounted, CopyFailure::MediumGone},
        {"read-back differs", Fault::ReadBackDiffers, CopyFailure::Mismatch},
        {"read-back fails", Fault::ReadBackFails, CopyFailure::Removed},
        {"flush fails", Fault::FlushFails, CopyFailure::Removed},
        {"rename fails", Fault::RenameFails, CopyFailure::Removed},
    };
    for (const auto& r : rows) {
        // Each fault is tried on a medium without a timer file and on one that has last week's,
        // since the copy takes a different path for each.
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(r.what) + (existing ? ", last week's file there" : ""));
            TempDir root("medium-fault");
            const std::string machineFile = root.file("TLTIMING.MTF");
            if (existing) writeBytes(machineFile, lastWeek);
            const auto device = deviceOf(root.path(), realSystemCalls());
            ASSERT_TRUE(device.has_value());
            // A copy of the number, so that one of the faults below can make it wrong without
            // touching the folder.
            std::uint64_t expectedDevice = *device;
            LockedFile otherEditor;
            // Undoes the fault of the round before; without it, faults would pile up from row to
            // row.
            calls = realSystemCalls();
            // Large enough for some bytes to reach the temporary file before the fault, so that
            // there is something to clean up.
            writeBudget = 30000;
            switch (r.fault) {
                case Fault::RemovedMidWrite:
                case Fault::Full:
                    // Both faults stop at the same byte and differ only in the error, which alone
                    // must decide between Full and Removed.
                    injectedError = r.fault == Fault::Full ? ENOSPC : EIO;
                    calls.pwrite = [](int fd, const void* buf, unsigned long count,
                                      std::int64_t offset) -> long {
                        if (writeBudget <= 0) {
                            errno = injectedError;
                            return -1;
                        }
                        // The write that crosses the limit is cut short, as a real one can be, and
                        // the next one fails. Two writes of 20000 bytes, for instance, would take
                        // 20000 and then 10000.
                        const long n = std::min<long>(static_cast<long>(count), writeBudget);
                        writeBudget -= n;
                        return realSystemCalls().pwrite(fd, buf, static_cast<unsigned long>(n),
                                                        offset);
                    };
                    break;
                case Fault::ReadOnly:
                    calls.open = [](const char* path, int flags, unsigned mode) {
                        // The access mode is a field of its own and O_RDONLY is 0, so it has to be
                        // masked and compared, not tested as a bit. Opening for reading still
                        // works, as it does on a read-only medium.
                        if ((flags & O_ACCMODE) != O_RDONLY) {
                            errno = EROFS;
                            return -1;
                        }
                        return realSystemCalls().open(path, flags, mode);
                    };
                    break;
                case Fault::LockedByAnotherEditor:
                    // Leaves the switch and goes on with the next round: without a timer file
                    // there is nothing for the other editor to hold.
                    if (!existing) continue;
                    // Held through the whole copy, as otherEditor is closed only after
                    // copyToMedium returns.
                    ASSERT_TRUE(otherEditor.open(machineFile));
                    break;
                case Fault::TemporaryLocked:
                    // The other editor has its temporary file in place and locked, so the copy
                    // must neither write into it nor remove it.
                    ASSERT_TRUE(otherEditor.create(root.file(TemporaryFileName)));
                    break;
                case Fault::MountPointGone:
                    // The device number was read with the real calls above, so the medium
                    // disappears only from the copy's view.
                    calls.lstat = [](const char*, struct stat*) {
                        errno = ENOENT;
                        return -1;
                    };
                    break;
                case Fault::AnotherDeviceMounted:
                    // The folder stays readable and writable; only the number differs from the one
                    // found there, as when another stick is mounted at the same place.
                    expectedDevice += 1;
                    break;
                case Fault::ReadBackDiffers:
                    calls.pread = [](int fd, void* buf, unsigned long count, std::int64_t offset) {
                        const long n = realSystemCalls().pread(fd, buf, count, offset);
                        // Flips one bit in each read of more than 100 bytes. The read itself
                        // succeeds, so only comparing the contents can find it.
                        if (n > 100) static_cast<std::uint8_t*>(buf)[100] ^= 0x01;
                        return n;
                    };
                    break;
                case Fault::ReadBackFails:
                    calls.pread = [](int, void*, unsigned long, std::int64_t) -> long {
                        errno = EIO;
                        return -1;
                    };
                    break;
                case Fault::FlushFails:
                    // The first flush is that of the temporary file, so the copy stops before the
                    // rename and renamed stays false.
                    calls.fsync = [](int) {
                        errno = EIO;
                        return -1;
                    };
                    break;
                case Fault::RenameFails:
                    // Fails without moving anything, so by now the temporary file is complete and
                    // still has to be removed.
                    calls.rename = [](const char*, const char*) {
                        errno = EIO;
                        return -1;
                    };
                    break;
            }

            const MediumCopy result = copyToMedium(schedule, root.path(), expectedDevice, calls);
            otherEditor.close();
            EXPECT_EQ(result.failure, r.failure);
            EXPECT_FALSE(result.renamed);
            // In that one case the file belongs to the other editor and has to stay.
            if (r.fault != Fault::TemporaryLocked) {
                EXPECT_FALSE(std::filesystem::exists(root.file(TemporaryFileName)));
            }
            EXPECT_EQ(std::filesystem::exists(machineFile), existing);
            if (existing) {
                EXPECT_EQ(readBytes(machineFile), lastWeek);
            }
            // The existing file is in capitals, so a file under this name could only come from the
            // failed copy, in either kind of round.
            EXPECT_FALSE(std::filesystem::exists(root.file("tltiming.mtf")));
        }
    }
}

// Without the advice the read-back may come from memory: the copy still compares, and says so.
TEST_F(MediumCopyTest, SaysWhenTheSystemKeptTheFileInItsCache) {
    calls.fadvise = [](int, std::int64_t, std::int64_t, int) {
        errno = ESPIPE;
        return -1;
    };
    const MediumCopy result = copy();
    EXPECT_TRUE(result.done());
    // Losing the advice is reported apart from the result: done() still holds, as the contents
    // were read and compared.
    EXPECT_FALSE(result.cacheDropped);
    EXPECT_EQ(readBytes(file("tltiming.mtf")), newTimerFileBytes(schedule));
}

// After the rename the new file has the machine's name; a folder that cannot be flushed then is
// a failure the user hears of, while the file itself is whole.
TEST_F(MediumCopyTest, AFolderThatCannotBeFlushedAfterTheRenameIsAFailure) {
    // The lambda cannot capture, so injectedError carries the folder's descriptor from here to the
    // replaced fsync.
    calls.open = [](const char* path, int flags, unsigned mode) {
        const int fd = realSystemCalls().open(path, flags, mode);
        if (flags & O_DIRECTORY) injectedError = fd;
        return fd;
    };
    calls.fsync = [](int fd) {
        // The temporary file is flushed before the folder is opened, so its flush passes even if
        // the folder later gets the same descriptor number.
        if (fd == injectedError) {
            errno = EIO;
            return -1;
        }
        return realSystemCalls().fsync(fd);
    };
    // Neither a descriptor nor the -1 of a failed open, so no flush matches until the folder has
    // been opened.
    injectedError = -2;
    const MediumCopy result = copy();
    EXPECT_EQ(result.failure, CopyFailure::Removed);
    // This is what sets the case apart from the faults above: the copy failed, yet the machine's
    // name already leads to the new file.
    EXPECT_TRUE(result.renamed);
    EXPECT_EQ(readBytes(file("tltiming.mtf")), newTimerFileBytes(schedule));
}

}  // namespace
