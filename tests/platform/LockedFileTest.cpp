// The held timer file, the same cases on every platform; what only one platform has is in
// LockedFilePosixTest.cpp and LockedFileWindowsTest.cpp.
#include "platform/LockedFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "ChildProcess.h"
#include "FileFaults.h"
#include "FileTestFixture.h"
#include "platform/FileNames.h"
#include "platform/ReadOnlyFile.h"

namespace {

class LockedFileTest : public FileTestFixture {
protected:
    LockedFileTest() : FileTestFixture("lockedfile") {}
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

// The disk may move fewer bytes than asked, and on POSIX a signal may interrupt a call before
// it moves any: both go on where they stopped.
TEST_F(LockedFileTest, TransfersGoOnAfterPiecesAndInterruptions) {
    std::string data(5000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 256);
    for (unsigned long most : {1ul, 7ul, 1280ul, 100000ul}) {
        SCOPED_TRACE(most);
        LockedFile file{calls};
        ASSERT_TRUE(file.create(path));
        faults::transferInPieces(calls, most);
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

// Names as users give them: Chinese folders and files, spaces, and a path longer than the 260
// characters that Windows once allowed. Each is created, written, held, read back and opened
// again under the name given.
TEST_F(LockedFileTest, NamesOfEveryKindWork) {
    const std::string deep = temp.file(std::string(100, 'd') + "/" + std::string(100, 'e') + "/" +
                                       std::string(100, 'f'));
    ASSERT_TRUE(std::filesystem::create_directories(fileSystemPath(deep)));
    const std::string chinese = temp.file("定时文件夹");
    ASSERT_TRUE(std::filesystem::create_directory(fileSystemPath(chinese)));
    for (const std::string& name :
         {chinese + "/学校 定时.mtf", temp.file("with  two spaces .mtf"), deep + "/tltiming.mtf"}) {
        SCOPED_TRACE(name);
        LockedFile file{calls};
        ASSERT_TRUE(file.create(name));
        EXPECT_EQ(file.writeAt(0, "0123456789", 10), 10);
        EXPECT_TRUE(file.flush());
        EXPECT_TRUE(file.stillNamed());
        LockedFile other{calls};
        EXPECT_FALSE(other.open(name));
        ReadOnlyFile reader{calls};
        ASSERT_TRUE(reader.open(name));
        EXPECT_EQ(reader.size(), 10);
        char back[10] = {};
        EXPECT_EQ(reader.readAt(3, back, 10), 7);
        EXPECT_EQ(std::string(back, 7), "3456789");
        reader.close();
        file.close();
        EXPECT_TRUE(other.open(name));
        EXPECT_EQ(contentOf(name), "0123456789");
        EXPECT_TRUE(other.removeName());
        other.close();
        EXPECT_EQ(sizeOf(name), -1);
    }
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

// Another editor in a process of its own holds the file, or the tool reads it there: an editor
// here is refused by the one and never by the other.
TEST_F(LockedFileTest, AnotherProcessHoldingTheFile) {
    const struct {
        const char* how;
        bool refused;
    } rows[] = {{"edit", true}, {"read", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.how);
        writeFile("held elsewhere");
        ChildProcess other(HOLD_FILE_PROGRAM, {r.how, path});
        ASSERT_TRUE(other.started());
        ASSERT_EQ(other.readLine(), "holding");
        LockedFile file{calls};
        EXPECT_EQ(file.open(path), !r.refused);
        file.close();
        EXPECT_EQ(file.create(path), !r.refused);
        file.close();
        EXPECT_EQ(sizeOf(), r.refused ? 14 : 0);
        ReadOnlyFile reader{calls};
        EXPECT_TRUE(reader.open(path));
        reader.close();
        EXPECT_EQ(other.wait(), 0);
        // Once the other lets go, the file is free.
        EXPECT_TRUE(file.open(path));
    }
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
    faults::fillDiskAfter(calls, 2);
    EXPECT_EQ(file.writeAt(0, "abc", 3), -1);
}

// Only a regular file is held: saving into a device would overwrite what it holds, and opening
// one may act on it, so a device (on POSIX also a pipe or a link to a device) or a folder is
// refused without being opened at all; a pipe without a writer must not make the open wait.
TEST_F(LockedFileTest, OnlyRegularFilesAreOpenedOrCreated) {
    std::vector<std::string> names = faults::namesOfOtherThanFiles(temp.path());
    names.push_back(temp.path());
    faults::watchOpens(calls);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        LockedFile file{calls};
        EXPECT_FALSE(file.open(name));
        EXPECT_FALSE(file.create(name));
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(faults::opens(), 0);

    // What a name leads to when it is opened counts, not what it led to a moment before.
    writeFile("keep me");
    faults::openADeviceInstead(calls);
    LockedFile file{calls};
    EXPECT_FALSE(file.open(path));
    EXPECT_FALSE(file.create(path));
    EXPECT_EQ(faults::opens(), 2);
    EXPECT_FALSE(faults::truncated());
    calls = realSystemCalls();
    EXPECT_TRUE(file.open(path));  // a regular file still opens
    EXPECT_EQ(contentOf(path), "keep me");
}

// Another program removes the name of a held file. POSIX lets it, and the file then says it
// has no name, so that a save into it counts as failed; Windows refuses it while the file is
// held, as it refuses a rename.
TEST_F(LockedFileTest, RemovalByAnotherProgramWhileHeld) {
    LockedFile file{calls};
    ASSERT_TRUE(file.create(path));
    EXPECT_TRUE(file.stillNamed());
    std::error_code error;
    const bool removed = std::filesystem::remove(fileSystemPath(path), error);
#ifdef _WIN32
    EXPECT_FALSE(removed);
    EXPECT_TRUE(file.stillNamed());
    EXPECT_EQ(sizeOf(), 0);
#else
    EXPECT_TRUE(removed);
    EXPECT_FALSE(file.stillNamed());
#endif
}

// The holder itself removes the name of the file it created (a save that failed into it).
TEST_F(LockedFileTest, RemoveNameTakesTheHeldFileUnlessRefused) {
    const struct {
        const char* what;
        bool refused;
    } rows[] = {{"removed", false}, {"removal refused", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        LockedFile file{calls};
        ASSERT_TRUE(file.create(path));
        ASSERT_EQ(file.writeAt(0, "abc", 3), 3);
        if (r.refused) faults::refuseRemoval(calls);
        EXPECT_EQ(file.removeName(), !r.refused);
        calls = realSystemCalls();
        file.close();
        EXPECT_EQ(sizeOf(), r.refused ? 3 : -1);
        std::error_code ignored;
        std::filesystem::remove(fileSystemPath(path), ignored);
    }
}

TEST_F(LockedFileTest, InjectedFaultsSurfaceAsFailures) {
    LockedFile file{calls};
    ASSERT_TRUE(file.create(path));
    faults::failWrites(calls);
    faults::failReads(calls);
    faults::failFlush(calls);
    char buf[4] = {};
    EXPECT_EQ(file.writeAt(8, buf, 4), -1);
    EXPECT_EQ(file.readAt(0, buf, 4), -1);
    EXPECT_FALSE(file.flush());
    // A write that moves nothing would loop for ever; it fails instead.
    faults::writeNothing(calls);
    EXPECT_EQ(file.writeAt(0, buf, 4), -1);
    // A read that fails after some bytes arrived fails as a whole.
    calls = realSystemCalls();
    EXPECT_EQ(file.writeAt(0, "abcd", 4), 4);
    faults::failReadsBetween(calls, 2, 4);
    EXPECT_EQ(file.readAt(0, buf, 4), -1);
    calls = realSystemCalls();
    file.close();

    faults::failTruncation(calls);
    EXPECT_FALSE(file.create(path));
    calls = realSystemCalls();
    // The failed create released what it had opened: the file is free again.
    LockedFile again{calls};
    EXPECT_TRUE(again.open(path));
}

// The replacement is written whole beside the held file, then takes its name in one step; at no
// moment can another editor take either file.
TEST_F(LockedFileTest, ReplacementTakesTheHeldFilesPlace) {
    const std::string part = path + ".part";
    for (const bool leftover : {false, true}) {
        SCOPED_TRACE(leftover ? "a leftover under the replacement's name" : "no leftover");
        writeFile("the old content");
        if (leftover) writeFile(part, "left by a save that never ended");
        LockedFile held{calls};
        ASSERT_TRUE(held.open(path));
        LockedFile replacement{calls};
        ASSERT_TRUE(replacement.createReplacement(path));
        EXPECT_EQ(replacement.path(), part);
        EXPECT_EQ(sizeOf(part), 0);
        ASSERT_EQ(replacement.writeAt(0, "new", 3), 3);
        ASSERT_TRUE(replacement.flush());
        LockedFile other{calls};
        EXPECT_FALSE(other.open(part));
        EXPECT_EQ(contentOf(path), "the old content");

        ASSERT_TRUE(replacement.replace(held));
        EXPECT_FALSE(held.isOpen());
        EXPECT_EQ(replacement.path(), path);
        EXPECT_TRUE(replacement.pathLeadsHere());
        EXPECT_TRUE(replacement.stillNamed());
        EXPECT_TRUE(replacement.flushFolder());
        EXPECT_EQ(contentOf(path), "new");
        EXPECT_EQ(sizeOf(part), -1);
        EXPECT_FALSE(other.open(path));
        EXPECT_FALSE(other.create(path));
        // It is the file under the name now: what it writes, the name shows.
        ASSERT_EQ(replacement.writeAt(0, "N", 1), 1);
        EXPECT_EQ(contentOf(path), "New");
        replacement.close();
        EXPECT_TRUE(other.open(path));
    }
}

// The replacement of a file not yet there, renamed into the name, replacing what came meanwhile.
TEST_F(LockedFileTest, RenameToGivesAReplacementItsName) {
    LockedFile file{calls};
    ASSERT_TRUE(file.createReplacement(path));
    EXPECT_EQ(file.path(), path + ".part");
    ASSERT_EQ(file.writeAt(0, "abc", 3), 3);
    writeFile("came meanwhile");
    ASSERT_TRUE(file.renameTo(path));
    EXPECT_EQ(file.path(), path);
    EXPECT_EQ(sizeOf(path + ".part"), -1);
    EXPECT_EQ(contentOf(path), "abc");
    LockedFile second{calls};
    EXPECT_FALSE(second.open(path));
}

TEST_F(LockedFileTest, ReplacementFailuresLeaveBothFiles) {
    writeFile("the old content");
    LockedFile held{calls};
    ASSERT_TRUE(held.open(path));
    LockedFile replacement{calls};
    EXPECT_FALSE(replacement.replace(held));  // nothing created yet
    ASSERT_TRUE(replacement.createReplacement(path));
    ASSERT_EQ(replacement.writeAt(0, "new", 3), 3);
    LockedFile closed{calls};
    EXPECT_FALSE(replacement.replace(closed));
    EXPECT_TRUE(held.isOpen());
    EXPECT_EQ(contentOf(path), "the old content");
    EXPECT_EQ(contentOf(path + ".part"), "new");
    EXPECT_TRUE(replacement.removeName());
    LockedFile again{calls};
    EXPECT_FALSE(again.createReplacement(""));
}

// The folder's flush reports a device that failed.
TEST_F(LockedFileTest, FlushFolderReportsAFailedDevice) {
    LockedFile file{calls};
    ASSERT_TRUE(file.create(path));
    EXPECT_TRUE(file.flushFolder());
    faults::failFlush(calls);
    EXPECT_FALSE(file.flushFolder());
    EXPECT_NE(file.lastError(), 0);
    calls = realSystemCalls();
    LockedFile closed{calls};
    EXPECT_FALSE(closed.flushFolder());
}

TEST_F(LockedFileTest, ReplacementNameFitsAFolder) {
    const std::string longest(250, 'x');
    const std::string chinese83 = [] {
        std::string text;
        for (int i = 0; i < 83; ++i) text += "定";
        return text;
    }();
    const struct {
        std::string file, expected;
    } rows[] = {
        {"/stick/tltiming.mtf", "/stick/tltiming.mtf.part"},
        {"relative.mtf", "relative.mtf.part"},
        {"/f/" + longest, "/f/" + longest + ".part"},
        {"/f/" + longest + "y", "/f/" + longest + ".part"},
        {"/f/" + chinese83 + ".mtf", "/f/" + chinese83 + "..part"},
        // 256 bytes: cut to 249, the end of the 83rd character, not inside the 84th.
        {"/f/" + chinese83 + "定.mtf", "/f/" + chinese83 + ".part"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        EXPECT_EQ(replacementName(r.file), r.expected);
    }
    // A name whose plain ".part" name would be too long for the folder still gets a replacement.
    const std::string name = temp.file(chinese83 + ".mtf");
    writeFile(name, "old");
    LockedFile held{calls};
    ASSERT_TRUE(held.open(name));
    LockedFile replacement{calls};
    ASSERT_TRUE(replacement.createReplacement(name));
    ASSERT_EQ(replacement.writeAt(0, "new", 3), 3);
    ASSERT_TRUE(replacement.replace(held));
    EXPECT_EQ(contentOf(name), "new");
}

// A file on a read-only medium is held for reading alone: still no other editor may take it,
// and nothing is ever written into it.
TEST_F(LockedFileTest, ReadOnlyHoldKeepsOtherEditorsOutAndWritesNothing) {
    writeFile("on the stick");
    LockedFile file{calls};
    ASSERT_TRUE(file.openReadOnly(path));
    EXPECT_TRUE(file.isReadOnly());
    char buf[12] = {};
    EXPECT_EQ(file.readAt(0, buf, 12), 12);
    EXPECT_EQ(file.writeAt(0, "x", 1), -1);
    LockedFile other{calls};
    EXPECT_FALSE(other.open(path));
    EXPECT_EQ(other.fault(), FileFault::HeldElsewhere);
    file.close();
    EXPECT_FALSE(file.isReadOnly());
    EXPECT_EQ(contentOf(path), "on the stick");
    EXPECT_TRUE(other.open(path));
    EXPECT_FALSE(other.isReadOnly());
}

// What the system said, in the words the editor gives the user.
TEST_F(LockedFileTest, FaultsSayWhatTheSystemSaid) {
    LockedFile file{calls};
    EXPECT_EQ(file.fault(), FileFault::None);
    EXPECT_FALSE(file.open(temp.file("missing.mtf")));
    EXPECT_EQ(file.fault(), FileFault::Missing);
    faults::refuseWriting(calls, faults::Refusal::ReadOnlyMedium);
    EXPECT_FALSE(file.create(path));
    EXPECT_EQ(file.fault(), FileFault::ReadOnlyMedium);
    faults::refuseWriting(calls, faults::Refusal::NoPermission);
    EXPECT_FALSE(file.create(path));
    EXPECT_EQ(file.fault(), FileFault::NoPermission);
    calls = realSystemCalls();
    ASSERT_TRUE(file.create(path));
    faults::fillDiskAfter(calls, 0);
    EXPECT_EQ(file.writeAt(0, "x", 1), -1);
    EXPECT_EQ(file.fault(), FileFault::DiskFull);
    faults::failWrites(calls);
    EXPECT_EQ(file.writeAt(0, "x", 1), -1);
    EXPECT_EQ(file.fault(), FileFault::DeviceFailed);
    calls = realSystemCalls();
    EXPECT_FALSE(file.create(temp.file(std::string(300, 'n') + ".mtf")));
#ifndef _WIN32
    // Wine says there is no such file; Windows itself, that the name is too long.
    EXPECT_EQ(file.fault(), FileFault::NameTooLong);
#endif
}

TEST_F(LockedFileTest, IsAtTellsWhetherANameLeadsToTheHeldFile) {
    const std::string other = temp.file("other.mtf");
    writeFile(other, "other");
    LockedFile file{calls};
    ASSERT_TRUE(file.create(path));
    EXPECT_TRUE(file.isAt(path));
    EXPECT_TRUE(file.pathLeadsHere());
    EXPECT_FALSE(file.isAt(other));
    EXPECT_FALSE(file.isAt(temp.file("missing.mtf")));
    file.close();
    EXPECT_FALSE(file.isAt(path));
}

}  // namespace
