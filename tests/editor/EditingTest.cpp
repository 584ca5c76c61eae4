// Editing one timer: the road from start-up to a saved file, the layout by type and mode with
// its forced rules, and the transfer between the boxes and the working record.
#include <optional>

#include "EditorFixture.h"

namespace {

using EditorEditing = EditorFixture;

// A stored type-1 record of timer n.
Bytes memSongRecord(int n) {
    Bytes r(RecordSize, 0);
    r[Field::Number] = static_cast<std::uint8_t>(n);
    r[Field::Devices] = 0x07;
    r[Field::Type] = toByte(TimerType::Tracks);
    return r;
}

void putSlot(Schedule& schedule, int p, int n, const Bytes& r) {
    std::copy(r.begin(), r.end(), schedule.record(p, n));
}

TEST_F(EditorEditing, RoadFromStartUpToASavedFile) {
    newDocument();
    click(form->periodRadio);  // a period
    click(form->randomRadio);  // random play
    enter(form->trackEdit1, "12");
    enter(form->trackEdit2, "7");
    enter(form->startHourEdit, "07");
    enter(form->startMinuteEdit, "30");
    enter(form->endHourEdit, "8");
    for (auto* box : {form->mondayBox, form->fridayBox, form->zoneBox1, form->zoneBox3}) click(box);
    EXPECT_EQ(panel(0), "此定时有效");
    EXPECT_TRUE(form->DataChanged);

    click(form->nextTimerButton);
    EXPECT_EQ(form->timerNumberLabel->text(), "02");
    EXPECT_EQ(panel(1), "正在编辑：程序（1）  定时序号：02  <内存曲目>");
    Bytes timer1(RecordSize, 0);
    timer1[Field::Number] = 1;
    timer1[Field::StartHour] = 0x07;
    timer1[Field::StartMinute] = 0x30;
    timer1[Field::EndHour] = 0x08;
    timer1[Field::TypeArea] = 12;
    timer1[Field::TypeArea + 2] = 7;
    timer1[Field::WeekDays] = 0x11;
    timer1[Field::Devices] = 0x07;
    timer1[Field::Modes] = ModeFlag::Period | ModeFlag::Random;
    timer1[Field::Type] = toByte(TimerType::Tracks);
    timer1[Field::Zones] = 0x05;
    EXPECT_EQ(slot(1, 1), timer1);

    const std::string file = path("tltiming.mtf");
    dialogs.answerFile(file);
    click(form->saveFileButton);
    dialogs.clearBoxes();
    Bytes bytes = readFile(file);
    ASSERT_EQ(bytes.size(), 81921u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 64), timer1);
    // Saving committed the shown, untouched timer 2 as an empty type-1 timer.
    EXPECT_EQ(Bytes(bytes.begin() + 64, bytes.begin() + 128), memSongRecord(2));
    EXPECT_TRUE(
        std::all_of(bytes.begin() + 128, bytes.begin() + 1280, [](auto b) { return b == 0xFF; }));
    EXPECT_TRUE(
        std::all_of(bytes.begin() + 1280, bytes.begin() + 2048, [](auto b) { return b == 0; }));
    EXPECT_EQ(bytes.back(), 1);

    EXPECT_TRUE(form->close());  // saved: no question
    EXPECT_FALSE(isHeld(file));
}

TEST_F(EditorEditing, EmptySlotShowsAsMemoryTracksAtAMoment) {
    newDocument();
    EXPECT_EQ(form->CP.type, TimerType::Tracks);
    for (auto* r :
         {form->tracksRadio, form->momentRadio, form->sequentialRadio, form->tenTracksRadio})
        EXPECT_TRUE(r->isChecked()) << r->objectName().toStdString();
    EXPECT_FALSE(form->sequentialRadio->isEnabled() || form->randomRadio->isEnabled());
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(form->EditN(n)->isVisible()) << n;
    EXPECT_EQ(form->trackLabel1->text(), "曲目1");
    EXPECT_EQ(form->trackLabel3->text(), "曲目3");
    EXPECT_FALSE(form->endHourEdit->isVisible() || form->toLabel->isVisible());
    EXPECT_TRUE(form->startHourEdit->isVisible());
    EXPECT_EQ(text(form->startHourEdit), "00");
}

struct TypeCase {
    const char* name;
    QRadioButton* Ui_EditorWindow::*radio;
    bool periodBefore;
    TimerType type;
    bool periodAfter;
    const char* label;
    bool edit1Shown;
};

class TypeChoice : public EditorFixture, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(TypeChoice, ForcesTheTimeModeAndShowsTheTypesBoxes) {
    const TypeCase& c = GetParam();
    newDocument();
    if (c.periodBefore) click(form->periodRadio);
    click(form.get()->*c.radio);
    EXPECT_EQ(form->CP.type, c.type);
    EXPECT_EQ(bool(form->CP.modes & ModeFlag::Period), c.periodAfter);
    EXPECT_EQ((c.periodAfter ? form->periodRadio : form->momentRadio)->isChecked(), true);
    EXPECT_FALSE(form->momentRadio->isEnabled() || form->periodRadio->isEnabled());
    EXPECT_EQ(form->endHourEdit->isVisible(), c.periodAfter);
    EXPECT_EQ(form->fromLabel->isVisible(), c.periodAfter);
    EXPECT_EQ(form->trackLabel1->text().toStdString(), c.label);
    EXPECT_EQ(form->trackEdit1->isVisible(), c.edit1Shown);
    for (int n = 2; n <= 10; ++n) EXPECT_FALSE(form->EditN(n)->isVisible()) << n;
    EXPECT_FALSE(form->trackFormGroup->isVisible() || form->playOrderGroup->isVisible());
    EXPECT_TRUE(form->DataChanged);
}

INSTANTIATE_TEST_SUITE_P(
    EditorEditing, TypeChoice,
    ::testing::Values(TypeCase{"RecSegOnAPeriod", &Ui_EditorWindow::segmentRadio, true,
                               TimerType::Segment, false, "录音段落号", true},
                      TypeCase{"ExtDeviceOnAMoment", &Ui_EditorWindow::deviceRadio, false,
                               TimerType::Device, true, "外部设备", false},
                      TypeCase{"Radio", &Ui_EditorWindow::radioRadio, false, TimerType::Radio, true,
                               "收音机电台号", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorEditing, BackToMemoryTracksKeepsTheTimeMode) {
    newDocument();
    click(form->deviceRadio);
    click(form->tracksRadio);
    EXPECT_TRUE(form->periodRadio->isChecked() && form->periodRadio->isEnabled());
    EXPECT_TRUE(form->sequentialRadio->isEnabled() && form->randomRadio->isEnabled());
    EXPECT_TRUE(form->playOrderGroup->isVisible() && form->trackEdit10->isVisible());

    click(form->randomRadio);
    click(form->segmentRadio);  // a moment again
    click(form->tracksRadio);
    EXPECT_TRUE(form->momentRadio->isChecked());
    EXPECT_TRUE(form->sequentialRadio->isChecked());
    EXPECT_FALSE(form->sequentialRadio->isEnabled());
    EXPECT_EQ(form->CP.modes & (ModeFlag::Period | ModeFlag::Random), 0);
}

TEST_F(EditorEditing, MomentForcesSequentialPlay) {
    newDocument();
    click(form->periodRadio);
    click(form->randomRadio);
    ASSERT_TRUE(form->CP.modes & ModeFlag::Random);
    click(form->momentRadio);
    EXPECT_FALSE(form->CP.modes & (ModeFlag::Random | ModeFlag::Period));
    EXPECT_TRUE(form->sequentialRadio->isChecked());
    EXPECT_FALSE(form->sequentialRadio->isEnabled() || form->randomRadio->isEnabled());
    EXPECT_FALSE(form->endHourEdit->isVisible());
}

TEST_F(EditorEditing, ClickOnTheCheckedRadioChangesNothing) {
    newDocument();
    for (auto* r : {form->tracksRadio, form->momentRadio, form->tenTracksRadio}) click(r);
    EXPECT_FALSE(form->DataChanged);
}

TEST_F(EditorEditing, RandomMomentFromAFileIsShownAndStoredSequential) {
    newDocument();
    Bytes r = memSongRecord(2);
    r[Field::Modes] = ModeFlag::Random;
    r[Field::WeekDays] = 0x03;
    r[Field::Zones] = 0x01;
    putSlot(form->schedule, 1, 2, r);
    click(form->nextTimerButton);
    EXPECT_EQ(form->CP.modes, 0);
    EXPECT_TRUE(form->sequentialRadio->isChecked());
    EXPECT_TRUE(form->mondayBox->isChecked() && form->tuesdayBox->isChecked());
    EXPECT_TRUE(form->zoneBox1->isChecked());
    EXPECT_FALSE(form->DataChanged);  // neither the redraw nor filling the boxes is an edit
    click(form->previousTimerButton);
    EXPECT_EQ(slot(1, 2)[Field::Modes], 0);
}

TEST_F(EditorEditing, RangeFormReusesTheFirstAndThirdBox) {
    newDocument();
    enter(form->trackEdit1, "12");
    enter(form->trackEdit2, "44");
    enter(form->trackEdit3, "300");
    click(form->trackRangeRadio);
    EXPECT_TRUE(form->CP.modes & ModeFlag::Range);
    EXPECT_TRUE(form->trackEdit1->isVisible() && form->trackEdit3->isVisible());
    EXPECT_FALSE(form->trackEdit2->isVisible() || form->trackEdit4->isVisible());
    EXPECT_EQ(form->trackLabel1->text(), "起始曲目");
    EXPECT_EQ(form->trackLabel3->text(), "终止曲目");
    EXPECT_EQ(text(form->trackEdit1), "12");
    EXPECT_EQ(text(form->trackEdit3), "300");
    click(form->nextTimerButton);
    Bytes s = slot(1, 1);
    EXPECT_EQ(Bytes(s.begin() + 7, s.begin() + 27),
              Bytes({0x0C, 0x00, 0x2C, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    click(form->previousTimerButton);
    click(form->tenTracksRadio);
    EXPECT_EQ(form->trackLabel1->text(), "曲目1");
    EXPECT_TRUE(form->trackEdit2->isVisible() && form->trackEdit10->isVisible());
}

TEST_F(EditorEditing, TypeChangeKeepsTheFieldsEveryTypeShares) {
    newDocument();
    enter(form->startHourEdit, "08");
    enter(form->trackEdit1, "5");
    click(form->wednesdayBox);
    click(form->zoneBox2);
    click(form->radioRadio);
    EXPECT_EQ(text(form->startHourEdit), "08");
    EXPECT_TRUE(form->wednesdayBox->isChecked() && form->zoneBox2->isChecked());
    EXPECT_EQ(form->CP.startHour, 0x08);
    EXPECT_EQ(form->CP.weekDays, 0x04);
    EXPECT_EQ(form->CP.zones[0], 0x02);
    EXPECT_EQ(text(form->trackEdit1), "00");  // the station of CP, not the track typed before
}

TEST_F(EditorEditing, TypeChangeWithABadTimeTextChangesNothing) {
    newDocument();
    form->startMinuteEdit->setText("x");
    dialogs.answerMessage(Answer::Ok);
    click(form->segmentRadio);
    expectMessage("x is not a valid BCD value", MessageKind::Error, Button::Ok);
    EXPECT_EQ(form->CP.type, TimerType::Tracks);
    EXPECT_TRUE(form->tracksRadio->isChecked());
    EXPECT_FALSE(form->segmentRadio->isChecked());
    EXPECT_TRUE(form->trackEdit2->isVisible());
    form->startMinuteEdit->setText("00");
}

TEST_F(EditorEditing, IndicatorFollowsModeChangesAndClearing) {
    newDocument();
    enter(form->trackEdit1, "5");
    click(form->mondayBox);
    ASSERT_EQ(panel(0), "此定时有效");
    click(form->periodRadio);  // start and end both 00:00:00
    EXPECT_EQ(panel(0), "此定时无效");
    click(form->momentRadio);
    EXPECT_EQ(panel(0), "此定时有效");
    click(form->trackRangeRadio);  // range 5 to 0
    EXPECT_EQ(panel(0), "此定时有效");
    click(form->tenTracksRadio);

    dialogs.answerMessage(Answer::Yes);
    click(form->clearTimerButton);
    expectMessage("确认清除本条定时的设置？", MessageKind::Confirmation, Button::Yes | Button::No);
    EXPECT_EQ(panel(0), "此定时无效");
    EXPECT_FALSE(form->mondayBox->isChecked());
    EXPECT_EQ(text(form->trackEdit1), "000");
    EXPECT_TRUE(form->tracksRadio->isChecked());
    EXPECT_TRUE(form->DataChanged);
}

TEST_F(EditorEditing, ZoneButtonsSwitchZonesOneToSixOnly) {
    newDocument();
    Bytes r = memSongRecord(2);
    r[Field::Zones] = 0x40;      // zone 7
    r[Field::Zones + 1] = 0x80;  // zone G
    putSlot(form->schedule, 1, 2, r);
    click(form->nextTimerButton);
    click(form->allZonesOnButton);
    for (int n = 8; n <= 13; ++n) EXPECT_TRUE(form->CheckBoxN(n)->isChecked()) << n;
    EXPECT_TRUE(form->DataChanged);
    click(form->previousTimerButton);
    click(form->nextTimerButton);
    EXPECT_EQ(readWord(slot(1, 2).data() + Field::Zones), 0x807F);
    click(form->allZonesOffButton);
    click(form->previousTimerButton);
    EXPECT_EQ(readWord(form->schedule.record(1, 2) + Field::Zones), 0x8040);
}

TEST_F(EditorEditing, UnitSelectorStoresTheShownUnitFirst) {
    newDocument();
    Bytes r = memSongRecord(2);
    writeWord(r.data() + Field::Zones + 2 * 3, 0x0004);
    putSlot(form->schedule, 1, 2, r);
    click(form->nextTimerButton);
    click(form->zoneBox1);
    form->DataChanged = false;
    form->zoneUnitCombo->setCurrentIndex(3);
    emit form->zoneUnitCombo->activated(3);
    EXPECT_EQ(form->CP.zones[0], 0x0001);
    EXPECT_EQ(form->CP.zoneUnit, 3);
    EXPECT_FALSE(form->zoneBox1->isChecked());
    EXPECT_TRUE(form->zoneBox3->isChecked());
    EXPECT_TRUE(form->DataChanged);
    form->showTimer();
    EXPECT_EQ(form->CP.zoneUnit, 0);
    EXPECT_TRUE(form->zoneBox1->isChecked());
    EXPECT_EQ(form->zoneUnitCombo->currentText(), "00");
}

}  // namespace
