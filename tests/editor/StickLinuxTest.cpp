// "写入U盘…" from the editor: the shown timer committed first as Save does, no file name asked
// for, the PC's file and the modified state left as they are, and the status line saying where
// the verified copy went. The stick is a folder of the test's, mounted in a fixture tree and
// known to the disk service mocked on a private bus.
#include <QFile>
#include <QPushButton>

#include "EditorStickFixture.h"
#include "FileFaults.h"
#include "info/HelpWindow.h"

namespace {

TEST_F(EditorStick, TheButtonSitsInTheStripWithItsKey) {
    QPushButton* stickButton = button("stickButton");
    EXPECT_EQ(stickButton->parentWidget()->objectName(), "commandStrip");
    EXPECT_EQ(stickButton->geometry(), QRect(16, 96, 100, 25));
    EXPECT_EQ(stickButton->text(), "写入U盘…");
    EXPECT_EQ(stickButton->accessibleName(), "写入U盘…");
    EXPECT_TRUE(stickButton->toolTip().contains("Ctrl+Shift+S"));
    EXPECT_FALSE(stickButton->isEnabled()) << "nothing to write without a document";
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(commands->stick().dialog(), nullptr);
    newDocument();
    EXPECT_TRUE(stickButton->isEnabled());
}

// A new document goes onto the stick as it is shown, without a name on the PC; it stays new and
// modified, and the status line names the copy.
TEST_F(EditorStick, ANewDocumentIsWrittenAsShownWithoutAFileName) {
    newDocument();
    click(checkBox("tuesdayBox"));
    enter(lineEdit("startHourEdit"), "07");
    const std::string line = panel(1);
    writeToStick();
    expectNoBox();
    EXPECT_EQ(readFile(onStick()), newTimerFileBytes(document.schedule()));
    EXPECT_EQ(document.schedule().record(1, 1)[Field::WeekDays], 0x02);
    EXPECT_EQ(document.schedule().record(1, 1)[Field::StartHour], 0x07);
    EXPECT_EQ(document.state(), DocumentState::New);
    EXPECT_EQ(document.path(), "");
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(panel(1), line + "　　已写入并核对：" + onStick());
}

TEST_F(EditorStick, AFileDocumentStaysBoundToItsFileAndUnmodified) {
    const std::string pcFile = path("week.mtf");
    const Bytes saved = newTimerFileBytes(scheduleBeforeReading());
    writeFile(pcFile, saved);
    form->openFile(pcFile);
    ASSERT_EQ(document.state(), DocumentState::File);
    const std::string windowTitle = title();
    writeToStick();
    EXPECT_EQ(readFile(onStick()), newTimerFileBytes(document.schedule()));
    EXPECT_EQ(document.path(), pcFile);
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(isHeld(pcFile));
    EXPECT_EQ(title(), windowTitle);

    // An edit goes onto the stick, not into the PC's file, and still waits to be saved.
    click(checkBox("fridayBox"));
    dialogs.answerMessage(Answer::Yes);  // the stick's file is replaced
    writeToStick();
    dialogs.clearBoxes();
    EXPECT_TRUE(document.schedule().record(1, 1)[Field::WeekDays] & 0x10);
    EXPECT_EQ(readFile(onStick()), newTimerFileBytes(document.schedule()));
    EXPECT_EQ(readFile(pcFile), saved);
    EXPECT_TRUE(document.isModified());
}

// The status line names the last verified copy once, however many were made; a failed write
// leaves no success on it.
TEST_F(EditorStick, TheStatusLineNamesOnlyTheLastVerifiedCopy) {
    newDocument();
    const std::string line = panel(1);
    writeToStick();
    dialogs.answerMessage(Answer::Yes);  // the stick's file is replaced
    writeToStick();
    dialogs.clearBoxes();
    EXPECT_EQ(panel(1), line + "　　已写入并核对：" + onStick());

    faults::failWrites(calls);
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::Ok);  // the failure
    writeToStick();
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Error);
    dialogs.clearBoxes();
    EXPECT_EQ(panel(1), line);
}

// The same window: a write that fails after one that succeeded takes the success back.
TEST_F(EditorStick, AFailedWriteAfterASuccessInOneWindowLeavesNoSuccess) {
    newDocument();
    const std::string line = panel(1);
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    StickDialog* dialog = commands->stick().dialog();
    ASSERT_TRUE(dialog);
    click(dialog->findChild<QPushButton*>("writeButton"));
    EXPECT_EQ(panel(1), line + "　　已写入并核对：" + onStick());

    faults::failWrites(calls);
    dialogs.answerMessage(Answer::Yes);  // the stick's file is replaced
    dialogs.answerMessage(Answer::Ok);   // the failure
    click(dialog->findChild<QPushButton*>("writeButton"));
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Error);
    dialogs.clearBoxes();
    EXPECT_EQ(panel(1), line);
    dialog->close();
}

TEST_F(EditorStick, F1OpensTheHelpFromTheStickWindow) {
    newDocument();
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    StickDialog* dialog = commands->stick().dialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    press(QKeySequence(Qt::Key_F1));
    bool shown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        shown = shown || (qobject_cast<HelpWindow*>(w) && w->isVisible());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialog->isVisible()) << "the stick window stays";
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<HelpWindow*>(w)) w->close();
    dialog->close();
}

// As with Save: a box whose text is refused keeps the focus and nothing is written.
TEST_F(EditorStick, ARefusedBoxStopsTheCommand) {
    newDocument();
    click(lineEdit("startHourEdit"));
    lineEdit("startHourEdit")->selectAll();
    QTest::keyClicks(lineEdit("startHourEdit"), "24");
    dialogs.answerMessage(Answer::Ok);
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    expectMessage("输入的数值超出范围 (0-23),请重新输入。", MessageKind::Error, Button::Ok);
    EXPECT_EQ(commands->stick().dialog(), nullptr);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(onStick())));
}

}  // namespace
