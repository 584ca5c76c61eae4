// The names window: one table per kind on a copy of the names, a pasted track list, cells the
// companion cannot hold kept out; its command takes what changed as one step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "ScriptedDialogs.h"
#include "ScriptedFace.h"
#include "WindowParts.h"
#include "namesedit/NamesCommand.h"
#include "namesedit/NamesDialog.h"

namespace {

using Changes = std::vector<NameChange>;

// The timer has no table in this window. It is here so that a change reported for it by mistake
// would show in the tests.
Names schoolNames() {
    Names names;
    names.set(trackKey(12), {"眼保健操", "每天两次", {}, {}});
    names.set(zoneKey(0, 1), {"教学楼", "", {}, {}});
    names.set(timerKey(1, 3), {"第一节 上课", "", 42, {}});
    return names;
}

class NamesDialogTest : public ::testing::Test {
protected:
    // A box that no test has scripted becomes a failure.
    void SetUp() override {
        dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
    }
    // An answer left over means that a box the test expected never came.
    void TearDown() override { EXPECT_EQ(dialogs.pending(), 0u); }

    QTableWidget* table(const char* name) const { return findWidget<QTableWidget>(dialog, name); }
    // A table cell can have no item, which reads here as empty text.
    static std::string cell(QTableWidget* t, int row, int column) {
        const QTableWidgetItem* item = t->item(row, column);
        return item ? item->text().toStdString() : std::string();
    }

    ScriptedDialogs dialogs;
    Names names = schoolNames();
    // Built from the two members above, so it must stay below them. It is also destroyed first,
    // while both still exist.
    NamesDialog dialog{names, dialogs};
};

// Rows count from 0, so track 12 is row 11. The devices table holds three devices and then two
// amplifiers, which makes row 4 the second amplifier. The zones table has the 16 zones of one
// unit. Column 0 is the number and read-only, column 1 the name and column 2 the note.
TEST_F(NamesDialogTest, ShowsEveryThingOfEachKindWithItsName) {
    const struct {
        const char* table;
        int rows;
        int row;
        const char* number;
        const char* name;
    } cases[] = {
        {"tracksTable", 999, 11, "012", "眼保健操"}, {"segmentsTable", 10, 1, "02", ""},
        {"stationsTable", 99, 98, "99", ""},         {"zonesTable", 16, 0, "分区1", "教学楼"},
        {"devicesTable", 5, 4, "功放3/4", ""},       {"programsTable", 8, 7, "程序8", ""},
    };
    for (const auto& c : cases) {
        QTableWidget* t = table(c.table);
        ASSERT_TRUE(t) << c.table;
        EXPECT_EQ(t->rowCount(), c.rows) << c.table;
        EXPECT_EQ(cell(t, c.row, 0), c.number) << c.table;
        EXPECT_EQ(cell(t, c.row, 1), c.name) << c.table;
        EXPECT_FALSE(t->item(c.row, 0)->flags() & Qt::ItemIsEditable) << c.table;
    }
    EXPECT_EQ(cell(table("tracksTable"), 11, 2), "每天两次");
    EXPECT_TRUE(dialog.changes().empty());
}

// Typed into a cell as a user types: the name goes into the copy; the timer's name and the
// other things stay as they were.
TEST_F(NamesDialogTest, EditedCellsAreTheChanges) {
    dialog.show();
    dialog.activateWindow();
    // Keyboard focus goes only to an active window, and the test finds the cell's editor through
    // the focus widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The programs tab must be in front first, since a table on a hidden tab cannot take the
    // focus.
    findWidget<QTabWidget>(dialog, "tabs")->setCurrentIndex(5);
    QTableWidget* programs = table("programsTable");
    programs->setFocus();
    programs->setCurrentCell(1, 1);
    QTest::keyClick(programs, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != programs);
    // Key clicks do not produce Chinese text, so it arrives as an input method would commit it.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("考试周"));
    QApplication::sendEvent(editor, &typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cell(programs, 1, 1), "考试周");

    table("tracksTable")->item(11, 1)->setText("");
    table("zonesTable")->item(0, 2)->setText("一楼和二楼\n不含体育馆");
    // Changes come sorted by kind, not in the order of editing. Each carries the full new name and
    // note: clearing the name of track 12 still reports "每天两次", so applying the change keeps the
    // note.
    EXPECT_EQ(dialog.changes(), (Changes{{programKey(2), "考试周", ""},
                                         {trackKey(12), "", "每天两次"},
                                         {zoneKey(0, 1), "教学楼", "一楼和二楼\n不含体育馆"}}));
    EXPECT_NE(label(dialog, "summaryLabel")->text().indexOf("已修改 3 项"), -1);
}

// Another unit's zones fill the table; what was typed for the first stays.
TEST_F(NamesDialogTest, EachUnitHasItsZones) {
    table("zonesTable")->item(1, 1)->setText("操场");
    QComboBox* unit = combo(dialog, "unitCombo");
    unit->setCurrentIndex(3);
    // Zone 1 of unit 0 is "教学楼", so an empty cell shows that the table was filled anew for unit 3.
    EXPECT_EQ(cell(table("zonesTable"), 0, 1), "");
    table("zonesTable")->item(15, 1)->setText("体育馆");
    unit->setCurrentIndex(0);
    EXPECT_EQ(cell(table("zonesTable"), 1, 1), "操场");
    EXPECT_EQ(dialog.changes(),
              (Changes{{zoneKey(0, 2), "操场", ""}, {zoneKey(3, 16), "体育馆", ""}}));
}

// A pasted list names its tracks and keeps their notes; replacing takes the names of the
// others away.
TEST_F(NamesDialogTest, APastedListNamesTheTracks) {
    dialog.takeTrackList({{1, "上课铃"}, {12, "眼保健操音乐"}}, false);
    EXPECT_EQ(cell(table("tracksTable"), 0, 1), "上课铃");
    EXPECT_EQ(dialog.changes(),
              (Changes{{trackKey(1), "上课铃", ""}, {trackKey(12), "眼保健操音乐", "每天两次"}}));
    // Replacing works on the copy, but changes() compares with the names the window was opened
    // with. Track 1 had no name then, so taking its pasted one away leaves no change. Track 12 did
    // have one, so it is reported with an empty name and its old note.
    dialog.takeTrackList({{2, "下课铃"}}, true);
    EXPECT_EQ(dialog.changes(),
              (Changes{{trackKey(2), "下课铃", ""}, {trackKey(12), "", "每天两次"}}));
}

TEST_F(NamesDialogTest, ACellTheFileCannotHoldKeepsTheDialogOpen) {
    dialog.show();
    QTableWidgetItem* name = table("segmentsTable")->item(1, 1);
    // One character over the limit of 100. The cell keeps the text, but it does not count as a
    // change.
    name->setText(QString(101, QLatin1Char('x')));
    EXPECT_TRUE(dialog.changes().empty());
    EXPECT_NE(name->toolTip().indexOf("名称太长"), -1);
    // Must be queued before the click, because the box asks for its answer while the click is
    // being handled.
    dialogs.answerMessage(Answer::Ok);
    button(dialog, "okButton")->click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.lastBox().text, "02：名称太长（101 个字符，最多 100 个）");
    EXPECT_TRUE(dialog.isVisible());
    // The tab with the refused cell is brought to the front, so the user sees what to correct.
    EXPECT_EQ(findWidget<QTabWidget>(dialog, "tabs")->currentWidget()->objectName(), "segmentsTab");
    name->setText("午间广播");
    button(dialog, "okButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.changes(), (Changes{{segmentKey(2), "午间广播", ""}}));
}

class NamesCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
        document.startNew();
    }
    // Runs the command and returns the window it opened, or null if there is none. Dialogs closed
    // earlier may still be children of the editor window, so only a visible one counts.
    NamesDialog* open() {
        command.run();
        for (NamesDialog* d : editor.window().findChildren<NamesDialog*>())
            if (d->isVisible()) return d;
        return nullptr;
    }

    ScriptedDialogs dialogs;
    ScriptedFace editor;
    Document document;
    // Built from the three members above, so it must stay last.
    NamesCommand command{document, dialogs, editor};
};

TEST_F(NamesCommandTest, WhatChangedIsOneStep) {
    // The command first asks the editor to commit what is being typed there. A refusal stops it
    // before any window opens, so the list of requests shows one refused commit, and then a commit
    // and the help request of the second run.
    editor.refuseNextCommit();
    EXPECT_EQ(open(), nullptr);
    NamesDialog* dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(editor.requests(), (std::vector<std::string>{"commit refused", "commit", "help"}));
    EXPECT_TRUE(dialog->isModal());
    findWidget<QTableWidget>(*dialog, "tracksTable")->item(0, 1)->setText("上课铃");
    findWidget<QTableWidget>(*dialog, "devicesTable")->item(0, 1)->setText("功放电源");
    button(*dialog, "okButton")->click();
    EXPECT_EQ(document.names().nameOf(trackKey(1)), "上课铃");
    EXPECT_EQ(document.names().nameOf(deviceKey(1)), "功放电源");
    EXPECT_EQ(document.undoName(), "修改名称（2 项）");
    // One undo takes back both names, which shows that they were stored as a single step.
    document.undo();
    EXPECT_TRUE(document.names().entries().empty());

    dialog = open();
    ASSERT_TRUE(dialog);
    findWidget<QTableWidget>(*dialog, "programsTable")->item(0, 1)->setText("上课周");
    button(*dialog, "cancelButton")->click();
    // The undo above left nothing to take back, so a step added by the cancelled window would show
    // here.
    EXPECT_FALSE(document.canUndo());
    dialog = open();
    ASSERT_TRUE(dialog);
    button(*dialog, "okButton")->click();
    EXPECT_FALSE(document.canUndo()) << "nothing changed, no step";
}

// A single change is named by its key text, while two or more are only counted. A change that
// empties a name counts like the others.
TEST(NamesStepNameTest, NamesTheOneThingOrCountsThem) {
    EXPECT_EQ(namesStepName({{trackKey(12), "眼保健操", ""}}), "命名 曲目 012");
    EXPECT_EQ(namesStepName({{trackKey(1), "a", ""}, {programKey(2), "", ""}}), "修改名称（2 项）");
}

}  // namespace
