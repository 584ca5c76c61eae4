// The stick dialog over a tree of mounts whose roots are the test's folders, the disk service
// mocked on a private bus, and scripted boxes.
#include "stick/StickDialog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TimerFiles.h"
#include "UDisksMock.h"
#include "analysis/ScheduleDiff.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t Mon = 0x01;

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StickDialogTest : public ::testing::Test {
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
        dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
        thisWeek.put(1, 1, tracksTimer(1, Mon, 0x08, 0x00))
            .put(1, 2, tracksTimer(2, Mon, 0x12, 0x00));
        lastWeek.put(1, 1, tracksTimer(1, Mon, 0x09, 0x00))
            .put(1, 2, tracksTimer(2, Mon, 0x12, 0x00));
    }
    void TearDown() override {
        dialog.reset();
        EXPECT_EQ(dialogs.pending(), 0u) << "scripted answers left unused";
    }

    static QString root(const TempDir& dir) { return QFile::decodeName(dir.path().c_str()); }
    // A stick mounted at the folder, known to the mount table and to the service.
    void plugIn(const TempDir& dir, const QString& name, const QString& fileSystem = "vfat",
                qint64 bytesFree = 5000000, const QString& unmountError = {}) {
        MockDrive drive{.name = name,
                        .device = "/dev/" + name.toUtf8(),
                        .mountPoint = root(dir),
                        .label = QStringLiteral("WEEK"),
                        .fileSystem = fileSystem,
                        .vendor = QStringLiteral("Kingston"),
                        .model = QStringLiteral("DataTraveler"),
                        .unmountError = unmountError};
        mock->add(drive);
        drives.push_back(drive);
        volumes.push_back({root(dir), drive.device, drive.label, fileSystem, bytesFree, false});
    }
    void open(QDBusConnection connection = bus->connection()) {
        media = std::make_unique<DesktopMedia>([this] { return volumes; }, connection, calls);
        dialog = std::make_unique<StickDialog>(thisWeek.schedule, *media, dialogs, calls);
        dialog->show();
    }

    QTreeWidget* list() const { return dialog->findChild<QTreeWidget*>("mediaList"); }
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
    static void click(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    std::string lastBox() {
        EXPECT_EQ(dialogs.boxes().size(), 1u);
        const std::string text = dialogs.boxes().empty() ? "" : dialogs.lastBox().text;
        dialogs.clearBoxes();
        return text;
    }

    static PrivateBus* bus;
    static UDisksMock* mock;
    TimerFileContent thisWeek, lastWeek;
    TempDir stickRoot{"stick"};
    std::vector<MockDrive> drives;
    std::vector<MountedVolume> volumes;
    SystemCalls calls = realSystemCalls();
    ScriptedDialogs dialogs;
    std::unique_ptr<DesktopMedia> media;
    std::unique_ptr<StickDialog> dialog;
};

PrivateBus* StickDialogTest::bus = nullptr;
UDisksMock* StickDialogTest::mock = nullptr;

TEST_F(StickDialogTest, ListsTheSticksAndShowsWhatTheOnlyOneWouldChange) {
    lastWeek.write(stickRoot.file("TLTIMING.MTF"));
    plugIn(stickRoot, "sdb1");
    open();
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = list()->topLevelItem(0);
    const QStringList cells = {row->text(0), row->text(1), row->text(2), row->text(3),
                               row->text(4)};
    EXPECT_EQ(cells,
              (QStringList{"Kingston DataTraveler", "WEEK", "4.8 MB", "vfat", "TLTIMING.MTF"}));
    EXPECT_EQ(list()->currentItem(), row);
    EXPECT_EQ(label("changesLabel"), "写入后U盘上的 TLTIMING.MTF 将有这些变化：");
    EXPECT_EQ(changes(), std::vector<std::string>{"程序 1，定时 01：开始时间 09:00:00 → 08:00:00"});
    EXPECT_EQ(label("warningsLabel"), "");
    EXPECT_TRUE(button("writeButton")->isEnabled());
    EXPECT_FALSE(button("ejectButton")->isEnabled());
}

TEST_F(StickDialogTest, ChoosesNoneOfSeveralAndSaysWhenThereIsNone) {
    open();
    EXPECT_EQ(label("changesLabel"), "没有找到已挂载的U盘。插好U盘后按“刷新”。");
    EXPECT_FALSE(button("writeButton")->isEnabled());

    TempDir second("stick");
    plugIn(stickRoot, "sdb1");
    plugIn(second, "sdc1");
    click(button("refreshButton"));
    EXPECT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(list()->currentItem(), nullptr);
    EXPECT_EQ(label("changesLabel"), "请选择要写入的U盘。");
    EXPECT_FALSE(button("writeButton")->isEnabled());
}

TEST_F(StickDialogTest, WithoutTheDiskServiceItSaysWhyNoStickIsListed) {
    PrivateBus empty;
    ASSERT_TRUE(empty.error().isEmpty()) << empty.error().toStdString();
    plugIn(stickRoot, "sdb1");
    open(empty.connection());
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(label("changesLabel"), "没有找到桌面的磁盘服务（UDisks2），无法知道哪个是U盘。");
}

TEST_F(StickDialogTest, AsksBeforeReplacingLastWeeksFileThenWritesAndVerifies) {
    const std::string onStick = stickRoot.file("TLTIMING.MTF");
    lastWeek.write(onStick);
    plugIn(stickRoot, "sdb1");
    open();
    QSignalSpy verified(dialog.get(), &StickDialog::verifiedCopy);
    const std::string question =
        "U盘上已有定时文件 TLTIMING.MTF，写入将替换它（变化见列表）。\n是否写入？";

    dialogs.answerMessage(Answer::No);
    click(button("writeButton"));
    EXPECT_EQ(lastBox(), question);
    EXPECT_EQ(readBytes(onStick), lastWeek.bytes());
    EXPECT_EQ(verified.count(), 0);

    dialogs.answerMessage(Answer::Yes);
    click(button("writeButton"));
    EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Confirmation);
    EXPECT_EQ(lastBox(), question);
    EXPECT_EQ(readBytes(onStick), newTimerFileBytes(thisWeek.schedule));
    EXPECT_EQ(label("resultLabel"), "已写入并核对：" + onStick);
    ASSERT_EQ(verified.count(), 1);
    EXPECT_EQ(verified[0][0].toString().toStdString(), onStick);
    EXPECT_TRUE(button("ejectButton")->isEnabled());
    EXPECT_EQ(label("changesLabel"), "U盘上的 TLTIMING.MTF 与当前的定时数据相同。");
    EXPECT_TRUE(changes().empty());
}

TEST_F(StickDialogTest, WarnsOfWhatMayKeepTheMachineFromReadingItAndAsks) {
    lastWeek.write(stickRoot.file("spare.mtf"));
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
    EXPECT_EQ(readBytes(stickRoot.file("spare.mtf")), lastWeek.bytes());
}

TEST_F(StickDialogTest, AFailedWriteSaysWhatHappenedAndLeavesTheStickAsItWas) {
    // A new file on a stick that warns of nothing is what the command is for: no question.
    plugIn(stickRoot, "sdb1");
    open();
    QSignalSpy verified(dialog.get(), &StickDialog::verifiedCopy);
    calls.pwrite = [](int, const void*, unsigned long, std::int64_t) -> long {
        errno = ENOSPC;
        return -1;
    };
    dialogs.answerMessage(Answer::Ok);
    click(button("writeButton"));
    const std::string failure = "U盘空间不足，写不下定时文件。U盘上没有写入 tltiming.mtf。";
    EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Error);
    EXPECT_EQ(lastBox(), failure);
    EXPECT_EQ(label("resultLabel"), failure);
    EXPECT_FALSE(QFile::exists(root(stickRoot) + "/tltiming.mtf"));
    EXPECT_FALSE(QFile::exists(root(stickRoot) + "/" + TemporaryFileName));
    EXPECT_EQ(verified.count(), 0);
    EXPECT_FALSE(button("ejectButton")->isEnabled());
}

TEST_F(StickDialogTest, EjectsTheStickOnceItIsVerifiedOrSaysToEjectItFromTheDesktop) {
    const struct {
        const char* what;
        QString unmountError;
        std::string result;
        bool box;
    } rows[] = {
        {"success", {}, "U盘已安全弹出，现在可以拔出。", false},
        {"busy", "org.freedesktop.UDisks2.Error.DeviceBusy",
         "无法安全弹出：U盘正被其他程序使用。请在桌面上弹出U盘后再拔出。", true},
        {"no permission", "org.freedesktop.UDisks2.Error.NotAuthorized",
         "无法安全弹出：没有权限。请在桌面上弹出U盘后再拔出。", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        mock->reset();
        drives.clear();
        volumes.clear();
        plugIn(stickRoot, "sdb1", "vfat", 5000000, r.unmountError);
        const MockDrive& stick = drives.back();
        open();
        click(button("writeButton"));
        ASSERT_TRUE(button("ejectButton")->isEnabled());
        if (r.box) dialogs.answerMessage(Answer::Ok);
        click(button("ejectButton"));
        if (r.box) {
            EXPECT_EQ(lastBox(), r.result);
        }
        EXPECT_EQ(label("resultLabel"), r.result);
        EXPECT_EQ(mock->calls(stick, "Unmount"), 1);
        EXPECT_EQ(mock->calls(stick, "PowerOff"), r.box ? 0 : 1);
        std::filesystem::remove(stickRoot.file("tltiming.mtf"));
        dialogs.clearBoxes();
    }
}

TEST_F(StickDialogTest, EjectWhenTheDiskServiceHasGoneSaysSo) {
    PrivateBus ownBus;
    auto ownMock = std::make_unique<UDisksMock>(ownBus);
    ASSERT_TRUE(ownMock->error().isEmpty()) << ownMock->error().toStdString();
    MockDrive stick{.name = "sdb1", .device = "/dev/sdb1", .mountPoint = root(stickRoot)};
    ownMock->add(stick);
    volumes.push_back({root(stickRoot), stick.device, {}, "vfat", 5000000, false});
    open(ownBus.connection());
    click(button("writeButton"));
    ownMock.reset();
    const std::string result =
        "无法安全弹出：没有找到桌面的磁盘服务（UDisks2）。请在桌面上弹出U盘后再拔出。";
    dialogs.answerMessage(Answer::Ok);
    click(button("ejectButton"));
    EXPECT_EQ(lastBox(), result);
    EXPECT_EQ(label("resultLabel"), result);
}

}  // namespace
