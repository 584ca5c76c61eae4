// The names in the editor: the shown timer's name box, stored as one step that undo takes back;
// names that go with their timers through every step that changes, copies, moves or deletes
// them; and the names of the numbers in the tool tips and captions of their boxes.
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QTableWidget>

#include "EditorFixture.h"
#include "WeekViewFixture.h"
#include "editdialogs/CopyTimerDialog.h"
#include "lists/ListWindow.h"
#include "namesedit/NamesDialog.h"
#include "weekview/WeekCanvas.h"
#include "weekview/WeekViewWindow.h"

namespace {

constexpr std::uint8_t Weekdays = 0x1F;

class EditorNames : public EditorFixture {
protected:
    QLineEdit* nameBox() const { return lineEdit("timerNameEdit"); }
    std::string caption() const { return label("timerNameLabel")->text().toStdString(); }
    std::string nameOf(int program, int slot) const {
        return document.names().nameOf(timerKey(program, slot));
    }
    bool isStale(int program, int slot) const {
        const NameEntry* entry = document.names().find(timerKey(program, slot));
        return entry && isStaleName(*entry, document.schedule(), program, slot);
    }
    // Chinese comes from an input method, which commits each word it composed.
    static void typeText(QLineEdit* box, const QString& text) {
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(box, &typed);
    }
    // Types into the name box and leaves it with the key given.
    static void typeName(QLineEdit* box, const QString& name, Qt::Key leaveWith = Qt::Key_Return) {
        click(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        typeText(box, name);
        QTest::keyClick(box, leaveWith);
        QApplication::processEvents();
    }
    // Names given behind the editor's back, as a companion read with the file gives them.
    void name(const NameKey& key, const std::string& text) {
        document.change(
            "prepare", [&](Schedule&, NameEdits& names) { ASSERT_TRUE(names.set(key, text)); },
            Document::StepKind::Quiet);
    }
    // A school's bells, slots 1..4 Monday to Friday, named.
    void namedBells() {
        newDocument();
        prepare([](Schedule& s) {
            for (int slot = 1; slot <= 4; ++slot)
                putTimer(s, 1, slot, TimerType::Tracks, Weekdays, 8 * 60 + 45 * (slot - 1));
        });
        for (int slot = 1; slot <= 4; ++slot)
            name(timerKey(1, slot), "第" + std::to_string(slot) + "节 上课");
        // The editor shows timer 1 as the file has it.
        form->face().showTimer(1, 1);
    }
    template <typename D>
    D* openedDialog() {
        QApplication::processEvents();
        for (D* dialog : form->findChildren<D*>()) {
            if (!dialog->isVisible()) continue;
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            return dialog;
        }
        ADD_FAILURE() << "no dialog open";
        return nullptr;
    }
};

TEST_F(EditorNames, TheNameBoxHasItsPlaceItsKeyAndNeedsADocument) {
    EXPECT_FALSE(nameBox()->isEnabled());
    EXPECT_FALSE(button("namesButton")->isEnabled());
    EXPECT_EQ(nameBox()->geometry(), QRect(8, 410, 112, 22));
    EXPECT_EQ(label("timerNameLabel")->geometry(), QRect(8, 392, 112, 16));
    EXPECT_EQ(button("namesButton")->geometry(), QRect(16, 444, 100, 25));
    EXPECT_EQ(nameBox()->accessibleName(), "定时名称");
    EXPECT_EQ(button("namesButton")->accessibleName(), "名称…");
    newDocument();
    EXPECT_TRUE(nameBox()->isEnabled());
    EXPECT_TRUE(button("namesButton")->isEnabled());
    activate();
    QTest::keyClick(form.get(), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), nameBox());
    EXPECT_NE(nameBox()->toolTip().indexOf("F2"), -1);
}

// Enter stores the name with the timer it names, as one step; undo takes it back, redo gives it
// again, and the box follows.
TEST_F(EditorNames, NamingTheShownTimerIsOneStepThatUndoTakesBack) {
    newDocument();
    typeName(nameBox(), "第一节 上课");
    EXPECT_EQ(nameOf(1, 1), "第一节 上课");
    EXPECT_FALSE(isStale(1, 1));
    EXPECT_FALSE(isEmptyRecord(document.schedule().record(1, 1)))
        << "the timer a name names is stored with it";
    EXPECT_EQ(document.undoName(), "命名定时 01（程序 1）");
    EXPECT_TRUE(document.isModified());

    click(button("undoButton"));
    EXPECT_EQ(nameOf(1, 1), "");
    EXPECT_EQ(text(nameBox()), "");
    click(button("redoButton"));
    EXPECT_EQ(nameOf(1, 1), "第一节 上课");
    EXPECT_EQ(text(nameBox()), "第一节 上课");

    // Leaving the box stores too; an empty box takes the name away.
    typeName(nameBox(), "  第一节 预备  ", Qt::Key_Tab);
    EXPECT_EQ(nameOf(1, 1), "第一节 预备");
    typeName(nameBox(), "");
    EXPECT_EQ(nameOf(1, 1), "");
    EXPECT_EQ(document.undoName(), "清除定时名称 01（程序 1）");
    expectNoBox();
}

// A name typed and not left goes with the timer when the editor leaves it; the next timer's box
// shows its own name.
TEST_F(EditorNames, ATypedNameGoesWithTheTimerTheEditorLeaves) {
    namedBells();
    enter(numberBox(11), "7");
    click(nameBox());
    nameBox()->selectAll();
    typeText(nameBox(), "早读");
    form->commitShownTimer();
    EXPECT_EQ(nameOf(1, 1), "早读");
    EXPECT_FALSE(isStale(1, 1));
    EXPECT_EQ(document.undoName(), "修改定时 01（程序 1）") << "one step with the timer's edit";
    click(button("nextTimerButton"));
    EXPECT_EQ(text(nameBox()), "第2节 上课");
    document.undo();
    EXPECT_EQ(nameOf(1, 1), "第1节 上课");
    expectNoBox();
}

TEST_F(EditorNames, ANameTheFileCannotHoldIsRefusedWithTheReason) {
    newDocument();
    click(nameBox());
    nameBox()->setText(QStringLiteral("第一节\t上课"));
    dialogs.answerMessage(Answer::Ok);
    QTest::keyClick(nameBox(), Qt::Key_Return);
    expectMessage("名称含有控制字符", MessageKind::Error, Button::Ok);
    EXPECT_EQ(nameOf(1, 1), "");
    EXPECT_FALSE(document.canUndo());
}

// A timer changed since it was named shows that its name may no longer fit; Enter in the box
// says that it still does.
TEST_F(EditorNames, AStaleNameIsShownAndEnterConfirmsIt) {
    namedBells();
    prepare([](Schedule& s) { s.record(1, 2)[Field::StartMinute] = 0x50; });
    EXPECT_EQ(caption(), "定时名称");
    click(button("nextTimerButton"));
    EXPECT_EQ(caption(), "名称可能已过时");
    EXPECT_EQ(text(nameBox()), "第2节 上课");
    EXPECT_NE(nameBox()->toolTip().indexOf("名称可能已过时"), -1);
    EXPECT_EQ(nameBox()->accessibleDescription(), "名称可能已过时");

    // Paging past does not make it fit.
    click(button("nextTimerButton"));
    click(button("previousTimerButton"));
    EXPECT_TRUE(isStale(1, 2));
    click(nameBox());
    QTest::keyClick(nameBox(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(isStale(1, 2));
    EXPECT_EQ(caption(), "定时名称");
    EXPECT_EQ(document.undoName(), "命名定时 02（程序 1）");
}

// The editor's own steps: an edit keeps the name on its timer, "清除本条" and a delete in the
// check list take it away, a program copy takes the names along; undo brings them back.
TEST_F(EditorNames, NamesFollowTheEditorsSteps) {
    namedBells();
    enter(numberBox(11), "7");
    click(button("nextTimerButton"));
    EXPECT_EQ(nameOf(1, 1), "第1节 上课");
    EXPECT_FALSE(isStale(1, 1));

    dialogs.answerMessage(Answer::Yes);
    click(button("clearTimerButton"));
    dialogs.clearBoxes();
    EXPECT_EQ(text(nameBox()), "");
    click(button("nextTimerButton"));
    EXPECT_EQ(nameOf(1, 2), "");
    EXPECT_EQ(document.undoName(), "清除定时 02（程序 1）");
    click(button("undoButton"));
    EXPECT_EQ(nameOf(1, 2), "第2节 上课");
    EXPECT_FALSE(isStale(1, 2));

    click(button("checkListButton"));
    ListWindow* list = form->listWindow();
    ASSERT_TRUE(list);
    QTableWidget* table = grid(*list);
    table->setCurrentCell(2, 1);
    dialogs.answerMessage(Answer::Yes);
    click(deleteButton(*list));
    dialogs.clearBoxes();
    EXPECT_EQ(nameOf(1, 3), "");
    click(backButton(*list));
    activate();
    click(button("undoButton"));
    EXPECT_EQ(nameOf(1, 3), "第3节 上课");

    combo("copyTargetCombo")->setCurrentIndex(1);
    dialogs.answerMessage(Answer::Yes);
    click(button("copyProgramButton"));
    dialogs.clearBoxes();
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(nameOf(2, slot), nameOf(1, slot)) << slot;
        EXPECT_FALSE(isStale(2, slot)) << slot;
    }
    click(button("undoButton"));
    EXPECT_EQ(nameOf(2, 1), "");
}

// A move in the week view and a split by weekday carry the names in the same step.
TEST_F(EditorNames, NamesFollowAMoveAndASplit) {
    namedBells();
    click(button("weekViewButton"));
    WeekCanvas& canvas = commands->weekView().window()->canvas();
    for (const PictureEntry& e : canvas.picture().entries)
        if (e.slot == 3 && e.day == 1) canvas.selectEntry(e.entry);
    QTest::keyClick(&canvas, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(document.undoName(), "移动定时 03（程序 1）");
    EXPECT_EQ(document.schedule().record(1, 3)[Field::StartMinute], 0x31);
    EXPECT_EQ(nameOf(1, 3), "第3节 上课");
    EXPECT_FALSE(isStale(1, 3));
    commands->weekView().closeWindow();

    activate();
    click(button("copyTimerButton"));
    auto* split = openedDialog<CopyTimerDialog>();
    ASSERT_TRUE(split);
    findWidget<QGroupBox>(*split, "splitGroup")->setChecked(true);
    click(::checkBox(*split, "fridayBox"));
    click(::button(*split, "copyButton"));
    QApplication::processEvents();
    EXPECT_EQ(document.undoName(), "拆分定时 01 到 05");
    EXPECT_EQ(nameOf(1, 5), "第1节 上课");
    EXPECT_FALSE(isStale(1, 5));
    EXPECT_FALSE(isStale(1, 1)) << "the original goes on with its name";
    click(button("undoButton"));
    EXPECT_EQ(nameOf(1, 5), "");
    EXPECT_FALSE(isStale(1, 1));
}

// Tool tips name what the boxes hold as the user types; a caption right of the box names a
// segment, a station or a range where the layout leaves room.
TEST_F(EditorNames, TheNumbersBoxesShowTheirNames) {
    newDocument();
    name(trackKey(12), "眼保健操音乐");
    name(segmentKey(2), "午间广播");
    name(zoneKey(0, 1), "教学楼");
    name(programKey(2), "考试周");
    QLabel* caption = findWidget<QLabel>(*form, "numberNamesLabel");
    ASSERT_TRUE(caption);

    enter(numberBox(2), "12");
    EXPECT_EQ(numberBox(2)->toolTip(), "曲目 012：眼保健操音乐");
    EXPECT_EQ(numberBox(1)->toolTip(), "");
    EXPECT_TRUE(caption->isHidden()) << "ten boxes leave no room";
    EXPECT_EQ(checkBox("zoneBox1")->toolTip(), "分区1：教学楼");
    EXPECT_EQ(checkBox("zoneBox2")->toolTip(), "");
    EXPECT_EQ(radio("programRadio2")->toolTip(), "程序2：考试周");
    EXPECT_EQ(combo("runProgramCombo")->itemData(1, Qt::ToolTipRole).toString(), "程序2：考试周");

    click(radio("segmentRadio"));
    enter(numberBox(1), "2");
    EXPECT_EQ(numberBox(1)->toolTip(), "录音段落 2：午间广播");
    EXPECT_FALSE(caption->isHidden());
    EXPECT_EQ(caption->text(), "午间广播");
    EXPECT_GE(caption->x(), numberBox(1)->geometry().right());

    click(radio("tracksRadio"));
    click(radio("trackRangeRadio"));
    enter(numberBox(1), "12");
    EXPECT_FALSE(caption->isHidden());
    EXPECT_EQ(caption->text(), "起始：眼保健操音乐");
    EXPECT_GE(caption->x(), numberBox(3)->geometry().right());

    // A name given later shows at once.
    name(trackKey(30), "下课铃");
    enter(numberBox(3), "30");
    EXPECT_EQ(caption->text(), "起始：眼保健操音乐　终止：下课铃");

    // Digits beyond any number name nothing, whatever they begin with.
    numberBox(1)->setText("00004505365970");
    EXPECT_EQ(numberBox(1)->toolTip(), "");
    EXPECT_EQ(caption->text(), "终止：下课铃");
}

// "名称…" from its key: what the window names shows in the editor once it is confirmed, and
// undo takes it back.
TEST_F(EditorNames, TheNamesWindowNamesWhatTheBoxesShow) {
    newDocument();
    enter(numberBox(1), "12");
    activate();
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    auto* names = openedDialog<NamesDialog>();
    ASSERT_TRUE(names);
    findWidget<QTableWidget>(*names, "tracksTable")->item(11, 1)->setText("眼保健操");
    click(::button(*names, "okButton"));
    QApplication::processEvents();
    EXPECT_EQ(numberBox(1)->toolTip(), "曲目 012：眼保健操");
    EXPECT_EQ(document.undoName(), "命名 曲目 012");
    activate();
    click(button("undoButton"));
    EXPECT_EQ(numberBox(1)->toolTip(), "");
    expectNoBox();
}

}  // namespace
