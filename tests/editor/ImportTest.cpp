// "导入…" as the editor offers it: a school's timetable copied from a spreadsheet becomes its
// bells with their names, from the strip's button, its key and Ctrl+V in the check list, as one
// step; the whole schedule from its text form, the run program shown as it changes.
#include <QClipboard>
#include <QTableView>
#include <QTableWidget>
#include <fstream>

#include "EditorFixture.h"
#include "edits/TimerEdits.h"
#include "importer/ImportDialog.h"
#include "lists/ListWindow.h"
#include "platform/FileNames.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"

namespace {

// As a spreadsheet copies the cells of a school's timetable: a title row, the header, a lesson
// a row, the lunch break without times, a line end after the last row.
const char* const SchoolTimetable =
    "XX中学作息时间表\t\t\n"
    "节次\t上课\t下课\n"
    "早读\t7:30\t7:50\n"
    "第一节\t8:00\t8:45\n"
    "第二节\t8:55\t9:40\n"
    "午休\t\t\n"
    "第三节\t14:00\t14:45\n";

class EditorImport : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(SchoolTimetable));
    }

    ImportDialog* openedDialog(const QObject& owner) {
        QApplication::processEvents();
        for (ImportDialog* dialog : owner.findChildren<ImportDialog*>()) {
            if (!dialog->isVisible()) continue;
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            return dialog;
        }
        return nullptr;
    }
    static void press(QKeyCombination keys) {
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        QApplication::processEvents();
    }
    // The rows that cannot be read are left out once the user agrees.
    void importLeavingOutOneRow(ImportDialog& dialog) {
        dialogs.answerMessage(Answer::Yes);
        click(::button(dialog, "importButton"));
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_EQ(dialogs.lastBox().text.rfind("有 1 行无法读取", 0), 0u);
        dialogs.clearBoxes();
        QApplication::processEvents();
    }
    std::string nameOf(int program, int slot) const {
        const NameEntry* entry = document.names().find(timerKey(program, slot));
        return entry ? entry->name : std::string();
    }
    std::string startOf(int program, int slot) const {
        const Timer t = decodeTimer(document.schedule().record(program, slot));
        return timeText(t.startHour, t.startMinute, t.startSecond);
    }
};

TEST_F(EditorImport, ASchoolsTimetableBecomesItsBellsWithNames) {
    EXPECT_FALSE(button("importButton")->isEnabled()) << "without a document";
    newDocument();
    EXPECT_EQ(button("importButton")->geometry(), QRect(16, 320, 100, 25)) << "in the strip";
    EXPECT_EQ(button("importButton")->accessibleName(), "导入…");
    click(button("importButton"));
    ImportDialog* dialog = openedDialog(*form);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(document.isModified()) << "nothing applied before the user confirms";
    importLeavingOutOneRow(*dialog);

    const struct {
        int slot;
        const char* start;
        const char* name;
    } bells[] = {{1, "07:30:00", "早读 上课"},   {2, "07:50:00", "早读 下课"},
                 {3, "08:00:00", "第一节 上课"}, {4, "08:45:00", "第一节 下课"},
                 {5, "08:55:00", "第二节 上课"}, {6, "09:40:00", "第二节 下课"},
                 {7, "14:00:00", "第三节 上课"}, {8, "14:45:00", "第三节 下课"}};
    for (const auto& bell : bells) {
        SCOPED_TRACE(bell.slot);
        EXPECT_EQ(startOf(1, bell.slot), bell.start);
        EXPECT_EQ(nameOf(1, bell.slot), bell.name);
    }
    EXPECT_TRUE(isEmptyRecord(document.schedule().record(1, 9)));
    EXPECT_EQ(document.undoName(), "导入定时（8 条）");
    EXPECT_NE(panel(1).find("已导入 8 条定时到程序（1）"), std::string::npos) << panel(1);
    // The editor shows the bell now in the slot it was on.
    EXPECT_EQ(text(lineEdit("startHourEdit")), "07");
    EXPECT_EQ(text(lineEdit("startMinuteEdit")), "30");

    // One undo takes every bell and name back; the shown slot holds the blank timer that
    // leaving it stored before the import.
    click(button("undoButton"));
    for (const auto& bell : bells) {
        EXPECT_TRUE(isFreeSlot(document.schedule(), 1, bell.slot)) << bell.slot;
        EXPECT_EQ(nameOf(1, bell.slot), "");
    }
    expectNoBox();
}

// Ctrl+V in the check list imports into the program it shows, and the list shows the bells.
TEST_F(EditorImport, CtrlVInTheCheckListImportsIntoItsProgram) {
    newDocument();
    click(radio("programRadio3"));
    click(button("checkListButton"));
    ListWindow* list = form->listWindow();
    ASSERT_NE(list, nullptr);
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    press(QKeyCombination(Qt::CTRL, Qt::Key_V));
    ImportDialog* dialog = openedDialog(*list);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(::combo(*dialog, "programCombo")->currentText(), "程序3");
    importLeavingOutOneRow(*dialog);
    EXPECT_EQ(nameOf(3, 3), "第一节 上课");
    EXPECT_EQ(list->cell(2, 2), "08:00:00");
    list->close();
    QApplication::processEvents();
}

// The weekly list's text goes back in whole: a question first, then one step, the run program
// shown as the text has it.
TEST_F(EditorImport, TheWholeScheduleFromItsText) {
    newDocument();
    Schedule replacement;
    replacement.clear();
    replacement.setRunProgram(4);
    Timer bell;
    bell.number = 2;
    bell.type = TimerType::Tracks;
    bell.tracks[0] = 3;
    bell.weekDays = 0x1F;
    bell.devices = AllDevices;
    bell.startHour = 0x07;
    std::uint8_t program = 4;
    storeTimer(bell, replacement, program, 2);
    const std::vector<std::uint8_t> bytes = newTimerFileBytes(replacement);
    std::ofstream(fileSystemPath(path("week.json")), std::ios::binary) << scheduleText(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));

    press(QKeyCombination(Qt::CTRL, Qt::Key_I));
    ImportDialog* dialog = openedDialog(*form);
    ASSERT_NE(dialog, nullptr);
    dialogs.answerFile(path("week.json"));
    press(QKeyCombination(Qt::CTRL, Qt::Key_O));
    dialogs.answerMessage(Answer::Yes);
    click(::button(*dialog, "importButton"));
    dialogs.clearBoxes();
    EXPECT_EQ(slot(4, 2), Bytes(replacement.record(4, 2), replacement.record(4, 2) + RecordSize));
    EXPECT_EQ(document.schedule().runProgram(), 4);
    EXPECT_EQ(combo("runProgramCombo")->currentIndex(), 3);
    click(button("undoButton"));
    EXPECT_EQ(combo("runProgramCombo")->currentIndex(), 0);
}

}  // namespace
