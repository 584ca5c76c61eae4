// The stick dialog over a tree of mounts whose roots are the test's folders, the disk service
// mocked on a private bus, and scripted boxes.
#include "stick/StickDialog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FileFaults.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TimerFiles.h"
#include "UDisksMock.h"
#include "analysis/ScheduleDiff.h"
#include "names/CompanionFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t Mon = 0x01;

// Sets the name alone and leaves the entry's other fields at their defaults, so that entries built
// here and entries read back from a companion can be compared whole.
NameEntry nameEntry(std::string name) {
    NameEntry entry;
    entry.name = std::move(name);
    return entry;
}

// Stream buffer iterators take the bytes as they are, whitespace included. A file that cannot be
// opened gives an empty vector, so a comparison with the expected bytes fails instead of crashing.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Holds the two sources the window's list is built from: the mocked disk service, which knows
// drives, and the mount table in volumes, which knows roots, free space and the read-only flag. A
// test usually fills both with plugIn(), then calls open(), clicks, and reads the labels, rows and
// boxes. Both sources stay live after open(), so a test can change them under the open window.
class StickDialogTest : public ::testing::Test {
protected:
    // The bus and the mock are started once for the suite and shared by its tests; what a test
    // leaves in the mock is wiped by the reset in SetUp().
    static void SetUpTestSuite() {
        bus = new PrivateBus;
        mock = new UDisksMock(*bus);
    }
    static void TearDownTestSuite() {
        // The mock was built on the bus, so it goes first.
        delete mock;
        delete bus;
    }
    void SetUp() override {
        // A mock that did not start would make the tests fail in misleading ways, so its own error
        // is reported first and the test body is not run.
        ASSERT_TRUE(mock->error().isEmpty()) << mock->error().toStdString();
        // Drops the drives and call counts of the test before; the tests count calls from zero.
        mock->reset();
        // A box with no scripted answer fails the test. Tests that expect no question rely on this
        // rather than checking for it themselves.
        dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
        // The two weeks differ in one argument of one timer, 0x08 against 0x09 for program 1,
        // timer 1. The list of changes therefore has a single line, 09:00:00 → 08:00:00, and timer
        // 2 must not appear in it.
        thisWeek.put(1, 1, tracksTimer(1, Mon, 0x08, 0x00))
            .put(1, 2, tracksTimer(2, Mon, 0x12, 0x00));
        lastWeek.put(1, 1, tracksTimer(1, Mon, 0x09, 0x00))
            .put(1, 2, tracksTimer(2, Mon, 0x12, 0x00));
    }
    // The window refers to the media, so it is destroyed first. An answer still pending means that
    // a box the test had scripted never opened.
    void TearDown() override {
        dialog.reset();
        media.reset();
        EXPECT_EQ(dialogs.pending(), 0u) << "scripted answers left unused";
    }

    // Decodes the folder's path the way Qt decodes file names, so that it can be compared with the
    // paths shown in the rows.
    static QString root(const TempDir& dir) { return QFile::decodeName(dir.path().c_str()); }
    // The name also gives the device, "sdb1" becoming "/dev/sdb1". The device is what mountTable()
    // matches volumes to drives by, so two sticks in one test need different names. Fields not set
    // here keep the mock's defaults.
    static MockDrive stickDrive(const QString& name, const QString& mountPoint) {
        return {.name = name,
                .device = "/dev/" + name.toUtf8(),
                .mountPoint = mountPoint,
                .label = QStringLiteral("WEEK"),
                .vendor = QStringLiteral("Kingston"),
                .model = QStringLiteral("DataTraveler")};
    }
    // A stick mounted at the folder, known to the mount table and to the service.
    void plugIn(const MockDrive& drive, qint64 bytesFree = 5000000, bool readOnly = false) {
        mock->add(drive);
        // Kept so that mountTable() can ask the mock whether this drive is still mounted.
        drives.push_back(drive);
        // Free space and the read-only flag go into the mount table's row alone; the mock is not
        // told of them.
        volumes.push_back(
            {drive.mountPoint, drive.device, drive.label, drive.fileSystem, bytesFree, readOnly});
    }
    // The default 5000000 bytes is shown as 4.8 MB (5000000 / 1048576 = 4.77) and is well above
    // the 128.0 KB a write asks for, so a stick plugged in this way brings no warning about space.
    void plugIn(const TempDir& dir, const QString& name, const QString& fileSystem = "vfat",
                qint64 bytesFree = 5000000) {
        MockDrive drive = stickDrive(name, root(dir));
        drive.fileSystem = fileSystem;
        plugIn(drive, bytesFree);
    }
    // The mount table, as the system's follows the service's mounts: a mocked drive's volume is
    // there while the service has it mounted, unless the table is to lag behind.
    std::vector<MountedVolume> mountTable() const {
        // Built anew on each call, so a stick unmounted or pulled in the mock is missing the next
        // time the media are read.
        std::vector<MountedVolume> table;
        for (const MountedVolume& volume : volumes) {
            const auto drive = std::find_if(drives.begin(), drives.end(), [&](const MockDrive& d) {
                return d.device == volume.device;
            });
            // A volume is left out when its drive is known and the service no longer has it
            // mounted. A volume that matches no drive stays, which lets a test push a plain mount
            // such as /dev/sda1 straight into volumes. With staleMountTable set, nothing is left
            // out.
            if (drive != drives.end() && !staleMountTable &&
                !mock->mountPoints(*drive).contains(volume.root))
                continue;
            table.push_back(volume);
        }
        return table;
    }
    void open(QDBusConnection connection = bus->connection()) {
        dialog.reset();  // before the media it lists
        // The table is passed as a function, so later changes to volumes reach the open window.
        // The folder list names mediaFolder as the place where media are mounted, which decides
        // what is listed when there is no disk service.
        media = std::make_unique<DesktopMedia>([this] { return mountTable(); }, connection, calls,
                                               QStringList{root(mediaFolder)});
        // The window gets the fixture's own calls object; a test that swaps in a failing call
        // after open() expects the next write to meet it.
        dialog = std::make_unique<StickDialog>(thisWeek.schedule, *media, dialogs, calls);
        dialog->show();
    }
    // A folder where media are mounted, as /media is.
    QString mountPointInMedia(const QString& name) const {
        const QString path = root(mediaFolder) + "/" + name;
        std::filesystem::create_directory(QFile::encodeName(path).toStdString());
        return path;
    }

    // The widgets are found by object name at each use, because open() replaces the window and a
    // kept pointer would dangle. A name the window does not have gives null, so these names must
    // change together with the window's.
    QTreeWidget* list() const { return dialog->findChild<QTreeWidget*>("mediaList"); }
    // A row that does not exist gives an empty list, which fails a comparison without crashing.
    // Indexing into that list would not be so forgiving, so tests assert the number of rows first.
    QStringList rowCells(int index) const {
        QStringList cells;
        const QTreeWidgetItem* row = list()->topLevelItem(index);
        for (int column = 0; row && column < list()->columnCount(); ++column)
            cells << row->text(column);
        return cells;
    }
    // Waits until the list has rows rows, as it follows the media.
    bool listFollows(int rows) const {
        // Runs the event loop while waiting, which lets the service's signals arrive, and returns
        // as soon as the number fits. After five seconds it gives up and returns false.
        return QTest::qWaitFor([&] { return list()->topLevelItemCount() == rows; }, 5000);
    }
    QPushButton* button(const char* name) const { return dialog->findChild<QPushButton*>(name); }
    std::string label(const char* name) const {
        return dialog->findChild<QLabel*>(name)->text().toStdString();
    }
    std::vector<std::string> changes() const {
        std::vector<std::string> lines;
        const auto* changesList = dialog->findChild<QListWidget*>("changesList");
        for (int i = 0; i < changesList->count(); ++i)
            lines.push_back(changesList->item(i)->text().toStdString());
        return lines;
    }
    // Sends a real mouse click, which a disabled button ignores, then handles the events already
    // waiting before the test looks at the window.
    static void click(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Returns the text of the one box shown since the boxes were last cleared, and clears them.
    // More or fewer than one is a failure, so calling this also proves how many boxes opened.
    // Anything else wanted from the box, such as its kind, must be read before this call.
    std::string lastBox() {
        EXPECT_EQ(dialogs.boxes().size(), 1u);
        const std::string text = dialogs.boxes().empty() ? "" : dialogs.lastBox().text;
        dialogs.clearBoxes();
        return text;
    }

    static PrivateBus* bus;
    static UDisksMock* mock;
    // A bus without the service, or with a service of its own; it outlives the window.
    std::unique_ptr<PrivateBus> otherBus;
    // thisWeek is what the window is given to write; lastWeek is what the tests put on the stick
    // beforehand.
    TimerFileContent thisWeek, lastWeek;
    TempDir stickRoot{"stick"};
    TempDir mediaFolder{"media"};
    std::vector<MockDrive> drives;
    std::vector<MountedVolume> volumes;
    bool staleMountTable = false;
    // Real file calls at first; a test replaces single ones to make reads or writes fail.
    SystemCalls calls = realSystemCalls();
    ScriptedDialogs dialogs;
    // Declared after the objects they refer to, so that destruction in reverse order also takes
    // the window first and its media next.
    std::unique_ptr<DesktopMedia> media;
    std::unique_ptr<StickDialog> dialog;
};

PrivateBus* StickDialogTest::bus = nullptr;
UDisksMock* StickDialogTest::mock = nullptr;

TEST_F(StickDialogTest, ListsTheSticksAndShowsWhatTheOnlyOneWouldChange) {
    // Written in capitals: the window must find the file whatever its case and name it as the
    // stick spells it.
    lastWeek.write(stickRoot.file("TLTIMING.MTF"));
    plugIn(stickRoot, "sdb1");
    open();
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(rowCells(0), (QStringList{"Kingston DataTraveler", root(stickRoot), "WEEK", "4.8 MB",
                                        "vfat", "TLTIMING.MTF"}));
    // A single stick is chosen without the user's doing, which is why its changes are already
    // shown.
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(0));
    EXPECT_EQ(label("changesLabel"), "写入后U盘上的 TLTIMING.MTF 将有这些变化：");
    EXPECT_EQ(changes(), std::vector<std::string>{"程序 1，定时 01：开始时间 09:00:00 → 08:00:00"});
    EXPECT_EQ(label("warningsLabel"), "");
    EXPECT_EQ(label("reasonLabel"), "");
    EXPECT_TRUE(button("writeButton")->isEnabled());
    EXPECT_TRUE(button("ejectButton")->isEnabled()) << "a stick is ejected without a write";
}

// A stick that fails a read partway is not compared as the short file it is not: the window
// says it cannot read the file, and a file that really ends there is compared as short.
TEST_F(StickDialogTest, AReadErrorOnTheStickIsNoShortFile) {
    lastWeek.write(stickRoot.file("TLTIMING.MTF"));
    plugIn(stickRoot, "sdb1");
    // Set before open(), because the window reads the stick's file as it opens. Reads from offset
    // 40960 to the end of the file fail; those before it succeed.
    faults::failReadsBetween(calls, 40960, TimerFileSize);
    open();
    EXPECT_EQ(label("changesLabel"), "无法读取U盘上的 TLTIMING.MTF，写入将替换它。");
    EXPECT_TRUE(changes().empty());
    // The window goes before the calls it was given are replaced.
    dialog.reset();

    calls = realSystemCalls();
    // The file now really ends at 40960, the offset where the reads failed above, so the two
    // halves of the test differ only in an error against a true end of file.
    lastWeek.write(stickRoot.file("TLTIMING.MTF"), 40960);
    open();
    EXPECT_EQ(label("changesLabel"), "写入后U盘上的 TLTIMING.MTF 将有这些变化：");
    const std::vector<std::string> lines = changes();
    // This line is looked for among the others, since the missing part of the file may bring
    // further changes that the test does not fix.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "文件长度：40960 → 81921"), lines.end());
}

TEST_F(StickDialogTest, ChoosesNoneOfSeveralAndSaysWhenThereIsNone) {
    open();
    EXPECT_EQ(label("changesLabel"),
              "没有找到已挂载的U盘。插好U盘后按“刷新”，或按“选择文件夹…”选择U盘的根文件夹。");
    EXPECT_FALSE(button("writeButton")->isEnabled());
    EXPECT_FALSE(button("ejectButton")->isEnabled());

    // Two sticks of one model differ in their mount points.
    TempDir second("stick");
    plugIn(stickRoot, "sdb1");
    plugIn(second, "sdc1");
    click(button("refreshButton"));
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(rowCells(0)[0], rowCells(1)[0]);
    // The order of the rows is left open; the second stick's root must be in exactly one of them.
    EXPECT_EQ((QStringList{rowCells(0)[1], rowCells(1)[1]}).count(root(second)), 1);
    // With two sticks a guess could overwrite the wrong one, so none is chosen and writing waits
    // for the user.
    EXPECT_EQ(list()->currentItem(), nullptr);
    EXPECT_EQ(label("changesLabel"), "请选择要写入的U盘。");
    EXPECT_FALSE(button("writeButton")->isEnabled());
}

// Without the disk service the volumes where media are mounted are listed, not confirmed, and
// written as verified as any stick; the eject is left to the desktop.
TEST_F(StickDialogTest, WithoutTheDiskServiceTheVolumesWhereMediaAreMountedAreListed) {
    // A bus of its own with no mock on it, so no disk service answers there.
    PrivateBus& empty = *(otherBus = std::make_unique<PrivateBus>());
    ASSERT_TRUE(empty.error().isEmpty()) << empty.error().toStdString();
    const QString week = mountPointInMedia("WEEK");
    // This volume lies under mediaFolder and is listed. The next one, on /dev/sda1, lies elsewhere
    // and must not be, which leaves one row.
    volumes.push_back({week, "/dev/sdb1", "WEEK", "vfat", 5000000, false});
    volumes.push_back({root(stickRoot), "/dev/sda1", {}, "ext4", 1 << 30, false});
    open(empty.connection());
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    // No service supplies a model, so the row goes by the volume's label with a note that it is
    // unconfirmed.
    EXPECT_EQ(rowCells(0),
              (QStringList{"WEEK（未确认是U盘）", week, "WEEK", "4.8 MB", "vfat", "无"}));
    const std::string unconfirmed =
        "没有找到桌面的磁盘服务（UDisks2），无法确认这是U盘：请确认它是播放机的U盘。";
    EXPECT_EQ(label("warningsLabel"), unconfirmed);
    EXPECT_FALSE(button("ejectButton")->isEnabled());
    EXPECT_EQ(label("reasonLabel"),
              "没有磁盘服务，无法在这里安全弹出：请在桌面上弹出U盘后再拔出。");

    dialogs.answerMessage(Answer::Yes);
    click(button("writeButton"));
    // The question is made of the warning lines followed by the request to confirm, so the user
    // reads the same words in both places.
    EXPECT_EQ(lastBox(), unconfirmed + "\n是否写入？");
    // The stick held no timer file, so the new one gets the lower-case name.
    const std::string written = QFile::encodeName(week).toStdString() + "/tltiming.mtf";
    EXPECT_EQ(readBytes(written), newTimerFileBytes(thisWeek.schedule));
    EXPECT_EQ(label("resultLabel"), "已写入并核对：" + written);
}

// Any folder the user picks is written the same verified way, with the same warnings.
TEST_F(StickDialogTest, AFolderChosenByTheUserIsWrittenAsAStick) {
    PrivateBus& empty = *(otherBus = std::make_unique<PrivateBus>());
    ASSERT_TRUE(empty.error().isEmpty()) << empty.error().toStdString();
    lastWeek.write(stickRoot.file("spare.mtf"));
    open(empty.connection());
    EXPECT_EQ(label("changesLabel"),
              "没有找到桌面的磁盘服务（UDisks2），无法知道哪个是U盘。请按“选择文件夹…”选择U盘的根"
              "文件夹。");

    // No path stands for a chooser that was cancelled; the list must stay empty.
    dialogs.answerFile(std::nullopt);
    click(button("chooseFolderButton"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_TRUE(dialogs.lastBox().file.folder);
    EXPECT_EQ(dialogs.lastBox().text, "选择U盘的根文件夹");
    dialogs.clearBoxes();
    EXPECT_EQ(list()->topLevelItemCount(), 0);

    dialogs.answerFile(stickRoot.path());
    click(button("chooseFolderButton"));
    dialogs.clearBoxes();
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(0));
    EXPECT_EQ(rowCells(0)[1], root(stickRoot));
    EXPECT_EQ(rowCells(0)[0], QFileInfo(root(stickRoot)).fileName() + "（未确认是U盘）")
        << "a folder the mount table does not know goes by its name";
    // The mount table has no row for this folder, so its file system is unknown and its free space
    // counts as 0 bytes. These are warnings and not refusals: the write below goes through after a
    // Yes.
    const std::string warnings =
        "没有找到桌面的磁盘服务（UDisks2），无法确认这是U盘：请确认它是播放机的U盘。\n"
        "U盘上还有播放机不读取的定时文件：spare.mtf。播放机只读取 tltiming.mtf。\n"
        "U盘的文件系统是 未知，不是 FAT 或 exFAT：播放机可能读不了。\n"
        "U盘剩余空间不足：只剩 0 字节，写入定时文件需要 128.0 KB。";
    EXPECT_EQ(label("warningsLabel"), warnings);

    dialogs.answerMessage(Answer::Yes);
    click(button("writeButton"));
    EXPECT_EQ(lastBox(), warnings + "\n是否写入？");
    EXPECT_EQ(readBytes(stickRoot.file("tltiming.mtf")), newTimerFileBytes(thisWeek.schedule));
    EXPECT_EQ(label("resultLabel"), "已写入并核对：" + stickRoot.file("tltiming.mtf"));
    // Still listed after the write, as a folder of its own.
    EXPECT_EQ(list()->topLevelItemCount(), 1);
}

// The machine reads the stick's root only: a folder below it is written after a warning; the
// root itself is the stick already listed.
TEST_F(StickDialogTest, AFolderBelowTheSticksRootIsWrittenAfterAWarning) {
    std::filesystem::create_directory(stickRoot.file("term"));
    plugIn(stickRoot, "sdb1");
    open();
    dialogs.answerFile(stickRoot.file("term"));
    click(button("chooseFolderButton"));
    dialogs.clearBoxes();
    // The folder becomes a row of its own after the stick's and is chosen at once. It carries the
    // drive's name, because it lies on a mount the service knows.
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(1));
    EXPECT_EQ(rowCells(1)[0], "Kingston DataTraveler");
    EXPECT_EQ(rowCells(1)[1], root(stickRoot) + "/term");
    const std::string notRoot =
        "所选的文件夹不是U盘的根文件夹：播放机只读取根文件夹中的 tltiming.mtf。";
    EXPECT_EQ(label("warningsLabel"), notRoot);
    dialogs.answerMessage(Answer::No);
    click(button("writeButton"));
    EXPECT_EQ(lastBox(), notRoot + "\n是否写入？");
    // After a No, not even a new file may be left in the folder.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(stickRoot.file("term/tltiming.mtf"))));

    dialogs.answerFile(stickRoot.path());
    click(button("chooseFolderButton"));
    dialogs.clearBoxes();
    // Choosing the root selects the row it already has, so the count stays at two and the warning
    // about the folder goes.
    EXPECT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(0));
    EXPECT_EQ(label("warningsLabel"), "");
}

// A read-only stick cannot be written: the button says so beside it, and no question offers it,
// not even when the stick turned read-only after it was listed.
TEST_F(StickDialogTest, AReadOnlyStickIsNotOfferedForWriting) {
    lastWeek.write(stickRoot.file("TLTIMING.MTF"));
    MockDrive stick = stickDrive("sdb1", root(stickRoot));
    plugIn(stick, 5000000, true);
    open();
    const std::string readOnly = "U盘是只读挂载的（可能拨上了写保护开关），无法写入。";
    EXPECT_FALSE(button("writeButton")->isEnabled());
    EXPECT_EQ(label("reasonLabel"), readOnly);
    EXPECT_EQ(button("writeButton")->accessibleDescription().toStdString(), readOnly);
    EXPECT_EQ(label("warningsLabel"), "");
    EXPECT_EQ(changes().size(), 1u) << "what a write would change is still shown";
    EXPECT_TRUE(button("ejectButton")->isEnabled());

    TempDir second("stick");
    lastWeek.write(second.file("TLTIMING.MTF"));
    // The mock, drives and volumes are emptied together. A volume left behind without its drive
    // would still be listed, as mountTable() keeps those it cannot match.
    mock->reset();
    drives.clear();
    volumes.clear();
    plugIn(second, "sdc1");
    click(button("refreshButton"));
    ASSERT_TRUE(button("writeButton")->isEnabled());
    // Changes the table after the button was enabled, so the click itself must look at the mount
    // again before asking or writing.
    volumes[0].readOnly = true;
    click(button("writeButton"));  // no question: the scripted boxes fail on any
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_FALSE(button("writeButton")->isEnabled());
    EXPECT_EQ(label("reasonLabel"), readOnly);
    EXPECT_EQ(readBytes(second.file("TLTIMING.MTF")), lastWeek.bytes());
}

TEST_F(StickDialogTest, AsksBeforeReplacingLastWeeksFileThenWritesAndVerifies) {
    const std::string onStick = stickRoot.file("TLTIMING.MTF");
    lastWeek.write(onStick);
    plugIn(stickRoot, "sdb1");
    open();
    QSignalSpy verified(dialog.get(), &StickDialog::verifiedCopy);
    // A stick with no warnings still brings a question when a file would be replaced, since last
    // week's data would be lost.
    const std::string question =
        "U盘上已有定时文件 TLTIMING.MTF，写入将替换它（变化见列表）。\n是否写入？";

    dialogs.answerMessage(Answer::No);
    click(button("writeButton"));
    EXPECT_EQ(lastBox(), question);
    EXPECT_EQ(readBytes(onStick), lastWeek.bytes());
    EXPECT_EQ(verified.count(), 0);

    dialogs.answerMessage(Answer::Yes);
    click(button("writeButton"));
    // Read before lastBox(), which clears the boxes.
    EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Confirmation);
    EXPECT_EQ(lastBox(), question);
    EXPECT_EQ(readBytes(onStick), newTimerFileBytes(thisWeek.schedule));
    // The file is replaced under the name it already had, capitals included, and not written
    // beside it as tltiming.mtf.
    EXPECT_EQ(label("resultLabel"), "已写入并核对：" + onStick);
    ASSERT_EQ(verified.count(), 1);
    EXPECT_EQ(verified[0][0].toString().toStdString(), onStick);
    EXPECT_TRUE(button("ejectButton")->isEnabled());
    // The stick is compared again after the write, so the list no longer shows the changes just
    // made.
    EXPECT_EQ(label("changesLabel"), "U盘上的 TLTIMING.MTF 与当前的定时数据相同。");
    EXPECT_TRUE(changes().empty());
}

// The names go onto the stick beside the file, which the machine ignores; the list of changes
// names the timers as both companions do and shows what the names become. Without names, no
// companion is made.
TEST_F(StickDialogTest, TheNamesGoAlongAndTheirChangesAreListed) {
    const std::string onStick = stickRoot.file("TLTIMING.MTF");
    const std::string companion = stickRoot.file("TLTIMING.names.json");
    lastWeek.write(onStick);
    Names before;
    // Timer 2 has the same name before and after, so it must bring no line; timer 1 and track 1
    // have none yet.
    before.set(timerKey(1, 2), nameEntry("午饭"));
    ASSERT_TRUE(writeCompanion(companion, before).done());
    plugIn(stickRoot, "sdb1");
    open();
    Names names;
    names.set(timerKey(1, 1), nameEntry("第一节 上课"));
    names.set(timerKey(1, 2), nameEntry("午饭"));
    names.set(trackKey(1), nameEntry("上课铃"));
    dialog->takeNames(names);
    // A timer whose time and name both change gets one line for the two. A track has no time here,
    // so its line holds the name alone.
    EXPECT_EQ(changes(),
              (std::vector<std::string>{
                  "程序 1，定时 01：开始时间 09:00:00 → 08:00:00；名称 无 → “第一节 上课”",
                  "曲目 001：名称 无 → “上课铃”"}));

    dialogs.answerMessage(Answer::Yes);
    click(button("writeButton"));
    // Called to clear the box, so that the second write below again finds exactly one.
    lastBox();
    EXPECT_EQ(readBytes(onStick), newTimerFileBytes(thisWeek.schedule));
    const CompanionRead written = readCompanion(companion);
    EXPECT_EQ(written.state, CompanionState::Read);
    EXPECT_EQ(written.read.names.entries(), names.entries());
    EXPECT_EQ(label("changesLabel"), "U盘上的 TLTIMING.MTF 与当前的定时数据相同。");

    // Removed first, so that its absence after the next write shows that a write without names
    // creates none.
    std::filesystem::remove(companion);
    dialog->takeNames(Names());
    dialogs.answerMessage(Answer::Yes);
    click(button("writeButton"));
    lastBox();
    EXPECT_EQ(readBytes(onStick), newTimerFileBytes(thisWeek.schedule));
    EXPECT_FALSE(std::filesystem::exists(companion));
}

TEST_F(StickDialogTest, WarnsOfWhatMayKeepTheMachineFromReadingItAndAsks) {
    lastWeek.write(stickRoot.file("spare.mtf"));
    // Both ext4 and the 1000 free bytes bring a warning, beside the one for spare.mtf. The service
    // knows this drive, so the warning about an unconfirmed stick is not among them.
    plugIn(stickRoot, "sdb1", "ext4", 1000);
    open();
    const std::string warnings =
        "U盘上还有播放机不读取的定时文件：spare.mtf。播放机只读取 tltiming.mtf。\n"
        "U盘的文件系统是 ext4，不是 FAT 或 exFAT：播放机可能读不了。\n"
        "U盘剩余空间不足：只剩 1000 字节，写入定时文件需要 128.0 KB。";
    EXPECT_EQ(label("warningsLabel"), warnings);
    EXPECT_EQ(label("changesLabel"), "U盘上没有定时文件，将新建 tltiming.mtf。");

    dialogs.answerMessage(Answer::Yes);
    click(button("writeButton"));
    EXPECT_EQ(lastBox(), warnings + "\n是否写入？");
    EXPECT_EQ(readBytes(stickRoot.file("tltiming.mtf")), newTimerFileBytes(thisWeek.schedule));
    // A timer file under another name is warned of but left untouched.
    EXPECT_EQ(readBytes(stickRoot.file("spare.mtf")), lastWeek.bytes());
}

TEST_F(StickDialogTest, AFailedWriteSaysWhatHappenedAndLeavesTheStickAsItWas) {
    // A new file on a stick that warns of nothing is what the command is for: no question.
    plugIn(stickRoot, "sdb1");
    open();
    QSignalSpy verified(dialog.get(), &StickDialog::verifiedCopy);
    // Set after open(), so the window opens as usual and the failure comes with the write. Each
    // attempt returns -1 with errno set to ENOSPC, the way a full disk reports itself, and the
    // message must name that cause.
    calls.pwrite = [](int, const void*, unsigned long, std::int64_t) -> long {
        errno = ENOSPC;
        return -1;
    };
    // This answer is for the error box. lastBox() below accepts one box, so a question asked
    // before the write would fail the test.
    dialogs.answerMessage(Answer::Ok);
    click(button("writeButton"));
    const std::string failure = "U盘空间不足，写不下定时文件。U盘上没有写入 tltiming.mtf。";
    EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Error);
    EXPECT_EQ(lastBox(), failure);
    EXPECT_EQ(label("resultLabel"), failure);
    EXPECT_FALSE(QFile::exists(root(stickRoot) + "/tltiming.mtf"));
    // The temporary file must go as well, or a failed write would leave its remains on the stick.
    EXPECT_FALSE(QFile::exists(root(stickRoot) + "/" + TemporaryFileName));
    EXPECT_EQ(verified.count(), 0);
}

// "安全弹出" needs no write first. Whatever the service answers, the user reads Chinese; the
// service's own words come only as the box's details.
TEST_F(StickDialogTest, EjectsTheStickOrSaysWhatToDo) {
    // The name of the running test program, taken from the link to its executable. The test itself
    // holds a file open on the stick, so it is the program the busy message must name.
    const QString program = QFileInfo("/proc/self/exe").symLinkTarget().section('/', -1);
    // An empty unmountError lets the unmount succeed. The connection bus decides the wording:
    // "usb" gives "安全弹出", an empty one "已卸载", and the drive is powered off once in both cases.
    // When the unmount fails, no power-off may follow.
    const struct {
        const char* what;
        bool mounted, busy;
        QString connectionBus, unmountError;
        std::string result, details;
        bool box;
        int powerOffs;
    } rows[] = {
        {"success", true, false, "usb", {}, "U盘已安全弹出，现在可以拔出。", {}, false, 1},
        {"busy",
         true,
         true,
         "usb",
         {},
         "无法安全弹出：U盘正被其他程序使用。请先关闭这些程序，再按“安全弹出”：" +
             program.toStdString() + "。",
         "Error unmounting /dev/sdb1: target is busy",
         true,
         0},
        {"no permission", true, false, "usb", "org.freedesktop.UDisks2.Error.NotAuthorized",
         "无法安全弹出：没有权限。请在桌面上弹出U盘后再拔出。", "mock refuses", true, 0},
        {"refused otherwise", true, false, "usb", "org.freedesktop.UDisks2.Error.Failed",
         "无法安全弹出：磁盘服务没有卸载U盘。请在桌面上弹出U盘后再拔出。", "mock refuses", true, 0},
        {"not on USB", true, false, "", {}, "U盘已卸载，现在可以拔出。", {}, false, 1},
        {"unmounted elsewhere",
         false,
         false,
         "usb",
         {},
         "U盘已安全弹出，现在可以拔出。",
         {},
         false,
         1},
        {"unmounted elsewhere, not on USB",
         false,
         false,
         "",
         {},
         "U盘已卸载，现在可以拔出。",
         {},
         false,
         1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        mock->reset();
        drives.clear();
        volumes.clear();
        MockDrive stick = stickDrive("sdb1", root(stickRoot));
        stick.busy = r.busy;
        stick.connectionBus = r.connectionBus;
        stick.unmountError = r.unmountError;
        plugIn(stick);
        // The service has it unmounted, the mount table not yet.
        if (!r.mounted) {
            ASSERT_TRUE(mock->unmount(stick));
        }
        // Keeps the row listed although the service has the stick unmounted; otherwise there would
        // be nothing to eject. It is set before open(), which reads the table.
        staleMountTable = !r.mounted;
        open();
        // Creates a file on the stick and keeps it open during the eject, which makes this process
        // the one using the stick in the busy case.
        std::ofstream held(stickRoot.file("open.txt"));
        ASSERT_EQ(list()->topLevelItemCount(), 1);
        if (r.box) dialogs.answerMessage(Answer::Ok);
        click(button("ejectButton"));
        if (r.box) {
            EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Warning);
            // The box carries the service's own words as details; the label checked below keeps
            // the result alone.
            EXPECT_EQ(lastBox(), r.result + "\n详细信息：" + r.details);
        }
        EXPECT_EQ(label("resultLabel"), r.result);
        // The count is one higher in the rows where the test unmounted the stick beforehand; the
        // eject still asks for its own unmount.
        EXPECT_EQ(mock->calls(stick, "Unmount"), r.mounted ? 1 : 2);
        EXPECT_EQ(mock->calls(stick, "PowerOff"), r.powerOffs);
        // The other rows have a stale mount table, which would go on listing the stick, so the
        // empty list is checked here only.
        if (!r.box && r.mounted) {
            EXPECT_EQ(list()->topLevelItemCount(), 0) << "the stick unmounted is gone";
            EXPECT_EQ(label("resultLabel"), r.result) << "and what became of it stays said";
        }
        dialogs.clearBoxes();
        held.close();
        std::filesystem::remove(stickRoot.file("open.txt"));
    }
}

// Sticks plugged, unmounted by another program and pulled while the window is open come and go
// from the list; the chosen one stays chosen, and a failure said before the change goes.
TEST_F(StickDialogTest, TheListFollowsSticksPluggedUnmountedAndPulled) {
    MockDrive refusing = stickDrive("sdb1", root(stickRoot));
    // The refused eject leaves a failure on the result label, which the next change of the list
    // has to clear.
    refusing.unmountError = "org.freedesktop.UDisks2.Error.NotAuthorized";
    plugIn(refusing);
    open();
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    dialogs.answerMessage(Answer::Ok);
    click(button("ejectButton"));
    dialogs.clearBoxes();
    ASSERT_EQ(label("resultLabel"), "无法安全弹出：没有权限。请在桌面上弹出U盘后再拔出。");

    TempDir second("stick");
    const MockDrive other = stickDrive("sdc1", root(second));
    plugIn(other);
    // Nothing is clicked here: the new stick must appear through the service's signals.
    ASSERT_TRUE(listFollows(2));
    EXPECT_EQ(label("resultLabel"), "");
    // The new stick may come before or after the old one, so the chosen row is found by its mount
    // point and not by a fixed index.
    EXPECT_EQ(list()->currentItem(),
              list()->topLevelItem(rowCells(0)[1] == root(stickRoot) ? 0 : 1));

    ASSERT_TRUE(mock->unmount(other));
    ASSERT_TRUE(listFollows(1));
    EXPECT_EQ(rowCells(0)[1], root(stickRoot));

    // Unlike the unmount above, this takes the drive itself away. With the last row gone, the
    // window shows the same text as when it opens without a stick.
    mock->pull(refusing);
    ASSERT_TRUE(listFollows(0));
    EXPECT_EQ(label("changesLabel"),
              "没有找到已挂载的U盘。插好U盘后按“刷新”，或按“选择文件夹…”选择U盘的根文件夹。");
    EXPECT_FALSE(button("writeButton")->isEnabled());
}

TEST_F(StickDialogTest, EjectWhenTheDiskServiceHasGoneSaysSo) {
    // A bus and mock of this test's own, because it takes the service down and the suite's must go
    // on for the other tests.
    PrivateBus& ownBus = *(otherBus = std::make_unique<PrivateBus>());
    auto ownMock = std::make_unique<UDisksMock>(ownBus);
    ASSERT_TRUE(ownMock->error().isEmpty()) << ownMock->error().toStdString();
    MockDrive stick{.name = "sdb1", .device = "/dev/sdb1", .mountPoint = root(stickRoot)};
    ownMock->add(stick);
    volumes.push_back({root(stickRoot), stick.device, {}, "vfat", 5000000, false});
    // The table is volumes as it stands, so the stick stays mounted there after the service has
    // gone. No media folders are given, and the listing comes from the service while it lasts.
    media = std::make_unique<DesktopMedia>([this] { return volumes; }, ownBus.connection(), calls);
    dialog = std::make_unique<StickDialog>(thisWeek.schedule, *media, dialogs, calls);
    dialog->show();
    ASSERT_TRUE(button("ejectButton")->isEnabled());
    // Destroying the mock takes the service off the bus while the window still offers the eject.
    ownMock.reset();
    const std::string result =
        "无法安全弹出：没有找到桌面的磁盘服务（UDisks2）。请在桌面上弹出U盘后再拔出。";
    dialogs.answerMessage(Answer::Ok);
    // Before the window hears that the service went.
    button("ejectButton")->click();
    // Only the beginning is compared, since details follow whose wording the test does not fix.
    EXPECT_EQ(lastBox().substr(0, result.size()), result);
    EXPECT_EQ(label("resultLabel"), result);
}

// The window's commands are named for a screen reader by their captions and reached with Tab.
TEST_F(StickDialogTest, EveryCommandIsNamedAndReachedByKeyboard) {
    plugIn(stickRoot, "sdb1");
    open();
    dialog->activateWindow();
    // Keyboard focus belongs to the active window. Without this wait focusWidget() could be null
    // and the key presses below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    list()->setFocus();
    QStringList reached;
    // Eight presses are more than the five buttons, which leaves room for other widgets in the tab
    // order. A button met a second time is not added again, so reached holds them in the order of
    // their first visit.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
            EXPECT_EQ(b->accessibleName(), b->text());
            if (!reached.contains(b->text())) reached << b->text();
        }
    }
    EXPECT_EQ(reached, (QStringList{"刷新", "选择文件夹…", "写入", "安全弹出", "关闭"}));

    // From the list, the first Tab reaches "刷新" and the second "选择文件夹…".
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button("chooseFolderButton"));
    // The chooser is cancelled at once; that it opened at all shows that Space works the button
    // without a mouse.
    dialogs.answerFile(std::nullopt);
    QTest::keyClick(button("chooseFolderButton"), Qt::Key_Space);
    EXPECT_EQ(lastBox(), "选择U盘的根文件夹");
}

}  // namespace
