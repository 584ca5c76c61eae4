// "另存为…" and the title's mark of unsaved changes.
#include <QSet>
#include <QShortcut>
#include <algorithm>
#include <filesystem>

#include "EditorFixture.h"
#include "lists/ListWindow.h"
#include "names/CompanionFile.h"

namespace {

const std::string TitleBase = "VA3zavez定时编辑";

// The title shows a file's path as the system writes paths.
std::string fileTitle(const std::string& file) {
    std::string shown = file;
#ifdef _WIN32
    std::replace(shown.begin(), shown.end(), '/', '\\');
#endif
    return TitleBase + "---" + shown;
}

class EditorSaveAs : public EditorFixture {
protected:
    // A new document with Wednesday ticked, saved into file.
    void saveNewDocument(const std::string& file) {
        newDocument();
        click(checkBox("wednesdayBox"));
        dialogs.answerFile(file);
        click(button("saveFileButton"));
        dialogs.clearBoxes();
        ASSERT_EQ(document.path(), file);
    }
    void nameTimerOne(const std::string& name) {
        document.change("name",
                        [&](Schedule&, NameEdits& names) { names.set(timerKey(1, 1), name); });
    }
};

// The dialog proposes the file's own name; once saved elsewhere the document holds the new file
// and lets the old one go as it was, its companion too; Save writes the new one from then on.
TEST_F(EditorSaveAs, HoldsTheNewFileAndLetsTheOldOneGoUntouched) {
    const std::string first = path("first.mtf");
    const std::string second = path("second.mtf");
    saveNewDocument(first);
    nameTimerOne("第一节 上课");
    click(button("saveFileButton"));
    const Bytes firstBytes = readFile(first);
    const Bytes firstNames = readFile(companionPath(first));
    ASSERT_FALSE(firstNames.empty());

    click(checkBox("thursdayBox"));
    nameTimerOne("第一节 下课");
    dialogs.answerFile(second);
    click(button("saveAsButton"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    const FileDialogOptions& d = dialogs.lastBox().file;
    EXPECT_TRUE(d.saving);
    EXPECT_EQ(d.title, "定时文件另存为");
    EXPECT_EQ(d.fileName, first);
    EXPECT_EQ(d.defaultSuffix, "mtf");
    EXPECT_TRUE(d.confirmOverwrite);
    dialogs.clearBoxes();

    EXPECT_EQ(document.path(), second);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(title(), fileTitle(second));
    EXPECT_TRUE(isHeld(second));
    EXPECT_FALSE(isHeld(first));
    EXPECT_EQ(readFile(first), firstBytes);
    EXPECT_EQ(readFile(companionPath(first)), firstNames);
    EXPECT_EQ(readFile(second)[Field::WeekDays], 0x0C);
    const CompanionRead names = readCompanion(companionPath(second), realSystemCalls());
    EXPECT_EQ(names.read.names.nameOf(timerKey(1, 1)), "第一节 下课");

    click(checkBox("fridayBox"));
    click(button("saveFileButton"));
    expectNoBox();
    EXPECT_EQ(readFile(second)[Field::WeekDays], 0x1C);
    EXPECT_EQ(readFile(first), firstBytes);
}

// Cancelled, nothing changes; a file that cannot be made is said as Save says it, and the
// dialog comes again. A new document's Save As is its first save.
TEST_F(EditorSaveAs, CancelAndFailureKeepTheDocumentWhereItWas) {
    EXPECT_FALSE(button("saveAsButton")->isEnabled()) << "without a document";
    const std::string first = path("first.mtf");
    saveNewDocument(first);
    click(checkBox("thursdayBox"));
    dialogs.answerFile(std::nullopt);
    click(button("saveAsButton"));
    dialogs.clearBoxes();
    EXPECT_EQ(document.path(), first);
    EXPECT_TRUE(document.isModified());

    dialogs.answerFile(path("missing") + "/second.mtf");
    answerFailedSave();
    click(button("saveAsButton"));
    ASSERT_EQ(dialogs.boxes().size(), 3u);
    expectFailedSave("创建定时文件失败！", "文件或文件夹不存在。", 3);
    EXPECT_EQ(document.path(), first);
    EXPECT_TRUE(isHeld(first));
    EXPECT_TRUE(document.isModified());

    dialogs.answerMessage(Answer::No);
    newDocument();
    dialogs.clearBoxes();
    const std::string fresh = path("fresh.mtf");
    dialogs.answerFile(fresh);
    click(button("saveAsButton"));
    dialogs.clearBoxes();
    EXPECT_EQ(document.path(), fresh);
    EXPECT_TRUE(isHeld(fresh));
    EXPECT_EQ(title(), fileTitle(fresh));
}

// Ctrl+Shift+A, named in the tool tip; no key of the editor is taken twice, which would leave
// both commands without it, the platform's Save As key included.
TEST_F(EditorSaveAs, HasItsKeyAndTakesNoneTwice) {
    QPushButton* saveAs = button("saveAsButton");
    EXPECT_EQ(saveAs->accessibleName(), saveAs->text());
    EXPECT_EQ(saveAs->geometry(), QRect(16, 280, 100, 25));
    EXPECT_TRUE(saveAs->toolTip().contains(QStringLiteral("快捷键：Ctrl+Shift+A")));
    QSet<QKeySequence> keys;
    for (const QShortcut* shortcut : form->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        for (const QKeySequence& k : shortcut->keys()) {
            EXPECT_FALSE(keys.contains(k)) << k.toString().toStdString();
            keys << k;
        }

    const std::string first = path("first.mtf");
    saveNewDocument(first);
    const std::string second = path("second.mtf");
    dialogs.answerFile(second);
    QTest::keyClick(form.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    dialogs.clearBoxes();
    EXPECT_EQ(document.path(), second);
}

// The title keeps its text and gains the desktop's mark while changes are unsaved: an edit, typed
// text not yet left, a step; saving or undoing back to the saved state takes it away.
TEST_F(EditorSaveAs, TheTitleMarksUnsavedChanges) {
    EXPECT_EQ(shownTitle(*form), TitleBase);
    newDocument();
    EXPECT_EQ(shownTitle(*form), TitleBase + "---新文件 ");
    click(checkBox("mondayBox"));
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(shownTitle(*form), TitleBase + "---新文件 *");

    // A file's name may hold the placeholder's characters; they stay text. Windows allows no
    // '*' in a name.
#ifdef _WIN32
    const std::string odd = path("a[b].mtf");
#else
    const std::string odd = path("a[*]b.mtf");
#endif
    dialogs.answerFile(odd);
    click(button("saveFileButton"));
    dialogs.clearBoxes();
    EXPECT_EQ(shownTitle(*form), fileTitle(odd));
    EXPECT_EQ(title(), fileTitle(odd));

    QLineEdit* hour = lineEdit("startHourEdit");
    click(hour);
    QTest::keyClicks(hour, "7");
    EXPECT_EQ(shownTitle(*form), fileTitle(odd) + "*") << "typed, not yet left";
    QTest::keyClick(hour, Qt::Key_Tab);
    click(button("saveFileButton"));
    EXPECT_EQ(shownTitle(*form), fileTitle(odd));

    click(checkBox("tuesdayBox"));
    click(button("nextTimerButton"));
    EXPECT_EQ(shownTitle(*form), fileTitle(odd) + "*");
    click(button("undoButton"));
    EXPECT_EQ(shownTitle(*form), fileTitle(odd)) << "back at the saved state";

    // A delete in the check list of a slot deleted and saved changes no byte, yet the document
    // counts it as an edit.
    const auto deleteRow41 = [&] {
        click(button("checkListButton"));
        ListWindow& list = *form->listWindow();
        grid(list)->setCurrentCell(40, 0);
        dialogs.answerMessage(Answer::Yes);
        deleteButton(list)->click();
        dialogs.clearBoxes();
        return &list;
    };
    backButton(*deleteRow41())->click();
    click(button("saveFileButton"));
    ASSERT_EQ(shownTitle(*form), fileTitle(odd));
    ListWindow& list = *deleteRow41();
    ASSERT_TRUE(document.isModified());
    EXPECT_EQ(shownTitle(*form), fileTitle(odd) + "*");
    backButton(list)->click();
}

}  // namespace
