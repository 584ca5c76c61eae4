// The held timer file on POSIX only: names that lead elsewhere by the time the holder removes or
// replaces its file, which POSIX lets other programs make while the file is held; links; the
// permission bits a replacement keeps; folders that cannot be flushed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "FileTestFixture.h"
#include "platform/FileNames.h"
#include "platform/LockedFile.h"

namespace {

class LockedFilePosixTest : public FileTestFixture {
protected:
    LockedFilePosixTest() : FileTestFixture("lockedfile-posix") {}
    static mode_t modeOf(const std::string& name) {
        struct stat st {};
        return ::stat(name.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
};

// Only the file held goes, and only while the name still leads to it; the holder sees whether
// it does.
TEST_F(LockedFilePosixTest, RemoveNameTakesOnlyTheHeldFile) {
    const std::string other = temp.file("other.mtf");
    const struct {
        const char* what;
        void (*meanwhile)(const std::string& path, const std::string& other, SystemCalls& calls);
        bool leadsHere;
        bool removed;
        std::int64_t sizeAfter;  // what the name leads to afterwards, -1 for nothing
    } rows[] = {
        {"name unchanged", [](const std::string&, const std::string&, SystemCalls&) {}, true, true,
         -1},
        {"another file renamed over the name",
         [](const std::string& p, const std::string& o, SystemCalls&) {
             std::ofstream(o, std::ios::binary) << "other";
             ASSERT_EQ(::rename(o.c_str(), p.c_str()), 0);
         },
         false, false, 5},
        {"name removed",
         [](const std::string& p, const std::string&, SystemCalls&) { ::unlink(p.c_str()); }, false,
         false, -1},
        // The name is a link now; removing it would not remove the held file anyway.
        {"name a link to the held file",
         [](const std::string& p, const std::string& o, SystemCalls&) {
             ASSERT_EQ(::rename(p.c_str(), o.c_str()), 0);
             ASSERT_EQ(::symlink(o.c_str(), p.c_str()), 0);
         },
         true, false, 3},
        {"removal refused",
         [](const std::string&, const std::string&, SystemCalls& calls) {
             calls.unlink = [](const char*) {
                 errno = EROFS;
                 return -1;
             };
         },
         true, false, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ::unlink(other.c_str());
        LockedFile file{calls};
        ASSERT_TRUE(file.create(path));
        ASSERT_EQ(file.writeAt(0, "abc", 3), 3);
        r.meanwhile(path, other, calls);
        EXPECT_EQ(file.pathLeadsHere(), r.leadsHere);
        EXPECT_EQ(file.removeName(), r.removed);
        calls = realSystemCalls();
        file.close();
        EXPECT_EQ(sizeOf(), r.sizeAfter);
        ::unlink(path.c_str());
    }
}

// The replacement takes the old file's permission bits, not those a new file gets.
TEST_F(LockedFilePosixTest, ReplacementKeepsThePermissionBits) {
    for (const mode_t mode : {mode_t{0600}, mode_t{0751}, mode_t{04644}}) {
        SCOPED_TRACE(mode);
        writeFile("old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        LockedFile held{calls};
        ASSERT_TRUE(held.open(path));
        LockedFile replacement{calls};
        ASSERT_TRUE(replacement.createReplacement(path));
        ASSERT_TRUE(replacement.replace(held));
        EXPECT_EQ(modeOf(path), mode);
    }
}

// The name no longer leads to the held file: nothing is renamed over whatever it leads to now.
TEST_F(LockedFilePosixTest, ReplaceRefusedWhileTheNameLeadsElsewhere) {
    const std::string moved = temp.file("moved.mtf");
    const std::string other = temp.file("other.mtf");
    for (const bool otherPutThere : {false, true}) {
        SCOPED_TRACE(otherPutThere ? "another file under the name" : "name gone");
        writeFile("old");
        LockedFile held{calls};
        ASSERT_TRUE(held.open(path));
        LockedFile replacement{calls};
        ASSERT_TRUE(replacement.createReplacement(path));
        ASSERT_EQ(replacement.writeAt(0, "new", 3), 3);
        ASSERT_EQ(::rename(path.c_str(), moved.c_str()), 0);
        if (otherPutThere) {
            writeFile(other, "theirs");
            ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
        }
        EXPECT_FALSE(replacement.replace(held));
        EXPECT_TRUE(held.isOpen());
        EXPECT_EQ(contentOf(moved), "old");
        EXPECT_EQ(sizeOf(), otherPutThere ? 6 : -1);
        EXPECT_TRUE(replacement.removeName());
        ::unlink(path.c_str());
    }
}

// A file reached through a symbolic link is replaced where it lies; the link stays a link.
TEST_F(LockedFilePosixTest, ReplacementThroughALinkReplacesTheFileBehindIt) {
    const std::string real = temp.file("real.mtf");
    writeFile(real, "old");
    ASSERT_EQ(::symlink(real.c_str(), path.c_str()), 0);
    LockedFile held{calls};
    ASSERT_TRUE(held.open(path));
    LockedFile replacement{calls};
    ASSERT_TRUE(replacement.createReplacement(path));
    EXPECT_EQ(replacement.path(), std::filesystem::canonical(real).string() + ".part");
    ASSERT_EQ(replacement.writeAt(0, "new", 3), 3);
    ASSERT_TRUE(replacement.replace(held));
    EXPECT_EQ(replacement.path(), path);
    EXPECT_TRUE(replacement.pathLeadsHere());
    EXPECT_TRUE(replacement.flushFolder());
    struct stat named {};
    ASSERT_EQ(::lstat(path.c_str(), &named), 0);
    EXPECT_TRUE(S_ISLNK(named.st_mode));
    EXPECT_EQ(contentOf(real), "new");
}

// A link left under the replacement's name is removed, never followed to what it leads to.
TEST_F(LockedFilePosixTest, LeftoverLinkUnderTheReplacementsNameIsNotFollowed) {
    const std::string victim = temp.file("victim.txt");
    writeFile(victim, "precious");
    ASSERT_EQ(::symlink(victim.c_str(), (path + ".part").c_str()), 0);
    writeFile("old");
    LockedFile held{calls};
    ASSERT_TRUE(held.open(path));
    LockedFile replacement{calls};
    ASSERT_TRUE(replacement.createReplacement(path));
    ASSERT_EQ(replacement.writeAt(0, "new", 3), 3);
    ASSERT_TRUE(replacement.replace(held));
    EXPECT_EQ(contentOf(victim), "precious");
    EXPECT_EQ(contentOf(path), "new");
}

namespace folder {
int error;
int fsyncFailingOnFolders(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = error;
        return -1;
    }
    return realSystemCalls().fsync(fd);
}
}  // namespace folder

// A file system that cannot flush a folder (EINVAL) stores names with its files; any other
// failure of the folder's flush is the device's.
TEST_F(LockedFilePosixTest, FolderFlushFailures) {
    const struct {
        int error;
        bool flushed;
    } rows[] = {{EINVAL, true}, {EIO, false}};
    LockedFile file{calls};
    ASSERT_TRUE(file.create(path));
    calls.fsync = folder::fsyncFailingOnFolders;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.error);
        folder::error = r.error;
        EXPECT_EQ(file.flushFolder(), r.flushed);
        EXPECT_TRUE(file.flush());
        if (!r.flushed) {
            EXPECT_EQ(file.lastError(), r.error);
        }
    }
}

}  // namespace
