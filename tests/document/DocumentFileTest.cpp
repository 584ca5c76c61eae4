// The document's file when the medium or other programs fail it: a read that fails opens
// nothing, a save replaces the file whole or leaves it byte for byte, a save goes only where the
// path still leads to the held file, and a file on a read-only medium is held for reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "FileFaults.h"
#include "TempDir.h"
#include "document/Document.h"
#include "schedule/TimerFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class DocumentFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }

    static void writeFile(const std::string& name, const Bytes& bytes) {
        std::ofstream(fileSystemPath(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // A full timer file whose every timer of program 1 holds 0x11, with gaps of 0xAB and a tail.
    static Bytes oldFile() {
        Bytes bytes(90000, 0xAB);
        for (int k = 0; k < SectorCount; ++k)
            std::fill_n(bytes.begin() + k * SectorSize, SectorDataSize, k < 5 ? 0x11 : 0xFF);
        bytes[RunProgramOffset] = 3;
        return bytes;
    }
    // The file as a save in place would leave it once program 2's first timer is weekdays 0x1F.
    static Bytes oldFileWithTheEdit() {
        Bytes bytes = oldFile();
        bytes[fileOffset(2, 1) + Field::WeekDays] = 0x1F;
        return bytes;
    }
    void edit() {
        document.change("edit", [](Schedule& s) { s.record(2, 1)[Field::WeekDays] = 0x1F; });
    }
    // The old file, where a name was made for it, kept its bytes.
    static void expectOldFileUnder(const std::string& name) {
        if (std::filesystem::exists(fileSystemPath(name))) {
            EXPECT_EQ(fileBytes(name), oldFile()) << name;
        }
    }
    bool heldByAnother(const std::string& name) {
        LockedFile other;
        return !other.open(name);
    }

    TempDir temp{"document-file"};
    const std::string path = temp.file("tltiming.mtf");
    SystemCalls calls = realSystemCalls();
    Document document{calls};
};

// EIO partway, as a failing stick gives: never a short file whose blanks a save would write.
TEST_F(DocumentFile, AReadThatFailsIsAFailedOpenThatHoldsNothing) {
    for (const std::int64_t badFrom : {std::int64_t{0}, std::int64_t{40960}}) {
        SCOPED_TRACE(badFrom);
        writeFile(path, oldFile());
        document.startNew();
        edit();
        const Schedule before = document.schedule();
        faults::failReadsBetween(calls, badFrom, TimerFileSize);
        EXPECT_EQ(document.open(path), Document::OpenResult::Failed);
        calls = realSystemCalls();
        EXPECT_EQ(document.lastFault(), FileFault::DeviceFailed);
        EXPECT_EQ(document.state(), DocumentState::None);
        EXPECT_FALSE(document.holdsFile());
        EXPECT_TRUE(document.schedule() == before);
        EXPECT_FALSE(heldByAnother(path));
        EXPECT_EQ(fileBytes(path), oldFile());
    }
    // A file that really ends there is a short file, as before.
    std::filesystem::resize_file(fileSystemPath(path), 40960);
    EXPECT_EQ(document.open(path), Document::OpenResult::Damaged);
    EXPECT_TRUE(document.holdsFile());
}

TEST_F(DocumentFile, SaveReplacesTheFileWholeAndHoldsTheNewOne) {
    writeFile(path, oldFile());
    ASSERT_EQ(document.open(path), Document::OpenResult::Opened);
    edit();
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.path(), path);
    EXPECT_EQ(fileBytes(path), oldFileWithTheEdit());
    EXPECT_TRUE(heldByAnother(path));
    EXPECT_FALSE(std::filesystem::exists(fileSystemPath(path + ".part")));
    // Saved again through the file it holds now.
    document.change("run", [](Schedule& s) { s.setRunProgram(5); });
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    EXPECT_EQ(fileBytes(path)[RunProgramOffset], 5);
}

TEST_F(DocumentFile, AFailedSaveLeavesTheFileByteForByteAndTheEditUnsaved) {
    using Sys = SystemCalls;
    const struct {
        const char* what;
        void (*inject)(Sys&);
        FileFault fault;
    } rows[] = {
        {"disk full", [](Sys& s) { faults::fillDiskAfter(s, 40000); }, FileFault::DiskFull},
        {"write error in program 8's sector",
         [](Sys& s) { faults::failWritesFrom(s, 35 * SectorSize); }, FileFault::DeviceFailed},
        {"flush error", [](Sys& s) { faults::failFlush(s); }, FileFault::DeviceFailed},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        writeFile(path, oldFile());
        ASSERT_EQ(document.open(path), Document::OpenResult::Opened);
        edit();
        r.inject(calls);
        EXPECT_EQ(document.save(), Document::SaveResult::WriteFailed);
        calls = realSystemCalls();
        EXPECT_EQ(document.lastFault(), r.fault);
        EXPECT_TRUE(document.isModified());
        EXPECT_TRUE(document.holdsFile());
        EXPECT_TRUE(heldByAnother(path));
        EXPECT_EQ(fileBytes(path), oldFile());
        EXPECT_FALSE(std::filesystem::exists(fileSystemPath(path + ".part")));
        // Once the medium works again, the same save goes through.
        ASSERT_EQ(document.save(), Document::SaveResult::Saved);
        EXPECT_EQ(fileBytes(path), oldFileWithTheEdit());
        document.close();
    }
}

TEST_F(DocumentFile, SaveAsTakesTheChosenFileWholeAndLetsTheOldOneGo) {
    const std::string other = temp.file("other.mtf");
    writeFile(path, oldFile());
    writeFile(other, Bytes(100000, 0x77));
    ASSERT_EQ(document.open(path), Document::OpenResult::Opened);
    edit();
    ASSERT_EQ(document.saveAs(other), Document::SaveResult::Saved);
    EXPECT_EQ(document.path(), other);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(fileBytes(other), newTimerFileBytes(document.schedule()));  // a new file
    EXPECT_EQ(fileBytes(path), oldFile());
    EXPECT_FALSE(heldByAnother(path));
    EXPECT_TRUE(heldByAnother(other));

    // Its own file, chosen again, is saved as Save saves it.
    document.change("run", [](Schedule& s) { s.setRunProgram(6); });
    ASSERT_EQ(document.saveAs(other), Document::SaveResult::Saved);
    EXPECT_EQ(fileBytes(other)[RunProgramOffset], 6);

    // A file another editor holds is neither taken nor touched.
    LockedFile theirs;
    ASSERT_TRUE(theirs.open(path));
    EXPECT_EQ(document.saveAs(path), Document::SaveResult::CreateFailed);
    EXPECT_EQ(document.lastFault(), FileFault::HeldElsewhere);
    EXPECT_EQ(document.path(), other);
    theirs.close();
    EXPECT_EQ(fileBytes(path), oldFile());
}

// A file on a read-only medium is held for reading; saving it means saving elsewhere. A file
// the user may not write is still refused, as it always was.
TEST_F(DocumentFile, AFileOnAReadOnlyMediumOpensForReadingAlone) {
    writeFile(path, oldFile());
    faults::refuseWriting(calls, faults::Refusal::NoPermission);
    EXPECT_EQ(document.open(path), Document::OpenResult::Failed);
    EXPECT_EQ(document.lastFault(), FileFault::NoPermission);

    faults::refuseWriting(calls, faults::Refusal::ReadOnlyMedium);
    ASSERT_EQ(document.open(path), Document::OpenResult::Opened);
    EXPECT_TRUE(document.isReadOnly());
    EXPECT_EQ(document.schedule().record(1, 1)[0], 0x11);
    calls = realSystemCalls();
    EXPECT_TRUE(heldByAnother(path));
    edit();
    EXPECT_EQ(document.save(), Document::SaveResult::WriteFailed);
    EXPECT_EQ(document.lastFault(), FileFault::ReadOnlyMedium);
    EXPECT_EQ(fileBytes(path), oldFile());

    const std::string elsewhere = temp.file("elsewhere.mtf");
    ASSERT_EQ(document.saveAs(elsewhere), Document::SaveResult::Saved);
    EXPECT_FALSE(document.isReadOnly());
    EXPECT_EQ(document.path(), elsewhere);
    EXPECT_FALSE(heldByAnother(path));
}

#ifndef _WIN32
// POSIX lets other programs move, remove or replace a held file's name: the save then writes
// nothing anywhere and says so, and saving anew at the path is the user's choice.
TEST_F(DocumentFile, SaveGoesOnlyWhereThePathStillLeadsToTheHeldFile) {
    const std::string renamed = temp.file("renamed.mtf");
    const std::string theirs = temp.file("theirs.mtf");
    const std::string link = temp.file("link.mtf");
    const Bytes theirBytes(5000, 0x77);
    const struct {
        const char* what;
        void (*meanwhile)(const std::string& path, const std::string& renamed,
                          const std::string& theirs, const std::string& link);
    } rows[] = {
        {"moved", [](const std::string& p, const std::string& r, const std::string&,
                     const std::string&) { std::filesystem::rename(p, r); }},
        {"removed", [](const std::string& p, const std::string&, const std::string&,
                       const std::string&) { std::filesystem::remove(p); }},
        {"replaced", [](const std::string& p, const std::string&, const std::string& t,
                        const std::string&) { std::filesystem::rename(t, p); }},
        {"a hard link kept, another file moved over the name",
         [](const std::string& p, const std::string&, const std::string& t, const std::string& l) {
             std::filesystem::create_hard_link(p, l);
             std::filesystem::rename(t, p);
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        for (const std::string& name : {path, renamed, theirs, link})
            std::filesystem::remove(fileSystemPath(name));
        writeFile(path, oldFile());
        writeFile(theirs, theirBytes);
        ASSERT_EQ(document.open(path), Document::OpenResult::Opened);
        edit();
        r.meanwhile(path, renamed, theirs, link);
        const Bytes atPath = fileBytes(path);

        EXPECT_EQ(document.save(), Document::SaveResult::Moved);
        EXPECT_TRUE(document.isModified());
        EXPECT_EQ(fileBytes(path), atPath);
        expectOldFileUnder(renamed);
        expectOldFileUnder(link);

        ASSERT_EQ(document.saveAs(path), Document::SaveResult::Saved);
        EXPECT_FALSE(document.isModified());
        EXPECT_EQ(fileBytes(path), newTimerFileBytes(document.schedule()));
        EXPECT_TRUE(heldByAnother(path));
        expectOldFileUnder(renamed);
        expectOldFileUnder(link);
        document.close();
    }
}
#endif

}  // namespace
