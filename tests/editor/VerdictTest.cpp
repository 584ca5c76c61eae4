// The shown timer's verdict from the week in the strip, live as the boxes change.
#include <QAccessible>

#include "EditorFixture.h"
#include "lists/ListWindow.h"

namespace {

class EditorVerdict : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        newDocument();
        // Timer 4 rings at 08:45 from Monday to Friday; the editor shows timer 1.
        prepare([](Schedule& s) {
            Timer t;
            t.number = 4;
            t.type = TimerType::Tracks;
            t.tracks[0] = 1;
            t.weekDays = 0x1F;
            t.devices = AllDevices;
            t.zones[0] = 0x0F;
            t.startHour = 0x08;
            t.startMinute = 0x45;
            std::uint8_t p = 1;
            storeTimer(t, s, p, 4);
        });
    }

    std::string verdict() const { return label("verdictLabel")->text().toStdString(); }
    static void typeInto(QLineEdit* box, const QString& text) {
        click(box);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Timer 1 made a bell on weekdays by the boxes, its start left at 08:00; until it has a
    // zone, that is what the week says of it.
    void makeBell() {
        enter(numberBox(1), "1");
        click(button("weekdaysButton"));
        ASSERT_EQ(verdict(), "※没有选择分区1至6");
        click(checkBox("zoneBox1"));
        enter(numberBox(11), "8");
    }
};

// Each key and click is judged at once, in the week of the program, before the timer is stored;
// text a box would refuse gives no verdict rather than one of another timer.
TEST_F(EditorVerdict, FollowsTheBoxesAsTheyChange) {
    QLabel* place = label("verdictLabel");
    EXPECT_EQ(place->geometry(), QRect(8, 518, 112, 62));
    EXPECT_TRUE(place->wordWrap());
    EXPECT_EQ(verdict(), "") << "an empty timer has none";

    makeBell();
    EXPECT_EQ(verdict(), "本周 5 次播放，没有冲突");
    typeInto(numberBox(12), "45");
    EXPECT_EQ(verdict(), "！与定时 04 同时开始") << "judged while the box still has the focus";
    EXPECT_TRUE(isEmptyRecord(document.schedule().record(1, 1))) << "nothing stored yet";
    EXPECT_NE(place->toolTip().indexOf(QStringLiteral("星期一至五：与定时 04 同时开始")), -1)
        << place->toolTip().toStdString();
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(place);
    EXPECT_EQ(spoken->text(QAccessible::Name).toStdString(), verdict());

    typeInto(numberBox(12), "75");
    EXPECT_EQ(verdict(), "（输入未完成，暂不判断）");
    typeInto(numberBox(12), "45");
    click(checkBox("fridayBox"));
    EXPECT_EQ(verdict(), "！与定时 04 同时开始");
    click(checkBox("mondayBox"));
    click(checkBox("tuesdayBox"));
    click(checkBox("wednesdayBox"));
    click(checkBox("thursdayBox"));
    EXPECT_EQ(verdict(), "× 无效：没有选择星期");

    // Timer 4 loses to timer 1, which comes first.
    click(button("weekdaysButton"));
    dialogs.answerText("4");
    click(button("goToTimerButton"));
    dialogs.clearBoxes();
    EXPECT_EQ(label("timerNumberLabel")->text(), "04");
    EXPECT_EQ(verdict(), "∅ 整周都被跳过：与定时 01 同时开始，定时 01 优先");
}

// The document's own changes reach it too: undo, and a delete in the check list while the list
// has the editor disabled; no verdict stays on a timer that is gone.
TEST_F(EditorVerdict, FollowsTheDocument) {
    makeBell();
    enter(numberBox(12), "45");
    ASSERT_EQ(verdict(), "！与定时 04 同时开始");

    click(button("checkListButton"));
    ListWindow& list = *form->listWindow();
    grid(list)->setCurrentCell(3, 0);
    dialogs.answerMessage(Answer::Yes);
    deleteButton(list)->click();
    dialogs.clearBoxes();
    EXPECT_EQ(verdict(), "本周 5 次播放，没有冲突");
    ::button(list, "undoButton")->click();
    EXPECT_EQ(verdict(), "！与定时 04 同时开始");
    backButton(list)->click();

    dialogs.answerMessage(Answer::No);
    click(button("newFileButton"));
    dialogs.clearBoxes();
    EXPECT_EQ(verdict(), "");
}

}  // namespace
