// The held timer file on Windows only: the share mode against other programs' opens, removals
// and renames, the path the API is given, and what the system says of a held file's name.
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
    const bool look = (access & DELETE) != 0 && (flags & FILE_FLAG_OPEN_REPARSE_POINT) != 0;
    return realSystemCalls().createFile(look ? other.c_str() : name, access, share, disposition,
                                        flags);
}
}  // namespace elsewhere

// A temporary file replaces another name in one step through its held handle and stays held
// under the new name; a file under the new name that another holder has is not replaced.
TEST_F(LockedFileWindowsTest, RenameReplacesANameThroughTheHeldHandle) {
    writeFile("last week");
    const std::string part = temp.file("定时 文件.mtf.part");
    LockedFile file{calls};
    ASSERT_TRUE(file.createTemporary(part));
    ASSERT_EQ(file.writeAt(0, "this week", 9), 9);
    ASSERT_TRUE(file.renameTo(path)) << file.lastError();
    EXPECT_EQ(file.path(), path);
    EXPECT_EQ(foreignOpen(part, GENERIC_READ, ShareAll), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(foreignOpen(path, GENERIC_WRITE, ShareAll), ERROR_SHARING_VIOLATION);
    file.close();
    EXPECT_EQ(contentOf(path), "this week");

    LockedFile holder{calls};
    ASSERT_TRUE(holder.open(path));
    ASSERT_TRUE(file.createTemporary(part));
    EXPECT_FALSE(file.renameTo(path));
    EXPECT_NE(file.lastError(), 0);
    holder.close();
    EXPECT_EQ(contentOf(path), "this week");
}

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

}  // namespace
