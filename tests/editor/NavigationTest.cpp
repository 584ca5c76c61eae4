// Moving between timers and programs, copying and clearing programs, the run program and the
// status line.
#include <optional>

#include "EditorFixture.h"

namespace {

using EditorNavigation = EditorFixture;

const char* const Invalid = "所输入的数值无效！";

// A stored record of timer n with a type, a start hour and Monday.
Bytes record(int n, TimerType type, std::uint8_t hour) {
    Bytes r(RecordSize, 0);
    r[Field::Number] = static_cast<std::uint8_t>(n);
    r[Field::StartHour] = hour;
    r[Field::WeekDays] = 0x01;
    r[Field::Devices] = 0x07;
    r[Field::Type] = toByte(type);
    return r;
}

void fillProg(Schedule& schedule, int p, std::uint8_t hour) {
    for (int n = 1; n <= SlotsPerProgram; ++n) {
        Bytes r = record(n, TimerType::Tracks, hour);
        std::copy(r.begin(), r.end(), schedule.record(p, n));
    }
}

Bytes prog(const Schedule& schedule, int p) {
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
    click(form->nextTimerButton);
    click(form->nextTimerButton);
    click(form->tuesdayBox);  // stored by the commit step whatever the answer
    dialogs.answerText(c.answer);
    if (c.warned) dialogs.answerMessage(Answer::Ok);
    click(form->goToTimerButton);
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
    EXPECT_EQ(slot(1, 3)[Field::WeekDays], 0x02);
    EXPECT_EQ(form->CurPoint, c.shown);
    EXPECT_EQ(form->timerNumberLabel->text().toInt(), c.shown);
    EXPECT_EQ(form->tuesdayBox->isChecked(), c.shown == 3);
}

INSTANTIATE_TEST_SUITE_P(EditorNavigation, GoTo,
                         ::testing::Values(GoToCase{"5", 5, false}, GoToCase{"005", 5, false},
                                           GoToCase{"99", 99, false}, GoToCase{"0", 3, true},
                                           GoToCase{"100", 3, true}, GoToCase{"", 3, true},
                                           GoToCase{"abc", 3, true}, GoToCase{" 5", 3, true},
                                           GoToCase{"+5", 3, true}, GoToCase{"0000000007", 3, true},
                                           GoToCase{"000000005xyz", 5, false},
                                           GoToCase{std::nullopt, 3, false}));

TEST_F(EditorNavigation, PreviousAndNextStopAtTheEnds) {
    newDocument();
    click(form->previousTimerButton);
    EXPECT_EQ(form->timerNumberLabel->text(), "01");
    dialogs.answerText("99");
    click(form->goToTimerButton);
    dialogs.clearBoxes();
    click(form->nextTimerButton);
    EXPECT_EQ(form->CurPoint, 99);
    EXPECT_EQ(form->timerNumberLabel->text(), "99");
    EXPECT_EQ(panel(1), "正在编辑：程序（1）  定时序号：99  <内存曲目>");
    EXPECT_FALSE(form->DataChanged);
}

TEST_F(EditorNavigation, ProgramSwitchStoresTheShownTimerAndShowsTheSameNumber) {
    newDocument();
    Bytes seg = record(7, TimerType::Segment, 0x06);
    seg[Field::TypeArea] = 2;
    std::copy(seg.begin(), seg.end(), form->schedule.record(3, 7));
    dialogs.answerText("7");
    click(form->goToTimerButton);
    dialogs.clearBoxes();
    enter(form->startHourEdit, "12");
    click(form->programRadio3);
    EXPECT_EQ(slot(1, 7)[Field::StartHour], 0x12);
    EXPECT_EQ(form->CurProg, 3);
    EXPECT_EQ(form->CurPoint, 7);
    EXPECT_EQ(panel(1), "正在编辑：程序（3）  定时序号：07  <录音段落>");
    EXPECT_TRUE(form->segmentRadio->isChecked());
    EXPECT_EQ(text(form->trackEdit1), "02");
    EXPECT_EQ(text(form->startHourEdit), "06");

    // The radio of the program already shown does nothing, not even a commit.
    form->startHourEdit->setText("09");
    click(form->programRadio3);
    EXPECT_EQ(slot(3, 7)[Field::StartHour], 0x06);
    EXPECT_EQ(form->CP.startHour, 0x06);
}

TEST_F(EditorNavigation, CopyProgramOntoTheShownOne) {
    newDocument();
    fillProg(form->schedule, 2, 0x12);
    click(form->programRadio5);
    form->copySourceCombo->setCurrentIndex(1);
    form->copyTargetCombo->setCurrentIndex(4);
    dialogs.answerMessage(Answer::No);
    click(form->copyProgramButton);
    expectMessage("确认覆盖程序（5）的定时信息？", MessageKind::Confirmation,
                  Button::Yes | Button::No);
    EXPECT_EQ(slot(5, 2)[Field::Type], 0xFF);
    EXPECT_FALSE(form->DataChanged);

    dialogs.answerMessage(Answer::Yes);
    click(form->copyProgramButton);
    dialogs.clearBoxes();
    EXPECT_EQ(prog(form->schedule, 5), prog(form->schedule, 2));
    EXPECT_EQ(form->CurProg, 5);
    EXPECT_EQ(text(form->startHourEdit), "12");
    EXPECT_TRUE(form->mondayBox->isChecked());
    EXPECT_TRUE(form->DataChanged);
}

TEST_F(EditorNavigation, CopyOntoItselfIsRefused) {
    newDocument();
    fillProg(form->schedule, 1, 0x12);
    dialogs.answerMessage(Answer::Ok);
    click(form->copyProgramButton);  // both lists at "1"
    expectMessage("复制源和目标相等，无法复制。", MessageKind::Warning, Button::Ok);
    EXPECT_FALSE(form->DataChanged);
    EXPECT_EQ(slot(1, 2)[Field::StartHour], 0x12);
}

TEST_F(EditorNavigation, ClearProgramErasesOnlyTheShownProgram) {
    newDocument();
    fillProg(form->schedule, 1, 0x12);
    fillProg(form->schedule, 2, 0x13);
    const Bytes other = prog(form->schedule, 2);
    click(form->nextTimerButton);  // shows timer 2 of program 1

    dialogs.answerMessage(Answer::No);
    click(form->clearProgramButton);
    expectMessage("确认清除程序（1）的所有定时信息？", MessageKind::Confirmation,
                  Button::Yes | Button::No);
    EXPECT_EQ(slot(1, 5)[Field::Type], toByte(TimerType::Tracks));

    dialogs.answerMessage(Answer::Yes);
    click(form->clearProgramButton);
    dialogs.clearBoxes();
    Bytes erased = prog(form->schedule, 1);
    erased[recordOffset(1, 2) + Field::Type] = 0xFF;  // showing timer 2 marked it "no timer"
    EXPECT_TRUE(std::all_of(erased.begin(), erased.end(), [](auto b) { return b == 0xFF; }));
    EXPECT_EQ(prog(form->schedule, 2), other);
    EXPECT_EQ(form->CurPoint, 2);
    EXPECT_EQ(text(form->startHourEdit), "00");
    EXPECT_FALSE(form->mondayBox->isChecked());
    EXPECT_TRUE(form->tracksRadio->isChecked());
    EXPECT_TRUE(form->DataChanged);
}

TEST_F(EditorNavigation, ClearedTimerReachesTheImageWithTheNextCommit) {
    newDocument();
    click(form->programRadio2);
    Bytes radio = record(1, TimerType::Radio, 0x06);
    radio[Field::Modes] = ModeFlag::Period;
    radio[Field::TypeArea] = 9;
    std::copy(radio.begin(), radio.end(), form->schedule.record(1, 1));
    click(form->programRadio1);
    ASSERT_EQ(text(form->trackEdit1), "09");
    dialogs.answerMessage(Answer::Yes);
    click(form->clearTimerButton);
    dialogs.clearBoxes();
    EXPECT_EQ(slot(1, 1)[Field::TypeArea], 9);
    click(form->nextTimerButton);
    click(form->previousTimerButton);
    EXPECT_EQ(form->CP.type, TimerType::Radio);
    EXPECT_TRUE(form->CP.modes & ModeFlag::Period);
    EXPECT_EQ(text(form->trackEdit1), "00");
    EXPECT_EQ(text(form->startHourEdit), "00");
}

TEST_F(EditorNavigation, PickingTheRunProgramTellsAndReachesTheFile) {
    newDocument();
    form->runProgramCombo->setFocus();
    dialogs.answerInform();
    QTest::keyClick(form->runProgramCombo, '5');
    expectBox(ScriptedDialogs::Kind::Information, "机器实际运行程序: (5)", MessageKind::Plain, {});
    EXPECT_EQ(form->schedule.runProgram(), 5);
    EXPECT_TRUE(form->DataChanged);
    EXPECT_TRUE(form->programRadio1->isChecked());

    const std::string file = path("run.mtf");
    dialogs.answerFile(file);
    click(form->saveFileButton);
    dialogs.clearBoxes();
    EXPECT_EQ(readFile(file).back(), 5);
}

}  // namespace
