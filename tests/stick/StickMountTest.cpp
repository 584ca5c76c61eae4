// The stick window over file systems really mounted where desktops mount media, in a private
// mount namespace, without the disk service: a read-only stick, and the list following the
// system's mount table.
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "MountNamespaceMain.h"
#include "PrivateMounts.h"
#include "ScriptedDialogs.h"
#include "TimerFiles.h"
#include "UDisksMock.h"
#include "stick/StickDialog.h"

namespace {

// A tmpfs over /run hides the machine's /run from this program only, so that /run/media may
// be made there.
const QString Media = QStringLiteral("/run/media/teacher");

class StickMountTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!mountNamespaceRefusal().empty()) GTEST_SKIP() << mountNamespaceRefusal();
        ASSERT_TRUE(empty.error().isEmpty()) << empty.error().toStdString();
        const std::string error = mountTmpfsAt("/run", "size=1m", 0);
        if (!error.empty()) GTEST_SKIP() << error;
        dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
        schedule.put(1, 1, tracksTimer(1, 0x01, 0x08, 0x00));
    }
    void TearDown() override {
        dialog.reset();
        media.reset();
        umount2("/run", MNT_DETACH);
        EXPECT_EQ(dialogs.pending(), 0u) << "scripted answers left unused";
    }

    void open() {
        media = std::make_unique<DesktopMedia>(systemMounts, empty.connection());
        ASSERT_TRUE(media->watchMountTable(QStringLiteral("/proc/self/mountinfo")));
        dialog =
            std::make_unique<StickDialog>(schedule.schedule, *media, dialogs, realSystemCalls());
        dialog->show();
    }
    QTreeWidget* list() const { return dialog->findChild<QTreeWidget*>("mediaList"); }
    QPushButton* button(const char* name) const { return dialog->findChild<QPushButton*>(name); }
    std::string label(const char* name) const {
        return dialog->findChild<QLabel*>(name)->text().toStdString();
    }
    // The row of the medium mounted at root, among those the machine may have of its own.
    QTreeWidgetItem* rowAt(const QString& root) const {
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            if (list()->topLevelItem(i)->text(1) == root) return list()->topLevelItem(i);
        return nullptr;
    }
    bool listed(const QString& root, bool expected) const {
        return QTest::qWaitFor([&] { return (rowAt(root) != nullptr) == expected; }, 5000);
    }

    PrivateBus empty;
    TimerFileContent schedule;
    ScriptedDialogs dialogs;
    std::unique_ptr<DesktopMedia> media;
    std::unique_ptr<StickDialog> dialog;
};

TEST_F(StickMountTest, AStickMountedReadOnlyIsNotOfferedForWriting) {
    const QString locked = Media + QStringLiteral("/LOCKED");
    const std::string path = locked.toStdString();
    ASSERT_EQ(mountTmpfsAt(path, "size=256k", 0), "");
    const TimerFileContent lastWeek = schoolWeek();
    lastWeek.write(path + "/tltiming.mtf");
    ASSERT_EQ(mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    open();
    ASSERT_TRUE(rowAt(locked));
    list()->setCurrentItem(rowAt(locked));
    EXPECT_EQ(rowAt(locked)->text(0), QStringLiteral("medium（未确认是U盘）"));
    EXPECT_FALSE(button("writeButton")->isEnabled());
    EXPECT_FALSE(button("ejectButton")->isEnabled());
    EXPECT_EQ(label("reasonLabel"),
              "U盘是只读挂载的（可能拨上了写保护开关），无法写入。\n"
              "没有磁盘服务，无法在这里安全弹出：请在桌面上弹出U盘后再拔出。");
    button("writeButton")->click();
    EXPECT_TRUE(dialogs.boxes().empty());
}

// Mounted and unmounted by others while the window is open: the mount table says so.
TEST_F(StickMountTest, TheListFollowsTheMountTable) {
    open();
    const QString week = Media + QStringLiteral("/WEEK");
    EXPECT_FALSE(rowAt(week));
    ASSERT_EQ(mountTmpfsAt(week.toStdString(), "size=256k", 0), "");
    ASSERT_TRUE(listed(week, true));

    list()->setCurrentItem(rowAt(week));
    dialogs.answerMessage(Answer::Yes);  // not confirmed, and tmpfs is no FAT
    QTest::mouseClick(button("writeButton"), Qt::LeftButton);
    const std::string written = week.toStdString() + "/tltiming.mtf";
    EXPECT_EQ(label("resultLabel"), "已写入并核对：" + written);
    {
        std::ifstream in(written, std::ios::binary);
        EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}),
                  newTimerFileBytes(schedule.schedule));
    }

    ASSERT_EQ(umount2(week.toStdString().c_str(), 0), 0) << strerror(errno);
    ASSERT_TRUE(listed(week, false));
    // What was done stays said; only a failure goes with the media it was about.
    EXPECT_EQ(label("resultLabel"), "已写入并核对：" + written);
}

}  // namespace
