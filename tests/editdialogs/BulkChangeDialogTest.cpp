/*
 * Works the dialog that changes many timers at once through its widgets and reads back the preview
 * table, the summary and the resulting change. The fixture fills program 1 of the schedule, a test
 * may add timers or alter the selection, and open() then builds the dialog from both, so such
 * preparation has to come first. Each click or typed text updates the preview, which the tests
 * compare as text. Pressing the change button either accepts the dialog, after which change()
 * gives what was filled in, or raises a message whose answer must be scripted beforehand.
 */
#include "editdialogs/BulkChangeDialog.h"

#include <QComboBox>

#include "DialogFixture.h"

namespace {

// The selection holds an empty row, 1, two bells, a radio timer with an end time, and a damaged
// timer, 7, so that each test meets rows that can't change or change differently.
class BulkChangeDialogTest : public DialogFixture<BulkChangeDialog> {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        put(2, bellAt(0x08));
        put(3, bellAt(0x09));
        Timer radio = bellAt(0x12);
        radio.type = TimerType::Radio;
        radio.modes = ModeFlag::Period;
        radio.endHour = 0x12;
        radio.endMinute = 0x30;
        radio.station = 4;
        put(4, radio);
        put(7, bellAt(0x10));
        // Written straight into the record after put has stored a sound timer there.
        schedule.record(1, 7)[Field::StartMinute] = 0x6A;  // no minute
    }
    void open() { show(std::make_unique<BulkChangeDialog>(schedule, 1, selected, dialogs)); }

    std::vector<int> selected{1, 2, 3, 4, 7};
};

// Nothing is filled at first: every box keeps each timer's value, no timer changes.
TEST_F(BulkChangeDialogTest, OnlyWhatIsFilledChanges) {
    open();
    // Row 1 has no timer, which leaves four of five. The damaged timer 07 is counted here although
    // it is kept as it is.
    EXPECT_EQ(label(*dialog, "selectionLabel")->text().toStdString(),
              "所选的 5 行中有 4 条定时：定时 02、03、04 等 4 条。");
    EXPECT_EQ(box("saturdayBox")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_EQ(summary(), "所填的内容不改变任何定时。\n定时 07 已损坏，保持不变。");

    // A click leads from unchanged to set, then to clear. The timers run Monday to Friday, so
    // setting Saturday changes three and clearing it changes none.
    click(box("saturdayBox"));  // set
    EXPECT_EQ(column(0), (std::vector<std::string>{"02", "03", "04"}));
    EXPECT_EQ(column(3), std::vector<std::string>(3, "1-2-3-4-5-6- "));
    EXPECT_EQ(summary(), "将修改 3 条定时。\n定时 07 已损坏，保持不变。");
    click(box("saturdayBox"));  // clear: none runs on Saturday
    EXPECT_EQ(box("saturdayBox")->checkState(), Qt::Unchecked);
    EXPECT_EQ(table()->rowCount(), 0);
    click(box("mondayBox"));
    click(box("mondayBox"));
    EXPECT_EQ(column(3), std::vector<std::string>(3, " -2-3-4-5- - "));

    findWidget<QComboBox>(*dialog, "zoneUnitCombo")->setCurrentIndex(2);
    click(box("zoneBox6"));
    click(box("amp34Box"));
    // The radio timer keeps its station but still has its row, because the cleared Monday changes
    // it too.
    type(edit("tracksEdit"), "5-120");
    EXPECT_EQ(cell(0, 1), "内存曲目: 005-120 顺序播放");
    EXPECT_EQ(cell(2, 1), "收音机台: 04");
    EXPECT_EQ(summary(),
              "将修改 3 条定时。\n定时 07 已损坏，保持不变。\n"
              "定时 04 不是内存曲目，曲目不变。");
    click(push("changeButton"));
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const BulkChange change = dialog->change();
    // Saturday is still on clear from the clicks above, so its bit 0x20 is carried beside Monday's
    // 0x01 even though no timer runs on that day.
    EXPECT_EQ(change.weekDays.clear, 0x01 | 0x20);
    EXPECT_EQ(change.weekDays.set, 0);
    EXPECT_EQ(change.zoneUnit, 2);
    // Box 6 is bit 5, so 0x20, within the third unit, chosen by index 2.
    EXPECT_EQ(change.zones.set, 0x20);
    EXPECT_EQ(change.amps.set, 0x02);
    EXPECT_EQ(change.devicesOn, 0);
    ASSERT_TRUE(change.tracks);
    EXPECT_TRUE(change.tracks->range);
}

// The focus starts where Space changes nothing: on a three-state box it would set that field of
// every selected timer.
TEST_F(BulkChangeDialogTest, SpaceAtTheStartChangesNoTimer) {
    open();
    QWidget* start = dialog->focusWidget();
    ASSERT_EQ(start, edit("tracksEdit"));
    QTest::keyClick(start, Qt::Key_Space);
    EXPECT_EQ(table()->rowCount(), 0);
    for (QCheckBox* field : dialog->findChildren<QCheckBox*>()) {
        if (!field->isTristate()) continue;
        EXPECT_EQ(field->checkState(), Qt::PartiallyChecked) << field->objectName().toStdString();
    }
    // Just the start is compared, as the sentence on the damaged timer 07 follows it.
    EXPECT_TRUE(summary().starts_with("所填的内容不改变任何定时。")) << summary();
}

// A device box offers only unchanged and set, and says why; each changed timer's row says what
// changes in it, amplifiers too, which no other column shows.
TEST_F(BulkChangeDialogTest, OffersOnlyWhatTheEditorKeepsAndShowsEveryChange) {
    Timer fromFile = bellAt(0x11);
    // Bits 0 and 2 are devices 1 and 3, so device 2 is the one this timer lacks.
    fromFile.devices = 0x05;
    put(5, fromFile);
    selected = {2, 5};
    open();
    EXPECT_NE(label(*dialog, "deviceNoteLabel")->text().indexOf("外设1–3"), -1);
    QCheckBox* second = box("deviceBox2");
    // Clear is missing from the cycle: after set comes unchanged again.
    const Qt::CheckState cycle[] = {Qt::Checked, Qt::PartiallyChecked, Qt::Checked};
    for (Qt::CheckState expected : cycle) {
        click(second);
        EXPECT_EQ(second->checkState(), expected);
    }
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Space);
    EXPECT_EQ(second->checkState(), Qt::PartiallyChecked) << "Space as a click";
    click(second);
    // Timer 02 already has device 2, so it gets no row until the amplifiers are set below.
    EXPECT_EQ(column(0), std::vector<std::string>{"05"});
    EXPECT_EQ(cell(0, 6), "外设 1、3 → 1、2、3");

    click(box("amp12Box"));  // set
    EXPECT_EQ(column(0), (std::vector<std::string>{"02", "05"}));
    EXPECT_EQ(cell(0, 6), "功放 无 → 功放1/2");
    EXPECT_EQ(cell(1, 6), "外设 1、3 → 1、2、3；功放 无 → 功放1/2");
    EXPECT_EQ(cell(0, 1), "内存曲目: 001 000 000 000 000 000 000 000 000 000 顺序播放")
        << "the content column cannot tell";
    table()->setCurrentCell(1, 0);
    EXPECT_EQ(label(*dialog, "reasonLabel")->text().toStdString(),
              "定时 05：外设 1、3 → 1、2、3；功放 无 → 功放1/2；没有需要留意的地方");
    click(push("changeButton"));
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->change().devicesOn, 0x02);
}

TEST_F(BulkChangeDialogTest, TimesAndTracksAreChecked) {
    open();
    type(edit("shiftEdit"), "-10");
    // The shift moves the radio timer's end along with its start, from 12:00-12:30 to 11:50-12:20.
    EXPECT_EQ(column(2), (std::vector<std::string>{"07:50:00", "08:50:00", "11:50:00-12:20:00"}));
    type(edit("shiftEdit"), "+2000");
    EXPECT_EQ(summary(), "时间移动：输入的数值超出范围 (0-1439),请重新输入。");
    // 08:00 is minute 480, so a shift of -481 would end at -1, before midnight. One such timer
    // holds back the change of all.
    type(edit("shiftEdit"), "-481");
    EXPECT_EQ(summary(),
              "移动后的时间超出 00:00–23:59，没有修改任何定时：定时 02（开始 08:00:00）。");
    dialogs.answerMessage(Answer::Ok);
    click(push("changeButton"));
    expectMessage(summary(), MessageKind::Warning, Button::Ok);
    EXPECT_TRUE(dialog->isVisible());

    edit("shiftEdit")->clear();
    type(edit("tracksEdit"), "1,2,3-4");
    EXPECT_EQ(summary(), "曲目：请填 10 个以内的曲目号，或一个范围，如 5-120。");
    // Eleven numbers, one more than a timer's list takes.
    type(edit("tracksEdit"), "1,2,3,4,5,6,7,8,9,10,11");
    EXPECT_EQ(summary(), "曲目：请填 10 个以内的曲目号，或一个范围，如 5-120。");
    type(edit("tracksEdit"), "7,1000");
    EXPECT_EQ(summary(), "曲目：输入的数值超出范围 (0-999),请重新输入。");
    dialogs.answerMessage(Answer::Ok);
    click(push("changeButton"));
    // The message box leaves out the field's caption that the summary puts in front; the focus
    // shows which field is meant.
    expectMessage("输入的数值超出范围 (0-999),请重新输入。", MessageKind::Error, Button::Ok);
    EXPECT_EQ(QApplication::focusWidget(), edit("tracksEdit"));
    type(edit("tracksEdit"), "7,8");
    // A list shorter than ten is filled up with 000.
    EXPECT_EQ(cell(0, 1), "内存曲目: 007 008 000 000 000 000 000 000 000 000 顺序播放");
    expectNamedByCaptions(*dialog);
}

}  // namespace
