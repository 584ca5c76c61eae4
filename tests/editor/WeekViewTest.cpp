// The week view from the editor: its command, and what its drags, keys and double-clicks do to
// the document and to the timer the editor shows.
#include <QDialog>
#include <QLabel>
#include <QScrollBar>

#include "EditorFixture.h"
#include "WeekViewFixture.h"
#include "lists/ListWindow.h"
#include "weekview/WeekCanvas.h"
#include "weekview/WeekViewWindow.h"

namespace {

// A day is a bit of the record's WeekDays byte, day n at bit n - 1, while entryOf() takes n
// itself: Friday is 0x10 here and 5 there.
constexpr std::uint8_t Mon = 0x01, Wed = 0x04, Fri = 0x10;

// The helpers look the window up through commands at each call and use it unchecked, so a test
// calls openWeekView() before any other of them.
class EditorWeekView : public EditorFixture {
protected:
    WeekViewWindow* openWeekView() {
        click(button("weekViewButton"));
        WeekViewWindow* view = commands->weekView().window();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one; the pointer is therefore tested again before the
        // zoom.
        EXPECT_TRUE(view && view->isVisible());
        // A pixel a minute.
        if (view) view->canvas().zoomTo(60);
        return view;
    }
    WeekCanvas& canvas() const { return commands->weekView().window()->canvas(); }

    // A timer has an entry for each day it runs, so slot and day together pick one. The result is
    // the entry's own number, as selectEntry() and middleOf() take it, or -1 when the timer is not
    // drawn on that day.
    int entryOf(int slot, int day) const {
        for (const PictureEntry& e : canvas().picture().entries)
            if (e.slot == slot && e.day == day) return e.entry;
        return -1;
    }
    // Selected first, which scrolls it into sight.
    QPoint middleOf(int entry) const {
        canvas().selectEntry(entry);
        // An entry may be drawn in several pieces; continued ones are passed over. The pieces are
        // read after the selection, since that may have scrolled and toViewport() has to give the
        // point where it now lies.
        for (const PicturePiece& p : canvas().pieces())
            if (p.index == entry && !p.continued) return canvas().toViewport(p.rect.center());
        // The failure is recorded and the caller goes on with the point (0, 0), so the test is red
        // whatever the mouse then hits.
        ADD_FAILURE() << "no piece";
        return {};
    }
    // Follows the canvas's present zoom: at 60 pixels an hour 30 minutes are 30 pixels, at 90 they
    // would be 45. Rounded to the nearest pixel.
    int pixels(double minutes) const {
        return static_cast<int>(std::lround(minutes * canvas().hourHeight() / 60));
    }
    // Positive minutes drag down, to a later time. The whole gesture goes to the viewport, in
    // whose coordinates middleOf() gives its point.
    void dragBy(int entry, double minutes) {
        QWidget* viewport = canvas().viewport();
        const QPoint from = middleOf(entry);
        const QPoint to = from + QPoint(0, pixels(minutes));
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // The pointer travels in two moves, half way and then to the end, so that the canvas sees
        // a drag under way and not a jump: 15 and then 30 pixels for half an hour at this zoom.
        QTest::mouseMove(viewport, from + (to - from) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        QApplication::processEvents();
    }
    // The key is sent to the canvas itself, whichever widget has the focus, so a test that has
    // just used the editor need not move the focus first.
    void keyInView(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&canvas(), static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }
    // The starts are in seconds from midnight, one for each day the timer is drawn on, so the size
    // of the result also tells on how many days it runs.
    std::vector<int> startsOf(int slot) const {
        std::vector<int> starts;
        for (const PictureEntry& e : canvas().picture().entries)
            if (e.slot == slot) starts.push_back(e.start);
        return starts;
    }
    static std::vector<std::uint8_t> times(const Bytes& record) {
        // EndSecond belongs to the range, hence the one past it: six BCD bytes, hour, minute and
        // second of the start and then of the end.
        return {record.begin() + Field::StartHour, record.begin() + Field::EndSecond + 1};
    }
};

TEST_F(EditorWeekView, TheCommandHasItsPlaceItsKeyAndNeedsADocument) {
    QPushButton* command = button("weekViewButton");
    EXPECT_EQ(command->parentWidget()->objectName(), "commandStrip");
    EXPECT_EQ(command->geometry(), QRect(16, 240, 100, 25));
    EXPECT_EQ(command->text(), "周视图");
    EXPECT_EQ(command->accessibleName(), "周视图");
    EXPECT_NE(command->toolTip().toStdString().find("Ctrl+E"), std::string::npos);
    EXPECT_FALSE(command->isEnabled());
    // The key is tried before there is a document as well, since a shortcut handled apart from the
    // button could open the view although the button is disabled.
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(commands->weekView().window(), nullptr);

    newDocument();
    EXPECT_TRUE(command->isEnabled());
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_NE(commands->weekView().window(), nullptr);
    EXPECT_TRUE(commands->weekView().window()->isVisible());
    EXPECT_EQ(commands->weekView().window()->windowTitle(), "周视图－程序（1）");
    expectNoBox();
}

// One drag moves the timer on every day it runs, in whole minutes, as one step of history.
TEST_F(EditorWeekView, ADragMovesTheTimerOnEveryDayAsOneStep) {
    newDocument();
    prepare([](Schedule& s) {
        putTimer(s, 1, 5, TimerType::Tracks, Mon | Wed | Fri, 8 * 60, 8 * 60 + 45);
        // putTimer() is given whole minutes, so the odd seconds are set in the record, in BCD.
        // They show that a move shifts the time by minutes and does not round it to one.
        s.record(1, 5)[Field::StartSecond] = 0x30;
    });
    const Bytes before = slot(1, 5);
    openWeekView();
    // Wednesday's entry is the one dragged; Monday and Friday have to follow, because all three
    // days are one record with one start.
    dragBy(entryOf(5, 3), 30);
    // 08:00:30 to 08:45:00 moved by 30 minutes is 08:30:30 to 09:15:00; the end carries into the
    // next hour, in BCD as the bytes show.
    EXPECT_EQ(times(slot(1, 5)), (std::vector<std::uint8_t>{0x08, 0x30, 0x30, 0x09, 0x15, 0x00}));
    Bytes expected = before;
    // The new times are put into a copy of the old record; if that equals the stored one, type,
    // days and the other bytes came through the move untouched.
    for (std::size_t i = Field::StartHour; i <= Field::EndSecond; ++i) expected[i] = slot(1, 5)[i];
    EXPECT_EQ(slot(1, 5), expected) << "only the times change";
    EXPECT_EQ(startsOf(5), (std::vector<int>(3, 8 * 3600 + 30 * 60 + 30)));
    EXPECT_EQ(document.undoName(), "移动定时 05（程序 1）");
    EXPECT_TRUE(document.isModified());

    click(button("undoButton"));
    EXPECT_EQ(slot(1, 5), before);
    EXPECT_EQ(startsOf(5), (std::vector<int>(3, 8 * 3600 + 30)));
    // One undo brought the old record back, and the name of the move is gone from the history: the
    // drag left no second step for its intermediate positions.
    EXPECT_NE(document.undoName(), "移动定时 05（程序 1）");
    expectNoBox();
}

TEST_F(EditorWeekView, AltArrowsMoveByMinutesEachAStep) {
    newDocument();
    prepare([](Schedule& s) { putTimer(s, 1, 7, TimerType::Radio, Wed, 12 * 60, 12 * 60 + 30); });
    openWeekView();
    canvas().selectEntry(entryOf(7, 3));
    keyInView(Qt::Key_Down, Qt::AltModifier);
    keyInView(Qt::Key_Down, Qt::AltModifier);
    // Shift makes the step ten minutes instead of one. From 12:00 two steps down give 12:02 and
    // this one up 11:52; the end goes from 12:30 to 12:22 with it.
    keyInView(Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(times(slot(1, 7)), (std::vector<std::uint8_t>{0x11, 0x52, 0x00, 0x12, 0x22, 0x00}));
    // The moved timer stays selected after each redraw, which is what lets the next key press act
    // on it again.
    EXPECT_EQ(
        canvas().analysis().entries.at(static_cast<std::size_t>(canvas().selectedEntry())).slot, 7);
    for (const char* step :
         {"移动定时 07（程序 1）", "移动定时 07（程序 1）", "移动定时 07（程序 1）"}) {
        // The name is compared before each undo, so three equal steps in a row show that the key
        // presses were not merged into one.
        EXPECT_EQ(document.undoName(), step);
        document.undo();
    }
    EXPECT_EQ(times(slot(1, 7)), (std::vector<std::uint8_t>{0x12, 0x00, 0x00, 0x12, 0x30, 0x00}));
}

// The timer shown is committed before the move and shown with its new times after it.
TEST_F(EditorWeekView, TheShownTimerFollowsItsMove) {
    newDocument();
    prepare([](Schedule& s) { putTimer(s, 1, 2, TimerType::Tracks, Mon, 9 * 60, 10 * 60); });
    click(button("nextTimerButton"));
    ASSERT_EQ(text(numberBox(11)), "09");
    // Friday is ticked in the editor's box and not yet stored. The drag below takes hold of
    // Friday's entry, which exists because opening the view commits the box.
    click(checkBox("fridayBox"));
    openWeekView();
    EXPECT_EQ(slot(1, 2)[Field::WeekDays], Mon | Fri) << "committed when the view opened";
    dragBy(entryOf(2, 5), 60);
    EXPECT_EQ(text(numberBox(11)), "10");
    EXPECT_EQ(text(numberBox(14)), "11");
    EXPECT_TRUE(checkBox("fridayBox")->isChecked());
    EXPECT_EQ(startsOf(2), (std::vector<int>(2, 10 * 3600)));
    expectNoBox();
}

// A box's text accepted by its exit check is in the picture, the marks and the summary at once,
// before the timer is committed; a refused text never is. Committing changes nothing drawn.
TEST_F(EditorWeekView, TheViewDrawsTheShownTimerAsTheEditorHoldsIt) {
    constexpr std::uint8_t Weekdays = 0x1F;
    newDocument();
    prepare([](Schedule& s) {
        putTimer(s, 1, 3, TimerType::Tracks, Weekdays, 12 * 60, 12 * 60 + 40);
        // Timer 21 starts at 12:10, inside timer 3's 12:00 to 12:40, and is therefore marked as
        // not executed. At 12:45 it is clear of timer 3 and loses the mark.
        putTimer(s, 1, 21, TimerType::Tracks, Weekdays, 12 * 60 + 10);
    });
    dialogs.answerText("21");
    click(button("goToTimerButton"));
    dialogs.clearBoxes();
    openWeekView();
    activate();  // back to the editor, as a click into it does
    QLabel* summary = ::label(*commands->weekView().window(), "summaryLabel");
    const QString before = summary->text();
    canvas().selectEntry(entryOf(21, 1));
    ASSERT_EQ(canvas().analysis().entries.at(std::size_t(canvas().selectedEntry())).mark,
              Mark::NotExecuted);
    const Bytes stored = slot(1, 21);

    enter(numberBox(12), "45");
    EXPECT_EQ(slot(1, 21), stored) << "not committed yet";
    // The undo button already offers the accepted change although the record is unchanged, so
    // pending edits count as a step before they are committed.
    EXPECT_EQ(button("undoButton")->toolTip().toStdString(),
              "撤销：修改定时 21（程序 1）\n快捷键：Ctrl+Z");
    EXPECT_EQ(startsOf(21), std::vector<int>(5, (12 * 60 + 45) * 60));
    // The selection is asked for again after the edit: the entries have been rebuilt, and the one
    // selected must still be timer 21's.
    const int selected = canvas().selectedEntry();
    ASSERT_GE(selected, 0);
    EXPECT_EQ(canvas().analysis().entries.at(std::size_t(selected)).slot, 21);
    EXPECT_EQ(canvas().analysis().entries.at(std::size_t(selected)).mark, Mark::None);
    const QString edited = summary->text();
    EXPECT_NE(edited, before);
    EXPECT_NE(::label(*commands->weekView().window(), "statusLabel")->text().indexOf("12:45:00"),
              -1);

    // Ticking Saturday adds a sixth entry at once; the second click takes it away, so that the
    // later counts are again of five days.
    click(checkBox("saturdayBox"));
    EXPECT_EQ(startsOf(21).size(), 6u);
    click(checkBox("saturdayBox"));

    dialogs.answerMessage(Answer::Ok);
    enter(numberBox(11), "77");
    dialogs.clearBoxes();
    EXPECT_EQ(startsOf(21), std::vector<int>(5, (12 * 60 + 45) * 60))
        << "a refused text is not drawn";
    // The refused 77 is replaced by the hour accepted before. Left in the box, it would be refused
    // again and stop the next command.
    numberBox(11)->setText("12");

    // Going to the next timer commits timer 21. Its record now has the new minute, while starts
    // and summary stay the same, as they were drawn from the boxes already.
    click(button("nextTimerButton"));
    EXPECT_EQ(slot(1, 21)[Field::StartMinute], 0x45);
    EXPECT_EQ(startsOf(21), std::vector<int>(5, (12 * 60 + 45) * 60));
    EXPECT_EQ(summary->text(), edited);
    click(button("undoButton"));
    EXPECT_EQ(slot(1, 21), stored);
    EXPECT_EQ(startsOf(21), std::vector<int>(5, (12 * 60 + 10) * 60));
    EXPECT_EQ(summary->text(), before);
    expectNoBox();
}

TEST_F(EditorWeekView, DoubleClickOrEnterShowsTheTimerInTheEditor) {
    newDocument();
    prepare([](Schedule& s) {
        putTimer(s, 2, 42, TimerType::Radio, Fri, 7 * 60, 8 * 60);
        // Program 2 is made the one that runs, and the view comes up showing it, which the entry
        // looked up below depends on.
        s.setRunProgram(2);
    });
    openWeekView();
    EXPECT_EQ(canvas().program(), 2);
    const QPoint at = middleOf(entryOf(42, 5));
    QTest::mouseDClick(canvas().viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(form->program(), 2);
    EXPECT_EQ(form->timerNumber(), 42);
    EXPECT_EQ(label("timerNumberLabel")->text(), "42");
    EXPECT_EQ(text(numberBox(11)), "07");
    EXPECT_TRUE(radio("programRadio2")->isChecked());

    // The editor moves off timer 42 first; otherwise the check after Enter would hold even if the
    // key did nothing.
    click(button("nextTimerButton"));
    canvas().setFocus();
    canvas().selectEntry(entryOf(42, 5));
    keyInView(Qt::Key_Return);
    EXPECT_EQ(form->timerNumber(), 42);
    expectNoBox();
}

// While a list window has the editor disabled, the view still moves timers, and the list
// follows; opening a timer closes the list as the list's own double-click does.
TEST_F(EditorWeekView, BesideAnOpenList) {
    newDocument();
    prepare([](Schedule& s) {
        putTimer(s, 1, 3, TimerType::Segment, Mon, 8 * 60);
        putTimer(s, 1, 4, TimerType::Segment, Mon, 9 * 60);
    });
    openWeekView();
    click(button("runOrderButton"));
    ListWindow* list = form->listWindow();
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_FALSE(form->isEnabled());
    // cell() takes the column first and then the row: column 2 is the start time, row 0 the
    // earliest timer.
    EXPECT_EQ(list->cell(2, 0), "08:00:00");

    canvas().selectEntry(entryOf(3, 1));
    keyInView(Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(slot(1, 3)[Field::StartMinute], 0x10);
    EXPECT_EQ(list->cell(2, 0), "08:10:00");

    QTest::mouseDClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(entryOf(4, 1)));
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->timerNumber(), 4);
    EXPECT_EQ(text(numberBox(11)), "09");
    expectNoBox();
}

// A command's dialog shows what it will make of the schedule as it is: the view waits while it
// is open, so that no move or double-click changes the schedule or the shown program under it.
TEST_F(EditorWeekView, WaitsWhileACommandsDialogIsOpen) {
    newDocument();
    prepare([](Schedule& s) {
        putTimer(s, 1, 3, TimerType::Segment, Mon, 8 * 60);
        putTimer(s, 2, 4, TimerType::Segment, Mon, 9 * 60);
        s.setRunProgram(2);
    });
    openWeekView();
    // The point is taken while no dialog is open, since middleOf() selects the entry and so would
    // itself act on the view that is meant to wait.
    const QPoint at = middleOf(entryOf(4, 1));
    for (const char* command : {"seriesButton", "copyTimerButton"}) {
        SCOPED_TRACE(command);
        // Chosen anew in each round, so that the double-click on program 2's timer would show as a
        // change of program if it got through.
        click(radio("programRadio1"));
        click(button(command));
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        // Through the window system, as a user's click comes, which modality filters.
        QWidget* view = commands->weekView().window();
        // The event goes to the native window, so the point is mapped from the viewport to the
        // window. Sent to the viewport widget it would bypass the modal dialog's block.
        QTest::mouseDClick(view->windowHandle(), Qt::LeftButton, {},
                           canvas().viewport()->mapTo(view, at));
        QApplication::processEvents();
        EXPECT_EQ(form->program(), 1) << "the dialog is about program 1";
        dialog->reject();
        QApplication::processEvents();
        activate();
    }
}

// A box whose text it refuses stops the move, as it stops a click in the editor.
TEST_F(EditorWeekView, ARefusedBoxStopsTheMove) {
    newDocument();
    prepare([](Schedule& s) { putTimer(s, 1, 2, TimerType::Tracks, Mon, 9 * 60, 10 * 60); });
    click(button("nextTimerButton"));
    openWeekView();
    QLineEdit* hour = numberBox(11);
    hour->setFocus();
    hour->setText("77");
    // The record is kept for comparison while the 77 is still unchecked in the box; the drag is
    // what brings up its refusal.
    const Bytes before = slot(1, 2);
    dialogs.answerMessage(Answer::Ok);
    dragBy(entryOf(2, 1), 30);
    expectMessage("输入的数值超出范围 (0-23),请重新输入。", MessageKind::Error, Button::Ok);
    EXPECT_EQ(slot(1, 2), before);
}

TEST_F(EditorWeekView, NeverOutlivesTheEditorOrItsDocument) {
    newDocument();
    WeekViewWindow* view = openWeekView();
    // Opening again shows the same window.
    click(button("weekViewButton"));
    // The pointer from the first opening serves to the end of the test: closing hides the window,
    // and opening it again shows the same one.
    EXPECT_EQ(commands->weekView().window(), view);
    view->close();
    EXPECT_FALSE(view->isVisible());
    openWeekView();

    dialogs.answerFile(std::nullopt);  // the open dialog cancelled leaves no document
    click(button("openFileButton"));
    dialogs.clearBoxes();
    ASSERT_EQ(document.state(), DocumentState::None);
    EXPECT_FALSE(view->isVisible());

    newDocument();
    openWeekView();
    // The editor's own closing comes last, since nothing can be opened from it afterwards. The
    // view is open at that moment and has to go with it.
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(view->isVisible());
}

}  // namespace
