// The held timer file on Windows only: the share mode against other programs' opens, removals
// and renames, the path the API is given, what the system says of a held file's name, and a
// replacement that must let the old file go before it takes its name.
#include <windows.h>
// After windows.h.
#include <gtest/gtest.h>

#include <string>

#include "FileTestFixture.h"
#include "platform/LockedFile.h"
#include "platform/ReadOnlyFile.h"
#include "platform/WindowsPath.h"

namespace {

class LockedFileWindowsTest : public FileTestFixture {
protected:
    LockedFileWindowsTest() : FileTestFixture("lockedfile-windows") {}

    static std::wstring wide(const std::string& name) { return wideText(name).value_or(L""); }
    // Another program's open; the error it met, ERROR_SUCCESS when it opened.
    static DWORD foreignOpen(const std::string& name, DWORD access, DWORD share) {
        HANDLE file = CreateFileW(wide(name).c_str(), access, share, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return GetLastError();
        CloseHandle(file);
        return ERROR_SUCCESS;
    }
};

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// "No sharing": while the file is held, others may read it only as the tool does, sharing
// writing with the holder; writing, removing and renaming it are refused.
TEST_F(LockedFileWindowsTest, HeldFileLetsOthersOnlyRead) {
    writeFile("keep me");
    const std::string other = temp.file("other.mtf");
    writeFile(other, "other");
    LockedFile file{calls};
    ASSERT_TRUE(file.open(path));
    const struct {
        const char* what;
        DWORD access, share, error;
    } opens[] = {
        {"reading, sharing everything", GENERIC_READ, ShareAll, ERROR_SUCCESS},
        {"reading, sharing reading and writing", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
         ERROR_SUCCESS},
        {"reading, sharing reading only", GENERIC_READ, FILE_SHARE_READ, ERROR_SHARING_VIOLATION},
        {"writing", GENERIC_WRITE, ShareAll, ERROR_SHARING_VIOLATION},
        {"removing", DELETE, ShareAll, ERROR_SHARING_VIOLATION},
    };
    for (const auto& o : opens) {
        SCOPED_TRACE(o.what);
        EXPECT_EQ(foreignOpen(path, o.access, o.share), o.error);
    }
    EXPECT_FALSE(DeleteFileW(wide(path).c_str()));
    EXPECT_FALSE(MoveFileExW(wide(path).c_str(), wide(temp.file("moved.mtf")).c_str(), 0));
    EXPECT_FALSE(MoveFileExW(wide(other).c_str(), wide(path).c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_TRUE(file.stillNamed());
    EXPECT_EQ(contentOf(path), "keep me");
    file.close();
    EXPECT_TRUE(DeleteFileW(wide(path).c_str()));
}

// A file that another program has open for writing, or reads without sharing writing, is in
// use: the open fails at once, as for a file another editor holds.
TEST_F(LockedFileWindowsTest, FileAnotherProgramWritesIsInUse) {
    writeFile("theirs");
    for (const DWORD share : {DWORD{ShareAll}, DWORD{FILE_SHARE_READ}}) {
        SCOPED_TRACE(share);
        const DWORD access = share == ShareAll ? GENERIC_WRITE : GENERIC_READ;
        HANDLE theirs = CreateFileW(wide(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(theirs, INVALID_HANDLE_VALUE);
        LockedFile file{calls};
        EXPECT_FALSE(file.open(path));
        EXPECT_FALSE(file.create(path));
        CloseHandle(theirs);
        EXPECT_EQ(contentOf(path), "theirs");
    }
}

namespace seen {
std::wstring path;
FileHandle create(const wchar_t* name, unsigned long access, unsigned long share,
                  unsigned long disposition, unsigned long flags) {
    path = name;
    return realSystemCalls().createFile(name, access, share, disposition, flags);
}
}  // namespace seen

// The API is given the whole path with the \\?\ prefix, whatever the form given, so that no
// path is too long and no name is rewritten on the way.
TEST_F(LockedFileWindowsTest, TheApiGetsTheWholeVerbatimPath) {
    calls.createFile = seen::create;
    std::string given = path;
    for (char& c : given)
        if (c == '/') c = '\\';
    LockedFile file{calls};
    ASSERT_TRUE(file.create(path));
    EXPECT_EQ(file.path(), path);
    EXPECT_EQ(seen::path, windowsPath(given).text);
    EXPECT_TRUE(seen::path.starts_with(L"\\\\?\\"));
    EXPECT_EQ(seen::path.find(L'/'), std::wstring::npos);
}

namespace told {
FileInformation information;
int lie(FileHandle file, FileInformation* out) {
    if (!realSystemCalls().getFileInformation(file, out)) return FALSE;
    out->deletePending = information.deletePending;
    out->links = information.links;
    return TRUE;
}
int fail(FileHandle, FileInformation*) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}
}  // namespace told

// Where the system lets a held file lose its name (a share whose server removes it), the file
// says so: a deletion pending until the last handle closes, or no link left.
TEST_F(LockedFileWindowsTest, StillNamedTakesTheSystemsWord) {
    LockedFile file{calls};
    ASSERT_TRUE(file.create(path));
    const struct {
        const char* what;
        bool pending;
        unsigned long links;
        bool named;
    } rows[] = {
        {"named", false, 1, true},
        {"deletion pending", true, 1, false},
        {"no link left", false, 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        told::information.deletePending = r.pending;
        told::information.links = r.links;
        calls.getFileInformation = told::lie;
        EXPECT_EQ(file.stillNamed(), r.named);
    }
    calls.getFileInformation = told::fail;
    EXPECT_FALSE(file.stillNamed());
}

namespace elsewhere {
std::wstring other;
// The open for removal, and only it, finds another file under the name.
FileHandle create(const wchar_t* name, unsigned long access, unsigned long share,
                  unsigned long disposition, unsigned long flags) {
    const bool look = (access & DELETE) != 0 && (access & GENERIC_WRITE) == 0;
    return realSystemCalls().createFile(look ? other.c_str() : name, access, share, disposition,
                                        flags);
}
}  // namespace elsewhere

// The held file is removed only while its name leads to it; were another file there (on a
// share that lets a server rename), neither is removed.
TEST_F(LockedFileWindowsTest, RemoveNameLooksAtWhatTheNameLeadsTo) {
    const std::string other = temp.file("other.mtf");
    writeFile(other, "other");
    elsewhere::other = windowsPath(other).text;
    calls.createFile = elsewhere::create;
    LockedFile file{calls};
    ASSERT_TRUE(file.create(path));
    ASSERT_EQ(file.writeAt(0, "abc", 3), 3);
    EXPECT_FALSE(file.removeName());
    file.close();
    EXPECT_EQ(contentOf(path), "abc");
    EXPECT_EQ(contentOf(other), "other");
}

// A replacement is held with the right to rename it, so that it can take another's place; others
// may still read it sharing everything, as the tool does, and neither write, move nor remove it.
TEST_F(LockedFileWindowsTest, ReplacementIsHeldAsTheOldFileWas) {
    writeFile("old");
    const std::string other = temp.file("other.mtf");
    writeFile(other, "other");
    LockedFile held{calls};
    ASSERT_TRUE(held.open(path));
    LockedFile replacement{calls};
    ASSERT_TRUE(replacement.createReplacement(path));
    ASSERT_EQ(replacement.writeAt(0, "new", 3), 3);
    ASSERT_TRUE(replacement.replace(held));
    const struct {
        const char* what;
        DWORD access, share, error;
    } opens[] = {
        {"reading, sharing everything", GENERIC_READ, ShareAll, ERROR_SUCCESS},
        {"reading, sharing reading and writing", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
         ERROR_SHARING_VIOLATION},
        {"writing", GENERIC_WRITE, ShareAll, ERROR_SHARING_VIOLATION},
        {"removing", DELETE, ShareAll, ERROR_SHARING_VIOLATION},
    };
    for (const auto& o : opens) {
        SCOPED_TRACE(o.what);
        EXPECT_EQ(foreignOpen(path, o.access, o.share), o.error);
    }
    EXPECT_FALSE(MoveFileExW(wide(other).c_str(), wide(path).c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(DeleteFileW(wide(path).c_str()));
    EXPECT_EQ(contentOf(path), "new");
}

namespace meanwhile {
std::wstring target;
HANDLE theirs = INVALID_HANDLE_VALUE;
// Another editor opens the old file in the moment between its let-go and the rename.
int takeTheTargetFirst(FileHandle file, const wchar_t* path, int replace) {
    theirs = CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return realSystemCalls().renameByHandle(file, path, replace);
}
int failWithAFullDisk(FileHandle, const wchar_t*, int) {
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}
}  // namespace meanwhile

// Windows replaces no open file, so the old one is let go just before the rename: another editor
// that takes it then makes the replace fail, and keeps it; after any other failure the old file
// is held again. The old file keeps its bytes either way.
TEST_F(LockedFileWindowsTest, FailedReplaceLeavesTheOldFileWhole) {
    const struct {
        const char* what;
        int (*rename)(FileHandle, const wchar_t*, int);
        DWORD error;
        bool heldAgain;
    } rows[] = {
        {"another editor took it", meanwhile::takeTheTargetFirst, ERROR_SHARING_VIOLATION, false},
        {"the rename failed", meanwhile::failWithAFullDisk, ERROR_DISK_FULL, true},
    };
    meanwhile::target = windowsPath(path).text;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        writeFile("old");
        LockedFile held{calls};
        ASSERT_TRUE(held.open(path));
        LockedFile replacement{calls};
        ASSERT_TRUE(replacement.createReplacement(path));
        ASSERT_EQ(replacement.writeAt(0, "new", 3), 3);
        calls.renameByHandle = r.rename;
        EXPECT_FALSE(replacement.replace(held));
        calls = realSystemCalls();
        EXPECT_EQ(replacement.lastError(), static_cast<int>(r.error));
        EXPECT_EQ(held.isOpen(), r.heldAgain);
        LockedFile other{calls};
        EXPECT_FALSE(other.open(path));  // held here again, or by the other editor
        EXPECT_EQ(contentOf(path), "old");
        EXPECT_TRUE(replacement.removeName());
        EXPECT_EQ(sizeOf(path + ".part"), -1);
        if (meanwhile::theirs != INVALID_HANDLE_VALUE) CloseHandle(meanwhile::theirs);
        meanwhile::theirs = INVALID_HANDLE_VALUE;
    }
}

}  // namespace
