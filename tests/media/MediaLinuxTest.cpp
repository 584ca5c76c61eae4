// Which mounted volumes are USB sticks, and their eject, through the disk service: a mock of it
// on a private bus, and a tree of mounts whose roots are folders of the test's own.
#include "media/Media.h"

#include <gtest/gtest.h>

#include <QFile>
#include <fstream>

#include "TempDir.h"
#include "UDisksMock.h"
#include "schedule/MediumCopy.h"

namespace {

const QString DeviceBusy = QStringLiteral("org.freedesktop.UDisks2.Error.DeviceBusy");
const QString NotAuthorized =
    QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain");

class MediaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bus = new PrivateBus;
        mock = new UDisksMock(*bus);
    }
    static void TearDownTestSuite() {
        delete mock;
        delete bus;
    }
    void SetUp() override {
        ASSERT_TRUE(mock->error().isEmpty()) << mock->error().toStdString();
        mock->reset();
    }

    static QString root(const TempDir& dir) { return QFile::decodeName(dir.path().c_str()); }
    DesktopMedia media(const std::vector<MountedVolume>& volumes) const {
        return DesktopMedia([volumes] { return volumes; }, bus->connection());
    }

    static PrivateBus* bus;
    static UDisksMock* mock;
    TempDir stickRoot{"stick"}, diskRoot{"disk"}, cardRoot{"card"}, loopRoot{"loop"};
};

PrivateBus* MediaTest::bus = nullptr;
UDisksMock* MediaTest::mock = nullptr;

TEST_F(MediaTest, ListsTheMountedVolumesWhoseDrivesAUserRemoves) {
    std::ofstream(stickRoot.file("TLTIMING.MTF")) << "last week";
    std::ofstream(stickRoot.file("spare.mtf")) << "spare";
    const MockDrive stick{.name = QStringLiteral("sdb1"),
                          .device = "/dev/sdb1",
                          .mountPoint = root(stickRoot),
                          .label = QStringLiteral("WEEK"),
                          .vendor = QStringLiteral("Kingston"),
                          .model = QStringLiteral("DataTraveler")};
    const MockDrive disk{.name = QStringLiteral("sda1"),
                         .device = "/dev/sda1",
                         .mountPoint = root(diskRoot),
                         .fileSystem = QStringLiteral("ext4"),
                         .removable = false};
    // A card reader's drive stays, its card is ejected.
    const MockDrive card{.name = QStringLiteral("mmcblk0p1"),
                         .device = "/dev/mmcblk0p1",
                         .mountPoint = root(cardRoot),
                         .fileSystem = QStringLiteral("exfat"),
                         .removable = false,
                         .ejectable = true,
                         .vendor = {},
                         .model = {}};
    const MockDrive unmounted{.name = QStringLiteral("sdc1"), .device = "/dev/sdc1"};
    for (const MockDrive& d : {stick, disk, card, unmounted}) mock->add(d);

    // The mount table knows the card by its device only, and a loop device the service does not.
    const std::vector<MountedVolume> volumes = {
        {root(diskRoot), "/dev/sda1", {}, QStringLiteral("ext4"), 1 << 30, false},
        {root(stickRoot), "/dev/sdb1", QStringLiteral("WEEK"), QStringLiteral("vfat"), 5000000,
         false},
        {root(cardRoot) + QStringLiteral("/"), "/dev/mmcblk0p1", QStringLiteral("CARD"),
         QStringLiteral("fuseblk"), 200000, true},
        {root(loopRoot), "/dev/loop0", {}, QStringLiteral("squashfs"), 0, true},
    };
    const MediaList list = media(volumes).list();
    EXPECT_TRUE(list.serviceFound);
    // In the order of their roots: "card-" before "stick-".
    ASSERT_EQ(list.media.size(), 2u);
    const Medium& first = list.media[1];
    const Medium& second = list.media[0];
    ASSERT_EQ(first.volume.root, root(stickRoot));
    EXPECT_EQ(first.name(), QStringLiteral("Kingston DataTraveler"));
    EXPECT_EQ(first.volume.label, QStringLiteral("WEEK"));
    EXPECT_EQ(first.fileSystem(), QStringLiteral("vfat"));
    EXPECT_EQ(first.block.objectPath, UDisksMock::blockPath(stick));
    EXPECT_EQ(first.block.device, QByteArray("/dev/sdb1"));
    EXPECT_TRUE(first.block.canPowerOff);
    EXPECT_EQ(first.files.machineFile, "TLTIMING.MTF");
    EXPECT_EQ(first.files.otherTimerFiles, std::vector<std::string>{"spare.mtf"});
    EXPECT_EQ(first.device, deviceOf(stickRoot.path(), realSystemCalls()).value_or(0));
    // The service's type is truer than the mount table's "fuseblk"; the label is the volume's.
    EXPECT_EQ(second.name(), QStringLiteral("CARD"));
    EXPECT_EQ(second.fileSystem(), QStringLiteral("exfat"));
    EXPECT_TRUE(second.volume.readOnly);
    EXPECT_TRUE(second.files.machineFile.empty());
}

TEST_F(MediaTest, WithoutTheDiskServiceNoVolumeIsKnownToBeAStick) {
    PrivateBus empty;
    ASSERT_TRUE(empty.error().isEmpty()) << empty.error().toStdString();
    const std::vector<MountedVolume> volumes = {
        {root(stickRoot), "/dev/sdb1", {}, QStringLiteral("vfat"), 5000000, false}};
    DesktopMedia withoutService([volumes] { return volumes; }, empty.connection());
    const MediaList list = withoutService.list();
    EXPECT_FALSE(list.serviceFound);
    EXPECT_TRUE(list.media.empty());
}

// Unmount first, then power off: the mock, as the service, refuses to power off a drive whose
// file system is still mounted.
TEST_F(MediaTest, EjectUnmountsThenPowersOffOrSaysWhyNot) {
    const struct {
        const char* what;
        QString unmountError, powerOffError;
        bool canPowerOff;
        EjectOutcome outcome;
        int powerOffs;
        bool unmounted;
    } rows[] = {
        {"success", {}, {}, true, EjectOutcome::PoweredOff, 1, true},
        {"busy", DeviceBusy, {}, true, EjectOutcome::Busy, 0, false},
        {"no permission", NotAuthorized, {}, true, EjectOutcome::NotAuthorized, 0, false},
        {"a drive that cannot power off", {}, {}, false, EjectOutcome::Unmounted, 0, true},
        {"power off refused", {}, NotAuthorized, true, EjectOutcome::Unmounted, 1, true},
        // Another file system of the drive is in use: not safe to pull.
        {"power off busy", {}, DeviceBusy, true, EjectOutcome::Busy, 1, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        mock->reset();
        MockDrive stick{
            .name = QStringLiteral("sdb1"), .device = "/dev/sdb1", .mountPoint = root(stickRoot)};
        stick.canPowerOff = r.canPowerOff;
        stick.unmountError = r.unmountError;
        stick.powerOffError = r.powerOffError;
        mock->add(stick);
        DesktopMedia desktop =
            media({{root(stickRoot), "/dev/sdb1", {}, QStringLiteral("vfat"), 5000000, false}});
        const MediaList list = desktop.list();
        ASSERT_EQ(list.media.size(), 1u);
        const EjectResult result = desktop.eject(list.media[0]);
        EXPECT_EQ(result.outcome, r.outcome) << result.detail.toStdString();
        EXPECT_EQ(mock->calls(stick, QStringLiteral("Unmount")), 1);
        EXPECT_EQ(mock->calls(stick, QStringLiteral("PowerOff")), r.powerOffs);
        EXPECT_EQ(mock->mountPoints(stick).isEmpty(), r.unmounted);
    }
}

TEST_F(MediaTest, EjectWithoutTheDiskServiceSaysSo) {
    PrivateBus empty;
    ASSERT_TRUE(empty.error().isEmpty()) << empty.error().toStdString();
    DiskBlock block;
    block.objectPath = QStringLiteral("/org/freedesktop/UDisks2/block_devices/sdb1");
    block.drivePath = QStringLiteral("/org/freedesktop/UDisks2/drives/sdb");
    block.canPowerOff = true;
    EXPECT_EQ(DiskService(empty.connection()).eject(block).outcome, EjectOutcome::NoService);
}

}  // namespace
