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
    click(form->RadioButton10);  // a period
    click(form->RadioButton12);  // random play
    enter(form->Edit1, "12");
    enter(form->Edit2, "7");
    enter(form->Edit11, "07");
    enter(form->Edit12, "30");
    enter(form->Edit14, "8");
    for (auto* box : {form->CheckBox1, form->CheckBox5, form->CheckBox8, form->CheckBox10})
        click(box);
    EXPECT_EQ(panel(0), "此定时有效");
    EXPECT_TRUE(form->DataChanged);

    click(form->Button12);
    EXPECT_EQ(form->Panel1->text(), "02");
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
    click(form->Button3);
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
         {form->RadioButton5, form->RadioButton9, form->RadioButton11, form->RadioButton13})
        EXPECT_TRUE(r->isChecked()) << r->objectName().toStdString();
    EXPECT_FALSE(form->RadioButton11->isEnabled() || form->RadioButton12->isEnabled());
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(form->EditN(n)->isVisible()) << n;
    EXPECT_EQ(form->StaticText1->text(), "曲目1");
    EXPECT_EQ(form->StaticText3->text(), "曲目3");
    EXPECT_FALSE(form->Edit14->isVisible() || form->StaticText15->isVisible());
    EXPECT_TRUE(form->Edit11->isVisible());
    EXPECT_EQ(text(form->Edit11), "00");
}

struct TypeCase {
    const char* name;
    QRadioButton* Ui_TForm1::*radio;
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
    if (c.periodBefore) click(form->RadioButton10);
    click(form.get()->*c.radio);
    EXPECT_EQ(form->CP.type, c.type);
    EXPECT_EQ(bool(form->CP.modes & ModeFlag::Period), c.periodAfter);
    EXPECT_EQ((c.periodAfter ? form->RadioButton10 : form->RadioButton9)->isChecked(), true);
    EXPECT_FALSE(form->RadioButton9->isEnabled() || form->RadioButton10->isEnabled());
    EXPECT_EQ(form->Edit14->isVisible(), c.periodAfter);
    EXPECT_EQ(form->StaticText11->isVisible(), c.periodAfter);
    EXPECT_EQ(form->StaticText1->text().toStdString(), c.label);
    EXPECT_EQ(form->Edit1->isVisible(), c.edit1Shown);
    for (int n = 2; n <= 10; ++n) EXPECT_FALSE(form->EditN(n)->isVisible()) << n;
    EXPECT_FALSE(form->GroupBox8->isVisible() || form->GroupBox7->isVisible());
    EXPECT_TRUE(form->DataChanged);
}

INSTANTIATE_TEST_SUITE_P(
    EditorEditing, TypeChoice,
    ::testing::Values(TypeCase{"RecSegOnAPeriod", &Ui_TForm1::RadioButton7, true,
                               TimerType::Segment, false, "录音段落号", true},
                      TypeCase{"ExtDeviceOnAMoment", &Ui_TForm1::RadioButton6, false,
                               TimerType::Device, true, "外部设备", false},
                      TypeCase{"Radio", &Ui_TForm1::RadioButton8, false, TimerType::Radio, true,
                               "收音机电台号", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorEditing, BackToMemoryTracksKeepsTheTimeMode) {
    newDocument();
    click(form->RadioButton6);
    click(form->RadioButton5);
    EXPECT_TRUE(form->RadioButton10->isChecked() && form->RadioButton10->isEnabled());
    EXPECT_TRUE(form->RadioButton11->isEnabled() && form->RadioButton12->isEnabled());
    EXPECT_TRUE(form->GroupBox7->isVisible() && form->Edit10->isVisible());

    click(form->RadioButton12);
    click(form->RadioButton7);  // a moment again
    click(form->RadioButton5);
    EXPECT_TRUE(form->RadioButton9->isChecked());
    EXPECT_TRUE(form->RadioButton11->isChecked());
    EXPECT_FALSE(form->RadioButton11->isEnabled());
    EXPECT_EQ(form->CP.modes & (ModeFlag::Period | ModeFlag::Random), 0);
}

TEST_F(EditorEditing, MomentForcesSequentialPlay) {
    newDocument();
    click(form->RadioButton10);
    click(form->RadioButton12);
    ASSERT_TRUE(form->CP.modes & ModeFlag::Random);
    click(form->RadioButton9);
    EXPECT_FALSE(form->CP.modes & (ModeFlag::Random | ModeFlag::Period));
    EXPECT_TRUE(form->RadioButton11->isChecked());
    EXPECT_FALSE(form->RadioButton11->isEnabled() || form->RadioButton12->isEnabled());
    EXPECT_FALSE(form->Edit14->isVisible());
}

TEST_F(EditorEditing, ClickOnTheCheckedRadioChangesNothing) {
    newDocument();
    for (auto* r : {form->RadioButton5, form->RadioButton9, form->RadioButton13}) click(r);
    EXPECT_FALSE(form->DataChanged);
}

TEST_F(EditorEditing, RandomMomentFromAFileIsShownAndStoredSequential) {
    newDocument();
    Bytes r = memSongRecord(2);
    r[Field::Modes] = ModeFlag::Random;
    r[Field::WeekDays] = 0x03;
    r[Field::Zones] = 0x01;
    putSlot(form->schedule, 1, 2, r);
    click(form->Button12);
    EXPECT_EQ(form->CP.modes, 0);
    EXPECT_TRUE(form->RadioButton11->isChecked());
    EXPECT_TRUE(form->CheckBox1->isChecked() && form->CheckBox2->isChecked());
    EXPECT_TRUE(form->CheckBox8->isChecked());
    EXPECT_FALSE(form->DataChanged);  // neither the redraw nor filling the boxes is an edit
    click(form->Button11);
    EXPECT_EQ(slot(1, 2)[Field::Modes], 0);
}

TEST_F(EditorEditing, RangeFormReusesTheFirstAndThirdBox) {
    newDocument();
    enter(form->Edit1, "12");
    enter(form->Edit2, "44");
    enter(form->Edit3, "300");
    click(form->RadioButton14);
    EXPECT_TRUE(form->CP.modes & ModeFlag::Range);
    EXPECT_TRUE(form->Edit1->isVisible() && form->Edit3->isVisible());
    EXPECT_FALSE(form->Edit2->isVisible() || form->Edit4->isVisible());
    EXPECT_EQ(form->StaticText1->text(), "起始曲目");
    EXPECT_EQ(form->StaticText3->text(), "终止曲目");
    EXPECT_EQ(text(form->Edit1), "12");
    EXPECT_EQ(text(form->Edit3), "300");
    click(form->Button12);
    Bytes s = slot(1, 1);
    EXPECT_EQ(Bytes(s.begin() + 7, s.begin() + 27),
              Bytes({0x0C, 0x00, 0x2C, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    click(form->Button11);
    click(form->RadioButton13);
    EXPECT_EQ(form->StaticText1->text(), "曲目1");
    EXPECT_TRUE(form->Edit2->isVisible() && form->Edit10->isVisible());
}

TEST_F(EditorEditing, TypeChangeKeepsTheFieldsEveryTypeShares) {
    newDocument();
    enter(form->Edit11, "08");
    enter(form->Edit1, "5");
    click(form->CheckBox3);
    click(form->CheckBox9);
    click(form->RadioButton8);
    EXPECT_EQ(text(form->Edit11), "08");
    EXPECT_TRUE(form->CheckBox3->isChecked() && form->CheckBox9->isChecked());
    EXPECT_EQ(form->CP.startHour, 0x08);
    EXPECT_EQ(form->CP.weekDays, 0x04);
    EXPECT_EQ(form->CP.zones[0], 0x02);
    EXPECT_EQ(text(form->Edit1), "00");  // the station of CP, not the track typed before
}

TEST_F(EditorEditing, TypeChangeWithABadTimeTextChangesNothing) {
    newDocument();
    form->Edit12->setText("x");
    dialogs.answerMessage(Answer::Ok);
    click(form->RadioButton7);
    expectMessage("x is not a valid BCD value", MessageKind::Error, Button::Ok);
    EXPECT_EQ(form->CP.type, TimerType::Tracks);
    EXPECT_TRUE(form->RadioButton5->isChecked());
    EXPECT_FALSE(form->RadioButton7->isChecked());
    EXPECT_TRUE(form->Edit2->isVisible());
    form->Edit12->setText("00");
}

TEST_F(EditorEditing, IndicatorFollowsModeChangesAndClearing) {
    newDocument();
    enter(form->Edit1, "5");
    click(form->CheckBox1);
    ASSERT_EQ(panel(0), "此定时有效");
    click(form->RadioButton10);  // start and end both 00:00:00
    EXPECT_EQ(panel(0), "此定时无效");
    click(form->RadioButton9);
    EXPECT_EQ(panel(0), "此定时有效");
    click(form->RadioButton14);  // range 5 to 0
    EXPECT_EQ(panel(0), "此定时有效");
    click(form->RadioButton13);

    dialogs.answerMessage(Answer::Yes);
    click(form->Button10);
    expectMessage("确认清除本条定时的设置？", MessageKind::Confirmation, Button::Yes | Button::No);
    EXPECT_EQ(panel(0), "此定时无效");
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(text(form->Edit1), "000");
    EXPECT_TRUE(form->RadioButton5->isChecked());
    EXPECT_TRUE(form->DataChanged);
}

TEST_F(EditorEditing, ZoneButtonsSwitchZonesOneToSixOnly) {
    newDocument();
    Bytes r = memSongRecord(2);
    r[Field::Zones] = 0x40;      // zone 7
    r[Field::Zones + 1] = 0x80;  // zone G
    putSlot(form->schedule, 1, 2, r);
    click(form->Button12);
    click(form->Button14);
    for (int n = 8; n <= 13; ++n) EXPECT_TRUE(form->CheckBoxN(n)->isChecked()) << n;
    EXPECT_TRUE(form->DataChanged);
    click(form->Button11);
    click(form->Button12);
    EXPECT_EQ(readWord(slot(1, 2).data() + Field::Zones), 0x807F);
    click(form->Button15);
    click(form->Button11);
    EXPECT_EQ(readWord(form->schedule.record(1, 2) + Field::Zones), 0x8040);
}

TEST_F(EditorEditing, UnitSelectorStoresTheShownUnitFirst) {
    newDocument();
    Bytes r = memSongRecord(2);
    writeWord(r.data() + Field::Zones + 2 * 3, 0x0004);
    putSlot(form->schedule, 1, 2, r);
    click(form->Button12);
    click(form->CheckBox8);
    form->DataChanged = false;
    form->ComboBox4->setCurrentIndex(3);
    emit form->ComboBox4->activated(3);
    EXPECT_EQ(form->CP.zones[0], 0x0001);
    EXPECT_EQ(form->CP.zoneUnit, 3);
    EXPECT_FALSE(form->CheckBox8->isChecked());
    EXPECT_TRUE(form->CheckBox10->isChecked());
    EXPECT_TRUE(form->DataChanged);
    form->TransCPtoCtrl();
    EXPECT_EQ(form->CP.zoneUnit, 0);
    EXPECT_TRUE(form->CheckBox8->isChecked());
    EXPECT_EQ(form->ComboBox4->currentText(), "00");
}

}  // namespace
