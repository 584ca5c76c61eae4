// The media as the system's own mount table gives them: file systems really mounted where
// desktops mount media, in a private mount namespace, without the disk service; and the mount
// table's word of each mount and unmount.
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "MountNamespaceMain.h"
#include "PrivateMounts.h"
#include "UDisksMock.h"
#include "media/Media.h"

namespace {

// A tmpfs over /run hides the machine's /run from this program only, so that /run/media may
// be made there.
const std::string Media = "/run/media/teacher";

class MediaMountTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!mountNamespaceRefusal().empty()) GTEST_SKIP() << mountNamespaceRefusal();
        ASSERT_TRUE(empty.error().isEmpty()) << empty.error().toStdString();
        const std::string error = mountTmpfsAt("/run", "size=1m", 0);
        if (!error.empty()) GTEST_SKIP() << error;
    }
    void TearDown() override { umount2("/run", MNT_DETACH); }

    DesktopMedia media() const { return DesktopMedia(systemMounts, empty.connection()); }
    // The media under this program's /run: the machine may have media of its own elsewhere.
    static std::vector<std::string> roots(const MediaList& list) {
        std::vector<std::string> found;
        for (const Medium& medium : ours(list)) found.push_back(medium.volume.root.toStdString());
        return found;
    }
    static std::vector<Medium> ours(const MediaList& list) {
        std::vector<Medium> found;
        for (const Medium& medium : list.media)
            if (medium.volume.root.startsWith(QStringLiteral("/run/"))) found.push_back(medium);
        return found;
    }

    PrivateBus empty;
};

TEST_F(MediaMountTest, VolumesMountedWhereMediaAreListedWithoutTheService) {
    ASSERT_EQ(mountTmpfsAt(Media + "/WEEK", "size=256k", 0), "");
    ASSERT_EQ(mountTmpfsAt(Media + "/LOCKED", "size=256k", MS_RDONLY), "");
    ASSERT_EQ(mountTmpfsAt("/run/elsewhere", "size=256k", 0), "");
    DesktopMedia desktop = media();
    const MediaList list = desktop.list();
    EXPECT_FALSE(list.serviceFound);
    ASSERT_EQ(roots(list), (std::vector<std::string>{Media + "/LOCKED", Media + "/WEEK"}));
    const std::vector<Medium> media = ours(list);
    for (const Medium& medium : media) {
        EXPECT_FALSE(medium.confirmed);
        EXPECT_FALSE(medium.ejectable);
        EXPECT_EQ(medium.fileSystem(), QStringLiteral("tmpfs"));
        EXPECT_TRUE(medium.files.readable);
    }
    EXPECT_TRUE(media[0].volume.readOnly);
    EXPECT_FALSE(media[1].volume.readOnly);
}

TEST_F(MediaMountTest, TheMountTableTellsOfEachMountAndUnmount) {
    DesktopMedia desktop = media();
    ASSERT_TRUE(desktop.watchMountTable(QStringLiteral("/proc/self/mountinfo")));
    QSignalSpy changed(&desktop, &MediaSource::changed);
    EXPECT_TRUE(roots(desktop.list()).empty());

    ASSERT_EQ(mountTmpfsAt(Media + "/WEEK", "size=256k", 0), "");
    ASSERT_TRUE(changed.wait(5000)) << "no word of the mount";
    EXPECT_EQ(roots(desktop.list()), std::vector<std::string>{Media + "/WEEK"});

    changed.clear();
    ASSERT_EQ(umount2((Media + "/WEEK").c_str(), 0), 0);
    ASSERT_TRUE(changed.wait(5000)) << "no word of the unmount";
    EXPECT_TRUE(roots(desktop.list()).empty());
}

}  // namespace
