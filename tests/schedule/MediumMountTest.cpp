// Writing the machine's file onto real file systems: tmpfs mounts in a private mount namespace
// stand for sticks that are full, read-only or unmounted under the editor.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "PrivateMounts.h"
#include "platform/LockedFile.h"
#include "schedule/MediumCopy.h"
#include "schedule/TimerFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string noNamespace;

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class MediumMount : public ::testing::Test {
protected:
    void SetUp() override {
        if (!noNamespace.empty()) GTEST_SKIP() << "no private mounts: " << noNamespace;
        for (std::size_t i = 0; i < ImageSize; ++i)
            schedule.image()[i] = static_cast<std::uint8_t>(i * 13 + 1);
        schedule.setRunProgram(2);
    }
    void TearDown() override { unmountTmpfs(stick); }

    // A stick of the size holding last week's file.
    void plugIn(const std::string& size) {
        std::string error;
        stick = mountTmpfs("size=" + size, 0, error);
        ASSERT_FALSE(stick.empty()) << error;
        writeBytes(stick + "/TLTIMING.MTF", lastWeek);
        device = deviceOf(stick, realSystemCalls()).value_or(0);
    }
    MediumCopy copy() { return copyToMedium(schedule, stick, device, realSystemCalls()); }
    void expectLastWeeksFileAlone() {
        EXPECT_EQ(readBytes(stick + "/TLTIMING.MTF"), lastWeek);
        EXPECT_FALSE(std::filesystem::exists(stick + "/" + TemporaryFileName));
    }

    Schedule schedule;
    std::string stick;
    std::uint64_t device = 0;
    const Bytes lastWeek = Bytes(TimerFileSize, 0x33);
};

TEST_F(MediumMount, ReplacesLastWeeksFileOnARealFileSystem) {
    plugIn("1m");
    const MediumCopy result = copy();
    ASSERT_TRUE(result.done()) << result.error;
    EXPECT_EQ(readBytes(stick + "/TLTIMING.MTF"), newTimerFileBytes(schedule));
    EXPECT_FALSE(std::filesystem::exists(stick + "/" + TemporaryFileName));
}

// The new file is written beside the old one, so a stick that holds one file but not two
// keeps the old one.
TEST_F(MediumMount, AFullStickKeepsLastWeeksFile) {
    plugIn("128k");
    const MediumCopy result = copy();
    EXPECT_EQ(result.failure, CopyFailure::Full);
    expectLastWeeksFileAlone();
}

TEST_F(MediumMount, AReadOnlyStickIsSaidToBeSo) {
    plugIn("1m");
    ASSERT_EQ(mount(nullptr, stick.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << strerror(errno);
    EXPECT_EQ(copy().failure, CopyFailure::ReadOnly);
    expectLastWeeksFileAlone();
}

TEST_F(MediumMount, AFileHeldByAnotherEditorIsLeftAlone) {
    plugIn("1m");
    LockedFile otherEditor;
    ASSERT_TRUE(otherEditor.open(stick + "/TLTIMING.MTF"));
    EXPECT_EQ(copy().failure, CopyFailure::Locked);
    otherEditor.close();
    expectLastWeeksFileAlone();
}

// Unmounted under the editor, the mount point is an empty folder of the disk below: nothing is
// written there.
TEST_F(MediumMount, AMountPointWhoseStickIsGoneGetsNothing) {
    plugIn("1m");
    ASSERT_EQ(umount2(stick.c_str(), MNT_DETACH), 0) << strerror(errno);
    EXPECT_EQ(copy().failure, CopyFailure::MediumGone);
    EXPECT_TRUE(std::filesystem::is_empty(stick));
}

}  // namespace

// The namespace is entered while the process has a single thread.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests)) noNamespace = enterPrivateMountNamespace();
    return RUN_ALL_TESTS();
}
