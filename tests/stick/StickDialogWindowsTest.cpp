// The stick dialog on Windows over a real removable drive (Wine's E:, which cmake/wine-run.sh
// makes a removable drive of a folder; on a PC a stick in E:), with scripted boxes: the same
// questions, messages and promise as on Linux.
#include "stick/StickDialog.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ScriptedDialogs.h"
#include "TimerFiles.h"
#include "media/WindowsMedia.h"
#include "platform/FileNames.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t Mon = 0x01;

// A file that cannot be opened gives no bytes instead of an exception, so a missing file shows up
// as a failed comparison.
Bytes readBytes(const std::string& path) {
    std::ifstream in(fileSystemPath(path), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The error_code overload keeps an unreadable drive from throwing; such an error counts as "not
// there".
bool exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(fileSystemPath(path), ignored);
}

class StickDialogWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (GetDriveTypeW(L"E:\\") != DRIVE_REMOVABLE)
            GTEST_SKIP() << "E: is no removable drive here";
        // A timer file left by an earlier run would change the question asked and the changes
        // listed.
        clearStick();
        dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
        // The two contents differ in one value, 0x08 against 0x09, so replacing one by the other
        // is a real change the dialog has to ask about.
        thisWeek.put(1, 1, tracksTimer(1, Mon, 0x08, 0x00));
        lastWeek.put(1, 1, tracksTimer(1, Mon, 0x09, 0x00));
    }
    void TearDown() override {
        // The dialog goes first, before the files it worked on are removed and the unused answers
        // are counted.
        dialog.reset();
        clearStick();
        EXPECT_EQ(dialogs.pending(), 0u) << "scripted answers left unused";
    }
    // Both spellings are removed because a folder behind Wine may tell upper from lower case. The
    // names are mostly absent, so errors are ignored.
    static void clearStick() {
        std::error_code ignored;
        for (const char* name : {"E:/tltiming.mtf", "E:/TLTIMING.MTF", "E:/tltiming.mtf.part"})
            std::filesystem::remove(fileSystemPath(name), ignored);
    }
    // Call this after the test has put its files on the stick, so that the dialog finds them. The
    // media must exist before the dialog, which is handed a reference to it.
    void open() {
        media = std::make_unique<WindowsMedia>(realVolumeCalls(), calls);
        dialog = std::make_unique<StickDialog>(thisWeek.schedule, *media, dialogs, calls);
        dialog->show();
    }
    // The row of E: (its root in the second column), chosen.
    const QTreeWidgetItem* stickRow() const {
        auto* list = dialog->findChild<QTreeWidget*>("mediaList");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = list->topLevelItem(i);
            if (row->text(1) != QStringLiteral("E:\\")) continue;
            // Choosing the row is a needed side effect: the labels and buttons the tests read next
            // speak of the chosen medium.
            list->setCurrentItem(row);
            return row;
        }
        // Null when E: is not listed, so callers assert on it before going on.
        return nullptr;
    }
    // The name is the widget's object name; an unknown one gives null, here and in label().
    QPushButton* button(const char* name) const { return dialog->findChild<QPushButton*>(name); }
    std::string label(const char* name) const {
        return dialog->findChild<QLabel*>(name)->text().toStdString();
    }
    static void click(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Expects exactly one box since the last clearing, and clears it so that the next step counts
    // from zero. The check does not end the test, hence the empty text when there was no box.
    std::string lastBox() {
        EXPECT_EQ(dialogs.boxes().size(), 1u);
        const std::string text = dialogs.boxes().empty() ? "" : dialogs.lastBox().text;
        dialogs.clearBoxes();
        return text;
    }

    TimerFileContent thisWeek, lastWeek;
    // A copy for each test's fixture, so a call replaced by one test does not reach the next.
    SystemCalls calls = realSystemCalls();
    ScriptedDialogs dialogs;
    std::unique_ptr<WindowsMedia> media;
    // Declared last and therefore destroyed first, before the media, boxes and calls it was built
    // with.
    std::unique_ptr<StickDialog> dialog;
};

TEST_F(StickDialogWindowsTest, ListsTheRemovableDriveAsksBeforeReplacingThenWritesAndVerifies) {
    // The upper-case name matters: the dialog has to keep the name it finds, not use the
    // lower-case one it gives a new file.
    lastWeek.write("E:/TLTIMING.MTF");
    open();
    const QTreeWidgetItem* row = stickRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(5), QStringLiteral("TLTIMING.MTF"));
    EXPECT_EQ(label("changesLabel"), "写入后U盘上的 TLTIMING.MTF 将有这些变化：");
    QSignalSpy verified(dialog.get(), &StickDialog::verifiedCopy);

    // Wine's drive over a folder reports NTFS, which the dialog warns of; a FAT stick does not.
    const std::string warnings = label("warningsLabel");
    // Queued before the click, because the box is answered while the click is still being handled.
    dialogs.answerMessage(Answer::Yes);
    click(button("writeButton"));
    // The warnings take a line of their own only when there are any: two lines in all on a stick
    // without warnings, more with them.
    EXPECT_EQ(lastBox(), "U盘上已有定时文件 TLTIMING.MTF，写入将替换它（变化见列表）。\n" +
                             (warnings.empty() ? "" : warnings + "\n") + "是否写入？");
    EXPECT_EQ(readBytes("E:/TLTIMING.MTF"), newTimerFileBytes(thisWeek.schedule));
    EXPECT_FALSE(exists("E:/tltiming.mtf.part"));
    // Shown as Windows writes paths.
    EXPECT_EQ(label("resultLabel"), "已写入并核对：E:\\TLTIMING.MTF");
    ASSERT_EQ(verified.count(), 1);
    EXPECT_TRUE(button("ejectButton")->isEnabled());
    EXPECT_EQ(label("changesLabel"), "U盘上的 TLTIMING.MTF 与当前的定时数据相同。");
}

// A stick just formatted holds nothing, and a drive's root lists no "." or "..": nothing found
// there is no failure to read it.
TEST_F(StickDialogWindowsTest, AnEmptyStickTakesANewFile) {
    std::error_code ignored;
    // Everything in the root of E: goes, not just the names clearStick() knows, so the drive must
    // hold nothing worth keeping.
    for (const auto& entry : std::filesystem::directory_iterator(fileSystemPath("E:/"), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    open();
    ASSERT_NE(stickRow(), nullptr);
    EXPECT_EQ(label("changesLabel"), "U盘上没有定时文件，将新建 tltiming.mtf。");
    EXPECT_EQ(label("reasonLabel"), "");
    EXPECT_TRUE(button("writeButton")->isEnabled());
}

TEST_F(StickDialogWindowsTest, AFullStickSaysSoAndKeepsItsFile) {
    lastWeek.write("E:/tltiming.mtf");
    open();
    ASSERT_NE(stickRow(), nullptr);
    // Fails as WriteFile does on a full disk: FALSE, with the reason in the last error. It is put
    // in after open(), so the test relies on the dialog seeing later changes to calls.
    calls.writeFile = [](FileHandle, const void*, unsigned long, unsigned long*, std::int64_t) {
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    };
    // Yes answers the question about replacing, Ok closes the error that follows.
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::Ok);
    click(button("writeButton"));
    // Question and error make two boxes, which is why lastBox(), made for one, is not used here.
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Error);
    const std::string failure = "U盘空间不足，写不下定时文件。U盘上原有的 tltiming.mtf 没有改变。";
    EXPECT_EQ(dialogs.lastBox().text, failure);
    dialogs.clearBoxes();
    EXPECT_EQ(label("resultLabel"), failure);
    // The old file must be there byte for byte, and the next check wants no partial file beside
    // it.
    EXPECT_EQ(readBytes("E:/tltiming.mtf"), lastWeek.bytes());
    EXPECT_FALSE(exists("E:/tltiming.mtf.part"));
}

}  // namespace
