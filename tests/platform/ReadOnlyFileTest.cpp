// The tool's read-only file, the same cases on every platform.
#include "platform/ReadOnlyFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileFaults.h"
#include "FileTestFixture.h"
#include "platform/LockedFile.h"

namespace {

// Supplies the temporary folder's prefix. The tests change calls after building a file on it and
// expect the file to follow, so a file must refer to the fixture's calls and not keep a copy.
class ReadOnlyFileTest : public FileTestFixture {
protected:
    ReadOnlyFileTest() : FileTestFixture("readonlyfile") {}
};

TEST_F(ReadOnlyFileTest, ReadsAFileThatALockedFileHolds) {
    writeFile("0123456789");
    LockedFile held{calls};
    ASSERT_TRUE(held.open(path));
    ReadOnlyFile file{calls};
    ASSERT_TRUE(file.open(path));
    EXPECT_EQ(file.size(), 10);
    char buffer[16] = {};
    // Asking for 16 bytes from offset 4 of 10 gives the 6 that are left; a short count is no
    // failure.
    EXPECT_EQ(file.readAt(4, buffer, 16), 6);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    // The holder's lock is untouched: another LockedFile is still refused.
    LockedFile other{calls};
    EXPECT_FALSE(other.open(path));
}

// Looking at a file never keeps an editor from opening it, emptying it or removing it.
TEST_F(ReadOnlyFileTest, NeverKeepsAnEditorOut) {
    writeFile("0123456789");
    ReadOnlyFile file{calls};
    ASSERT_TRUE(file.open(path));
    LockedFile editor{calls};
    EXPECT_TRUE(editor.open(path));
    // Creating through the editor that already holds the path empties the file while the reader
    // still has it open.
    EXPECT_TRUE(editor.create(path));
    EXPECT_EQ(editor.writeAt(0, "new", 3), 3);
    EXPECT_TRUE(editor.flush());
    char buffer[8] = {};
    // The reader was opened on ten bytes and now gets three, so neither the size nor the content
    // may be fixed at opening.
    EXPECT_EQ(file.readAt(0, buffer, 8), 3);
    EXPECT_EQ(std::string(buffer, 3), "new");
    EXPECT_TRUE(editor.removeName());
}

TEST_F(ReadOnlyFileTest, RefusesWhatIsNoReadableFile) {
    writeFile("x");
    struct Row {
        std::string path;
        ReadOnlyFile::Failure failure;
    };
    // A path that goes on below a regular file counts as missing, just like an absent folder or an
    // empty name.
    std::vector<Row> rows{
        {temp.file("missing.mtf"), ReadOnlyFile::Failure::Missing},
        {temp.file("missing/a.mtf"), ReadOnlyFile::Failure::Missing},
        {path + "/below", ReadOnlyFile::Failure::Missing},
        {"", ReadOnlyFile::Failure::Missing},
        {temp.path(), ReadOnlyFile::Failure::Folder},
    };
    for (const std::string& other : faults::namesOfOtherThanFiles(temp.path()))
        rows.push_back({other, ReadOnlyFile::Failure::NotAFile});
    faults::watchOpens(calls);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        ReadOnlyFile file{calls};
        EXPECT_FALSE(file.open(r.path));
        EXPECT_EQ(file.failure(), r.failure);
        char c;
        // A file that did not open reports -1, which cannot be mistaken for a read of no bytes.
        EXPECT_EQ(file.readAt(0, &c, 1), -1);
    }
}

// Root reads any file whatever its mode bits, so the refusal comes through the seam.
TEST_F(ReadOnlyFileTest, NoPermissionAndReadErrorsAreFailures) {
    writeFile("abc");
    faults::refuseOpening(calls, "a.mtf");
    ReadOnlyFile file{calls};
    EXPECT_FALSE(file.open(path));
    EXPECT_EQ(file.failure(), ReadOnlyFile::Failure::NoPermission);

    // The real calls come back before the same object is opened again, which also shows that a
    // refused open leaves it usable. The read fault goes in only after that, so the failure
    // belongs to readAt alone.
    calls = realSystemCalls();
    ASSERT_TRUE(file.open(path));
    faults::failReads(calls);
    char buffer[3];
    EXPECT_EQ(file.readAt(0, buffer, 3), -1);
}

TEST_F(ReadOnlyFileTest, NeverAsksForWriting) {
    writeFile("abc");
    faults::watchOpens(calls);
    ReadOnlyFile file{calls};
    ASSERT_TRUE(file.open(path));
    // Exactly one open: asking for write access first and falling back to reading would count two.
    // The watch starts after writeFile, so the fixture's own writing is not counted.
    EXPECT_EQ(faults::opens(), 1);
    EXPECT_FALSE(faults::lastOpenMayWrite());
    EXPECT_FALSE(faults::lastOpenMayCreate());
}

}  // namespace
