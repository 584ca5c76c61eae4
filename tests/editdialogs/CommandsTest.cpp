// The commands on many timers through a scripted face of the editor: each commits the shown
// timer first (stopping at a refused box), opens its dialog over its owner, applies what the
// dialog plans to the document as one step and asks the editor to show what changed. What the
// dialogs plan is tested with the dialogs.
#include <QApplication>
#include <QTest>

#include "DialogFixture.h"
#include "ScriptedFace.h"
#include "document/Document.h"
#include "editdialogs/BulkChangeCommand.h"
#include "editdialogs/BulkChangeDialog.h"
#include "editdialogs/CommandParts.h"
#include "editdialogs/CopyTimerCommand.h"
#include "editdialogs/CopyTimerDialog.h"
#include "editdialogs/DeleteTimersCommand.h"
#include "editdialogs/SeriesCommand.h"
#include "editdialogs/SeriesDialog.h"
#include "edits/BulkChange.h"
#include "edits/CopyTimer.h"
#include "edits/Series.h"

namespace {

using Requests = std::vector<std::string>;

class CommandFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
        document.startNew();
    }
    void TearDown() override { EXPECT_EQ(dialogs.pending(), 0u) << "scripted answers left unused"; }

    void put(int slot, Timer t) {
        document.change(
            "prepare",
            [&](Schedule& s) {
                t.number = static_cast<std::uint8_t>(slot);
                std::uint8_t program = 1;
                storeTimer(t, s, program, slot);
            },
            Document::StepKind::Quiet);
    }
    bool isEmpty(int slot) const { return isEmptyRecord(document.schedule().record(1, slot)); }

    // The visible dialog of its kind over owner; a closed one may wait for its deletion.
    template <typename D>
    static D* dialogOver(QWidget& owner) {
        for (D* dialog : owner.findChildren<D*>())
            if (dialog->isVisible()) return dialog;
        return nullptr;
    }
    // Check boxes on their indicator, everything else in its middle.
    static void click(QWidget* w) {
        const bool indicator = qobject_cast<QCheckBox*>(w) != nullptr;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                          indicator ? QPoint(8, w->height() / 2) : w->rect().center());
        QApplication::processEvents();
    }
    static void type(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
        QApplication::processEvents();
    }

    ScriptedDialogs dialogs;
    ScriptedFace editor;
    Document document;
};

class SeriesCommandTest : public CommandFixture {
protected:
    SeriesDialog* open() {
        command.run();
        return dialogOver<SeriesDialog>(editor.window());
    }
    SeriesCommand command{document, dialogs, editor};
};

TEST_F(SeriesCommandTest, ARefusedBoxOpensNoDialog) {
    editor.refuseNextCommit();
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(editor.requests(), Requests{"commit refused"});
}

// The first series plays what the shown timer plays, Monday to Friday when it has no day, to
// the zones of the unit shown; the next starts from the last one made.
TEST_F(SeriesCommandTest, StartsFromTheShownTimerThenFromTheLastSeries) {
    editor.timer.type = TimerType::Radio;
    editor.timer.station = 3;
    editor.timer.zones[1] = 0x03;
    editor.timer.zoneUnit = 1;
    SeriesDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(editor.requests(), Requests{"commit"});
    EXPECT_EQ(dialog->parentWidget(), &editor.window());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_TRUE(radio(*dialog, "radioRadio")->isChecked());
    EXPECT_EQ(lineEdit(*dialog, "trackEdit1")->text(), "03");
    EXPECT_TRUE(checkBox(*dialog, "fridayBox")->isChecked());
    EXPECT_FALSE(checkBox(*dialog, "saturdayBox")->isChecked());
    EXPECT_TRUE(checkBox(*dialog, "zoneBox2")->isChecked());
    EXPECT_FALSE(checkBox(*dialog, "zoneBox3")->isChecked());

    type(lineEdit(*dialog, "countEdit"), "2");
    click(button(*dialog, "makeButton"));
    EXPECT_EQ(document.undoName(), "生成系列（4 条）");
    for (int slot = 1; slot <= 4; ++slot) EXPECT_FALSE(isEmpty(slot)) << slot;
    EXPECT_TRUE(isEmpty(5));
    EXPECT_EQ(editor.requests(), (Requests{"commit", "changed 1 1"}));

    // The editor now shows another timer, and the zones of its first unit, where the series has
    // none.
    editor.timer.type = TimerType::Tracks;
    editor.timer.zoneUnit = 0;
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(radio(*dialog, "radioRadio")->isChecked());
    EXPECT_EQ(lineEdit(*dialog, "countEdit")->text(), "2");
    EXPECT_FALSE(checkBox(*dialog, "zoneBox2")->isChecked());
    dialog->reject();
}

TEST_F(SeriesCommandTest, CancelledMakesNothing) {
    SeriesDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    QApplication::processEvents();
    EXPECT_FALSE(document.canUndo());
    EXPECT_EQ(editor.requests(), Requests{"commit"});
}

class CopyTimerCommandTest : public CommandFixture {
protected:
    CopyTimerDialog* open() {
        command.run();
        return dialogOver<CopyTimerDialog>(editor.window());
    }
    CopyTimerCommand command{document, dialogs, editor};
};

TEST_F(CopyTimerCommandTest, ARefusedBoxOpensNoDialog) {
    editor.refuseNextCommit();
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(editor.requests(), Requests{"commit refused"});
}

// The shown timer is the one copied.
TEST_F(CopyTimerCommandTest, CopiesTheShownTimerAsOneStep) {
    put(1, bellAt(0x07));
    put(5, bellAt(0x10));
    editor.number = 5;
    CopyTimerDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), &editor.window());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "复制定时 05－程序（1）");
    click(button(*dialog, "copyButton"));
    EXPECT_EQ(document.undoName(), "复制定时 05 到 06");
    EXPECT_EQ(document.schedule().record(1, 6)[Field::StartHour], 0x10);
    EXPECT_EQ(editor.requests(), (Requests{"commit"})) << "the shown timer is as it was";
}

// After a split the editor shows the copy, whose days are the ones that differ.
TEST_F(CopyTimerCommandTest, ASplitShowsTheCopy) {
    put(5, bellAt(0x10));
    editor.number = 5;
    CopyTimerDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    findWidget<QGroupBox>(*dialog, "splitGroup")->setChecked(true);
    click(::checkBox(*dialog, "fridayBox"));
    click(button(*dialog, "copyButton"));
    EXPECT_EQ(document.undoName(), "拆分定时 05 到 06");
    EXPECT_EQ(editor.requests(),
              (Requests{"commit", "show 1 6", "say 已拆分：现在显示副本 定时 06"}));
}

class DeleteTimersCommandTest : public CommandFixture {
protected:
    DeleteTimersCommand command{document, dialogs, editor};
};

TEST_F(DeleteTimersCommandTest, RowsWithoutTimersAreSaidSo) {
    dialogs.answerMessage(Answer::Ok);
    command.run({4, 5});
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.lastBox().text, "所选的行没有定时。");
    EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Information);
    EXPECT_FALSE(document.canUndo());
    EXPECT_EQ(editor.requests(), Requests{"say "});
}

// One question naming how many and which; "是" deletes them in one step and the editor takes the
// last.
TEST_F(DeleteTimersCommandTest, OneQuestionThenOneStep) {
    for (int slot : {2, 3, 5}) put(slot, bellAt(static_cast<std::uint8_t>(slot)));
    dialogs.answerMessage(Answer::No);
    command.run({1, 2, 3, 4});
    EXPECT_EQ(dialogs.lastBox().text, "确认清除所选的 3 条定时（定时 02、03、05）的设置？");
    EXPECT_FALSE(isEmpty(2));

    dialogs.answerMessage(Answer::Yes);
    command.run({1, 2, 3, 4});
    for (int slot : {2, 3, 5}) EXPECT_TRUE(isEmpty(slot)) << slot;
    EXPECT_EQ(document.undoName(), "删除 3 条定时");
    EXPECT_EQ(editor.requests(), (Requests{"say ", "say ", "deleted 2 3 5"}));
}

class BulkChangeCommandTest : public CommandFixture {
protected:
    BulkChangeCommand command{document, dialogs, editor};
    QWidget list;
};

// The dialog opens over the list that asked; the change is one step of the selected rows.
TEST_F(BulkChangeCommandTest, ChangesTheSelectedRowsAsOneStep) {
    for (int slot : {2, 3, 4}) put(slot, bellAt(0x08));
    command.run(list, {1, 3});
    auto* dialog = dialogOver<BulkChangeDialog>(list);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(editor.requests(), Requests{"say "});
    click(checkBox(*dialog, "sundayBox"));
    click(button(*dialog, "changeButton"));
    EXPECT_EQ(document.undoName(), "批量修改 2 条定时");
    for (int slot : {2, 4}) EXPECT_EQ(document.schedule().record(1, slot)[Field::WeekDays], 0x5F);
    EXPECT_EQ(document.schedule().record(1, 3)[Field::WeekDays], 0x1F);
}

class PlanNamesTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        for (int slot : {1, 2, 3}) put(slot, bellAt(static_cast<std::uint8_t>(0x07 + slot)));
        document.change(
            "prepare",
            [](Schedule&, NameEdits& names) {
                for (int slot : {1, 2, 3})
                    names.set(timerKey(1, slot), "第" + std::to_string(slot) + "节");
            },
            Document::StepKind::Quiet);
    }
    std::string nameOf(int slot) const { return document.names().nameOf(timerKey(1, slot)); }
    bool isCurrent(int slot) const {
        const NameEntry* entry = document.names().find(timerKey(1, slot));
        return entry && !isStaleName(*entry, document.schedule(), 1, slot);
    }
};

// Each plan says what its writes do to the names, and the step carries them with the bytes:
// a change keeps a timer's name on it, a copy takes its original's, a split both, a delete takes
// it away, a series gives its pattern's; undo brings back what was.
TEST_F(PlanNamesTest, NamesGoWithTheTimersOfEveryPlan) {
    BulkChange later;
    later.shiftMinutes = 5;
    ASSERT_TRUE(applyEdit(document, planBulkChange(document.schedule(), 1, {1, 2}, later)));
    EXPECT_TRUE(isCurrent(1) && isCurrent(2));
    EXPECT_EQ(nameOf(1), "第1节");

    CopyRequest copy;
    copy.split = true;
    copy.splitDays = 0x10;
    ASSERT_TRUE(applyEdit(document, planCopy(document.schedule(), 1, 2, copy)));
    EXPECT_EQ(nameOf(4), "第2节");
    EXPECT_TRUE(isCurrent(4) && isCurrent(2));

    ASSERT_TRUE(applyEdit(document, planDelete(document.schedule(), 1, {3})));
    EXPECT_EQ(nameOf(3), "");

    SeriesPlan series;
    series.content = bellAt(0x09);
    series.lessons = 2;
    series.rings = Rings::AtStartAndEnd;
    series.startName = "第{n}节 上课";
    series.endName = "第{n}节 下课";
    ASSERT_TRUE(applyEdit(document, planSeries(document.schedule(), 1, series)));
    const std::vector<std::string> made = {nameOf(3), nameOf(5), nameOf(6), nameOf(7)};
    EXPECT_EQ(made,
              (std::vector<std::string>{"第1节 上课", "第1节 下课", "第2节 上课", "第2节 下课"}));
    EXPECT_TRUE(isCurrent(3) && isCurrent(7));

    for (int step = 0; step < 4; ++step) document.undo();
    for (int slot : {1, 2, 3}) {
        EXPECT_EQ(nameOf(slot), "第" + std::to_string(slot) + "节") << slot;
        EXPECT_TRUE(isCurrent(slot)) << slot;
    }
    EXPECT_EQ(nameOf(4), "");
}

// A series into a free slot whose blank timer had a name, without a pattern, leaves it none.
TEST_F(PlanNamesTest, ASeriesWithoutPatternNamesNothing) {
    document.change(
        "prepare",
        [](Schedule& s, NameEdits& names) {
            Timer blank;
            blank.number = 4;
            blank.type = TimerType::Tracks;
            blank.devices = AllDevices;
            std::uint8_t program = 1;
            storeTimer(blank, s, program, 4);
            names.set(timerKey(1, 4), "旧名称");
        },
        Document::StepKind::Quiet);
    SeriesPlan series;
    series.content = bellAt(0x09);
    series.lessons = 1;
    ASSERT_TRUE(applyEdit(document, planSeries(document.schedule(), 1, series)));
    EXPECT_FALSE(isEmpty(4));
    EXPECT_EQ(nameOf(4), "");
}

TEST(LessonNameTest, TheLessonsNumberStandsForEachPlaceholder) {
    EXPECT_EQ(lessonName("第{n}节 上课", 3), "第3节 上课");
    EXPECT_EQ(lessonName("{n}-{n}", 12), "12-12");
    EXPECT_EQ(lessonName("午休", 1), "午休");
    EXPECT_EQ(lessonName("", 1), "");
    EXPECT_EQ(lessonName("{n", 2), "{n");
}

}  // namespace
