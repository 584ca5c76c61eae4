// Editing one timer: the road from start-up to a saved file, the layout by type and mode with
// its forced rules, and the transfer between the boxes and the working record.
#include <optional>

#include "EditorFixture.h"

namespace {

using EditorEditing = EditorFixture;

// A stored type-1 record of timer n.
Bytes memSongRecord(int n) {
    // Bytes not set here stay zero, which means a moment, sequential play, the ten-track form, no
    // week days and no zones. The road test below expects just these bytes for a timer that was
    // shown and committed untouched.
    Bytes r(RecordSize, 0);
    r[Field::Number] = static_cast<std::uint8_t>(n);
    r[Field::Devices] = 0x07;
    r[Field::Type] = toByte(TimerType::Tracks);
    return r;
}

// Copies as many bytes as r holds without a check, so r must be RecordSize long; a longer one
// would run on past the slot.
void putSlot(Schedule& schedule, int p, int n, const Bytes& r) {
    std::copy(r.begin(), r.end(), schedule.record(p, n));
}

TEST_F(EditorEditing, RoadFromStartUpToASavedFile) {
    newDocument();
    click(radio("periodRadio"));  // a period
    // Random play can be picked only on a period, because a moment disables both play order
    // radios. The period radio therefore has to be clicked first.
    click(radio("randomRadio"));  // random play
    enter(lineEdit("trackEdit1"), "12");
    enter(lineEdit("trackEdit2"), "7");
    enter(lineEdit("startHourEdit"), "07");
    enter(lineEdit("startMinuteEdit"), "30");
    enter(lineEdit("endHourEdit"), "8");
    for (auto* box :
         {checkBox("mondayBox"), checkBox("fridayBox"), checkBox("zoneBox1"), checkBox("zoneBox3")})
        click(box);
    EXPECT_EQ(panel(0), "此定时有效");
    EXPECT_TRUE(form->document().isModified());

    // Leaving timer 1 commits it: the boxes go through the working record into its slot, which is
    // compared below.
    click(button("nextTimerButton"));
    EXPECT_EQ(label("timerNumberLabel")->text(), "02");
    EXPECT_EQ(panel(1), "正在编辑：程序（1）  定时序号：02  <内存曲目>");
    Bytes timer1(RecordSize, 0);
    timer1[Field::Number] = 1;
    // Times are stored as BCD, so the typed "30" becomes 0x30 and a single "8" becomes 0x08. Track
    // numbers are plain binary, two bytes each with the low byte first, which puts the second
    // track at TypeArea + 2.
    timer1[Field::StartHour] = 0x07;
    timer1[Field::StartMinute] = 0x30;
    timer1[Field::EndHour] = 0x08;
    timer1[Field::TypeArea] = 12;
    timer1[Field::TypeArea + 2] = 7;
    // Monday is bit 0 and Friday bit 4, so 0x01 + 0x10 = 0x11. The zones below work alike: zone 1
    // is bit 0 and zone 3 bit 2, giving 0x05.
    timer1[Field::WeekDays] = 0x11;
    timer1[Field::Devices] = 0x07;
    timer1[Field::Modes] = ModeFlag::Period | ModeFlag::Random;
    timer1[Field::Type] = toByte(TimerType::Tracks);
    timer1[Field::Zones] = 0x05;
    EXPECT_EQ(slot(1, 1), timer1);

    const std::string file = path("tltiming.mtf");
    // The answer has to be queued before the click, since the dialog is asked for while the click
    // is still being handled. An answer left unused fails the test in TearDown.
    dialogs.answerFile(file);
    click(button("saveFileButton"));
    dialogs.clearBoxes();
    Bytes bytes = readFile(file);
    // 80 * 1024 = 81920 bytes of sectors, then one last byte for the run program.
    ASSERT_EQ(bytes.size(), 81921u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 64), timer1);
    // Saving committed the shown, untouched timer 2 as an empty type-1 timer.
    EXPECT_EQ(Bytes(bytes.begin() + 64, bytes.begin() + 128), memSongRecord(2));
    // Records are 64 bytes long, so 128 to 1280 covers the 18 slots after timer 2. They were never
    // shown and still hold 0xFF; the stretch from 1280 to 2048 is zero filler.
    EXPECT_TRUE(
        std::all_of(bytes.begin() + 128, bytes.begin() + 1280, [](auto b) { return b == 0xFF; }));
    EXPECT_TRUE(
        std::all_of(bytes.begin() + 1280, bytes.begin() + 2048, [](auto b) { return b == 0; }));
    EXPECT_EQ(bytes.back(), 1);

    EXPECT_TRUE(form->close());  // saved: no question
    EXPECT_FALSE(isHeld(file));
}

// A timer that was never committed is stored as 0xFF bytes, yet the form must show usable defaults
// and not those bytes.
TEST_F(EditorEditing, EmptySlotShowsAsMemoryTracksAtAMoment) {
    newDocument();
    EXPECT_EQ(form->timer().type, TimerType::Tracks);
    // One radio from each group: type, time mode, play order and track form.
    for (auto* r : {radio("tracksRadio"), radio("momentRadio"), radio("sequentialRadio"),
                    radio("tenTracksRadio")})
        EXPECT_TRUE(r->isChecked()) << r->objectName().toStdString();
    EXPECT_FALSE(radio("sequentialRadio")->isEnabled() || radio("randomRadio")->isEnabled());
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(numberBox(n)->isVisible()) << n;
    EXPECT_EQ(label("trackLabel1")->text(), "曲目1");
    EXPECT_EQ(label("trackLabel3")->text(), "曲目3");
    EXPECT_FALSE(lineEdit("endHourEdit")->isVisible() || label("toLabel")->isVisible());
    EXPECT_TRUE(lineEdit("startHourEdit")->isVisible());
    EXPECT_EQ(text(lineEdit("startHourEdit")), "00");
}

// One choice of a timer type. In each case periodBefore is the opposite of periodAfter, so the
// test passes only if the type really switches the time mode.
struct TypeCase {
    const char* name;
    const char* radio;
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
    if (c.periodBefore) click(radio("periodRadio"));
    click(radio(c.radio));
    EXPECT_EQ(form->timer().type, c.type);
    EXPECT_EQ(bool(form->timer().modes & ModeFlag::Period), c.periodAfter);
    EXPECT_EQ((c.periodAfter ? radio("periodRadio") : radio("momentRadio"))->isChecked(), true);
    // Both radios are locked, because these types leave the time mode no choice.
    EXPECT_FALSE(radio("momentRadio")->isEnabled() || radio("periodRadio")->isEnabled());
    EXPECT_EQ(lineEdit("endHourEdit")->isVisible(), c.periodAfter);
    EXPECT_EQ(label("fromLabel")->isVisible(), c.periodAfter);
    EXPECT_EQ(label("trackLabel1")->text().toStdString(), c.label);
    // An external device has no number to enter, so its label stands without a box.
    EXPECT_EQ(lineEdit("trackEdit1")->isVisible(), c.edit1Shown);
    for (int n = 2; n <= 10; ++n) EXPECT_FALSE(numberBox(n)->isVisible()) << n;
    EXPECT_FALSE(group("trackFormGroup")->isVisible() || group("playOrderGroup")->isVisible());
    EXPECT_TRUE(form->document().isModified());
}

// The lambda makes each case's name part of the test name, so the names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EditorEditing, TypeChoice,
                         ::testing::Values(TypeCase{"RecSegOnAPeriod", "segmentRadio", true,
                                                    TimerType::Segment, false, "录音段落号", true},
                                           TypeCase{"ExtDeviceOnAMoment", "deviceRadio", false,
                                                    TimerType::Device, true, "外部设备", false},
                                           TypeCase{"Radio", "radioRadio", false, TimerType::Radio,
                                                    true, "收音机电台号", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The device type forces a period. Going back to tracks unlocks the time mode but keeps the
// period, and with it the play order can be chosen.
TEST_F(EditorEditing, BackToMemoryTracksKeepsTheTimeMode) {
    newDocument();
    click(radio("deviceRadio"));
    click(radio("tracksRadio"));
    EXPECT_TRUE(radio("periodRadio")->isChecked() && radio("periodRadio")->isEnabled());
    EXPECT_TRUE(radio("sequentialRadio")->isEnabled() && radio("randomRadio")->isEnabled());
    EXPECT_TRUE(group("playOrderGroup")->isVisible() && lineEdit("trackEdit10")->isVisible());

    // A segment forces a moment, and a moment in turn drops random play. Both flags must therefore
    // stay cleared after the return to tracks.
    click(radio("randomRadio"));
    click(radio("segmentRadio"));  // a moment again
    click(radio("tracksRadio"));
    EXPECT_TRUE(radio("momentRadio")->isChecked());
    EXPECT_TRUE(radio("sequentialRadio")->isChecked());
    EXPECT_FALSE(radio("sequentialRadio")->isEnabled());
    EXPECT_EQ(form->timer().modes & (ModeFlag::Period | ModeFlag::Random), 0);
}

TEST_F(EditorEditing, MomentForcesSequentialPlay) {
    newDocument();
    click(radio("periodRadio"));
    click(radio("randomRadio"));
    // Makes sure the flag was set at all, or the check that it is cleared would prove nothing.
    ASSERT_TRUE(form->timer().modes & ModeFlag::Random);
    click(radio("momentRadio"));
    EXPECT_FALSE(form->timer().modes & (ModeFlag::Random | ModeFlag::Period));
    EXPECT_TRUE(radio("sequentialRadio")->isChecked());
    EXPECT_FALSE(radio("sequentialRadio")->isEnabled() || radio("randomRadio")->isEnabled());
    EXPECT_FALSE(lineEdit("endHourEdit")->isVisible());
}

// A click on a radio that is already checked still emits clicked(), so the editor must tell it
// from a real change and not mark the document modified.
TEST_F(EditorEditing, ClickOnTheCheckedRadioChangesNothing) {
    newDocument();
    for (auto* r : {radio("tracksRadio"), radio("momentRadio"), radio("tenTracksRadio")}) click(r);
    EXPECT_FALSE(form->document().isModified());
}

TEST_F(EditorEditing, RandomMomentFromAFileIsShownAndStoredSequential) {
    newDocument();
    Bytes r = memSongRecord(2);
    // Random without Period is a pair of flags the form itself cannot produce; it can only come
    // from stored bytes.
    r[Field::Modes] = ModeFlag::Random;
    r[Field::WeekDays] = 0x03;
    r[Field::Zones] = 0x01;
    // Slot 2 is filled while timer 1 is shown. Bytes put into the shown slot would be overwritten
    // from the boxes at the next commit.
    prepare([&](Schedule& s) { putSlot(s, 1, 2, r); });
    click(button("nextTimerButton"));
    EXPECT_EQ(form->timer().modes, 0);
    EXPECT_TRUE(radio("sequentialRadio")->isChecked());
    EXPECT_TRUE(checkBox("mondayBox")->isChecked() && checkBox("tuesdayBox")->isChecked());
    EXPECT_TRUE(checkBox("zoneBox1")->isChecked());
    EXPECT_FALSE(
        form->document().isModified());  // neither the redraw nor filling the boxes is an edit
    // Showing timer 2 corrected only the working record; leaving it commits the corrected modes to
    // the slot.
    click(button("previousTimerButton"));
    EXPECT_EQ(slot(1, 2)[Field::Modes], 0);
}

TEST_F(EditorEditing, RangeFormReusesTheFirstAndThirdBox) {
    newDocument();
    enter(lineEdit("trackEdit1"), "12");
    enter(lineEdit("trackEdit2"), "44");
    enter(lineEdit("trackEdit3"), "300");
    click(radio("trackRangeRadio"));
    EXPECT_TRUE(form->timer().modes & ModeFlag::Range);
    EXPECT_TRUE(lineEdit("trackEdit1")->isVisible() && lineEdit("trackEdit3")->isVisible());
    EXPECT_FALSE(lineEdit("trackEdit2")->isVisible() || lineEdit("trackEdit4")->isVisible());
    EXPECT_EQ(label("trackLabel1")->text(), "起始曲目");
    EXPECT_EQ(label("trackLabel3")->text(), "终止曲目");
    EXPECT_EQ(text(lineEdit("trackEdit1")), "12");
    EXPECT_EQ(text(lineEdit("trackEdit3")), "300");
    click(button("nextTimerButton"));
    Bytes s = slot(1, 1);
    // Ten two-byte numbers, low byte first. The end track from the third box goes into the second
    // number: 300 is 0x012C, so 2C 01. The hidden second box held 44, which is also 0x2C, so the
    // 01 after it shows that 300 was stored and not the old track.
    EXPECT_EQ(Bytes(s.begin() + 7, s.begin() + 27),
              Bytes({0x0C, 0x00, 0x2C, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    click(button("previousTimerButton"));
    click(radio("tenTracksRadio"));
    EXPECT_EQ(label("trackLabel1")->text(), "曲目1");
    EXPECT_TRUE(lineEdit("trackEdit2")->isVisible() && lineEdit("trackEdit10")->isVisible());
}

TEST_F(EditorEditing, TypeChangeKeepsTheFieldsEveryTypeShares) {
    newDocument();
    enter(lineEdit("startHourEdit"), "08");
    enter(lineEdit("trackEdit1"), "5");
    click(checkBox("wednesdayBox"));
    click(checkBox("zoneBox2"));
    click(radio("radioRadio"));
    EXPECT_EQ(text(lineEdit("startHourEdit")), "08");
    EXPECT_TRUE(checkBox("wednesdayBox")->isChecked() && checkBox("zoneBox2")->isChecked());
    // No other timer was shown in between, so it is the type change itself that moved the boxes
    // into the working record.
    EXPECT_EQ(form->timer().startHour, 0x08);
    EXPECT_EQ(form->timer().weekDays, 0x04);
    EXPECT_EQ(form->timer().zones[0], 0x02);
    EXPECT_EQ(text(lineEdit("trackEdit1")),
              "00");  // the station of timer, not the track typed before
}

TEST_F(EditorEditing, TypeChangeWithABadTimeTextChangesNothing) {
    newDocument();
    // setText() is not held back by a validator, so a text that is no number can reach the type
    // change, which reads the time boxes.
    lineEdit("startMinuteEdit")->setText("x");
    dialogs.answerMessage(Answer::Ok);
    click(radio("segmentRadio"));
    expectMessage("x is not a valid BCD value", MessageKind::Error, Button::Ok);
    // The click alone would check the segment radio; after the error the old type must be checked
    // again and its layout kept.
    EXPECT_EQ(form->timer().type, TimerType::Tracks);
    EXPECT_TRUE(radio("tracksRadio")->isChecked());
    EXPECT_FALSE(radio("segmentRadio")->isChecked());
    EXPECT_TRUE(lineEdit("trackEdit2")->isVisible());
    lineEdit("startMinuteEdit")->setText("00");
}

TEST_F(EditorEditing, IndicatorFollowsModeChangesAndClearing) {
    newDocument();
    enter(lineEdit("trackEdit1"), "5");
    click(checkBox("mondayBox"));
    ASSERT_EQ(panel(0), "此定时有效");
    // A period that ends when it starts is not valid. A moment has no end time, so switching back
    // makes the same timer valid again.
    click(radio("periodRadio"));  // start and end both 00:00:00
    EXPECT_EQ(panel(0), "此定时无效");
    click(radio("momentRadio"));
    EXPECT_EQ(panel(0), "此定时有效");
    click(radio("trackRangeRadio"));  // range 5 to 0
    EXPECT_EQ(panel(0), "此定时有效");
    click(radio("tenTracksRadio"));

    dialogs.answerMessage(Answer::Yes);
    click(button("clearTimerButton"));
    expectMessage("确认清除本条定时的设置？", MessageKind::Confirmation, Button::Yes | Button::No);
    EXPECT_EQ(panel(0), "此定时无效");
    EXPECT_FALSE(checkBox("mondayBox")->isChecked());
    EXPECT_EQ(text(lineEdit("trackEdit1")), "000");
    EXPECT_TRUE(radio("tracksRadio")->isChecked());
    EXPECT_TRUE(form->document().isModified());
}

TEST_F(EditorEditing, ZoneButtonsSwitchZonesOneToSixOnly) {
    newDocument();
    Bytes r = memSongRecord(2);
    r[Field::Zones] = 0x40;      // zone 7
    r[Field::Zones + 1] = 0x80;  // zone G
    prepare([&](Schedule& s) { putSlot(s, 1, 2, r); });
    click(button("nextTimerButton"));
    click(button("allZonesOnButton"));
    for (const char* zone :
         {"zoneBox1", "zoneBox2", "zoneBox3", "zoneBox4", "zoneBox5", "zoneBox6"})
        EXPECT_TRUE(checkBox(zone)->isChecked()) << zone;
    EXPECT_TRUE(form->document().isModified());
    // Leaving and coming back commits the timer, so that its slot can be read.
    click(button("previousTimerButton"));
    click(button("nextTimerButton"));
    // The slot held 0x8040: zone 7 is bit 6 and zone G bit 15. The button sets bits 0 to 5, 0x3F,
    // which gives 0x807F; switching off clears the same six bits and leaves 0x8040.
    EXPECT_EQ(readWord(slot(1, 2).data() + Field::Zones), 0x807F);
    click(button("allZonesOffButton"));
    click(button("previousTimerButton"));
    EXPECT_EQ(readWord(form->document().schedule().record(1, 2) + Field::Zones), 0x8040);
}

TEST_F(EditorEditing, UnitSelectorStoresTheShownUnitFirst) {
    newDocument();
    Bytes r = memSongRecord(2);
    writeWord(r.data() + Field::Zones, 0x0002);
    // Each unit has its own 16-bit zone word, so unit 3 starts 6 bytes into the zones.
    writeWord(r.data() + Field::Zones + 2 * 3, 0x0004);
    prepare([&](Schedule& s) { putSlot(s, 1, 2, r); });
    click(button("nextTimerButton"));
    ASSERT_FALSE(form->document().isModified());
    // Another unit whose zones differ from the shown ones changes what the boxes show.
    combo("zoneUnitCombo")->setCurrentIndex(3);
    // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // test emits it itself.
    emit combo("zoneUnitCombo")->activated(3);
    EXPECT_EQ(form->timer().zoneUnit, 3);
    EXPECT_FALSE(checkBox("zoneBox2")->isChecked());
    EXPECT_TRUE(checkBox("zoneBox3")->isChecked());
    EXPECT_TRUE(form->document().isModified());

    click(checkBox("zoneBox1"));
    combo("zoneUnitCombo")->setCurrentIndex(0);
    emit combo("zoneUnitCombo")->activated(0);
    // Zone 1 adds bit 0 to the 0x0004 of unit 3. The boxes have to be stored under the old unit
    // before they are refilled, or the click would be lost.
    EXPECT_EQ(form->timer().zones[3], 0x0005);  // stored before the switch
    EXPECT_TRUE(checkBox("zoneBox2")->isChecked());

    // The timer is left with unit 3 on show, so the unit 0 found on return comes from showing it
    // anew.
    combo("zoneUnitCombo")->setCurrentIndex(3);
    emit combo("zoneUnitCombo")->activated(3);
    click(button("nextTimerButton"));
    click(button("previousTimerButton"));
    EXPECT_EQ(form->timer().zoneUnit, 0);  // a shown timer starts at unit 0
    EXPECT_EQ(combo("zoneUnitCombo")->currentText(), "00");
    EXPECT_TRUE(checkBox("zoneBox2")->isChecked());
    EXPECT_EQ(readWord(form->document().schedule().record(1, 2) + Field::Zones + 2 * 3), 0x0005);
}

}  // namespace
