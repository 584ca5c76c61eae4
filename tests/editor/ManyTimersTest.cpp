// The commands on many timers as the editor offers them: the quick weekday buttons, a series, a
// copy, and the check list's delete and change of a selection; each one step of history.
#include <QGroupBox>
#include <QPointer>
#include <QTableWidget>
#include <iostream>

#include "EditorFixture.h"
#include "analysis/WeekAnalysis.h"
#include "editdialogs/BulkChangeDialog.h"
#include "editdialogs/CopyTimerDialog.h"
#include "editdialogs/SeriesDialog.h"
#include "lists/ListWindow.h"

namespace {

class EditorManyTimers : public EditorFixture {
protected:
    // The dialog a command opened, once it is active.
    template <typename D>
    D* openedDialog(const QObject& owner) {
        QApplication::processEvents();
        for (D* dialog : owner.findChildren<D*>()) {
            // The same command is used several times in one test, and a dialog closed earlier may
            // still be a child of the owner, so hidden ones are passed over.
            if (!dialog->isVisible()) continue;
            dialog->activateWindow();
            // Keys go to the focused widget, so the dialog must be active before a test types.
            // EXPECT is used because ASSERT cannot leave a function that returns a value.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            return dialog;
        }
        ADD_FAILURE() << "no dialog open";
        // Callers assert on the result, so a dialog that did not open ends their test instead of
        // being dereferenced.
        return nullptr;
    }

    // The key as the user presses it, to whatever has the focus.
    static void press(QKeyCombination keys) {
        // The focus is not checked here: a window of the program must be active and have a focused
        // widget when this is called.
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        QApplication::processEvents();
    }
    static void typeInto(QLineEdit* box, const QString& text) {
        click(box);
        // The old text is selected so that the typing replaces it instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // Writes a timer straight into program 1 without going through the form. The days are a bit
    // set from Monday at bit 0 to Sunday at bit 6, so the default 0x1F is Monday to Friday.
    void putTimer(int slot, std::uint8_t hour, std::uint8_t days = 0x1F) {
        prepare([&](Schedule& s) {
            Timer t;
            t.number = static_cast<std::uint8_t>(slot);
            t.type = TimerType::Tracks;
            t.tracks[0] = 1;
            t.weekDays = days;
            t.devices = AllDevices;
            t.zones[0] = 0x0F;
            t.startHour = hour;
            std::uint8_t p = 1;
            storeTimer(t, s, p, slot);
        });
    }

    // Clicks and keys as a user gives them, each counted as one action (a key per character).
    struct Actions {
        int count = 0;
        void tap(QWidget* w) {
            click(w);
            ++count;
        }
        void keys(const QString& text) {
            QTest::keyClicks(QApplication::focusWidget(), text);
            count += static_cast<int>(text.size());
        }
        void key(QKeyCombination k) {
            press(k);
            ++count;
        }
        void tab() { key(QKeyCombination(Qt::Key_Tab)); }
    };
    SeriesDialog* openSeries(Actions& a) {
        activate();
        a.key(QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_G));
        return openedDialog<SeriesDialog>(*form);
    }

    std::string undoTip() const { return button("undoButton")->toolTip().toStdString(); }
    // Reads the seven boxes in the order Monday to Sunday, so index 4 is Friday.
    std::vector<bool> weekdays() const {
        std::vector<bool> days;
        for (const char* name : {"mondayBox", "tuesdayBox", "wednesdayBox", "thursdayBox",
                                 "fridayBox", "saturdayBox", "sundayBox"})
            days.push_back(checkBox(name)->isChecked());
        return days;
    }
    ListWindow* openCheckList() {
        click(button("checkListButton"));
        ListWindow* list = form->listWindow();
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        return list;
    }
    // A real mouse click at the middle of the cell, so that Shift and Ctrl extend or toggle the
    // selection as they do for a user. Rows count from 0: timer 5 is row 4.
    static void clickRow(ListWindow& list, int row, Qt::KeyboardModifiers modifiers = {}) {
        QTableWidget* table = grid(list);
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
        QApplication::processEvents();
    }
};

// They tick the boxes as clicks would: the indicator and the modified state follow.
TEST_F(EditorManyTimers, QuickWeekdayButtonsTickTheBoxes) {
    for (const char* name :
         {"weekdaysButton", "weekendButton", "wholeWeekButton", "seriesButton", "copyTimerButton"})
        EXPECT_FALSE(button(name)->isEnabled()) << name << " without a document";
    newDocument();
    enter(numberBox(1), "1");
    // A track alone is not enough for a valid timer. It becomes valid below when the button ticks
    // days, which shows that the indicator follows.
    EXPECT_EQ(panel(0), "此定时无效");
    EXPECT_EQ(button("weekdaysButton")->geometry(), QRect(8, 356, 44, 25)) << "in the strip";

    click(button("weekdaysButton"));
    EXPECT_EQ(weekdays(), (std::vector<bool>{true, true, true, true, true, false, false}));
    EXPECT_EQ(panel(0), "此定时有效");
    EXPECT_TRUE(form->document().isModified());
    click(button("weekendButton"));
    // The button sets the days instead of adding to them: Monday to Friday, ticked just before,
    // are off again.
    EXPECT_EQ(weekdays(), (std::vector<bool>{false, false, false, false, false, true, true}));
    click(button("wholeWeekButton"));
    EXPECT_EQ(weekdays(), std::vector<bool>(7, true));
    // All seven day bits together: 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127, or 0x7F.
    EXPECT_EQ(committedImage()[recordOffset(1, 1) + Field::WeekDays], 0x7F);
    expectNoBox();
}

// A series is one step of history; nothing reaches the file before the user saves.
TEST_F(EditorManyTimers, SeriesIsOneStepAndWaitsForTheSave) {
    newDocument();
    dialogs.answerFile(path("week.mtf"));
    click(button("saveFileButton"));
    dialogs.clearBoxes();
    const Bytes saved = readFile(path("week.mtf"));

    press(QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_G));
    auto* dialog = openedDialog<SeriesDialog>(*form);
    ASSERT_TRUE(dialog);
    typeInto(::lineEdit(*dialog, "countEdit"), "2");
    typeInto(::lineEdit(*dialog, "trackEdit1"), "1");
    click(::button(*dialog, "allZonesOnButton"));
    click(::button(*dialog, "makeButton"));
    QApplication::processEvents();

    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_FALSE(isEmptyRecord(document.schedule().record(1, slot))) << slot;
    EXPECT_EQ(text(lineEdit("startHourEdit")), "08") << "the blank timer shown became the first";
    EXPECT_EQ(weekdays(), (std::vector<bool>{true, true, true, true, true, false, false}));
    EXPECT_EQ(readFile(path("week.mtf")), saved);
    EXPECT_TRUE(form->document().isModified());
    EXPECT_EQ(undoTip(), "撤销：生成系列（4 条）\n快捷键：Ctrl+Z");

    click(button("undoButton"));
    for (int slot = 2; slot <= 4; ++slot)
        EXPECT_TRUE(isEmptyRecord(document.schedule().record(1, slot))) << slot;
    EXPECT_TRUE(isBlankRecord(document.schedule().record(1, 1), 1));
    EXPECT_FALSE(form->document().isModified());
    expectNoBox();
}

// A series stores exactly what the form commits for the same timer.
TEST_F(EditorManyTimers, SeriesStoresWhatTheFormStores) {
    // The form's timer goes into slot 1 of program 1 and the series into slot 1 of program 2. With
    // the same timer number in both, the records can be compared whole.
    newDocument();
    enter(numberBox(1), "1");
    enter(numberBox(11), "07");
    enter(numberBox(12), "55");
    click(button("weekdaysButton"));
    for (const char* zone : {"zoneBox1", "zoneBox2", "zoneBox3", "zoneBox4"}) click(checkBox(zone));
    // Changing the program commits the timer just entered and gives the series a program with
    // nothing in it.
    click(radio("programRadio2"));

    click(button("seriesButton"));
    auto* dialog = openedDialog<SeriesDialog>(*form);
    ASSERT_TRUE(dialog);
    typeInto(::lineEdit(*dialog, "firstHourEdit"), "07");
    typeInto(::lineEdit(*dialog, "firstMinuteEdit"), "55");
    typeInto(::lineEdit(*dialog, "countEdit"), "1");
    // One lesson with its start alone makes exactly one timer; with the end bell there would be
    // two.
    click(::radio(*dialog, "startOnlyRadio"));
    typeInto(::lineEdit(*dialog, "trackEdit1"), "1");
    for (const char* zone : {"zoneBox1", "zoneBox2", "zoneBox3", "zoneBox4"})
        click(::checkBox(*dialog, zone));
    click(::button(*dialog, "makeButton"));
    QApplication::processEvents();
    EXPECT_EQ(slot(2, 1), slot(1, 1));
    expectNoBox();
}

// Copying onto a timer asks first; a split by weekday is one step, and the editor shows the copy.
TEST_F(EditorManyTimers, CopyAndSplitTheShownTimer) {
    newDocument();
    putTimer(2, 0x09);
    enter(numberBox(1), "1");
    click(button("weekdaysButton"));

    click(button("copyTimerButton"));
    auto* copy = openedDialog<CopyTimerDialog>(*form);
    ASSERT_TRUE(copy);
    typeInto(::lineEdit(*copy, "slotsEdit"), "2");
    dialogs.answerMessage(Answer::Yes);
    click(::button(*copy, "copyButton"));
    expectMessage("定时 02 已有内容，确认用复制的定时覆盖？", MessageKind::Confirmation,
                  Button::Yes | Button::No);
    Bytes copied = slot(1, 1);
    copied[Field::Number] = 2;
    EXPECT_EQ(slot(1, 2), copied);
    EXPECT_EQ(undoTip(), "撤销：复制定时 01 到 02\n快捷键：Ctrl+Z");

    activate();
    press(QKeyCombination(Qt::CTRL, Qt::Key_D));
    auto* split = openedDialog<CopyTimerDialog>(*form);
    ASSERT_TRUE(split);
    findWidget<QGroupBox>(*split, "splitGroup")->setChecked(true);
    click(::checkBox(*split, "fridayBox"));
    click(::button(*split, "copyButton"));
    QApplication::processEvents();
    EXPECT_EQ(document.schedule().record(1, 1)[Field::WeekDays], 0x0F);
    EXPECT_EQ(document.schedule().record(1, 3)[Field::WeekDays], 0x10);
    EXPECT_EQ(label("timerNumberLabel")->text(), "03") << "the editor shows the copy";
    EXPECT_EQ(weekdays(), (std::vector<bool>{false, false, false, false, true, false, false}));
    EXPECT_NE(panel(1).find("已拆分：现在显示副本 定时 03"), std::string::npos) << panel(1);
    EXPECT_EQ(undoTip(), "撤销：拆分定时 01 到 03\n快捷键：Ctrl+Z");
    click(button("undoButton"));
    EXPECT_EQ(document.schedule().record(1, 1)[Field::WeekDays], 0x1F);
    EXPECT_TRUE(isEmptyRecord(document.schedule().record(1, 3)));
    expectNoBox();
}

// Several rows of the check list: one question naming them, one step; the bulk change
// follows the same way. One row selected is the delete as it always was.
TEST_F(EditorManyTimers, CheckListDeletesAndChangesASelection) {
    newDocument();
    for (int slot = 2; slot <= 6; ++slot) putTimer(slot, static_cast<std::uint8_t>(slot));
    ListWindow* list = openCheckList();
    EXPECT_NE(::label(*list, "legendLabel")->text().toStdString().find("空闲序号 94 个"),
              std::string::npos);
    clickRow(*list, 1);
    clickRow(*list, 3, Qt::ShiftModifier);
    dialogs.answerMessage(Answer::Yes);
    click(deleteButton(*list));
    expectMessage("确认清除所选的 3 条定时（定时 02、03、04）的设置？", MessageKind::Confirmation,
                  Button::Yes | Button::No);
    for (int slot = 2; slot <= 4; ++slot) {
        EXPECT_TRUE(isEmptyRecord(document.schedule().record(1, slot))) << slot;
        EXPECT_EQ(list->cell(1, slot - 1), "尚未定义");
        for (int column = 2; column <= 4; ++column)
            EXPECT_EQ(list->cell(column, slot - 1), "") << slot << column;
    }
    EXPECT_EQ(form->document().undoName(), "删除 3 条定时");

    clickRow(*list, 4);
    clickRow(*list, 5, Qt::ControlModifier);
    click(::button(*list, "bulkChangeButton"));
    auto* bulk = openedDialog<BulkChangeDialog>(*list);
    ASSERT_TRUE(bulk);
    click(::checkBox(*bulk, "sundayBox"));
    click(::button(*bulk, "changeButton"));
    QApplication::processEvents();
    for (int slot : {5, 6})
        EXPECT_EQ(document.schedule().record(1, slot)[Field::WeekDays], 0x5F) << slot;
    EXPECT_EQ(list->cell(3, 4), "1-2-3-4-5- -日");
    EXPECT_EQ(form->document().undoName(), "批量修改 2 条定时");

    clickRow(*list, 4);
    dialogs.answerMessage(Answer::No);
    click(deleteButton(*list));
    expectMessage("确认清除本条定时的设置？", MessageKind::Confirmation, Button::Yes | Button::No);
    click(backButton(*list));
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(EditorManyTimers, NewCommandsAreNamedAndHaveKeys) {
    const struct {
        const char* button;
        const char* text;
        // Null for a command without a shortcut; its tool tip is then not checked.
        const char* keys;
    } commands[] = {
        {"seriesButton", "生成系列…", "快捷键：Ctrl+Shift+G"},
        {"copyTimerButton", "复制定时…", "快捷键：Ctrl+D"},
        {"weekdaysButton", "一至五", nullptr},
        {"weekendButton", "六日", nullptr},
        {"wholeWeekButton", "全周", nullptr},
    };
    for (const auto& c : commands) {
        QPushButton* b = button(c.button);
        EXPECT_EQ(b->text().toStdString(), c.text);
        EXPECT_EQ(b->accessibleName(), b->text());
        if (c.keys) {
            EXPECT_TRUE(b->toolTip().endsWith(QString::fromUtf8(c.keys))) << c.button;
        }
    }
}

// A school's week built with the new commands, every click and key counted, beside the
// one-timer form's 20 actions per timer (a bell at 07:55, track 1, Monday to Friday, zones 1-4,
// then "下一定时": 11 clicks and 9 keys). Opening and saving the file count in neither.
TEST_F(EditorManyTimers, SchoolWeekTakesAFifthOfTheActions) {
    newDocument();
    Actions a;

    // 16 bells Monday to Friday: 8 lessons of 45 minutes from 07:55, rung at start and end.
    SeriesDialog* d = openSeries(a);
    ASSERT_TRUE(d);
    a.keys("07"), a.tab(), a.keys("55"), a.tab(), a.tab();
    a.keys("10,20,10,60,10,10,10");
    a.tap(::lineEdit(*d, "trackEdit1")), a.keys("1");
    for (const char* zone : {"zoneBox1", "zoneBox2", "zoneBox3", "zoneBox4"})
        a.tap(::checkBox(*d, zone));
    a.tap(::button(*d, "makeButton"));

    // 4 more Monday to Thursday: 2 lessons from 16:15.
    ASSERT_TRUE(d = openSeries(a));
    a.keys("16"), a.tab(), a.keys("15"), a.tab(), a.tab(), a.keys("10"), a.tab(), a.keys("2");
    a.tap(::checkBox(*d, "fridayBox"));
    a.tap(::button(*d, "makeButton"));

    // Music at noon: tracks 100 to 120 at random from 11:40 to 12:30.
    ASSERT_TRUE(d = openSeries(a));
    a.keys("11"), a.tab(), a.keys("40"), a.tab(), a.keys("50"), a.tab(), a.tab(), a.keys("1");
    a.tap(::radio(*d, "periodRadio")), a.tap(::radio(*d, "trackRangeRadio")),
        a.tap(::radio(*d, "randomRadio"));
    a.tap(::lineEdit(*d, "trackEdit1")), a.keys("100"), a.tab(), a.keys("120");
    a.tap(::button(*d, "weekdaysButton"));
    a.tap(::button(*d, "makeButton"));

    // The radio before school: station 3 from 07:20 to 07:50.
    ASSERT_TRUE(d = openSeries(a));
    a.keys("07"), a.tab(), a.keys("20"), a.tab(), a.keys("30");
    a.tap(::radio(*d, "radioRadio"));
    a.tap(::lineEdit(*d, "trackEdit1")), a.keys("3");
    a.tap(::button(*d, "makeButton"));
    QApplication::processEvents();
    expectNoBox();

    const WeekAnalysis week = analyzeWeek(document.schedule(), 1);
    int timers = 0;
    for (const TimerVerdict& v : week.timers) timers += v.defined;
    EXPECT_EQ(timers, 22);
    EXPECT_EQ(week.summary.entries, 16 * 5 + 4 * 4 + 5 + 5);
    EXPECT_EQ(week.summary.clashes, 0);
    EXPECT_EQ(week.summary.neverRun, 0);
    EXPECT_EQ(week.summary.notes, 0);
    const Timer music = decodeTimer(document.schedule().record(1, 21));
    EXPECT_EQ(rowTexts(music).content, "内存曲目: 100-120 随机播放");
    EXPECT_EQ(rowTexts(music).detail->time, "11:40:00-12:30:00");

    const int oneByOne = timers * 20;
    std::cout << "school week: " << a.count << " actions for " << timers
              << " timers; the one-timer form " << oneByOne << "; ratio "
              << static_cast<double>(a.count) / oneByOne << "\n";
    RecordProperty("actions", a.count);
    RecordProperty("oneTimerFormActions", oneByOne);
    EXPECT_LE(a.count * 5, oneByOne);
}

// The week as a caretaker describes it, from a new document: Monday to Thursday 8 lessons of 45
// minutes from 08:00 with breaks 10,10,20,10,10,60,10, track 1 at each start and track 2 at each
// end, Friday 6 lessons, in one series; then the amplifiers' power from 07:30 to 17:30, music at
// noon and the radio before school, none of them in another's way. Every click and key is counted
// against the one-timer form's 20 actions per timer.
TEST_F(EditorManyTimers, TheCaretakersWeekTakesAFifthOfTheActions) {
    newDocument();
    Actions a;
    const auto make = [&](SeriesDialog* d) {
        const std::string before = ::label(*d, "summaryLabel")->text().toStdString();
        // A made series closes the dialog, which deletes itself.
        const QPointer<SeriesDialog> dialog(d);
        a.tap(::button(*d, "makeButton"));
        EXPECT_TRUE(!dialog || !dialog->isVisible()) << before;
    };

    // The bells: start and end, Friday's count in the same series.
    SeriesDialog* d = openSeries(a);
    ASSERT_TRUE(d);
    a.tap(::lineEdit(*d, "breaksEdit")), a.keys("10,10,20,10,10,60,10");
    a.tap(::lineEdit(*d, "trackEdit1")), a.keys("1");
    a.tap(::group(*d, "endGroup"));
    a.tap(::lineEdit(*d, "endTrackEdit1")), a.keys("2");
    a.tap(::lineEdit(*d, "fridayCountEdit")), a.keys("6");
    a.tap(::button(*d, "allZonesOnButton"));
    make(d);

    // The amplifiers' power, Monday to Friday: one period of ten hours from 07:30.
    ASSERT_TRUE(d = openSeries(a));
    a.keys("07"), a.tab(), a.keys("30"), a.tab(), a.keys("600"), a.tab(), a.tab(), a.keys("1");
    a.tap(::radio(*d, "deviceRadio"));
    make(d);

    // Music in the hour at noon: track 3 from 13:35 to 14:25.
    ASSERT_TRUE(d = openSeries(a));
    a.keys("13"), a.tab(), a.keys("35"), a.tab(), a.keys("50");
    a.tap(::radio(*d, "tracksRadio")), a.tap(::radio(*d, "periodRadio"));
    a.tap(::lineEdit(*d, "trackEdit1")), a.keys("3");
    make(d);

    // The radio before school: station 3 from 07:35 to 07:55.
    ASSERT_TRUE(d = openSeries(a));
    a.keys("07"), a.tab(), a.keys("35"), a.tab(), a.keys("20");
    a.tap(::radio(*d, "radioRadio"));
    a.tap(::lineEdit(*d, "trackEdit1")), a.keys("3");
    make(d);
    QApplication::processEvents();
    expectNoBox();

    const WeekAnalysis week = analyzeWeek(document.schedule(), 1);
    int timers = 0;
    for (const TimerVerdict& v : week.timers) timers += v.defined;
    EXPECT_EQ(timers, 19);
    EXPECT_EQ(week.summary.neverRun, 0);
    EXPECT_EQ(week.summary.clashes, 0);
    EXPECT_EQ(week.summary.silent, 0);
    int bells = 0, amplifier = 0, music = 0, radio = 0;
    for (int slot = 1; slot <= 99; ++slot) {
        const Timer t = decodeTimer(document.schedule().record(1, slot));
        if (t.type == TimerType::Tracks && t.tracks[0] <= 2) {
            ++bells;
            EXPECT_EQ(t.zones[0] & 0x3F, 0x3F) << slot;
        }
        if (t.type == TimerType::Device && rowTime(t) == "07:30:00-17:30:00") ++amplifier;
        if (compactContent(t) == "内存曲目: 003" && rowTime(t) == "13:35:00-14:25:00") ++music;
        if (t.type == TimerType::Radio && t.tracks[0] == 3) ++radio;
    }
    EXPECT_EQ(bells, 16);
    EXPECT_EQ(amplifier, 1);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(radio, 1);
    EXPECT_EQ(week.summary.entries, 12 * 5 + 4 * 4 + 3 * 5);

    const int oneByOne = timers * 20;
    std::cout << "the caretaker's week: " << a.count << " actions for " << timers
              << " timers; the one-timer form " << oneByOne << "; ratio "
              << static_cast<double>(a.count) / oneByOne << "\n";
    RecordProperty("actions", a.count);
    RecordProperty("oneTimerFormActions", oneByOne);
    EXPECT_LE(a.count * 5, oneByOne);
}

}  // namespace
