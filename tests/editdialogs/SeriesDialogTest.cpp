/*
 * Drives the dialog that turns a day of lessons into a series of bell timers, checking its live
 * preview, its refusals and the plan it returns. A test hands over a starting SeriesPlan, edits
 * the form, and reads the preview table and summary, which follow each edit. The dialog's result
 * is a plan; where the timers themselves matter, a test passes that plan to planSeries with the
 * same schedule. A form with a problem previews no rows, and pressing the make button then raises
 * a scripted message and leaves the dialog open with the focus on the box to change.
 */
#include "editdialogs/SeriesDialog.h"

#include <iostream>
#include <set>

#include "DialogFixture.h"
#include "edits/TimerEdits.h"

namespace {

class SeriesDialogTest : public DialogFixture<SeriesDialog> {
protected:
    // Ringing at start and end gives two timers a lesson, so this form begins with 16 rows. Tests
    // that build their own plan without setting rings get one timer a lesson, 8 rows.
    void open(int program = 1) {
        SeriesPlan initial;  // 8 lessons of 45 minutes from 08:00, 10 minutes apart
        initial.content = bellAt(0x08);
        initial.rings = Rings::AtStartAndEnd;
        show(std::make_unique<SeriesDialog>(schedule, program, initial, dialogs));
    }
};

TEST_F(SeriesDialogTest, PreviewFollowsTheForm) {
    open();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "生成系列－程序（1）");
    EXPECT_EQ(table()->rowCount(), 16);
    // 99 slots less the 16 new timers leaves 83.
    EXPECT_EQ(summary(),
              "将生成 16 条定时（序号 01、02、03 等 16 条），生成后剩余 83 个空闲序号。");

    type(edit("countEdit"), "3");
    click(choice("startOnlyRadio"));
    type(edit("breaksEdit"), "5,25");
    EXPECT_EQ(column(0), (std::vector<std::string>{"01", "02", "03"}));
    // The breaks apply in order: 08:00 + 45 + 5 minutes is 08:50, and 08:50 + 45 + 25 is 10:00.
    EXPECT_EQ(column(2), (std::vector<std::string>{"08:00:00", "08:50:00", "10:00:00"}));
    EXPECT_EQ(cell(0, 1), "内存曲目: 001 000 000 000 000 000 000 000 000 000 顺序播放");
    EXPECT_EQ(cell(0, 3), "1-2-3-4-5- - ");
    EXPECT_EQ(cell(0, 4), "1-2-3-4- - ");
    EXPECT_EQ(cell(0, 5), "");
    EXPECT_EQ(summary(), "将生成 3 条定时（序号 01、02、03），生成后剩余 96 个空闲序号。");

    // A timer already at 08:50 in slot 2: the new one, in a later slot, is hidden.
    put(2, bellAt(0x08, 0x50));
    // The schedule was changed behind the dialog's back, so an edit is needed to make the preview
    // run again, even one that leaves the time at 08:00.
    type(edit("firstMinuteEdit"), "0");
    // Three new timers, now in slots 01, 03 and 04, followed by the existing timer that one of
    // them collides with.
    ASSERT_EQ(table()->rowCount(), 4);
    EXPECT_EQ(cell(1, 0), "03");
    EXPECT_EQ(cell(1, 5), "∅ 整周都被跳过");
    EXPECT_EQ(cell(3, 0), "02（原有）");
    EXPECT_EQ(cell(3, 5), "！ 冲突");
    // The reason label explains the selected row, so the row has to be made current first.
    table()->setCurrentCell(1, 0);
    EXPECT_EQ(label(*dialog, "reasonLabel")->text().toStdString(),
              "定时 03：星期一至五：与定时 02 同时开始：位置在前的定时 02 优先，本次被跳过");
}

// The patterns name the timers the series makes; the end's only where the end rings.
TEST_F(SeriesDialogTest, NamePatternsNameTheTimersMade) {
    open();
    type(edit("countEdit"), "2");
    // Typed as an input method gives the text.
    edit("startNameEdit")->setText(QString::fromUtf8(" 第{n}节 上课 "));
    edit("endNameEdit")->setText(QString::fromUtf8("第{n}节 下课"));
    const SeriesPlan series = dialog->plan();
    // The spaces typed around the pattern are trimmed, while the one inside it stays.
    EXPECT_EQ(series.startName, "第{n}节 上课");
    EXPECT_EQ(series.endName, "第{n}节 下课");
    std::vector<std::string> names;
    // Two lessons with start and end bells give four writes in order of time, with {n} replaced by
    // the lesson's number, counted from 1.
    for (const TimerWrite& w : planSeries(schedule, 1, series).writes) {
        EXPECT_EQ(w.name.kind, NameCarry::Kind::Give);
        names.push_back(w.name.name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"第1节 上课", "第1节 下课", "第2节 上课", "第2节 下课"}));
    EXPECT_EQ(column(6), names) << "the preview names them";

    EXPECT_TRUE(edit("endNameEdit")->isEnabled());
    click(choice("startOnlyRadio"));
    EXPECT_FALSE(edit("endNameEdit")->isEnabled());
}

// Times, lengths and counts are checked as the editor's boxes are, with the same messages; the
// preview says which box and shows no row.
TEST_F(SeriesDialogTest, BoxesAreCheckedAsTheEditorChecksItsOwn) {
    open();
    const struct {
        const char* box;
        const char* text;
        std::string problem;
    } cases[] = {
        {"firstHourEdit", "24", "第一节开始 时：输入的数值超出范围 (0-23),请重新输入。"},
        {"firstMinuteEdit", "6O", "第一节开始 分：输入的字符错误,请重新输入。"},
        {"lessonEdit", "0", "每节课长：输入的数值超出范围 (1-1439),请重新输入。"},
        {"breaksEdit", "10,,20", "课间：输入的字符错误,请重新输入。"},
        {"countEdit", "100", "节数：输入的数值超出范围 (1-99),请重新输入。"},
        {"trackEdit4", "1000", "曲目4：输入的数值超出范围 (0-999),请重新输入。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit* box = edit(c.box);
        // Each case starts from a valid form because the old text is put back at its end;
        // otherwise an earlier problem could be the one reported.
        const QString before = box->text();
        type(box, c.text);
        EXPECT_EQ(table()->rowCount(), 0);
        EXPECT_EQ(summary(), c.problem);

        dialogs.answerMessage(Answer::Ok);
        click(push("makeButton"));
        // The summary puts the box's caption and a full-width colon before the problem, but the
        // message box shows only the problem. The colon takes several bytes in UTF-8, so its
        // size() is skipped rather than one character.
        expectMessage(c.problem.substr(c.problem.find("：") + std::string("：").size()),
                      MessageKind::Error, Button::Ok);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), box);
        // The whole text is selected, so the next key typed replaces the bad value.
        EXPECT_EQ(box->selectedText(), box->text());
        box->setText(before);
    }
    EXPECT_EQ(table()->rowCount(), 16);
}

// Refused with the box to change named, and the focus put there.
TEST_F(SeriesDialogTest, RefusesWhatCannotBeMade) {
    // 90 timers in program 2 leave 9 free slots, too few for the 16 that the default form needs.
    for (int slot = 1; slot <= 90; ++slot) put(slot, bellAt(0x06), 2);
    open(2);
    const std::string tooFew =
        "程序（2）只有 9 个空闲序号，这个系列需要 16 个，没有生成任何定时。请减少节数，或先清除"
        "不用的定时。";
    EXPECT_EQ(summary(), tooFew);
    dialogs.answerMessage(Answer::Ok);
    click(push("makeButton"));
    expectMessage(tooFew, MessageKind::Warning, Button::Ok);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), edit("countEdit"));
    EXPECT_EQ(edit("countEdit")->selectedText(), "8");

    // Four lessons need 8 timers and fit into the 9 free slots, so the next problem can show. From
    // 22:00 the lessons start at 22:00, 22:55 and 23:50, and the third ends at 24:35.
    type(edit("countEdit"), "4");
    type(edit("firstHourEdit"), "22");
    EXPECT_EQ(
        summary(),
        "系列越过了午夜：第 3 节课的结束时间是 24:35:00。请提前第一节的开始时间，或减少节数。");
    dialogs.answerMessage(Answer::Ok);
    click(push("makeButton"));
    // Comparing with the live summary checks that the box repeats it word for word; the text
    // itself was pinned just above.
    expectMessage(summary(), MessageKind::Warning, Button::Ok);
    // Rejected is 0, also the result of a dialog not yet closed, so this shows only that the
    // series was not accepted.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(QApplication::focusWidget(), edit("firstHourEdit"));

    // The hour is still 22, so the series would pass midnight as well; the wrong number of breaks
    // is reported first.
    type(edit("breaksEdit"), "10,20");
    EXPECT_EQ(summary(), "课间填了 2 个值：4 节课之间有 3 个课间，请填一个值或 3 个值。");
    dialogs.answerMessage(Answer::Ok);
    click(push("makeButton"));
    expectMessage(summary(), MessageKind::Warning, Button::Ok);
    EXPECT_EQ(QApplication::focusWidget(), edit("breaksEdit"));

    type(edit("breaksEdit"), "10");
    type(edit("firstHourEdit"), "20");
    // No answer is queued here, because a valid form is accepted without a message. The last
    // lesson ends at 23:30.
    click(push("makeButton"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->plan().firstStart, 20 * 3600);
    EXPECT_EQ(dialog->plan().lessons, 4);
}

// A lower count uses the first breaks typed and keeps the list, so that going back to the longer
// day needs no retyping; a higher one that the list does not cover names the box.
TEST_F(SeriesDialogTest, ALowerCountKeepsTheBreaksTyped) {
    open();
    type(edit("breaksEdit"), "10,10,20,10,10,60,10");
    type(edit("countEdit"), "6");
    EXPECT_EQ(edit("breaksEdit")->text(), "10,10,20,10,10,60,10");
    EXPECT_EQ(table()->rowCount(), 12);
    EXPECT_EQ(summary(),
              "将生成 12 条定时（序号 01、02、03 等 12 条），生成后剩余 87 个空闲序号。\n"
              "课间填了 7 个值，6 节课只用前 5 个：10,10,20,10,10。");
    // Row 11 is the end of lesson 6: 270 minutes of lessons and the first five breaks, 60 minutes,
    // make 330 minutes after 08:00.
    EXPECT_EQ(cell(11, 2), "13:30:00");
    type(edit("countEdit"), "2");
    EXPECT_EQ(summary(),
              "将生成 4 条定时（序号 01、02、03 等 4 条），生成后剩余 95 个空闲序号。\n"
              "课间填了 7 个值，2 节课只用第一个：10。");
    type(edit("countEdit"), "8");
    EXPECT_EQ(table()->rowCount(), 16);
    // All seven breaks count again: 360 + 130 minutes after 08:00 is 16:10.
    EXPECT_EQ(cell(15, 2), "16:10:00");
    // One value would serve for every break, but a longer list must cover them all, and 7 values
    // fall short of the 8 breaks between 9 lessons.
    type(edit("countEdit"), "9");
    EXPECT_EQ(summary(), "课间填了 7 个值：9 节课之间有 8 个课间，请填一个值或 8 个值。");
    EXPECT_EQ(table()->rowCount(), 0);
}

// Boxes that the form's start left so that nothing would play or ring are named, and no row
// is previewed until they are filled.
TEST_F(SeriesDialogTest, EmptyBoxesAreNamedBeforeAnyRowIsInvalid) {
    // Each case takes the complete bell and spoils one thing, so the problem named can only come
    // from that change.
    const auto content = [](auto change) {
        Timer t = bellAt(0x08);
        change(t);
        return t;
    };
    const struct {
        const char* what;
        Timer content;
        const char* box;
        std::string problem;
    } cases[] = {
        {"no track", content([](Timer& t) { t.tracks[0] = 0; }), "trackEdit1",
         "曲目1：请至少填写一个曲目号（1-999）。"},
        {"a range from track 0", content([](Timer& t) {
             // bellAt fills tracks[0] but not firstTrack, so switching to a range leaves its start
             // empty.
             t.modes = ModeFlag::Range;
             t.lastTrack = 20;
         }),
         "trackEdit1", "起始曲目：请填写起始曲目（1-999）。"},
        {"no segment", content([](Timer& t) { t.type = TimerType::Segment; }), "trackEdit1",
         "录音段落号：请填写录音段落号（1-3）。"},
        {"no station", content([](Timer& t) {
             t.type = TimerType::Radio;
             t.modes = ModeFlag::Period;
         }),
         "trackEdit1", "收音机电台号：请填写收音机电台号（1-99）。"},
        {"no weekday", content([](Timer& t) { t.weekDays = 0; }), "mondayBox",
         "星期：请至少选择一天（可用“一至五”“六日”“全周”）。"},
        {"no zone", content([](Timer& t) { t.zones[0] = 0; }), "zoneBox1",
         "分区：请至少选择一个分区（“全开”选中全部分区）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SeriesPlan initial;
        initial.content = c.content;
        // show() replaces the dialog of the case before. The last one, with no zone chosen, stays
        // open after the loop and is the one the zone buttons below work on.
        show(std::make_unique<SeriesDialog>(schedule, 1, initial, dialogs));
        EXPECT_EQ(summary(), c.problem);
        EXPECT_EQ(table()->rowCount(), 0);
        dialogs.answerMessage(Answer::Ok);
        click(push("makeButton"));
        expectMessage(c.problem.substr(c.problem.find("：") + std::string("：").size()),
                      MessageKind::Error, Button::Ok);
        EXPECT_TRUE(dialog->isVisible());
        // Names are compared because the box to change may be a check box, as for weekdays and
        // zones, and not a text box.
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.box);
    }

    // 全开 and 全关 tick and clear the six zones as clicks would.
    click(push("allZonesOnButton"));
    // One bit for each zone box, zone 1 lowest: six ticked boxes give 0x3F.
    EXPECT_EQ(dialog->plan().content.zones[0], 0x3F);
    EXPECT_EQ(table()->rowCount(), 8);
    EXPECT_EQ(cell(0, 4), "1-2-3-4-5-6");
    click(push("allZonesOffButton"));
    EXPECT_EQ(dialog->plan().content.zones[0], 0);
    EXPECT_EQ(summary(), "分区：请至少选择一个分区（“全开”选中全部分区）。");

    // A device switches its equipment whatever the zones.
    SeriesPlan device;
    device.content = content([](Timer& t) {
        t.type = TimerType::Device;
        t.modes = ModeFlag::Period;
        t.zones[0] = 0;
    });
    show(std::make_unique<SeriesDialog>(schedule, 1, device, dialogs));
    EXPECT_EQ(table()->rowCount(), 8);
}

// Enter in a box presses "生成", never a quick weekday button.
TEST_F(SeriesDialogTest, EnterInABoxMakesTheSeries) {
    open();
    type(edit("countEdit"), "2");
    QTest::keyClick(edit("countEdit"), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Had Enter pressed the weekend or whole-week button instead, the days would be 0x60 or 0x7F.
    EXPECT_EQ(dialog->plan().content.weekDays, 0x1F);
}

// The type decides the boxes and the time mode as it does in the editor.
TEST_F(SeriesDialogTest, ContentFollowsItsType) {
    open();
    click(choice("radioRadio"));
    EXPECT_TRUE(choice("periodRadio")->isChecked());
    EXPECT_FALSE(choice("momentRadio")->isEnabled());
    EXPECT_FALSE(choice("startAndEndRadio")->isEnabled()) << "a period lasts the lesson";
    EXPECT_EQ(label(*dialog, "trackLabel1")->text().toStdString(), "收音机电台号");
    EXPECT_EQ(edit("trackEdit1")->accessibleName().toStdString(), "收音机电台号");
    EXPECT_FALSE(edit("trackEdit2")->isVisible());
    type(edit("trackEdit1"), "100");
    EXPECT_EQ(summary(), "收音机电台号：输入的数值超出范围 (0-99),请重新输入。");
    type(edit("trackEdit1"), "7");
    // A period covers the lesson from start to end in a single timer, so 8 lessons give 8 rows and
    // not 16.
    EXPECT_EQ(table()->rowCount(), 8);
    EXPECT_EQ(cell(0, 1), "收音机台: 07");
    EXPECT_EQ(cell(0, 2), "08:00:00-08:45:00");

    click(choice("segmentRadio"));
    EXPECT_TRUE(choice("momentRadio")->isChecked());
    EXPECT_EQ(label(*dialog, "trackLabel1")->text().toStdString(), "录音段落号");
    // The box still holds the 7 typed as a station, which is out of range for a segment: changing
    // the type keeps the text and checks it by the new type's limits.
    EXPECT_EQ(summary(), "录音段落号：输入的数值超出范围 (0-3),请重新输入。");

    click(choice("tracksRadio"));
    click(choice("trackRangeRadio"));
    EXPECT_EQ(label(*dialog, "trackLabel1")->text().toStdString(), "起始曲目");
    EXPECT_EQ(edit("trackEdit2")->accessibleName().toStdString(), "终止曲目");
    EXPECT_FALSE(edit("trackEdit3")->isVisible());
    EXPECT_FALSE(choice("randomRadio")->isEnabled()) << "a moment plays in sequence";
    // Random play needs a period, so this click has to come before the one on randomRadio.
    click(choice("periodRadio"));
    click(choice("randomRadio"));
    type(edit("trackEdit1"), "5");
    type(edit("trackEdit2"), "120");
    EXPECT_EQ(cell(0, 1), "内存曲目: 005-120 随机播放");
    const Timer content = dialog->plan().content;
    EXPECT_EQ(content.modes, ModeFlag::Period | ModeFlag::Range | ModeFlag::Random);
    EXPECT_EQ(content.firstTrack, 5);
    EXPECT_EQ(content.lastTrack, 120);
}

TEST_F(SeriesDialogTest, QuickWeekdaysAndZones) {
    open();
    // Reads the plan afresh on each call, so it gives the days as they are after the latest click.
    const auto days = [this] { return dialog->plan().content.weekDays; };
    click(push("weekendButton"));
    EXPECT_EQ(days(), 0x60);
    EXPECT_EQ(cell(0, 3), " - - - - -6-日");
    click(push("wholeWeekButton"));
    EXPECT_EQ(days(), 0x7F);
    // With Wednesday off and the weekend on, the button has to add one day and drop two, which
    // shows that it sets exactly Monday to Friday.
    click(box("wednesdayBox"));
    click(push("weekdaysButton"));
    EXPECT_EQ(days(), 0x1F);
    click(box("zoneBox6"));
    // The bell starts with zones 1 to 4, 0x0F, and zone 6 adds 0x20.
    EXPECT_EQ(dialog->plan().content.zones[0], 0x2F);
    expectNamedByCaptions(*dialog);
}

// The zone boxes are those of the unit the editor shows; other units keep their zones.
TEST_F(SeriesDialogTest, ZonesOfTheShownUnit) {
    SeriesPlan initial;
    initial.content = bellAt(0x08);
    initial.content.zoneUnit = 3;
    // Bits 0 and 2 tick boxes 1 and 3. Bit 8 has no box, and must survive an edit of the others:
    // ticking zone 2 turns 0x0105 into 0x0107.
    initial.content.zones[3] = 0x0105;
    show(std::make_unique<SeriesDialog>(schedule, 1, initial, dialogs));
    EXPECT_EQ(findWidget<QGroupBox>(*dialog, "zoneGroup")->title().toStdString(),
              "分区（从机号 03）");
    EXPECT_TRUE(box("zoneBox1")->isChecked());
    EXPECT_FALSE(box("zoneBox2")->isChecked());
    EXPECT_TRUE(box("zoneBox3")->isChecked());
    click(box("zoneBox2"));
    const Timer content = dialog->plan().content;
    EXPECT_EQ(content.zones[3], 0x0107);
    EXPECT_EQ(content.zones[0], 0x0F);
}

// The end of a lesson rings the lessons' sound unless the end bell is given its own, which then
// starts from what the lessons play.
TEST_F(SeriesDialogTest, TheEndBellPlaysASoundOfItsOwn) {
    open();
    QGroupBox* end = group("endGroup");
    EXPECT_TRUE(end->isEnabled());
    EXPECT_FALSE(end->isChecked());
    type(edit("trackEdit1"), "5");
    EXPECT_FALSE(dialog->plan().endSound);
    // Matches only the beginning of the cell, since the text goes on with the other tracks and the
    // play order. Even rows are lesson starts and odd rows are ends.
    const auto plays = [this](int row, const char* sound) {
        return cell(row, 1).rfind(sound, 0) == 0;
    };
    EXPECT_TRUE(plays(1, "内存曲目: 005"));

    clickTitle(end);
    EXPECT_TRUE(end->isChecked());
    // The end bell is filled from the lessons' track when first switched on, and shown with three
    // digits.
    EXPECT_EQ(edit("endTrackEdit1")->text(), "005");
    type(edit("endTrackEdit1"), "2");
    EXPECT_TRUE(plays(0, "内存曲目: 005"));
    EXPECT_TRUE(plays(1, "内存曲目: 002"));
    EXPECT_TRUE(plays(15, "内存曲目: 002"));
    ASSERT_TRUE(dialog->plan().endSound);
    EXPECT_EQ(dialog->plan().endSound->tracks[0], 2);

    clickTitle(end);
    EXPECT_TRUE(plays(1, "内存曲目: 005"));
    EXPECT_FALSE(dialog->plan().endSound);
    // Switching it on again does not copy the lessons' track a second time, so the 2 typed earlier
    // is still there.
    clickTitle(end);
    EXPECT_EQ(edit("endTrackEdit1")->text(), "2") << "the sound chosen is kept";

    click(choice("endRadioRadio"));
    EXPECT_EQ(label(*dialog, "endTrackLabel1")->text().toStdString(), "收音机电台号");
    EXPECT_EQ(edit("endTrackEdit1")->accessibleName().toStdString(), "收音机电台号");
    EXPECT_FALSE(edit("endTrackEdit2")->isVisible());
    type(edit("endTrackEdit1"), "0");
    EXPECT_EQ(summary(), "下课铃 收音机电台号：请填写收音机电台号（1-99）。");
    EXPECT_EQ(table()->rowCount(), 0);
    type(edit("endTrackEdit1"), "3");
    ASSERT_EQ(table()->rowCount(), 15) << "eight lessons, seven breaks";
    EXPECT_EQ(cell(1, 1), "收音机台: 03");
    // A period at the end of a lesson fills the break up to the next start. The last lesson has no
    // break after it, which is why it gets no end timer and 8 + 7 rows remain.
    EXPECT_EQ(cell(1, 2), "08:45:00-08:55:00");
    EXPECT_EQ(column(5), std::vector<std::string>(15)) << "the radio gives way to the next bell";
    EXPECT_EQ(summary(),
              "将生成 15 条定时（序号 01、02、03 等 15 条），生成后剩余 84 个空闲序号。\n"
              "下课后的时段只在课间播放：第 8 节课后没有课间，这些下课时不生成定时。");

    click(choice("startOnlyRadio"));
    EXPECT_FALSE(end->isEnabled());
    EXPECT_EQ(table()->rowCount(), 8);
    // The plan carries the end sound even when only starts ring, so whoever reads it must look at
    // rings as well before using it.
    ASSERT_TRUE(dialog->plan().endSound) << "kept for the next series";
    EXPECT_EQ(dialog->plan().endSound->type, TimerType::Radio);
    click(choice("startAndEndRadio"));
    EXPECT_TRUE(end->isEnabled());
    click(choice("periodRadio"));
    EXPECT_FALSE(end->isEnabled()) << "a period lasts the lesson";
}

// A weekday's own count drops it from the later lessons, in the same series.
TEST_F(SeriesDialogTest, FewerLessonsOnSomeWeekdays) {
    open();
    QLineEdit* friday = edit("fridayCountEdit");
    EXPECT_EQ(friday->placeholderText(), "8");
    EXPECT_TRUE(friday->text().isEmpty());
    EXPECT_FALSE(edit("saturdayCountEdit")->isEnabled()) << "a day not chosen";
    type(friday, "6");
    ASSERT_EQ(table()->rowCount(), 16);
    // Rows 0 to 11 are the two bells of lessons 1 to 6 on all five days; the last four, for
    // lessons 7 and 8, leave out Friday.
    std::vector<std::string> days(12, "1-2-3-4-5- - ");
    days.resize(16, "1-2-3-4- - - ");
    EXPECT_EQ(column(3), days);
    // Indexed from Monday, so Friday is 4. Zero means that the day has no count of its own and
    // follows the series.
    EXPECT_EQ(dialog->plan().dayLessons, (std::array<int, 7>{0, 0, 0, 0, 6, 0, 0}));

    type(friday, "9");
    EXPECT_EQ(summary(), "星期五 节数：输入的数值超出范围 (1-8),请重新输入。");
    EXPECT_EQ(table()->rowCount(), 0);
    type(friday, "6");
    type(edit("countEdit"), "7");
    EXPECT_EQ(friday->placeholderText(), "7");
    EXPECT_EQ(table()->rowCount(), 14);

    click(box("fridayBox"));
    EXPECT_FALSE(friday->isEnabled());
    EXPECT_EQ(friday->text(), "6") << "kept for when the day comes back";
    EXPECT_EQ(column(3), std::vector<std::string>(14, "1-2-3-4- - - "));
    // The box keeps its 6, but a day that is not chosen hands over no count.
    EXPECT_EQ(dialog->plan().dayLessons[4], 0);

    // A series made shorter than a day's own count, as the next series often is: the day has
    // the whole series, instead of a refusal of the day's count.
    click(box("fridayBox"));
    type(edit("countEdit"), "5");
    EXPECT_EQ(friday->text(), "6") << "not while the count is typed";
    // Leaving the count box is what settles the new count. Only then is Friday's 6, more than the
    // 5 lessons left, cleared; clearing it earlier would lose it to a half-typed number such as
    // the 1 of 12.
    QTest::keyClick(edit("countEdit"), Qt::Key_Tab);
    EXPECT_TRUE(friday->text().isEmpty());
    EXPECT_EQ(friday->placeholderText(), "5");
    EXPECT_EQ(dialog->plan().dayLessons[4], 0);
    EXPECT_EQ(table()->rowCount(), 10);
}

// Every new field is named for a screen reader and reached with Tab; Enter in one makes the
// series and Esc cancels.
TEST_F(SeriesDialogTest, NewFieldsAreNamedAndReachedWithTab) {
    open();
    // The end bell's fields are disabled until its group is ticked, and Tab passes over disabled
    // fields.
    clickTitle(group("endGroup"));
    std::set<std::string> reached;
    edit("firstHourEdit")->setFocus(Qt::OtherFocusReason);
    // Collects every name the focus lands on. Only reaching a field counts, not the order, and 80
    // steps must be enough to get to all the fields listed below.
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.insert(QApplication::focusWidget()->objectName().toStdString());
    }
    for (const char* name :
         {"endGroup", "endTracksRadio", "endTenTracksRadio", "endTrackEdit1", "endTrackEdit10",
          "mondayCountEdit", "fridayCountEdit", "allZonesOnButton", "allZonesOffButton"})
        EXPECT_TRUE(reached.count(name)) << name;
    EXPECT_EQ(group("endGroup")->accessibleName().toStdString(), "下课铃");
    EXPECT_EQ(edit("fridayCountEdit")->accessibleName().toStdString(), "星期五 节数");
    expectNamedByCaptions(*dialog);

    QTest::keyClick(edit("endTrackEdit1"), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Needed besides the result, which is Rejected from the beginning: a hidden dialog shows that
    // Esc really closed it.
    EXPECT_FALSE(dialog->isVisible());
    open();
    type(edit("fridayCountEdit"), "6");
    QTest::keyClick(edit("fridayCountEdit"), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// The school week from a new document, as a user makes it: Monday to Thursday 8 lessons of 45
// minutes from 08:00, breaks 10,10,20,10,10,60,10, track 1 at each start and track 2 at each
// end, Friday 6 lessons, all zones; every click and key counted against the one-timer form's 20
// actions per timer.
TEST_F(SeriesDialogTest, TheSchoolWeekInOneSeries) {
    SeriesPlan initial;  // what the editor hands over for the blank timer a new document shows
    initial.content.type = TimerType::Tracks;
    initial.content.weekDays = 0x1F;
    initial.rings = Rings::AtStartAndEnd;
    show(std::make_unique<SeriesDialog>(schedule, 1, initial, dialogs));
    int actions = 0;
    const auto tap = [&](QWidget* w) {
        click(w);
        ++actions;
    };
    // Keys go to whatever has the focus, so each call must follow the tap on its box. Every
    // character counts as one action.
    const auto keys = [&](const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        actions += static_cast<int>(text.size());
    };
    tap(edit("breaksEdit")), keys("10,10,20,10,10,60,10");
    tap(edit("trackEdit1")), keys("1");
    // clickTitle does not go through tap, so its click is counted by hand.
    clickTitle(group("endGroup")), ++actions;
    tap(edit("endTrackEdit1")), keys("2");
    tap(edit("fridayCountEdit")), keys("6");
    tap(push("allZonesOnButton"));
    EXPECT_EQ(summary(),
              "将生成 16 条定时（序号 01、02、03 等 16 条），生成后剩余 83 个空闲序号。");
    EXPECT_EQ(column(5), std::vector<std::string>(16)) << "no row marked";
    tap(push("makeButton"));
    ASSERT_EQ(dialog->result(), QDialog::Accepted);

    // Plans against the schedule the dialog saw. Nothing has been stored in it, so the plan gives
    // the same 16 timers as the preview.
    const EditPlan made = planSeries(schedule, 1, dialog->plan());
    ASSERT_EQ(made.writes.size(), 16u);
    for (std::size_t i = 0; i < made.writes.size(); ++i) {
        const Timer& t = made.writes[i].timer;
        SCOPED_TRACE(i);
        EXPECT_EQ(t.tracks[0], i % 2 == 0 ? 1 : 2);
        // Friday's 6 lessons account for the first 12 timers; the 4 after them run Monday to
        // Thursday, 0x0F.
        EXPECT_EQ(t.weekDays, i < 12 ? 0x1F : 0x0F);
        EXPECT_EQ(t.zones[0], 0x3F);
    }
    EXPECT_EQ(clockText(*startSeconds(made.writes[15].timer)), "16:10:00");

    const int oneByOne = 16 * 20;
    std::cout << "school week in one series: " << actions << " actions for 16 timers; the "
              << "one-timer form " << oneByOne << "; ratio "
              << static_cast<double>(actions) / oneByOne << "\n";
    RecordProperty("actions", actions);
    // At most a fifth of the one-timer form's 320 actions, so up to 64 pass. The steps above make
    // 30, of which 20 are the characters of the breaks.
    EXPECT_LE(actions * 5, oneByOne);
}

}  // namespace
