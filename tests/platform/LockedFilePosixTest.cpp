// The held timer file on POSIX only: names that lead elsewhere by the time the holder removes
// its own, which POSIX lets other programs make while the file is held.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "FileTestFixture.h"
#include "platform/LockedFile.h"

namespace {

class LockedFilePosixTest : public FileTestFixture {
protected:
    LockedFilePosixTest() : FileTestFixture("lockedfile-posix") {}
};

// Only the file held goes, and only while the name still leads to it.
TEST_F(LockedFilePosixTest, RemoveNameTakesOnlyTheHeldFile) {
    const std::string other = temp.file("other.mtf");
    const struct {
        const char* what;
        void (*meanwhile)(const std::string& path, const std::string& other, SystemCalls& calls);
        bool removed;
        std::int64_t sizeAfter;  // what the name leads to afterwards, -1 for nothing
    } rows[] = {
        {"name unchanged", [](const std::string&, const std::string&, SystemCalls&) {}, true, -1},
        {"another file renamed over the name",
         [](const std::string& p, const std::string& o, SystemCalls&) {
             std::ofstream(o, std::ios::binary) << "other";
             ASSERT_EQ(::rename(o.c_str(), p.c_str()), 0);
         },
         false, 5},
        {"name removed",
         [](const std::string& p, const std::string&, SystemCalls&) { ::unlink(p.c_str()); }, false,
         -1},
        // The name is a link now; removing it would not remove the held file anyway.
        {"name a link to the held file",
         [](const std::string& p, const std::string& o, SystemCalls&) {
             ASSERT_EQ(::rename(p.c_str(), o.c_str()), 0);
             ASSERT_EQ(::symlink(o.c_str(), p.c_str()), 0);
         },
         false, 3},
        {"removal refused",
         [](const std::string&, const std::string&, SystemCalls& calls) {
             calls.unlink = [](const char*) {
                 errno = EROFS;
                 return -1;
             };
         },
         false, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ::unlink(other.c_str());
        LockedFile file{calls};
        ASSERT_TRUE(file.create(path));
        ASSERT_EQ(file.writeAt(0, "abc", 3), 3);
        r.meanwhile(path, other, calls);
        EXPECT_EQ(file.removeName(), r.removed);
        calls = realSystemCalls();
        file.close();
        EXPECT_EQ(sizeOf(), r.sizeAfter);
        ::unlink(path.c_str());
    }
}

}  // namespace
