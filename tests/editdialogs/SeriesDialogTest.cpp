/*
 * Fills in the form for a series of lesson bells and checks the timers it would make, shown in the
 * preview table, the summary and the plan. Most tests start from the same plan on program 1 and
 * change single boxes, and the preview is worked out anew after each change. The plan can be read
 * while the dialog is open, so several tests never press the make button. Pressing it accepts a
 * series that can be made; otherwise it shows one message, answered from the script, and the
 * dialog stays open.
 */
#include "editdialogs/SeriesDialog.h"

#include "DialogFixture.h"

namespace {

class SeriesDialogTest : public DialogFixture<SeriesDialog> {
protected:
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
    // Eight lessons with a bell at start and end need 16 slots, which leaves 99 - 16 = 83.
    EXPECT_EQ(table()->rowCount(), 16);
    EXPECT_EQ(summary(),
              "将生成 16 条定时（序号 01、02、03 等 16 条），生成后剩余 83 个空闲序号。");

    type(edit("countEdit"), "3");
    click(choice("startOnlyRadio"));
    type(edit("breaksEdit"), "5,25");
    EXPECT_EQ(column(0), (std::vector<std::string>{"01", "02", "03"}));
    // Each start adds the 45 minute lesson and its own break: 08:00 + 45 + 5 is 08:50, and 08:50 +
    // 45 + 25 is 10:00.
    EXPECT_EQ(column(2), (std::vector<std::string>{"08:00:00", "08:50:00", "10:00:00"}));
    EXPECT_EQ(cell(0, 1), "内存曲目: 001 000 000 000 000 000 000 000 000 000 顺序播放");
    EXPECT_EQ(cell(0, 3), "1-2-3-4-5- - ");
    EXPECT_EQ(cell(0, 4), "1-2-3-4- - ");
    EXPECT_EQ(cell(0, 5), "");
    EXPECT_EQ(summary(), "将生成 3 条定时（序号 01、02、03），生成后剩余 96 个空闲序号。");

    // A timer already at 08:50 in slot 2: the new one, in a later slot, is hidden.
    put(2, bellAt(0x08, 0x50));
    // The start stays at 08:00; typing it again makes the dialog work out its preview with the
    // timer just stored.
    type(edit("firstMinuteEdit"), "0");
    // Slot 2 is now taken, so the three new timers go to 01, 03 and 04, and the existing timer
    // follows as the fourth row.
    ASSERT_EQ(table()->rowCount(), 4);
    EXPECT_EQ(cell(1, 0), "03");
    EXPECT_EQ(cell(1, 5), "∅ 整周都被跳过");
    EXPECT_EQ(cell(3, 0), "02（原有）");
    EXPECT_EQ(cell(3, 5), "！ 冲突");
    // The reason label explains the row that is current, so the hidden timer has to be selected
    // first.
    table()->setCurrentCell(1, 0);
    EXPECT_EQ(label(*dialog, "reasonLabel")->text().toStdString(),
              "定时 03：星期一至五：与定时 02 同时开始：位置在前的定时 02 优先，本次被跳过");
}

// Times, lengths and counts are checked as the editor's boxes are, with the same messages; the
// preview says which box and shows no row.
TEST_F(SeriesDialogTest, BoxesAreCheckedAsTheEditorChecksItsOwn) {
    open();
    // The second case ends in the letter O, and the breaks hold an empty item between two commas:
    // both count as wrong characters, not as numbers out of range.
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
        // The valid text is put back after each case, so that only one box is wrong at a time.
        const QString before = box->text();
        type(box, c.text);
        EXPECT_EQ(table()->rowCount(), 0);
        EXPECT_EQ(summary(), c.problem);

        dialogs.answerMessage(Answer::Ok);
        click(push("makeButton"));
        // The message box leaves out the caption that the summary puts before the colon. The
        // full-width colon takes several bytes, so its size is added rather than 1.
        expectMessage(c.problem.substr(c.problem.find("：") + std::string("：").size()),
                      MessageKind::Error, Button::Ok);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), box);
        // The wrong text is selected as well as focused, so the next key typed replaces it.
        EXPECT_EQ(box->selectedText(), box->text());
        box->setText(before);
    }
    EXPECT_EQ(table()->rowCount(), 16);
}

TEST_F(SeriesDialogTest, RefusesWhatCannotBeMade) {
    // Filling slots 1 to 90 leaves 9 free, too few for the 16 timers of the default series.
    for (int slot = 1; slot <= 90; ++slot) put(slot, bellAt(0x06), 2);
    open(2);
    EXPECT_EQ(summary(), "程序（2）只有 9 个空闲序号，这个系列需要 16 个，没有生成任何定时。");
    dialogs.answerMessage(Answer::Ok);
    click(push("makeButton"));
    expectMessage("程序（2）只有 9 个空闲序号，这个系列需要 16 个，没有生成任何定时。",
                  MessageKind::Warning, Button::Ok);
    EXPECT_TRUE(dialog->isVisible());

    // Four lessons need 8 timers and fit into the 9 free slots, so the next refusal can only come
    // from the times.
    type(edit("countEdit"), "4");
    // With 55 minutes from start to start, the third lesson begins at 23:50 and would end at
    // 24:35.
    type(edit("firstHourEdit"), "22");
    EXPECT_EQ(
        summary(),
        "系列越过了午夜：第 3 节课的结束时间是 24:35:00。请提前第一节的开始时间，或减少节数。");
    dialogs.answerMessage(Answer::Ok);
    click(push("makeButton"));
    expectMessage(summary(), MessageKind::Warning, Button::Ok);
    // A dialog that has not finished also has this result, so it shows only that nothing was
    // accepted.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    // From 20:00 the fourth lesson begins at 22:45 and ends at 23:30, before midnight.
    type(edit("firstHourEdit"), "20");
    click(push("makeButton"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->plan().firstStart, 20 * 3600);
    EXPECT_EQ(dialog->plan().lessons, 4);
}

// Enter in a box presses "生成", never a quick weekday button.
TEST_F(SeriesDialogTest, EnterInABoxMakesTheSeries) {
    open();
    type(edit("countEdit"), "2");
    QTest::keyClick(edit("countEdit"), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The days are still Monday to Friday; the weekend or whole week button would have left 0x60
    // or 0x7F.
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
    // A period runs from the start to the end of its lesson, so each of the eight lessons needs
    // one timer instead of two.
    EXPECT_EQ(table()->rowCount(), 8);
    EXPECT_EQ(cell(0, 1), "收音机台: 07");
    EXPECT_EQ(cell(0, 2), "08:00:00-08:45:00");

    click(choice("segmentRadio"));
    EXPECT_TRUE(choice("momentRadio")->isChecked());
    EXPECT_EQ(label(*dialog, "trackLabel1")->text().toStdString(), "录音段落号");
    // The 7 typed as a station is still in the box and is at once checked against the smaller
    // range of segments.
    EXPECT_EQ(summary(), "录音段落号：输入的数值超出范围 (0-3),请重新输入。");

    click(choice("tracksRadio"));
    click(choice("trackRangeRadio"));
    EXPECT_EQ(label(*dialog, "trackLabel1")->text().toStdString(), "起始曲目");
    EXPECT_EQ(edit("trackEdit2")->accessibleName().toStdString(), "终止曲目");
    EXPECT_FALSE(edit("trackEdit3")->isVisible());
    EXPECT_FALSE(choice("randomRadio")->isEnabled()) << "a moment plays in sequence";
    // Random play is offered only for a period, so the time mode has to be changed before it can
    // be clicked.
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
    const auto days = [this] { return dialog->plan().content.weekDays; };
    click(push("weekendButton"));
    EXPECT_EQ(days(), 0x60);
    EXPECT_EQ(cell(0, 3), " - - - - -6-日");
    click(push("wholeWeekButton"));
    EXPECT_EQ(days(), 0x7F);
    // Wednesday is switched off first to show that the button sets exactly Monday to Friday: it
    // brings Wednesday back and drops the weekend.
    click(box("wednesdayBox"));
    click(push("weekdaysButton"));
    EXPECT_EQ(days(), 0x1F);
    click(box("zoneBox6"));
    // Zone 6 is bit 5, so 0x20 joins the 0x0F of zones 1 to 4.
    EXPECT_EQ(dialog->plan().content.zones[0], 0x2F);
    expectNamedByCaptions(*dialog);
}

// The zone boxes are those of the unit the editor shows; other units keep their zones.
TEST_F(SeriesDialogTest, ZonesOfTheShownUnit) {
    SeriesPlan initial;
    initial.content = bellAt(0x08);
    initial.content.zoneUnit = 3;
    // Bits 0 and 2 are zones 1 and 3. Bit 8 lies beyond the boxes checked here and must survive
    // the click on zone 2, which adds only 0x02.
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
    // Unit 0 keeps the zones it got from the bell, since the click went to unit 3.
    EXPECT_EQ(content.zones[0], 0x0F);
}

}  // namespace
