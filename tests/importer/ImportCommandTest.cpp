// "导入…" through a scripted face of the editor: it commits the shown timer first, opens the
// dialog over its owner with the clipboard's cells, and applies what the dialog shows as one
// step of the document's history, the timers' names with their bytes.
#include "importer/ImportCommand.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "ScriptedFace.h"
#include "TempDir.h"
#include "document/Document.h"
#include "platform/FileNames.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"

namespace {

using Requests = std::vector<std::string>;

// The header and two rows of two times each come to four timers in the tests that import this
// text: slots 1 and 2 from the first row, 3 and 4 from the second. The counts and names expected
// below rest on that.
const char* const Lessons =
    "节次\t上课\t下课\n"
    "第一节\t8:00\t8:45\n"
    "第二节\t8:55\t9:40\n";

class ImportCommandTest : public ::testing::Test {
protected:
    // A dialog that no test scripted an answer for becomes a failure. The clipboard belongs to the
    // whole process, so it is filled again for each test; one of them puts other text there.
    void SetUp() override {
        dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
        document.startNew();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(Lessons));
    }
    // An answer still pending means that a question the test counted on was not asked.
    void TearDown() override { EXPECT_EQ(dialogs.pending(), 0u) << "scripted answers left unused"; }

    // Hidden dialogs are passed over, because a closed one can still be a child of the owner when
    // the command opens the next. Null when no visible one is found.
    ImportDialog* dialogOver(QWidget& owner) {
        for (ImportDialog* d : owner.findChildren<ImportDialog*>())
            if (d->isVisible()) return d;
        return nullptr;
    }
    // The command returns while its dialog is still open, modal though it is, so a test can go on
    // to click in it. Null means that no dialog was opened.
    ImportDialog* open() {
        command.run();
        return dialogOver(editor.window());
    }
    // Radios on their indicator, buttons in their middle.
    static void click(QWidget* w) {
        // A radio button can be wider than its indicator and text, and a click in the empty part
        // would not reach it.
        const bool indicator = qobject_cast<QRadioButton*>(w) != nullptr;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                          indicator ? QPoint(8, w->height() / 2) : w->rect().center());
        QApplication::processEvents();
    }
    // The timer is taken by value, so writing the slot into its number leaves the caller's own
    // timer as it was.
    void put(int program, int slot, Timer t) {
        document.change(
            "prepare",
            [&](Schedule& s) {
                t.number = static_cast<std::uint8_t>(slot);
                auto p = static_cast<std::uint8_t>(program);
                storeTimer(t, s, p, slot);
            },
            Document::StepKind::Quiet);
    }
    // A missing entry reads as "(none)", which keeps it apart from an entry whose name is empty.
    std::string nameOf(int program, int slot) const {
        const NameEntry* entry = document.names().find(timerKey(program, slot));
        return entry ? entry->name : std::string("(none)");
    }
    bool isEmpty(int program, int slot) const {
        return isEmptyRecord(document.schedule().record(program, slot));
    }

    ScriptedDialogs dialogs;
    ScriptedFace editor;
    Document document;
    // Built from the three members above it, so it must stay declared after them; it is then also
    // destroyed before them.
    ImportCommand command{document, dialogs, editor};
};

TEST_F(ImportCommandTest, ARefusedBoxOpensNoDialog) {
    editor.refuseNextCommit();
    EXPECT_EQ(open(), nullptr);
    // The refusal is the one request made: the command stops there, without a message or a change.
    EXPECT_EQ(editor.requests(), Requests{"commit refused"});
}

// The bells with their names in one step, which undo takes back with the names.
TEST_F(ImportCommandTest, ImportsTheBellsWithTheirNamesAsOneStep) {
    ImportDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), &editor.window());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_FALSE(document.isModified()) << "nothing is applied before the user confirms";
    click(button(*dialog, "importButton"));
    EXPECT_EQ(document.undoName(), "导入定时（4 条）");
    const char* const names[] = {"第一节 上课", "第一节 下课", "第二节 上课", "第二节 下课"};
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(isEmpty(1, slot));
        EXPECT_EQ(nameOf(1, slot), names[slot - 1]);
        // The name must count as current for the record that now fills the slot, not merely be
        // present.
        EXPECT_FALSE(
            isStaleName(*document.names().find(timerKey(1, slot)), document.schedule(), 1, slot));
    }
    EXPECT_EQ(editor.requests(),
              (Requests{"commit", "say 已导入 4 条定时到程序（1）", "changed 1 1"}));

    document.undo();
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_TRUE(isEmpty(1, slot));
        EXPECT_EQ(nameOf(1, slot), "(none)");
    }
    // One undo emptied all four slots and their names, and nothing is left to undo: the import was
    // a single step.
    EXPECT_FALSE(document.canUndo());
    document.redo();
    EXPECT_EQ(nameOf(1, 3), "第二节 上课");
}

// A timer without a name takes its slot's old name away; a replaced program's other names go
// with their timers.
TEST_F(ImportCommandTest, OldNamesDoNotStickToNewTimers) {
    // Only the type and the devices are set, nothing to play, so the import takes slot 1 as free
    // and fills it first. The old name given to that slot below is the one that could stick.
    Timer blank;
    blank.type = TimerType::Tracks;
    blank.devices = AllDevices;
    put(1, 1, blank);
    put(1, 50, bellAt(0x06));
    document.change("name", [](Schedule&, NameEdits& names) {
        names.set(timerKey(1, 1), "旧的");
        names.set(timerKey(1, 50), "早操");
    });
    // One column with a header and one time: a single timer, with no name to bring along.
    QGuiApplication::clipboard()->setText("上课\n8:00\n");
    ImportDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    click(button(*dialog, "importButton"));
    EXPECT_FALSE(isEmpty(1, 1));
    EXPECT_EQ(nameOf(1, 1), "(none)");
    // The import so far went into free slots, so slot 50 keeps both its timer and its name.
    EXPECT_EQ(nameOf(1, 50), "早操");

    dialog = open();
    ASSERT_NE(dialog, nullptr);
    click(radio(*dialog, "replaceProgramRadio"));
    // The question comes up during the click on the import button, so its answer has to be queued
    // before it.
    dialogs.answerMessage(Answer::Yes);
    click(button(*dialog, "importButton"));
    dialogs.clearBoxes();
    EXPECT_EQ(document.undoName(), "导入定时（1 条，替换程序 1）");
    EXPECT_TRUE(isEmpty(1, 50));
    EXPECT_EQ(nameOf(1, 50), "(none)");
}

TEST_F(ImportCommandTest, CancelledMakesNothing) {
    ImportDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    QApplication::processEvents();
    EXPECT_FALSE(document.canUndo());
    // The commit comes before the dialog opens, so it stays in the list even when the dialog is
    // cancelled.
    EXPECT_EQ(editor.requests(), Requests{"commit"});
}

// The first import plays what the shown timer plays; the next starts as the last was left, in
// the program the editor shows then, keeping the program's timers.
TEST_F(ImportCommandTest, StartsFromTheShownTimerThenFromTheLastImport) {
    editor.timer.type = TimerType::Segment;
    editor.timer.segment = 2;
    // Day n is bit n - 1: 0x60 has bits 5 and 6 set and shows as "6,7". The zones count the same
    // way, so 0x03 shows as "1,2".
    editor.timer.weekDays = 0x60;
    editor.timer.zones[0] = 0x03;
    ImportDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(lineEdit(*dialog, "defaultContentEdit")->text(), "录音段落 2");
    EXPECT_EQ(lineEdit(*dialog, "defaultDaysEdit")->text(), "6,7");
    EXPECT_EQ(lineEdit(*dialog, "defaultZonesEdit")->text(), "1,2");
    // Differs from the "6,7" of the shown timer, which stays unchanged, so finding this text in
    // the second dialog proves that it came from the last import.
    lineEdit(*dialog, "defaultDaysEdit")->setText("一至五");
    click(radio(*dialog, "replaceProgramRadio"));
    // Program 1 holds no timers here, so replacing it asks nothing; a question would have no
    // scripted answer and would fail the test.
    click(button(*dialog, "importButton"));
    EXPECT_EQ(decodeTimer(document.schedule().record(1, 1)).type, TimerType::Segment);

    editor.program = 4;
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(lineEdit(*dialog, "defaultDaysEdit")->text(), "一至五");
    EXPECT_EQ(combo(*dialog, "programCombo")->currentText(), "程序4");
    // The last import replaced its program, yet the choice is not carried over: the next one
    // starts with free slots again.
    EXPECT_TRUE(radio(*dialog, "freeSlotsRadio")->isChecked());
    dialog->reject();
}

// Pasted into a check list: over the list, which has committed the shown timer already.
TEST_F(ImportCommandTest, OverAListItOpensOverTheList) {
    QWidget list;
    command.runOverList(list);
    ImportDialog* dialog = dialogOver(list);
    ASSERT_NE(dialog, nullptr);
    // No commit is asked for on this path; the one request is a message with empty text.
    EXPECT_EQ(editor.requests(), Requests{"say "});
    click(button(*dialog, "importButton"));
    EXPECT_EQ(document.undoName(), "导入定时（4 条）");
}

TEST_F(ImportCommandTest, ATextFormReplacesTheScheduleAsOneStep) {
    put(1, 1, bellAt(0x08));
    Schedule replacement;
    // Started from a cleared schedule instead of a copy, so the bell put into program 1 has to
    // disappear for the comparison after the import to hold.
    replacement.clear();
    replacement.setRunProgram(5);
    Timer bell = bellAt(0x09);
    bell.number = 2;
    std::uint8_t program = 5;
    storeTimer(bell, replacement, program, 2);
    const std::vector<std::uint8_t> bytes = newTimerFileBytes(replacement);
    TempDir temp("import-command");
    const std::string path = temp.file("week.json");
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // out and closed before the dialog reads it.
    std::ofstream(fileSystemPath(path), std::ios::binary) << scheduleText(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Taken after the bell was put in, so the undo has to bring that bell back.
    const Schedule before = document.schedule();

    ImportDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialogs.answerFile(path);
    click(button(*dialog, "openFileButton"));
    dialogs.answerMessage(Answer::Yes);
    click(button(*dialog, "importButton"));
    dialogs.clearBoxes();
    EXPECT_TRUE(document.schedule() == replacement);
    EXPECT_EQ(document.undoName(), "导入定时文本（整个定时文件）");
    EXPECT_EQ(editor.note(), "已导入定时文本（文件 week.json），替换了全部定时");
    document.undo();
    EXPECT_TRUE(document.schedule() == before);
}

}  // namespace
