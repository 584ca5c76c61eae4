// Writing the machine's file onto a medium with the Windows API: the temporary file, the read
// past the cache, the rename through the held handle and the flushes, and each fault on the way
// made in the Windows calls, with the promise that the medium holds the old file or the new one.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/FileNames.h"
#include "platform/LockedFile.h"
#include "platform/WindowsPath.h"
#include "schedule/MediumCopy.h"
#include "schedule/TimerFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::string> callLog;

const SystemCalls& real() {
    return realSystemCalls();
}

// A step equal to the one just before is dropped, so a file written in many pieces gives a single
// write line and the expected list does not depend on the size of the pieces. Equal steps with
// others between them both stay, as the two flushes around the rename do.
void logStep(const std::string& step) {
    if (callLog.empty() || callLog.back() != step) callLog.push_back(step);
}

// Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is the
// name.
std::string nameOf(const wchar_t* path) {
    const std::string text = utf8Text(path);
    return text.substr(text.find_last_of('\\') + 1);
}

// The handles' names, for the log of what each call did to which file.
std::vector<std::pair<FileHandle, std::string>> openNames;
// A handle keeps the name it was opened under, even after a rename, so the flush that follows the
// rename is logged as tltiming.mtf.part. A handle that loggedCreate did not open gives "?".
std::string nameOf(FileHandle file) {
    for (const auto& [handle, name] : openNames)
        if (handle == file) return name;
    return "?";
}

// Remembers the name behind each handle for the calls that receive only the handle. A failed open
// is logged too. Folders, which Windows opens only with FILE_FLAG_BACKUP_SEMANTICS, get a name but
// no open line, so a folder's flush can still be logged by name.
FileHandle loggedCreate(const wchar_t* path, unsigned long access, unsigned long share,
                        unsigned long disposition, unsigned long flags) {
    const FileHandle file = real().createFile(path, access, share, disposition, flags);
    const std::string name = nameOf(path);
    if (file != NoFile) openNames.emplace_back(file, name);
    if ((flags & FILE_FLAG_BACKUP_SEMANTICS) == 0)
        logStep(std::string((flags & FILE_FLAG_NO_BUFFERING) ? "open uncached " : "open ") + name);
    return file;
}

// Logs before the real call, so nothing runs after it that could change GetLastError before the
// caller asks.
int loggedWrite(FileHandle file, const void* buffer, unsigned long count, unsigned long* moved,
                std::int64_t offset) {
    logStep("write " + nameOf(file));
    return real().writeFile(file, buffer, count, moved, offset);
}

int loggedFlush(FileHandle file) {
    logStep("flush " + nameOf(file));
    return real().flushFileBuffers(file);
}

int loggedRename(FileHandle file, const wchar_t* path, int replace) {
    logStep("rename " + nameOf(file) + " to " + nameOf(path));
    return real().renameByHandle(file, path, replace);
}

class MediumCopyWindowsTest : public ::testing::Test {
protected:
    // create_directory returns false for a folder that already exists, so each test starts on an
    // empty medium or stops here. The globals are cleared because they outlive the fixture.
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        ASSERT_TRUE(std::filesystem::create_directory(fileSystemPath(root)));
        callLog.clear();
        openNames.clear();
        // The low byte of i * 7 repeats every 256 bytes; i / 251 shifts it as i grows, so blocks
        // stored in the wrong place do not compare equal: byte 0 is 0, byte 256 is 1.
        for (std::size_t i = 0; i < ImageSize; ++i)
            schedule.image()[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        schedule.setRunProgram(3);
    }

    std::string file(const std::string& name) const { return root + "/" + name; }
    // The temporary stream closes at the end of the statement, so the bytes are in the file and no
    // handle of the test's own stands in the copy's way. An existing file is cut to the new
    // content.
    static void writeBytes(const std::string& path, const Bytes& bytes) {
        std::ofstream(fileSystemPath(path), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // A missing file reads as no bytes, which differs from lastWeek, so the comparisons catch a
    // lost file as well.
    static Bytes readBytes(const std::string& path) {
        std::ifstream in(fileSystemPath(path), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A set, since directory_iterator gives entries in no fixed order. Comparing it with the exact
    // names also catches a temporary file left behind.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(fileSystemPath(root)))
            found.insert(fileNameText(entry.path().filename()));
        return found;
    }
    // The device is asked for with the real calls, so a fault set in calls meets only the copy.
    // The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    MediumCopy copy() {
        const auto device = deviceOf(root, realSystemCalls());
        EXPECT_TRUE(device.has_value());
        return copyToMedium(schedule, root, device.value_or(0), calls);
    }

    Schedule schedule;
    // Must stay above root, whose initialiser asks it for a path: members are initialised in the
    // order of their declaration.
    TempDir temp{"medium"};
    // A stick's folder as a user names it: Chinese, with a space.
    const std::string root = temp.file("定时 U盘");
    SystemCalls calls = realSystemCalls();
    // Differs from a new file in length and content, so a half-finished replacement cannot pass
    // for last week's file.
    const Bytes lastWeek = Bytes(5000, 0x5A);
};

// The machine's file is reported in the medium's own spelling, and notes.txt must turn up in
// neither field. A folder that does not exist gives readable false.
TEST_F(MediumCopyWindowsTest, FindsTheMachineFileInAnyCaseAndTheOthersTheMachineIgnores) {
    writeBytes(file("TLTIMING.MTF"), lastWeek);
    writeBytes(file("学校.mtf"), lastWeek);
    writeBytes(file("notes.txt"), lastWeek);
    const MediumFiles found = findMediumFiles(root, calls);
    EXPECT_TRUE(found.readable);
    EXPECT_EQ(found.machineFile, "TLTIMING.MTF");
    EXPECT_EQ(found.otherTimerFiles, std::vector<std::string>{"学校.mtf"});
    EXPECT_FALSE(findMediumFiles(file("gone"), calls).readable);
}

// Even with no file to replace, the new one takes its name by a rename, so renamed is true while
// replaced is false.
TEST_F(MediumCopyWindowsTest, WritesANewFileUnderTheMachineName) {
    const MediumCopy result = copy();
    ASSERT_TRUE(result.done()) << result.error;
    EXPECT_FALSE(result.replaced);
    EXPECT_TRUE(result.renamed);
    EXPECT_EQ(result.path, file(MachineFileName));
    EXPECT_EQ(readBytes(result.path), newTimerFileBytes(schedule));
    EXPECT_EQ(names(), std::set<std::string>{MachineFileName});
}

// The names are compared with their case, so a copy that left the lower-case MachineFileName in
// place of TLTIMING.MTF would fail here.
TEST_F(MediumCopyWindowsTest, ReplacesTheFileUnderTheNameTheMediumUsesAndNothingElse) {
    writeBytes(file("TLTIMING.MTF"), lastWeek);
    writeBytes(file("spare.mtf"), lastWeek);
    const MediumCopy result = copy();
    ASSERT_TRUE(result.done()) << result.error;
    EXPECT_TRUE(result.replaced);
    EXPECT_EQ(result.path, file("TLTIMING.MTF"));
    EXPECT_EQ(readBytes(file("TLTIMING.MTF")), newTimerFileBytes(schedule));
    EXPECT_EQ(readBytes(file("spare.mtf")), lastWeek);
    EXPECT_EQ(names(), (std::set<std::string>{"TLTIMING.MTF", "spare.mtf"}));
}

// The order carries the promise. The temporary file is flushed before it is opened uncached, so
// the read can meet what the medium holds, and the rename comes only after that; until then the
// old file stands under its name. The last flush follows the rename, so that the change of name is
// pushed out too.
TEST_F(MediumCopyWindowsTest, WritesATemporaryFileReadsItBackPastTheCacheThenRenamesIt) {
    writeBytes(file(MachineFileName), lastWeek);
    calls.createFile = loggedCreate;
    calls.writeFile = loggedWrite;
    calls.flushFileBuffers = loggedFlush;
    calls.renameByHandle = loggedRename;
    const MediumCopy result = copy();
    ASSERT_TRUE(result.done()) << result.error;
    EXPECT_TRUE(result.cacheDropped);
    const std::vector<std::string> expected = {
        "open tltiming.mtf",
        "open tltiming.mtf.part",
        "write tltiming.mtf.part",
        "flush tltiming.mtf.part",
        "open uncached tltiming.mtf.part",
        "rename tltiming.mtf.part to tltiming.mtf",
        "flush tltiming.mtf.part",
    };
    // The folder's own flush follows; it may be refused by the file system.
    ASSERT_GE(callLog.size(), expected.size());
    // Only the leading steps are compared; the size check above keeps begin() + expected.size()
    // inside the log.
    EXPECT_EQ(std::vector<std::string>(callLog.begin(), callLog.begin() + expected.size()),
              expected);
    EXPECT_EQ(readBytes(file(MachineFileName)), newTimerFileBytes(schedule));
}

// Each fault, made where the stick would make it, ends the copy with its failure; the stick
// keeps last week's file whole and no temporary file.
TEST_F(MediumCopyWindowsTest, EachFaultLeavesTheMachineFileAsItWasAndNoTemporaryFile) {
    // make is a plain function pointer, so its lambdas capture nothing and reach the system
    // through real(). Each row gives the failure that the faked Windows error must be turned into.
    const struct {
        const char* fault;
        void (*make)(SystemCalls&);
        CopyFailure failure;
    } cases[] = {
        {"the stick is write-protected",
         [](SystemCalls& c) {
             // Only calls that may create a file are refused. OPEN_EXISTING goes through, since a
             // write-protected stick can still be read, so the fault falls on the creation of the
             // temporary file.
             c.createFile = [](const wchar_t* path, unsigned long access, unsigned long share,
                               unsigned long disposition, unsigned long flags) -> FileHandle {
                 if (disposition != OPEN_EXISTING) {
                     SetLastError(ERROR_WRITE_PROTECT);
                     return NoFile;
                 }
                 return real().createFile(path, access, share, disposition, flags);
             };
         },
         CopyFailure::ReadOnly},
        {"the stick is full",
         [](SystemCalls& c) {
             c.writeFile = [](FileHandle, const void*, unsigned long, unsigned long*,
                              std::int64_t) {
                 SetLastError(ERROR_DISK_FULL);
                 return FALSE;
             };
         },
         CopyFailure::Full},
        {"the stick is pulled while the file is written",
         [](SystemCalls& c) {
             // A write at offset 0 succeeds but is asked to store only half: of 1000 bytes, 500. A
             // write further on finds the device gone, so the temporary file already has content
             // when the copy has to clear it away.
             c.writeFile = [](FileHandle file, const void* buffer, unsigned long count,
                              unsigned long* moved, std::int64_t offset) {
                 if (offset > 0) {
                     SetLastError(ERROR_DEVICE_NOT_CONNECTED);
                     return FALSE;
                 }
                 return real().writeFile(file, buffer, count / 2, moved, offset);
             };
         },
         CopyFailure::Removed},
        {"the flush fails",
         [](SystemCalls& c) {
             // The first flush comes before the rename, so this fault must end the copy while the
             // old file is still in place.
             c.flushFileBuffers = [](FileHandle) {
                 SetLastError(ERROR_IO_DEVICE);
                 return FALSE;
             };
         },
         CopyFailure::Removed},
        {"the read-back cannot be read",
         [](SystemCalls& c) {
             c.readFile = [](FileHandle, void*, unsigned long, unsigned long*, std::int64_t) {
                 SetLastError(ERROR_CRC);
                 return FALSE;
             };
         },
         CopyFailure::Removed},
        {"the read-back differs",
         [](SystemCalls& c) {
             // Flips the lowest bit of byte 100 while the read still reports success, so only
             // comparing the bytes can find it. Reads that bring 100 bytes or fewer pass
             // unchanged.
             c.readFile = [](FileHandle file, void* buffer, unsigned long count,
                             unsigned long* moved, std::int64_t offset) {
                 const int ok = real().readFile(file, buffer, count, moved, offset);
                 if (ok && *moved > 100) static_cast<char*>(buffer)[100] ^= 1;
                 return ok;
             };
         },
         CopyFailure::Mismatch},
        {"another program holds the machine's file when it is replaced",
         [](SystemCalls& c) {
             // The steps before the rename run for real, so a fully written temporary file lies on
             // the stick at this point and has to be removed.
             c.renameByHandle = [](FileHandle, const wchar_t*, int) {
                 SetLastError(ERROR_ACCESS_DENIED);
                 return FALSE;
             };
         },
         CopyFailure::Locked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        writeBytes(file(MachineFileName), lastWeek);
        // Each row starts from the real table, so the faults of earlier rows do not add up.
        calls = realSystemCalls();
        c.make(calls);
        const MediumCopy result = copy();
        calls = realSystemCalls();
        EXPECT_EQ(result.failure, c.failure);
        // A read-back that differs is no error of the system's.
        if (c.failure != CopyFailure::Mismatch) {
            EXPECT_NE(result.error, 0);
        }
        EXPECT_FALSE(result.renamed);
        EXPECT_EQ(readBytes(file(MachineFileName)), lastWeek);
        EXPECT_EQ(names(), std::set<std::string>{MachineFileName});
    }
}

// A device number one higher plays the other stick. The empty folder afterwards shows that the
// refusal came without even a temporary file left, and a missing folder has no device at all.
TEST_F(MediumCopyWindowsTest, AStickSwappedSinceItWasListedIsNotWrittenTo) {
    const auto device = deviceOf(root, calls);
    ASSERT_TRUE(device.has_value());
    const MediumCopy result = copyToMedium(schedule, root, *device + 1, calls);
    EXPECT_EQ(result.failure, CopyFailure::MediumGone);
    EXPECT_TRUE(names().empty());
    EXPECT_FALSE(deviceOf(file("gone"), calls).has_value());
}

// Windows refuses to replace a file that another program has open without sharing its removal,
// as a viewer or another editor has it: the copy says so and the stick keeps its file.
TEST_F(MediumCopyWindowsTest, AMachineFileOpenInAnotherProgramIsNotReplaced) {
    writeBytes(file(MachineFileName), lastWeek);
    // Neither row grants FILE_SHARE_DELETE, which is what replacing an open file needs; the second
    // shows that sharing writes does not make up for it.
    const struct {
        const char* holder;
        unsigned long share;
    } holders[] = {
        {"another editor", FILE_SHARE_READ},
        {"a viewer", FILE_SHARE_READ | FILE_SHARE_WRITE},
    };
    for (const auto& h : holders) {
        SCOPED_TRACE(h.holder);
        const std::wstring path = windowsPath(file(MachineFileName)).text;
        // Opened directly and not through SystemCalls. Windows checks sharing between handles of
        // one process as well, so this handle acts like another program's.
        HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, h.share, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const MediumCopy result = copy();
        CloseHandle(held);
        EXPECT_EQ(result.failure, CopyFailure::Locked);
        EXPECT_EQ(readBytes(file(MachineFileName)), lastWeek);
        EXPECT_EQ(names(), std::set<std::string>{MachineFileName});
    }
}

// Another editor writing onto the same stick holds the temporary file: it is left to finish.
TEST_F(MediumCopyWindowsTest, AnotherEditorWritingOntoTheStickIsLeftToFinish) {
    writeBytes(file(MachineFileName), lastWeek);
    LockedFile otherEditor;
    ASSERT_TRUE(otherEditor.create(file(TemporaryFileName)));
    // Four known bytes in the temporary file: had the copy cut, overwritten or deleted it, the
    // comparison below would fail.
    ASSERT_EQ(otherEditor.writeAt(0, "half", 4), 4);
    const MediumCopy result = copy();
    EXPECT_EQ(result.failure, CopyFailure::Locked);
    otherEditor.close();
    EXPECT_EQ(readBytes(file(TemporaryFileName)), Bytes({'h', 'a', 'l', 'f'}));
    EXPECT_EQ(readBytes(file(MachineFileName)), lastWeek);
}

// Where the file system refuses a handle without the cache, the read-back goes through it and
// the copy says so.
TEST_F(MediumCopyWindowsTest, SaysWhenTheReadBackCameThroughTheCache) {
    // Refuses only the uncached open, with the error for a flag that is not supported; other opens
    // are real. The copy must still succeed, and cacheDropped alone tells the difference.
    calls.createFile = [](const wchar_t* path, unsigned long access, unsigned long share,
                          unsigned long disposition, unsigned long flags) -> FileHandle {
        if (flags & FILE_FLAG_NO_BUFFERING) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return NoFile;
        }
        return real().createFile(path, access, share, disposition, flags);
    };
    const MediumCopy result = copy();
    ASSERT_TRUE(result.done()) << result.error;
    EXPECT_FALSE(result.cacheDropped);
    EXPECT_EQ(readBytes(file(MachineFileName)), newTimerFileBytes(schedule));
}

}  // namespace
