// Which mounted volumes are USB sticks, and their eject, through the disk service: a mock of it
// on a private bus, and a tree of mounts whose roots are folders of the test's own.
#include "media/Media.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "UDisksMock.h"
#include "media/ProgramsUsing.h"
#include "schedule/MediumCopy.h"

namespace {

const QString DeviceBusy = QStringLiteral("org.freedesktop.UDisks2.Error.DeviceBusy");
const QString NotAuthorized =
    QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain");

// This test program, as the system names it among the programs using a volume.
QString thisProgram() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', -1);
}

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
// file system is still mounted, or that is not on USB, and refuses to unmount a file system that
// is not mounted (unmounted elsewhere since it was listed) or that a program holds.
TEST_F(MediaTest, EjectUnmountsThenPowersOffOrSaysWhyNot) {
    const struct {
        const char* what;
        bool mounted, busy;
        QString connectionBus, unmountError, powerOffError;
        bool canPowerOff;
        EjectOutcome outcome;
        QString detail;
        int powerOffs;
    } rows[] = {
        {"success", true, false, "usb", {}, {}, true, EjectOutcome::PoweredOff, {}, 1},
        {"busy",
         true,
         true,
         "usb",
         {},
         {},
         true,
         EjectOutcome::Busy,
         "Error unmounting /dev/sdb1: target is busy",
         0},
        {"no permission",
         true,
         false,
         "usb",
         NotAuthorized,
         {},
         true,
         EjectOutcome::NotAuthorized,
         "mock refuses",
         0},
        {"a drive that cannot power off",
         true,
         false,
         "usb",
         {},
         {},
         false,
         EjectOutcome::Unmounted,
         {},
         0},
        {"power off refused",
         true,
         false,
         "usb",
         {},
         NotAuthorized,
         true,
         EjectOutcome::Unmounted,
         "mock refuses",
         1},
        // Another file system of the drive is in use: not safe to pull.
        {"power off busy",
         true,
         false,
         "usb",
         {},
         DeviceBusy,
         true,
         EjectOutcome::Busy,
         "mock refuses",
         1},
        {"not on USB",
         true,
         false,
         "ata",
         {},
         {},
         true,
         EjectOutcome::Unmounted,
         "No usb device",
         1},
        {"unmounted elsewhere", false, false, "usb", {}, {}, true, EjectOutcome::PoweredOff, {}, 1},
        {"unmounted elsewhere, not on USB",
         false,
         false,
         "",
         {},
         {},
         true,
         EjectOutcome::Unmounted,
         "No usb device",
         1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        mock->reset();
        MockDrive stick{.name = QStringLiteral("sdb1"), .device = "/dev/sdb1"};
        if (r.mounted) stick.mountPoint = root(stickRoot);
        stick.canPowerOff = r.canPowerOff;
        stick.connectionBus = r.connectionBus;
        stick.busy = r.busy;
        stick.unmountError = r.unmountError;
        stick.powerOffError = r.powerOffError;
        mock->add(stick);
        DesktopMedia desktop =
            media({{root(stickRoot), "/dev/sdb1", {}, QStringLiteral("vfat"), 5000000, false}});
        const MediaList list = desktop.list();
        ASSERT_EQ(list.media.size(), 1u);
        const EjectResult result = desktop.eject(list.media[0]);
        EXPECT_EQ(result.outcome, r.outcome) << result.detail.toStdString();
        EXPECT_EQ(result.detail, r.detail);
        EXPECT_EQ(mock->calls(stick, QStringLiteral("Unmount")), 1);
        EXPECT_EQ(mock->calls(stick, QStringLiteral("PowerOff")), r.powerOffs);
        const bool unmountRefused = r.busy || !r.unmountError.isEmpty();
        EXPECT_EQ(mock->mountPoints(stick).isEmpty(), !r.mounted || !unmountRefused);
    }
}

// The system names the programs that hold a file on the volume: here this test itself.
TEST_F(MediaTest, ABusyEjectNamesTheProgramsUsingTheStick) {
    const MockDrive stick{.name = QStringLiteral("sdb1"),
                          .device = "/dev/sdb1",
                          .mountPoint = root(stickRoot),
                          .busy = true};
    mock->add(stick);
    DesktopMedia desktop =
        media({{root(stickRoot), "/dev/sdb1", {}, QStringLiteral("vfat"), 5000000, false}});
    const MediaList list = desktop.list();
    ASSERT_EQ(list.media.size(), 1u);
    ASSERT_FALSE(thisProgram().isEmpty());
    {
        std::ofstream held(stickRoot.file("open.txt"));
        ASSERT_TRUE(held.is_open());
        const EjectResult result = desktop.eject(list.media[0]);
        EXPECT_EQ(result.outcome, EjectOutcome::Busy);
        EXPECT_TRUE(result.programs.contains(thisProgram()))
            << result.programs.join(',').toStdString();
        EXPECT_EQ(result.programs.count(thisProgram()), 1);
    }
    EXPECT_FALSE(programsUsing(root(stickRoot)).contains(thisProgram()));
    // A file whose path begins like the stick's lies beside it, not on it.
    std::ofstream elsewhere(stickRoot.path() + "x");
    EXPECT_FALSE(programsUsing(root(stickRoot)).contains(thisProgram()));
    elsewhere.close();
    std::filesystem::remove(stickRoot.path() + "x");
}

// Volumes where desktops mount media are listed even when the service does not call them
// removable (a loop device, a card reader that says it is fixed) or does not answer at all:
// not confirmed, and ejectable only where the service knows them.
TEST_F(MediaTest, VolumesWhereMediaAreMountedAreListedNotConfirmed) {
    TempDir mediaFolder("media");
    const QString loop = root(mediaFolder) + QStringLiteral("/loop");
    const QString week = root(mediaFolder) + QStringLiteral("/WEEK");
    std::filesystem::create_directory(loop.toStdString());
    std::filesystem::create_directory(week.toStdString());
    mock->add({.name = QStringLiteral("loop0"),
               .device = "/dev/loop0",
               .mountPoint = loop,
               .removable = false,
               .canPowerOff = false,
               .vendor = {},
               .model = {}});
    mock->add({.name = QStringLiteral("sda1"),
               .device = "/dev/sda1",
               .mountPoint = root(diskRoot),
               .fileSystem = QStringLiteral("ext4"),
               .removable = false});
    const std::vector<MountedVolume> volumes = {
        {loop, "/dev/loop0", {}, QStringLiteral("vfat"), 1000000, false},
        {week, "/dev/sdb1", QStringLiteral("WEEK"), QStringLiteral("vfat"), 1000000, false},
        {root(diskRoot), "/dev/sda1", {}, QStringLiteral("ext4"), 1 << 30, false},
    };
    const QStringList folders = {root(mediaFolder)};

    DesktopMedia withService([volumes] { return volumes; }, bus->connection(), realSystemCalls(),
                             folders);
    const MediaList listed = withService.list();
    EXPECT_TRUE(listed.serviceFound);
    ASSERT_EQ(listed.media.size(), 2u);
    EXPECT_EQ(listed.media[0].volume.root, week);  // "WEEK" before "loop"
    EXPECT_FALSE(listed.media[0].confirmed);
    EXPECT_FALSE(listed.media[0].ejectable) << "the service does not know it";
    EXPECT_EQ(listed.media[1].volume.root, loop);
    EXPECT_FALSE(listed.media[1].confirmed);
    EXPECT_TRUE(listed.media[1].ejectable);
    EXPECT_EQ(listed.media[1].block.device, QByteArray("/dev/loop0"));

    PrivateBus empty;
    ASSERT_TRUE(empty.error().isEmpty()) << empty.error().toStdString();
    DesktopMedia withoutService([volumes] { return volumes; }, empty.connection(),
                                realSystemCalls(), folders);
    const MediaList unconfirmed = withoutService.list();
    EXPECT_FALSE(unconfirmed.serviceFound);
    ASSERT_EQ(unconfirmed.media.size(), 2u);
    for (const Medium& medium : unconfirmed.media) {
        EXPECT_FALSE(medium.confirmed);
        EXPECT_FALSE(medium.ejectable);
    }
}

// A folder the user chooses is written into as it is: the medium is the volume it lies on.
TEST_F(MediaTest, AChosenFolderIsAMediumOnItsVolume) {
    std::filesystem::create_directory(stickRoot.file("term"));
    std::ofstream(stickRoot.file("term/TLTIMING.MTF")) << "spring";
    mock->add({.name = QStringLiteral("sdb1"),
               .device = "/dev/sdb1",
               .mountPoint = root(stickRoot),
               .vendor = QStringLiteral("Kingston"),
               .model = QStringLiteral("DataTraveler")});
    DesktopMedia desktop = media({
        {QStringLiteral("/"), "/dev/sda1", {}, QStringLiteral("ext4"), 1 << 30, false},
        {root(stickRoot), "/dev/sdb1", {}, QStringLiteral("vfat"), 5000000, true},
    });

    const auto term = desktop.mediumAt(root(stickRoot) + QStringLiteral("/term/"));
    ASSERT_TRUE(term.has_value());
    EXPECT_EQ(term->volume.root, root(stickRoot));
    EXPECT_EQ(term->folder, root(stickRoot) + QStringLiteral("/term"));
    EXPECT_EQ(term->root(), term->folder);
    EXPECT_TRUE(term->confirmed);
    EXPECT_TRUE(term->ejectable);
    EXPECT_TRUE(term->volume.readOnly);
    EXPECT_EQ(term->name(), QStringLiteral("Kingston DataTraveler"));
    EXPECT_EQ(term->files.machineFile, "TLTIMING.MTF");

    const auto stick = desktop.mediumAt(root(stickRoot));
    ASSERT_TRUE(stick.has_value());
    EXPECT_TRUE(stick->folder.isEmpty());
    EXPECT_TRUE(stick->files.machineFile.empty());

    // A folder on the system's disk is no stick and is never ejected from here.
    const auto onDisk = desktop.mediumAt(root(diskRoot));
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->volume.root, QStringLiteral("/"));
    EXPECT_FALSE(onDisk->confirmed);
    EXPECT_FALSE(onDisk->ejectable);

    EXPECT_FALSE(desktop.mediumAt(root(stickRoot) + QStringLiteral("/none")).has_value());
    EXPECT_FALSE(desktop.mediumAt(root(stickRoot) + QStringLiteral("/term/TLTIMING.MTF")));
}

// A stick plugged in, unmounted by another program and pulled out is told, from the service's
// own signals.
TEST_F(MediaTest, TellsOfSticksPluggedUnmountedAndPulled) {
    DesktopMedia desktop = media({});
    QSignalSpy changed(&desktop, &MediaSource::changed);
    const MockDrive stick{
        .name = QStringLiteral("sdb1"), .device = "/dev/sdb1", .mountPoint = root(stickRoot)};
    const struct {
        const char* what;
        std::function<void()> step;
    } steps[] = {
        {"plugged", [&] { mock->add(stick); }},
        {"unmounted", [&] { ASSERT_TRUE(mock->unmount(stick)); }},
        {"pulled", [&] { mock->pull(stick); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        changed.clear();
        s.step();
        EXPECT_TRUE(changed.wait(5000));
    }
    EXPECT_EQ(mock->calls(stick, QStringLiteral("Unmount")), -1) << "the drive is gone";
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
