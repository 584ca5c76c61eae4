/*
 * Drives the copy dialog with clicks and keys over a schedule of three timers, and checks the
 * preview rows, the summary and the request handed back. Each test opens the dialog for one slot
 * of program 1, changes a choice and compares what the form then shows. Message boxes take their
 * answers from a script, so an answer has to be queued before the click that raises the box, and
 * the fixture fails a test that leaves one unused.
 */
#include "editdialogs/CopyTimerDialog.h"

#include <QComboBox>
#include <QGroupBox>

#include "DialogFixture.h"

namespace {

class CopyTimerDialogTest : public DialogFixture<CopyTimerDialog> {
protected:
    // The base must run first: it clears the schedule, which would wipe these timers. Slots 1, 2
    // and 5 taken leave 96 of the 99 free, the number behind the summaries below.
    void SetUp() override {
        DialogFixture::SetUp();
        put(1, bellAt(0x08));
        put(2, bellAt(0x09));
        put(5, bellAt(0x10));
    }
    void open(int slot = 1) { show(std::make_unique<CopyTimerDialog>(schedule, 1, slot, dialogs)); }
};

TEST_F(CopyTimerDialogTest, CopiesToTheNextFreeSlotByDefault) {
    open();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "复制定时 01－程序（1）");
    EXPECT_EQ(label(*dialog, "sourceLabel")->text().toStdString(),
              "定时 01：内存曲目: 001 000 000 000 000 000 000 000 000 000 顺序播放　08:00:00　"
              "星期 1-2-3-4-5- - 　分区 1-2-3-4- - ");
    // A copy starts with its original, which comes first and hides it on every day.
    EXPECT_EQ(column(0), (std::vector<std::string>{"03", "01（原有）"}));
    EXPECT_EQ(cell(0, 2), "08:00:00");
    // The copy in 03 and its original start at 08:00 on the same days, so both rows carry a mark.
    EXPECT_EQ(column(5), (std::vector<std::string>{"∅ 整周都被跳过", "！ 冲突"}));
    EXPECT_EQ(summary(), "将复制定时 01 到 03；程序（1）之后剩余 95 个空闲序号。");
    click(push("copyButton"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->request().place, CopyPlace::NextFree);
    EXPECT_EQ(dialog->request().program, 1);
}

// Typing slots chooses them; a copy onto a timer asks first, and "否" stays in the dialog.
TEST_F(CopyTimerDialogTest, AsksBeforeReplacingATimer) {
    open();
    type(edit("slotsEdit"), "2,4");
    EXPECT_TRUE(choice("chosenSlotsRadio")->isChecked());
    EXPECT_EQ(column(0), (std::vector<std::string>{"02", "04", "01（原有）"}));
    // Only 04 uses up a free slot, since 02 was already taken: 96 - 1 = 95.
    EXPECT_EQ(summary(),
              "将复制定时 01 到 02、04；程序（1）之后剩余 95 个空闲序号。\n"
              "将覆盖已有内容的 定时 02。");
    dialogs.answerMessage(Answer::No);
    click(push("copyButton"));
    expectMessage("定时 02 已有内容，确认用复制的定时覆盖？", MessageKind::Confirmation,
                  Button::Yes | Button::No);
    EXPECT_TRUE(dialog->isVisible());
    dialogs.answerMessage(Answer::Yes);
    click(push("copyButton"));
    expectMessage("定时 02 已有内容，确认用复制的定时覆盖？", MessageKind::Confirmation,
                  Button::Yes | Button::No);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->request().chosenSlots, (std::vector<int>{2, 4}));

    type(edit("slotsEdit"), "0");
    EXPECT_EQ(summary(), "指定序号：输入的数值超出范围 (1-99),请重新输入。");
    type(edit("slotsEdit"), "1");
    EXPECT_EQ(summary(), "不能复制到定时本身（01）。");
}

// The same number is the timer itself in its own program, and a place in another.
TEST_F(CopyTimerDialogTest, ToAnotherProgram) {
    open(5);
    EXPECT_FALSE(choice("sameNumberRadio")->isEnabled());
    auto* programs = findWidget<QComboBox>(*dialog, "programCombo");
    programs->setCurrentIndex(2);
    QApplication::processEvents();
    ASSERT_TRUE(choice("sameNumberRadio")->isEnabled());
    click(choice("sameNumberRadio"));
    EXPECT_EQ(column(0), (std::vector<std::string>{"程序3：05"}));
    EXPECT_EQ(summary(), "将复制定时 05 到程序（3）的 05；程序（3）之后剩余 98 个空闲序号。");
    // Program 1 is the timer's own again, where the same number would be the timer itself, so the
    // choice falls back to the next free slot.
    programs->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_TRUE(choice("nextFreeRadio")->isChecked());
}

// Split by weekday: the copy runs on the chosen days, the original no longer on them.
TEST_F(CopyTimerDialogTest, SplitByWeekday) {
    open(5);
    auto* split = findWidget<QGroupBox>(*dialog, "splitGroup");
    EXPECT_FALSE(box("fridayBox")->isEnabled()) << "until the split is chosen";
    split->setChecked(true);
    QApplication::processEvents();
    EXPECT_EQ(summary(), "拆分时请选择副本的星期。");
    click(box("fridayBox"));
    EXPECT_EQ(column(0), (std::vector<std::string>{"06", "05（原有）"}))
        << "the original keeps its slot, with fewer days";
    // The original's 0x1F is divided into Friday for the copy and Monday to Thursday for the
    // original. With no day in common, neither row is marked although both start at 10:00.
    EXPECT_EQ(column(3), (std::vector<std::string>{" - - - -5- - ", "1-2-3-4- - - "}));
    EXPECT_EQ(column(5), (std::vector<std::string>{"", ""}));
    // Slots 03 and 04 are free too, yet the copy goes to 06: the next free slot is looked for
    // after the original.
    EXPECT_EQ(summary(), "将拆分定时 05 到 06；程序（1）之后剩余 95 个空闲序号。");
    click(push("weekdaysButton"));
    EXPECT_EQ(summary(), "拆分后原定时 05 就没有星期了：请少选几天，或直接复制。");
    dialogs.answerMessage(Answer::Ok);
    click(push("copyButton"));
    expectMessage("拆分后原定时 05 就没有星期了：请少选几天，或直接复制。", MessageKind::Warning,
                  Button::Ok);
    EXPECT_TRUE(dialog->isVisible());
    expectNamedByCaptions(*dialog);
}

}  // namespace
