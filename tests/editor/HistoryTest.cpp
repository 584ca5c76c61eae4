// Undo and redo of every change the editor makes to the schedule: the bytes before and after,
// the keys, the saved point, and what the editor shows afterwards.
#include <QTableWidget>

#include "EditorFixture.h"
#include "lists/ListWindow.h"

namespace {

using EditorHistory = EditorFixture;

// Sends the first chord of the sequence only, split into key and modifiers as QTest wants them.
// Pending events are then run, so a caller can check the result at once.
void press(QWidget* target, const QKeySequence& keys) {
    const QKeyCombination combination = keys[0];
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    QApplication::processEvents();
}
// Goes to whichever widget has the focus, as a real key press would. The assertion leaves just
// this helper when nothing has the focus: the test is marked failed but runs on.
void press(const QKeySequence& keys) {
    ASSERT_TRUE(QApplication::focusWidget());
    press(QApplication::focusWidget(), keys);
}

// Where two images part, for a failure's message; none when they are equal but for type bytes
// that showing a timer made "no timer" in place, which is no step of history.
std::string firstDifference(const ScheduleImage& now, const ScheduleImage& expected) {
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Types above 4 count as 0. A byte that went from 255 to 0 therefore passes, while 255
        // against 1 compares 0 with 1 and is still reported.
        const auto asShown = [](std::uint8_t type) { return type > 4 ? 0 : type; };
        // The image is records laid end to end, so the remainder by RecordSize is the offset
        // within a record. The tolerance holds for the type byte alone; each other byte must match
        // exactly.
        const bool typeMended =
            i % RecordSize == Field::Type && asShown(now[i]) == asShown(expected[i]);
        // Programs are counted from 1 but bytes from 0: index ProgramSize + 3 reads "program 2,
        // byte 3". The byte values are printed as decimal numbers.
        if (now[i] != expected[i] && !typeMended)
            return "program " + std::to_string(i / ProgramSize + 1) + ", byte " +
                   std::to_string(i % ProgramSize) + ": " + std::to_string(now[i]) + " vs " +
                   std::to_string(expected[i]);
    }
    // Callers compare with an empty string, so on a failure the test log shows the first differing
    // byte instead of two whole images.
    return {};
}

// The chords are spelled out because Qt's standard undo and redo keys differ between platforms,
// while the tool tips checked below name exactly these three.
const QKeySequence Undo(Qt::CTRL | Qt::Key_Z);
const QKeySequence Redo(Qt::CTRL | Qt::Key_Y);
const QKeySequence RedoToo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

// A saved file document with timers 1 and 2 of program 1 and timer 2 of program 2, showing timer
// 2 of program 1.
class SavedWeek : public EditorHistory {
protected:
    // Each timer is stored by moving off it, with the next button or a program button. The timer
    // number stays 2 when the program changes, so the track goes into timer 2 of program 2, and
    // returning to program 1 shows its timer 2 again.
    void SetUp() override {
        EditorHistory::SetUp();
        newDocument();
        enter(lineEdit("startHourEdit"), "7");
        click(checkBox("mondayBox"));
        click(button("nextTimerButton"));
        enter(lineEdit("startHourEdit"), "8");
        click(checkBox("fridayBox"));
        click(radio("programRadio2"));
        enter(lineEdit("trackEdit1"), "5");
        click(checkBox("tuesdayBox"));
        click(radio("programRadio1"));
        dialogs.answerFile(path("week.mtf"));
        click(button("saveFileButton"));
        // Drops the boxes that saving recorded, so that a test's own box checks start from none.
        dialogs.clearBoxes();
        // The saved point must be exactly here, since tests expect one undo of their own step to
        // make the document unmodified. A failure in SetUp keeps the test body from running.
        ASSERT_FALSE(form->document().isModified());
    }
};

// Declared ahead because the two types need each other: a case's step takes an EveryStep, and
// EveryStep has StepCase as its parameter type.
class EveryStep;
// One way of changing the schedule. The step must leave exactly one entry in the history, because
// the test takes it back with a single undo.
struct StepCase {
    const char* name;
    std::function<void(EveryStep&)> step;
    const char* undoTip;  // the undo command's tool tip's first line once the step is done
};
// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const StepCase& stepCase, std::ostream* out) {
    *out << stepCase.name;
}

// The using declarations make these fixture members public. The steps in the case table are
// lambdas outside the class and can reach public names only.
class EveryStep : public SavedWeek, public ::testing::WithParamInterface<StepCase> {
public:
    using EditorFixture::button;
    using EditorFixture::checkBox;
    using EditorFixture::combo;
    using EditorFixture::dialogs;
    using EditorFixture::form;
    using EditorFixture::lineEdit;
    using EditorFixture::radio;
};

// Do, undo, redo: the bytes before and after exactly; back at the saved state the editor
// closes without a question, past it the question comes again.
TEST_P(EveryStep, UndoGivesTheBytesBeforeRedoThoseAfterAndTheSavedPointNeedsNoQuestion) {
    const ScheduleImage before = document.schedule().image();
    // The run program is kept and compared beside the image, and the check after the step accepts
    // a change in either one.
    const std::uint8_t runBefore = document.schedule().runProgram();
    GetParam().step(*this);
    // The step's own boxes are dropped here, so the check for no box at the end speaks only of
    // what undo, redo and closing raised.
    dialogs.clearBoxes();
    const ScheduleImage after = document.schedule().image();
    const std::uint8_t runAfter = document.schedule().runProgram();
    // With a step that did nothing, before and after would be equal and the comparisons below
    // would prove nothing.
    ASSERT_TRUE(before != after || runBefore != runAfter) << "the step changed nothing";
    // strlen and substr both count UTF-8 bytes, so the cut matches the expected text even with
    // Chinese characters. The tip's second line, with the shortcut, is left out of the comparison.
    EXPECT_EQ(button("undoButton")->toolTip().toStdString().substr(0, strlen(GetParam().undoTip)),
              GetParam().undoTip);

    // Undo shows the touched timer again, which may mend its type byte, so the images are compared
    // through firstDifference and not with ==.
    click(button("undoButton"));
    EXPECT_EQ(firstDifference(document.schedule().image(), before), "");
    EXPECT_EQ(document.schedule().runProgram(), runBefore);
    EXPECT_FALSE(form->document().isModified());
    click(button("redoButton"));
    EXPECT_EQ(firstDifference(document.schedule().image(), after), "");
    EXPECT_EQ(document.schedule().runProgram(), runAfter);
    EXPECT_TRUE(form->document().isModified());

    // The redo above moved the document past the saved point, so it is taken back once more before
    // closing. No answer is prepared here, because no question may come.
    click(button("undoButton"));
    EXPECT_TRUE(form->close()) << "back at the saved state nothing is left to ask about";
    expectNoBox();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryStep,
    ::testing::Values(StepCase{"commit",
                               [](EveryStep& t) {
                                   // Typing alone leaves the edit in the boxes; the next button
                                   // stores it as the step that the tip names.
                                   EveryStep::enter(t.lineEdit("startMinuteEdit"), "45");
                                   EveryStep::click(t.button("nextTimerButton"));
                               },
                               "撤销：修改定时 02（程序 1）"},
                      StepCase{"clear timer",
                               [](EveryStep& t) {
                                   // The answer is prepared before the click, because the question
                                   // comes up while the click is still being handled.
                                   t.dialogs.answerMessage(Answer::Yes);
                                   EveryStep::click(t.button("clearTimerButton"));
                                   // Paging on must not turn the clearing into an ordinary change:
                                   // the tip still has to name the clearing of timer 2.
                                   EveryStep::click(t.button("nextTimerButton"));
                               },
                               "撤销：清除定时 02（程序 1）"},
                      StepCase{"clear program",
                               [](EveryStep& t) {
                                   t.dialogs.answerMessage(Answer::Yes);
                                   EveryStep::click(t.button("clearProgramButton"));
                               },
                               "撤销：清除程序 1"},
                      StepCase{"copy program",
                               [](EveryStep& t) {
                                   // Indexes count from 0, so 1 is program 2 as the source and 0
                                   // is program 1 as the target, as the tip says.
                                   t.combo("copySourceCombo")->setCurrentIndex(1);
                                   t.combo("copyTargetCombo")->setCurrentIndex(0);
                                   t.dialogs.answerMessage(Answer::Yes);
                                   EveryStep::click(t.button("copyProgramButton"));
                               },
                               "撤销：复制程序 2 到程序 1"},
                      StepCase{"run program",
                               [](EveryStep& t) {
                                   t.combo("runProgramCombo")->setFocus();
                                   t.dialogs.answerInform();
                                   // A key reaches the combo box as user input. Setting the index
                                   // in code would not emit the activated signal.
                                   QTest::keyClick(t.combo("runProgramCombo"), '3');
                               },
                               "撤销：运行程序 3"},
                      StepCase{"delete in the check list",
                               [](EveryStep& t) {
                                   EveryStep::click(t.button("checkListButton"));
                                   // The list is fetched after the click that opens it. Row 1 is
                                   // timer 2, since rows count from 0, and the list is closed
                                   // again before the test reads the editor's undo button.
                                   ListWindow& list = *t.form->listWindow();
                                   grid(list)->setCurrentCell(1, 0);
                                   t.dialogs.answerMessage(Answer::Yes);
                                   deleteButton(list)->click();
                                   backButton(list)->click();
                               },
                               "撤销：删除定时 02（程序 1）"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "clear timer"
        // becomes "clear_timer". Two cases must not end up with the same name.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(EditorHistory, CommandsAreDisabledWithNothingToTakeBackAndNameTheStepOtherwise) {
    newDocument();
    EXPECT_FALSE(button("undoButton")->isEnabled());
    EXPECT_FALSE(button("redoButton")->isEnabled());
    EXPECT_EQ(button("undoButton")->toolTip().toStdString(), "撤销\n快捷键：Ctrl+Z");
    EXPECT_EQ(button("redoButton")->toolTip().toStdString(), "重做\n快捷键：Ctrl+Y, Ctrl+Shift+Z");
    EXPECT_EQ(button("undoButton")->accessibleName().toStdString(), "撤销");
    EXPECT_EQ(button("redoButton")->accessibleName().toStdString(), "重做");

    click(checkBox("sundayBox"));  // an edit of the shown timer, committed by undo itself
    // Nothing has been stored yet, but the edit still in the boxes already counts as something to
    // take back, and the tip names it.
    EXPECT_TRUE(button("undoButton")->isEnabled());
    EXPECT_EQ(button("undoButton")->toolTip().toStdString(),
              "撤销：修改定时 01（程序 1）\n快捷键：Ctrl+Z");
    click(button("undoButton"));
    EXPECT_FALSE(checkBox("sundayBox")->isChecked());
    EXPECT_FALSE(button("undoButton")->isEnabled());
    EXPECT_TRUE(button("redoButton")->isEnabled());
    EXPECT_EQ(button("redoButton")->toolTip().toStdString(),
              "重做：修改定时 01（程序 1）\n快捷键：Ctrl+Y, Ctrl+Shift+Z");
    // The note follows the usual text after two full-width spaces. The spaces inside the usual
    // text are ordinary ones, so the pair marks a note without doubt.
    EXPECT_EQ(panel(1),
              "正在编辑：程序（1）  定时序号：01  <内存曲目>　　已撤销：修改定时 01（程序 1）");
    click(button("redoButton"));
    EXPECT_TRUE(checkBox("sundayBox")->isChecked());
    EXPECT_NE(panel(1).find("已重做：修改定时 01（程序 1）"), std::string::npos) << panel(1);
}

// The status line tells the last thing done once: an undo or redo replaces what the one before
// added, from the editor or from a list, and a command with nothing to add takes it away.
TEST_F(SavedWeek, TheStatusLineTellsTheLastThingDoneOnce) {
    // Counts how often the word occurs, to catch notes piling up behind one another, which a
    // simple search would miss.
    const auto occurrences = [this](const std::string& word) {
        const std::string line = panel(1);
        int n = 0;
        for (auto at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) ++n;
        return n;
    };
    const auto expectNoNote = [&] {
        EXPECT_EQ(occurrences("　　"), 0) << panel(1);
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the line begins with the usual text.
        EXPECT_EQ(panel(1).rfind("正在编辑：程序（", 0), 0u) << panel(1);
    };
    const struct {
        const char* name;
        std::function<void()> command;
    } commands[] = {
        {"保存文件", [this] { click(button("saveFileButton")); }},
        {"Ctrl+S", [] { press(QKeySequence(Qt::CTRL | Qt::Key_S)); }},
        {"下一定时", [this] { click(button("nextTimerButton")); }},
        {"程序2", [this] { click(radio("programRadio2")); }},
        {"星期日", [this] { click(checkBox("sundayBox")); }},
        {"定时核对",
         [this] {
             click(button("checkListButton"));
             backButton(*form->listWindow())->click();
         }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        // Read before the click, because after an undo the document would name the step before
        // this one.
        const std::string step = document.undoName();
        click(button("undoButton"));
        EXPECT_EQ(occurrences("已撤销："), 1) << panel(1);
        EXPECT_TRUE(panel(1).ends_with("　　已撤销：" + step)) << panel(1);
        click(button("redoButton"));
        // The redo has to replace the undo's note, not add to it, so the earlier word must be
        // gone.
        EXPECT_EQ(occurrences("已撤销："), 0) << panel(1);
        EXPECT_TRUE(panel(1).ends_with("　　已重做：" + step)) << panel(1);
        c.command();
        expectNoNote();
        activate();
    }

    // Undone from the list, the editor says so on return; the next command takes it away.
    click(button("checkListButton"));
    ListWindow& list = *form->listWindow();
    const std::string step = document.undoName();
    press(grid(list), Undo);
    backButton(list)->click();
    EXPECT_TRUE(panel(1).ends_with("　　已撤销：" + step)) << panel(1);
    click(button("previousTimerButton"));
    expectNoNote();
    expectNoBox();
}

// Timer 2 is changed and undone, then the editor pages from 2 through 3 to 4. Leaving an unchanged
// timer must not record a step, since a new step would discard the redo.
TEST_F(SavedWeek, PagingPastTimersAfterAnUndoKeepsTheRedo) {
    enter(lineEdit("startMinuteEdit"), "45");
    click(button("nextTimerButton"));
    click(button("undoButton"));
    ASSERT_EQ(form->timerNumber(), 2);
    click(button("nextTimerButton"));
    click(button("nextTimerButton"));  // stores timer 3 as shown
    ASSERT_TRUE(button("redoButton")->isEnabled());
    click(button("redoButton"));
    EXPECT_EQ(form->timerNumber(), 2);
    EXPECT_EQ(text(lineEdit("startMinuteEdit")), "45");
}

// The editor shows the first timer the step touched, in the layout of its type.
TEST_F(SavedWeek, UndoShowsTheProgramAndTimerTheStepTouched) {
    // After clearing program 2 the editor is taken to timer 30 of program 1, so undo has to change
    // both the program and the timer. Timer 2 is the only one program 2 had, hence the first one
    // touched.
    click(radio("programRadio2"));
    dialogs.answerMessage(Answer::Yes);
    click(button("clearProgramButton"));
    dialogs.clearBoxes();
    click(radio("programRadio1"));
    dialogs.answerText("30");
    click(button("goToTimerButton"));
    dialogs.clearBoxes();

    click(button("undoButton"));
    EXPECT_TRUE(radio("programRadio2")->isChecked());
    EXPECT_EQ(form->program(), 2);
    EXPECT_EQ(form->timerNumber(), 2);
    EXPECT_EQ(label("timerNumberLabel")->text(), "02");
    EXPECT_EQ(text(lineEdit("trackEdit1")), "005");
    EXPECT_TRUE(checkBox("tuesdayBox")->isChecked());
}

TEST_F(SavedWeek, KeysUndoTheBoxsOwnTextFirstThenTheDocument) {
    QLineEdit* minutes = lineEdit("startMinuteEdit");
    click(minutes);
    minutes->selectAll();
    // Typed key by key, because setText would wipe the box's own undo history and leave nothing
    // for the first undo to take back.
    QTest::keyClicks(minutes, "33");
    const std::size_t steps = document.history().stepCount();
    press(Undo);
    EXPECT_EQ(text(minutes), "00") << "the box took its typing back";
    EXPECT_EQ(QApplication::focusWidget(), minutes);
    // An unchanged step count and no redo show that the key stopped at the box and never reached
    // the document.
    EXPECT_EQ(document.history().stepCount(), steps);
    EXPECT_FALSE(document.canRedo());

    enter(lineEdit("startHourEdit"), "9");
    click(lineEdit("startMinuteEdit"));
    press(Undo);  // nothing typed in this box: the hour's edit is taken back
    EXPECT_EQ(text(lineEdit("startHourEdit")), "08");
    EXPECT_EQ(slot(1, 2)[Field::StartHour], 0x08);
    press(Redo);
    EXPECT_EQ(text(lineEdit("startHourEdit")), "09");
    press(Undo);
    // The second redo shortcut must do the same as the first, so the hour is undone and redone
    // once more with it.
    press(RedoToo);
    EXPECT_EQ(slot(1, 2)[Field::StartHour], 0x09);
}

// As every shortcut, undo runs the exit check of the focused box first; a refused box keeps
// the focus and nothing is undone.
TEST_F(SavedWeek, ARefusedBoxStopsUndo) {
    // Clearing the program gives undo something large to bring back: had it run in spite of the
    // refused box, the image would differ from the cleared one.
    dialogs.answerMessage(Answer::Yes);
    click(button("clearProgramButton"));
    dialogs.clearBoxes();
    const ScheduleImage cleared = document.schedule().image();
    QLineEdit* hour = lineEdit("startHourEdit");
    click(hour);
    hour->setText("24");  // text the box has no typing of its own to take back from
    dialogs.answerMessage(Answer::Ok);
    press(Undo);
    expectMessage("输入的数值超出范围 (0-23),请重新输入。", MessageKind::Error, Button::Ok);
    EXPECT_EQ(QApplication::focusWidget(), hour);
    EXPECT_TRUE(document.schedule().image() == cleared);
}

TEST_F(SavedWeek, AListFollowsUndoAndRedoOfItsDelete) {
    click(button("checkListButton"));
    ListWindow& list = *form->listWindow();
    list.activateWindow();
    // A window becomes active only some time after it is asked to, and keys sent earlier could
    // miss it, so the test waits.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    const std::string before = list.cell(1, 1);
    grid(list)->setCurrentCell(1, 0);
    dialogs.answerMessage(Answer::Yes);
    deleteButton(list)->click();
    dialogs.clearBoxes();
    ASSERT_EQ(list.cell(1, 1), "尚未定义");
    press(grid(list), Undo);
    EXPECT_EQ(list.cell(1, 1), before);
    // The record's bytes are checked as well as the cell, so a list that merely redrew its old
    // text would not pass.
    EXPECT_FALSE(isEmptyRecord(slot(1, 2).data()));
    press(grid(list), RedoToo);
    EXPECT_EQ(list.cell(1, 1), "尚未定义");
    backButton(list)->click();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(button("undoButton")->isEnabled());
}

// The list's own "撤销" and "重做" name the step, take it back or do it again, and the list says
// which until the selection moves on.
TEST_F(SavedWeek, TheListsButtonsUndoAndSaySo) {
    click(button("checkListButton"));
    ListWindow& list = *form->listWindow();
    // The leading colons pick the free function that searches a given window; the fixture's member
    // of the same name would hide it.
    QPushButton* undo = ::button(list, "undoButton");
    QPushButton* redo = ::button(list, "redoButton");
    EXPECT_FALSE(redo->isEnabled());
    grid(list)->setCurrentCell(1, 0);
    dialogs.answerMessage(Answer::Yes);
    deleteButton(list)->click();
    dialogs.clearBoxes();
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip().toStdString(), "撤销：删除定时 02（程序 1）\n快捷键：Ctrl+Z");

    undo->click();
    EXPECT_FALSE(isEmptyRecord(slot(1, 2).data()));
    EXPECT_NE(list.cell(1, 1), "尚未定义");
    // Reads the label anew at each call, since every undo, redo and change of selection may alter
    // its text.
    const auto legend = [&] { return ::label(list, "legendLabel")->text().toStdString(); };
    EXPECT_TRUE(legend().starts_with("已撤销：删除定时 02（程序 1）")) << legend();
    EXPECT_EQ(redo->toolTip().toStdString(),
              "重做：删除定时 02（程序 1）\n快捷键：Ctrl+Y, Ctrl+Shift+Z");
    redo->click();
    EXPECT_EQ(list.cell(1, 1), "尚未定义");
    EXPECT_TRUE(legend().starts_with("已重做：删除定时 02（程序 1）")) << legend();
    grid(list)->selectRow(4);
    EXPECT_EQ(legend().find("已重做"), std::string::npos) << "the news is gone";
    backButton(list)->click();
    // Moving the selection clears the note in the list only; the editor still reports the last
    // redo once the list is closed.
    EXPECT_NE(panel(1).find("已重做：删除定时 02（程序 1）"), std::string::npos) << panel(1);
}

TEST_F(EditorHistory, NewAndOpenStartAnEmptyHistoryAndSaveKeepsIt) {
    newDocument();
    click(checkBox("mondayBox"));
    click(button("nextTimerButton"));
    ASSERT_TRUE(button("undoButton")->isEnabled());
    dialogs.answerFile(path("kept.mtf"));
    click(button("saveFileButton"));
    dialogs.clearBoxes();
    EXPECT_TRUE(button("undoButton")->isEnabled()) << "a save keeps the history";
    // The save came after the step, so undoing it leads away from the saved state and the document
    // counts as modified.
    click(button("undoButton"));
    EXPECT_TRUE(form->document().isModified()) << "undone past the saved state";

    // Answers are used in order: first No to the question about the modified document, then the
    // file to open.
    dialogs.answerMessage(Answer::No);
    dialogs.answerFile(path("kept.mtf"));
    click(button("openFileButton"));
    dialogs.clearBoxes();
    EXPECT_FALSE(button("undoButton")->isEnabled());
    EXPECT_FALSE(button("redoButton")->isEnabled());
    newDocument();
    EXPECT_FALSE(button("undoButton")->isEnabled());
}

// Damaged bytes come back exactly as the file had them, never in a mended form.
TEST_F(EditorHistory, UndoRestoresDamagedBytesAsTheyWere) {
    Bytes file(TimerFileSize, 0xFF);
    Bytes damaged(RecordSize, 0);
    damaged[Field::Number] = 2;
    damaged[Field::Type] = toByte(TimerType::Tracks);
    damaged[Field::StartMinute] = 0x7A;
    damaged[Field::WeekDays] = 0x81;
    // One record length into the file is the second record of program 1, the one read back below
    // as timer 2.
    std::copy(damaged.begin(), damaged.end(), file.begin() + RecordSize);
    // The file is otherwise filled with 0xFF, so the run program gets a proper value and the timer
    // stays the damage under test.
    file[RunProgramOffset] = 1;
    writeFile(path("damaged.mtf"), file);
    dialogs.answerFile(path("damaged.mtf"));
    click(button("openFileButton"));
    dialogs.clearBoxes();

    dialogs.answerMessage(Answer::Yes);
    click(button("clearProgramButton"));
    dialogs.clearBoxes();
    click(button("undoButton"));
    // An exact comparison with no allowance for the type byte: Tracks is a known type, so showing
    // the timer has no reason to change it.
    EXPECT_EQ(slot(1, 2), damaged);
    // Opening the file set the saved point, and a single undo leads back to it.
    EXPECT_FALSE(form->document().isModified());
}

}  // namespace
