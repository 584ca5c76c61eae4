// Moving between timers and programs, copying and clearing programs, the run program and the
// status line.
#include <optional>

#include "EditorFixture.h"

namespace {

using EditorNavigation = EditorFixture;

// The warning that the go-to question shows after an answer it refuses. The comparison is exact,
// so the full-width exclamation mark counts.
const char* const Invalid = "所输入的数值无效！";

// A stored record of timer n with a type, a start hour and Monday.
Bytes record(int n, TimerType type, std::uint8_t hour) {
    // Every byte that is not set below stays 0, so a record made here has no mode flags, starts at
    // minute and second 0 and has 0 in its type area.
    Bytes r(RecordSize, 0);
    r[Field::Number] = static_cast<std::uint8_t>(n);
    // The hour is the raw stored byte, with one decimal digit in each half: 0x12 is shown as "12".
    // Passing a plain 12 would store 0x0C instead.
    r[Field::StartHour] = hour;
    r[Field::WeekDays] = 0x01;
    r[Field::Devices] = 0x07;
    r[Field::Type] = toByte(type);
    return r;
}

// Fills all slots of program p with Tracks timers that differ only in their number. Timers count
// from 1, so the loop includes SlotsPerProgram itself.
void fillProg(Schedule& schedule, int p, std::uint8_t hour) {
    for (int n = 1; n <= SlotsPerProgram; ++n) {
        Bytes r = record(n, TimerType::Tracks, hour);
        std::copy(r.begin(), r.end(), schedule.record(p, n));
    }
}

Bytes prog(const Schedule& schedule, int p) {
    // The records of a program lie one after another, so the block starts at its timer 1 and runs
    // for ProgramSize bytes. The result is a copy: later edits of the schedule leave it alone,
    // which lets a test keep one for comparing afterwards.
    return Bytes(schedule.image().begin() + recordOffset(p, 1),
                 schedule.image().begin() + recordOffset(p, 1) + ProgramSize);
}

struct GoToCase {
    std::optional<std::string> answer;  // nullopt: Cancel
    int shown;                          // timer shown afterwards
    bool warned;
};

class GoTo : public EditorFixture, public ::testing::WithParamInterface<GoToCase> {};

TEST_P(GoTo, ShowsTheTimerOfAValidAnswerOnly) {
    const GoToCase& c = GetParam();
    newDocument();
    // Two steps lead from timer 1 to timer 3, which is why the cancelled and the refused answers
    // below expect 3.
    click(button("nextTimerButton"));
    click(button("nextTimerButton"));
    click(checkBox("tuesdayBox"));  // stored by the commit step whatever the answer
    dialogs.answerText(c.answer);
    // The second answer is queued only for cases that warn. Both answers must be in place before
    // the click, because the boxes come up while it runs.
    if (c.warned) dialogs.answerMessage(Answer::Ok);
    click(button("goToTimerButton"));
    // Stops the test here if no box came, since the next line reads the first one.
    ASSERT_GE(dialogs.boxes().size(), 1u);
    const auto& input = dialogs.boxes()[0];
    EXPECT_EQ(input.text, "指定定时序号");
    EXPECT_EQ(input.prompt, "请输入01到99之间的序号：");
    EXPECT_EQ(input.initial, "01");
    if (c.warned) {
        ASSERT_EQ(dialogs.boxes().size(), 2u);
        EXPECT_EQ(dialogs.lastBox().text, Invalid);
        EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Warning);
        EXPECT_EQ(dialogs.lastBox().buttons, Button::Ok);
    }
    // Tuesday is the bit above Monday's 0x01. Timer 3 was new and had no other day, so the whole
    // byte is 0x02, also after Cancel or a refused answer.
    EXPECT_EQ(slot(1, 3)[Field::WeekDays], 0x02);
    EXPECT_EQ(form->timerNumber(), c.shown);
    EXPECT_EQ(label("timerNumberLabel")->text().toInt(), c.shown);
    // The tick belongs to timer 3. Timers 5 and 99 are untouched, so their box must come up empty.
    EXPECT_EQ(checkBox("tuesdayBox")->isChecked(), c.shown == 3);
}

// Leading zeros are accepted, a space or a sign in front is not. The two long answers fit a
// reading of the first nine characters: "000000005xyz" gives 000000005, which is 5, while
// "0000000007" gives nine zeros, which is 0 and out of range. Cancel leaves timer 3 shown without
// a warning.
INSTANTIATE_TEST_SUITE_P(EditorNavigation, GoTo,
                         ::testing::Values(GoToCase{"5", 5, false}, GoToCase{"005", 5, false},
                                           GoToCase{"99", 99, false}, GoToCase{"0", 3, true},
                                           GoToCase{"100", 3, true}, GoToCase{"", 3, true},
                                           GoToCase{"abc", 3, true}, GoToCase{" 5", 3, true},
                                           GoToCase{"+5", 3, true}, GoToCase{"0000000007", 3, true},
                                           GoToCase{"000000005xyz", 5, false},
                                           GoToCase{std::nullopt, 3, false}),
                         // Named by place, not by the bytes of the case, which hold an address
                         // that differs between the run that lists the tests and the one that
                         // runs them.
                         [](const ::testing::TestParamInfo<GoToCase>& info) {
                             // The index is the place in the list above, from Answer0 for "5" to
                             // Answer11 for Cancel. A case put in the middle renames those after
                             // it.
                             return "Answer" + std::to_string(info.index);
                         });

TEST_F(EditorNavigation, PreviousAndNextStopAtTheEnds) {
    newDocument();
    click(button("previousTimerButton"));
    EXPECT_EQ(label("timerNumberLabel")->text(), "01");
    dialogs.answerText("99");
    click(button("goToTimerButton"));
    dialogs.clearBoxes();
    click(button("nextTimerButton"));
    EXPECT_EQ(form->timerNumber(), 99);
    EXPECT_EQ(label("timerNumberLabel")->text(), "99");
    EXPECT_EQ(panel(1), "正在编辑：程序（1）  定时序号：99  <内存曲目>");
    // Moving about commits the timer being left, but with nothing edited this must not count as a
    // change.
    EXPECT_FALSE(form->document().isModified());
}

TEST_F(EditorNavigation, ProgramSwitchStoresTheShownTimerAndShowsTheSameNumber) {
    newDocument();
    // Put straight into program 3 under number 7, so that the switch finds a timer there whose
    // type, hour and type area all differ from the one shown before.
    Bytes seg = record(7, TimerType::Segment, 0x06);
    seg[Field::TypeArea] = 2;
    prepare([&](Schedule& s) { std::copy(seg.begin(), seg.end(), s.record(3, 7)); });
    dialogs.answerText("7");
    click(button("goToTimerButton"));
    dialogs.clearBoxes();
    enter(lineEdit("startHourEdit"), "12");
    click(radio("programRadio3"));
    // Leaving program 1 stored the typed "12" as 0x12 in the slot that was shown, before program 3
    // was loaded.
    EXPECT_EQ(slot(1, 7)[Field::StartHour], 0x12);
    EXPECT_EQ(form->program(), 3);
    EXPECT_EQ(form->timerNumber(), 7);
    EXPECT_EQ(panel(1), "正在编辑：程序（3）  定时序号：07  <录音段落>");
    EXPECT_TRUE(radio("segmentRadio")->isChecked());
    EXPECT_EQ(text(lineEdit("trackEdit1")), "02");
    EXPECT_EQ(text(lineEdit("startHourEdit")), "06");

    // The radio of the program already shown does nothing, not even a commit.
    lineEdit("startHourEdit")->setText("09");
    // A commit here would bring 09 into the timer and its slot. Both still hold 0x06, so the new
    // text is in the box alone.
    click(radio("programRadio3"));
    EXPECT_EQ(slot(3, 7)[Field::StartHour], 0x06);
    EXPECT_EQ(form->timer().startHour, 0x06);
}

TEST_F(EditorNavigation, CopyProgramOntoTheShownOne) {
    newDocument();
    prepare([](Schedule& s) { fillProg(s, 2, 0x12); });
    // Program 5 is shown because it is the target: the form must then take up the copied timer as
    // well as the image.
    click(radio("programRadio5"));
    // List positions count from 0, so index 1 is program 2 and index 4 is program 5.
    combo("copySourceCombo")->setCurrentIndex(1);
    combo("copyTargetCombo")->setCurrentIndex(4);
    dialogs.answerMessage(Answer::No);
    click(button("copyProgramButton"));
    expectMessage("确认覆盖程序（5）的定时信息？", MessageKind::Confirmation,
                  Button::Yes | Button::No);
    // 0xFF in the type byte marks a slot without a timer. Had the copy run despite the No, the
    // Tracks type of program 2 would stand here.
    EXPECT_EQ(slot(5, 2)[Field::Type], 0xFF);
    EXPECT_FALSE(form->document().isModified());

    dialogs.answerMessage(Answer::Yes);
    click(button("copyProgramButton"));
    dialogs.clearBoxes();
    // The whole block is compared, the shown timer 1 included, so the form's former contents must
    // not be written back over the copy.
    EXPECT_EQ(prog(form->document().schedule(), 5), prog(form->document().schedule(), 2));
    EXPECT_EQ(form->program(), 5);
    EXPECT_EQ(text(lineEdit("startHourEdit")), "12");
    EXPECT_TRUE(checkBox("mondayBox")->isChecked());
    EXPECT_TRUE(form->document().isModified());
}

TEST_F(EditorNavigation, CopyOntoItselfIsRefused) {
    newDocument();
    prepare([](Schedule& s) { fillProg(s, 1, 0x12); });
    dialogs.answerMessage(Answer::Ok);
    click(button("copyProgramButton"));  // both lists at "1"
    expectMessage("复制源和目标相等，无法复制。", MessageKind::Warning, Button::Ok);
    EXPECT_FALSE(form->document().isModified());
    EXPECT_EQ(slot(1, 2)[Field::StartHour], 0x12);
}

TEST_F(EditorNavigation, ClearProgramErasesOnlyTheShownProgram) {
    newDocument();
    // The two programs get different hours, so a mix-up between them would show in the bytes.
    prepare([](Schedule& s) { fillProg(s, 1, 0x12); });
    prepare([](Schedule& s) { fillProg(s, 2, 0x13); });
    // Taken before the clearing, to prove at the end that program 2 kept each byte.
    const Bytes other = prog(form->document().schedule(), 2);
    click(button("nextTimerButton"));  // shows timer 2 of program 1

    dialogs.answerMessage(Answer::No);
    click(button("clearProgramButton"));
    expectMessage("确认清除程序（1）的所有定时信息？", MessageKind::Confirmation,
                  Button::Yes | Button::No);
    EXPECT_EQ(slot(1, 5)[Field::Type], toByte(TimerType::Tracks));

    dialogs.answerMessage(Answer::Yes);
    click(button("clearProgramButton"));
    dialogs.clearBoxes();
    Bytes erased = prog(form->document().schedule(), 1);
    // The copy begins with program 1, the first in the image, so an image offset serves as an
    // index into it. For another program the start of its block would have to be subtracted.
    erased[recordOffset(1, 2) + Field::Type] = 0xFF;  // showing timer 2 marked it "no timer"
    EXPECT_TRUE(std::all_of(erased.begin(), erased.end(), [](auto b) { return b == 0xFF; }));
    EXPECT_EQ(prog(form->document().schedule(), 2), other);
    EXPECT_EQ(form->timerNumber(), 2);
    // The erased bytes are 0xFF, yet the form shows an empty timer: hour 00, no day and the Tracks
    // type. The timer number stays at 2.
    EXPECT_EQ(text(lineEdit("startHourEdit")), "00");
    EXPECT_FALSE(checkBox("mondayBox")->isChecked());
    EXPECT_TRUE(radio("tracksRadio")->isChecked());
    EXPECT_TRUE(form->document().isModified());
}

TEST_F(EditorNavigation, ClearedTimerReachesTheImageWithTheNextCommit) {
    newDocument();
    // Program 1 is left before its slot is filled. The return then loads the new record from the
    // image; had program 1 stayed on show, the form would still hold the old timer.
    click(radio("programRadio2"));
    Bytes station = record(1, TimerType::Radio, 0x06);
    station[Field::Modes] = ModeFlag::Period;
    station[Field::TypeArea] = 9;
    prepare([&](Schedule& s) { std::copy(station.begin(), station.end(), s.record(1, 1)); });
    click(radio("programRadio1"));
    ASSERT_EQ(text(lineEdit("trackEdit1")), "09");
    dialogs.answerMessage(Answer::Yes);
    click(button("clearTimerButton"));
    dialogs.clearBoxes();
    // Clearing works on the form's timer alone, so the image still has the 9 at this point.
    EXPECT_EQ(slot(1, 1)[Field::TypeArea], 9);
    // The step forward commits the cleared timer and the step back loads it again, so the values
    // checked below come from the image.
    click(button("nextTimerButton"));
    click(button("previousTimerButton"));
    // Clearing keeps the type and the Period flag; the number in the type area and the start hour
    // go back to 0.
    EXPECT_EQ(form->timer().type, TimerType::Radio);
    EXPECT_TRUE(form->timer().modes & ModeFlag::Period);
    EXPECT_EQ(text(lineEdit("trackEdit1")), "00");
    EXPECT_EQ(text(lineEdit("startHourEdit")), "00");
}

TEST_F(EditorNavigation, PickingTheRunProgramTellsAndReachesTheFile) {
    newDocument();
    combo("runProgramCombo")->setFocus();
    dialogs.answerInform();
    // Qt's drop-down list picks the item that begins with the typed character, so this is a choice
    // made by the user and not one set by the program.
    QTest::keyClick(combo("runProgramCombo"), '5');
    expectBox(ScriptedDialogs::Kind::Information, "机器实际运行程序: (5)", MessageKind::Plain, {});
    EXPECT_EQ(form->document().schedule().runProgram(), 5);
    EXPECT_TRUE(form->document().isModified());
    // The program the machine runs is separate from the program being edited, which stays at 1.
    EXPECT_TRUE(radio("programRadio1")->isChecked());

    const std::string file = path("run.mtf");
    dialogs.answerFile(file);
    click(button("saveFileButton"));
    dialogs.clearBoxes();
    // The run program is the last byte of the file.
    EXPECT_EQ(readFile(file).back(), 5);
}

}  // namespace
