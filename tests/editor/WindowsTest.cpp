// The list, help and About windows as the editor opens them.
#include <QCloseEvent>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <tuple>

#include "EditorFixture.h"
#include "WindowParts.h"
#include "info/AboutWindow.h"
#include "info/HelpWindow.h"
#include "lists/ListWindow.h"

namespace {

using EditorWindows = EditorFixture;

// Closed windows may remain among the top-level widgets, hidden, so the type alone is not enough.
// Returns null when none is visible, and the first found when there are several; visibleWindows()
// tells those cases apart.
template <typename W>
W* visibleWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
    return nullptr;
}

template <typename W>
int visibleWindows() {
    // Held in a variable because topLevelWidgets() returns a new list at each call, and begin()
    // and end() must come from the same one.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](QWidget* w) {
        return qobject_cast<W*>(w) && w->isVisible();
    }));
}

// Closes a window as its close box does.
void closeBox(QWidget* w) {
    QCloseEvent event;
    QApplication::sendEvent(w, &event);
    // Sending the event merely asks the window whether it may close; hiding it is left to the
    // sender, and is done if the window did not refuse. The event starts out accepted.
    if (event.isAccepted()) w->hide();
    QApplication::processEvents();
}

TEST_F(EditorWindows, CheckListCommitsTheShownTimerAndReloadsOnReturn) {
    newDocument();
    // A single digit is typed; the box completes it to 07 and the record holds it as BCD 0x07.
    enter(lineEdit("startHourEdit"), "7");
    click(checkBox("mondayBox"));
    click(button("checkListButton"));
    ASSERT_TRUE(form->listWindow());
    ListWindow& list = *form->listWindow();
    EXPECT_TRUE(list.isVisible());
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(list.windowTitle().toStdString(), "定时查看－程序（1）");
    EXPECT_EQ(form->document().schedule().record(1, 1)[Field::StartHour],
              0x07);  // committed before listing
    // Column first, then row: row 0 is timer 1, with its start in column 2 and its days in column
    // 3. Row 1 below is timer 2, which nothing has defined.
    EXPECT_EQ(list.cell(2, 0), "07:00:00");
    EXPECT_EQ(list.cell(3, 0), "1- - - - - - ");
    EXPECT_EQ(list.cell(1, 1), "尚未定义");

    click(backButton(list));
    EXPECT_FALSE(list.isVisible());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(text(lineEdit("startHourEdit")), "07");
    EXPECT_EQ(form->timer().startHour, 0x07);  // timer holds the shown timer again, not timer 99
    EXPECT_TRUE(checkBox("mondayBox")->isChecked());
}

TEST_F(EditorWindows, CheckListDeleteOfTheShownTimerEmptiesTheEditor) {
    newDocument();
    click(checkBox("wednesdayBox"));
    // Saved first, so that the document is unmodified when the list opens and its modified state
    // below can come from the delete alone.
    dialogs.answerFile(path("week.mtf"));
    click(button("saveFileButton"));
    dialogs.clearBoxes();
    click(button("checkListButton"));
    ListWindow& list = *form->listWindow();
    ASSERT_FALSE(form->document().isModified());
    dialogs.answerMessage(Answer::Yes);
    click(deleteButton(list));  // no cell focused: row 0, the shown timer
    expectMessage("确认清除本条定时的设置？", MessageKind::Confirmation, Button::Yes | Button::No);
    EXPECT_EQ(list.cell(1, 0), "尚未定义");
    EXPECT_TRUE(form->document().isModified());
    EXPECT_FALSE(checkBox("wednesdayBox")->isChecked());  // the disabled editor already shows it
    EXPECT_TRUE(isEmptyRecord(form->document().schedule().record(1, 1)));
    closeBox(&list);
    EXPECT_TRUE(form->isEnabled());
    // With no type left in the record the editor falls back to tracks.
    EXPECT_TRUE(radio("tracksRadio")->isChecked());
}

// The list's delete stores the working timer, which holds the last timer the list loaded, with
// number 0: the slot is empty whatever else it stores. The editor shows another timer, which
// stays on screen; deleting the shown one shows it emptied.
TEST_F(EditorWindows, CheckListDeleteStoresTheWorkingTimerAsAnEmptySlot) {
    newDocument();
    prepare([](Schedule& s) {
        // Three timers of three different types, so that the type byte left in a deleted slot
        // tells which timer it came from. Slot 99 is the last one the editor can show and is
        // loaded last.
        for (const auto& [slot, type, hour] :
             {std::tuple{3, TimerType::Segment, 0x07}, std::tuple{5, TimerType::Tracks, 0x08},
              std::tuple{99, TimerType::Radio, 0x09}}) {
            Timer t;
            t.number = static_cast<std::uint8_t>(slot);
            t.type = type;
            t.startHour = static_cast<std::uint8_t>(hour);
            t.weekDays = 0x01;
            t.devices = AllDevices;
            // Tracks, segment and station are all given, so each timer has content for its type
            // whichever of the three that is.
            t.tracks[0] = 12;
            t.segment = 2;
            t.station = 9;
            std::uint8_t program = 1;
            storeTimer(t, s, program, slot);
        }
    });
    dialogs.answerText("5");
    click(button("goToTimerButton"));
    dialogs.clearBoxes();
    ASSERT_EQ(text(lineEdit("startHourEdit")), "08");
    click(button("checkListButton"));
    ListWindow& list = *form->listWindow();
    EXPECT_EQ(form->timer().number, 99);  // the list loaded every timer into it
    ASSERT_EQ(list.cell(2, 2), "07:00:00");

    // setCurrentCell() takes the row first, the reverse of cell(): this is row 2, slot 3, and the
    // column plays no part in which timer is deleted.
    grid(list)->setCurrentCell(2, 3);
    dialogs.answerMessage(Answer::Yes);
    click(deleteButton(list));
    expectMessage("确认清除本条定时的设置？", MessageKind::Confirmation, Button::Yes | Button::No);
    EXPECT_TRUE(isEmptyRecord(slot(1, 3).data()));
    EXPECT_EQ(slot(1, 3)[Field::Number], 0);
    // Slot 3 held a segment timer; the radio type it has now is timer 99's, which the working
    // timer still held. The number 0 is what makes the slot count as empty.
    EXPECT_EQ(slot(1, 3)[Field::Type], toByte(TimerType::Radio));
    EXPECT_EQ(list.cell(1, 2), "尚未定义");
    EXPECT_EQ(list.cell(2, 2), "");  // the row is written whole
    EXPECT_EQ(form->timer().type, TimerType::None);
    EXPECT_TRUE(form->document().isModified());
    EXPECT_EQ(text(lineEdit("startHourEdit")), "08");  // still timer 5

    // Row 4 is slot 5, the timer the editor shows, so this time its start hour has to drop from 08
    // to 00 while the list is still open.
    grid(list)->setCurrentCell(4, 0);
    dialogs.answerMessage(Answer::Yes);
    click(deleteButton(list));
    dialogs.clearBoxes();
    EXPECT_TRUE(isEmptyRecord(slot(1, 5).data()));
    EXPECT_EQ(text(lineEdit("startHourEdit")), "00");
    EXPECT_TRUE(list.isVisible());
}

TEST_F(EditorWindows, CheckListDeleteAnsweredNoChangesNothing) {
    newDocument();
    click(checkBox("mondayBox"));
    // The tick is saved to a file first; an unmodified document at the end then shows that the
    // refused delete did not touch it.
    dialogs.answerFile(path("week.mtf"));
    click(button("saveFileButton"));
    dialogs.clearBoxes();
    click(button("checkListButton"));
    ListWindow& list = *form->listWindow();
    // The whole image is compared and not just the row's record, so a change to any other slot
    // would be noticed too.
    const ScheduleImage image = form->document().schedule().image();
    const std::string before = list.cell(1, 0);
    dialogs.answerMessage(Answer::No);
    click(deleteButton(list));
    expectMessage("确认清除本条定时的设置？", MessageKind::Confirmation, Button::Yes | Button::No);
    EXPECT_TRUE(form->document().schedule().image() == image);
    EXPECT_EQ(list.cell(1, 0), before);
    EXPECT_FALSE(form->document().isModified());
    EXPECT_TRUE(checkBox("mondayBox")->isChecked());
}

// A double-clicked row of the weekly list shows its timer, as "编辑定时" does; the editor
// cannot open slot 100, so its row leaves the list open.
TEST_F(EditorWindows, WeeklyListDoubleClickShowsTheRowsTimer) {
    newDocument();
    prepare([](Schedule& s) {
        for (int slot : {7, 100}) {
            Timer t;
            // Slot 100 gets the number 40, unlike its position, so the list's label shows which of
            // the two it prints.
            t.number = static_cast<std::uint8_t>(slot == 100 ? 40 : slot);
            t.type = TimerType::Radio;
            t.startHour = static_cast<std::uint8_t>(slot == 100 ? 0x06 : 0x08);
            t.weekDays = 0x01;
            t.devices = AllDevices;
            std::uint8_t program = 1;
            // Slot 100 is filled by way of slot 99: the timer is stored there, its record copied
            // to 100 and slot 99 then erased. The copy has to come before the erasing.
            storeTimer(t, s, program, std::min(slot, 99));
            if (slot == 100) std::copy_n(s.record(1, 99), RecordSize, s.record(1, 100));
            if (slot == 100) std::fill_n(s.record(1, 99), RecordSize, EraseByte);
        }
    });
    // The list is ordered by time, so slot 100 at 06:00 is row 0 and slot 7 at 08:00 is row 1. The
    // first leaves the editor on timer 1, the second takes it to 7.
    for (const auto& [row, shown] : {std::pair{0, 1}, std::pair{1, 7}}) {
        click(button("runOrderButton"));
        ListWindow& list = *form->listWindow();
        QTableWidget* table = grid(list);
        // The cell's rectangle is in viewport coordinates, which is why the clicks below go to the
        // viewport and not to the table.
        const QRect cell = table->visualItemRect(table->item(row, 2));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        if (row == 0) {  // 1-01 [40], slot 100
            EXPECT_TRUE(list.isVisible());
            EXPECT_EQ(form->timerNumber(), shown);
            // The list left open still disables the editor, whose button the next round has to
            // click.
            closeBox(&list);
            continue;
        }
        EXPECT_FALSE(list.isVisible());
        EXPECT_TRUE(form->isEnabled());
        EXPECT_EQ(form->timerNumber(), shown);
        EXPECT_EQ(label("timerNumberLabel")->text().toStdString(), "07");
    }
}

// Tracks 002 shown, then a timer without a type arrives in the editor from the list: the
// next commit must not store the 002 into it.
TEST_F(EditorWindows, DeletedOrEmptyTimerNeverTakesTheTracksShownBefore) {
    struct Way {
        const char* name;
        int row;  // the row the list acts on; timer 1 is the one shown
        bool remove;
    };
    for (const Way& way :
         {Way{"delete the shown timer", 0, true}, Way{"edit an empty row", 4, false}}) {
        SCOPED_TRACE(way.name);
        // The first round leaves the document modified, so New asks about saving in the second
        // one. The answer is prepared just when that question is due.
        if (form->document().isModified()) dialogs.answerMessage(Answer::No);
        newDocument();
        dialogs.clearBoxes();
        enter(lineEdit("trackEdit1"), "2");
        click(button("checkListButton"));
        ListWindow& list = *form->listWindow();
        grid(list)->setCurrentCell(way.row, 1);
        if (way.remove) {
            dialogs.answerMessage(Answer::Yes);
            click(deleteButton(list));
            dialogs.clearBoxes();
            click(backButton(list));
        } else {
            // Editing closes the list and shows the row's timer by itself, whereas a delete leaves
            // the list open and needs the way back.
            click(editButton(list));
        }
        EXPECT_EQ(text(lineEdit("trackEdit1")), "000");
        // Leaving the timer commits what the editor holds, and coming back loads it again, so
        // tracks kept from before would turn up both in the record and in the box.
        click(button("nextTimerButton"));
        click(button("previousTimerButton"));
        // Rows count from 0 and slots from 1: row 0 is slot 1, row 4 is slot 5. The first word of
        // the type area is the first track.
        const Bytes stored = slot(1, way.row + 1);
        EXPECT_NE(readWord(&stored[Field::TypeArea]), 2) << "the earlier tracks came back";
        EXPECT_EQ(text(lineEdit("trackEdit1")), "000");
    }
}

TEST_F(EditorWindows, CheckListEditMakesTheRowCurrent) {
    newDocument();
    click(button("checkListButton"));
    ListWindow& list = *form->listWindow();
    grid(list)->setCurrentCell(4, 1);
    click(editButton(list));
    EXPECT_FALSE(list.isVisible());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->timerNumber(), 5);
    EXPECT_EQ(label("timerNumberLabel")->text().toStdString(), "05");
    EXPECT_EQ(panel(1), "正在编辑：程序（1）  定时序号：05  <内存曲目>");
}

// The window manager delivers the close request to the editor that the list disables.
TEST_F(EditorWindows, ClosingTheEditorEndsTheProgramWhileAListIsOpen) {
    newDocument();
    click(button("checkListButton"));
    ListWindow& list = *form->listWindow();
    dialogs.answerMessage(Answer::Yes);
    // The delete is there to make the document modified; without it closing would not have to ask
    // about saving, and the question is part of what is tested.
    click(deleteButton(list));
    dialogs.clearBoxes();
    ASSERT_TRUE(list.isVisible());
    ASSERT_FALSE(form->isEnabled());

    dialogs.answerMessage(Answer::No);
    // A timer of zero fires once exec() runs, so the close arrives inside the event loop, as a
    // real one does. Closed before it, there would be no loop to end.
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    bool hung = false;
    // Should the program not end by itself, the guard stops the loop after five seconds with code
    // 1, and the test fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        hung = true;
        QApplication::exit(1);
    });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(hung) << "the event loop went on after the editor closed";
    expectMessage("是否保存对当前定时数据的修改？", MessageKind::Confirmation,
                  Button::Yes | Button::No | Button::Cancel);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(list.isVisible());
}

TEST_F(EditorWindows, RunOrderListNeedsAValidTimer) {
    newDocument();
    dialogs.answerInform();
    click(button("runOrderButton"));
    expectBox(ScriptedDialogs::Kind::Information, "没有有效的定时！", MessageKind::Plain, {});
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(visibleWindow<ListWindow>());

    // A day and a track turn the empty timer into a valid one. Neither is stored yet; the button's
    // click commits them before the list looks for valid timers.
    click(checkBox("mondayBox"));
    enter(lineEdit("trackEdit1"), "12");
    click(button("runOrderButton"));
    ASSERT_TRUE(form->listWindow());
    ListWindow& list = *form->listWindow();
    EXPECT_EQ(list.windowTitle().toStdString(), "定时排序－程序（1）");
    EXPECT_FALSE(deleteButton(list)->isVisible());
    EXPECT_FALSE(editButton(list)->isVisible());
    EXPECT_EQ(list.cell(0, 0), "1-01 [01]");
    EXPECT_FALSE(form->isEnabled());
    closeBox(&list);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(text(lineEdit("trackEdit1")), "012");
}

// New keeps the last file's name for the next save dialog; the week sheet of the new document
// must not be named after that file, on paper or in the name its export proposes.
TEST_F(EditorWindows, WeekSheetOfANewDocumentCarriesNoEarlierFileName) {
    newDocument();
    dialogs.answerFile(path("school.mtf"));
    click(button("saveFileButton"));
    dialogs.clearBoxes();
    ASSERT_EQ(form->document().state(), DocumentState::File);
    // The second document is new although a file name is still remembered, which is the state in
    // which the old name could slip through.
    newDocument();
    click(checkBox("mondayBox"));
    enter(lineEdit("trackEdit1"), "12");
    click(button("runOrderButton"));
    ASSERT_TRUE(form->listWindow());
    ListWindow& list = *form->listWindow();

    std::string printed;
    // Queued before the click, because the preview is modal and the click does not return until it
    // is closed: the timer fires inside the preview, reads the document's name and closes it.
    QTimer::singleShot(0, [&printed] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        // Without a preview the name stays empty, and the search for the unsaved-file text below
        // fails.
        if (!preview) return;
        printed = preview->printer()->docName().toStdString();
        preview->reject();
    });
    ::button(list, "printButton")->click();
    EXPECT_NE(printed.find("（未保存的新文件）"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("school"), std::string::npos) << printed;

    // The export is cancelled, so no file is written; the box keeps the name that was proposed,
    // which now has a neutral beginning in place of the earlier file's.
    dialogs.answerFile(std::nullopt);
    ::button(list, "exportButton")->click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.lastBox().file.fileName, "tltiming-程序1.csv");
    dialogs.clearBoxes();
    closeBox(&list);
}

TEST_F(EditorWindows, HelpLeavesTheEditorUsable) {
    newDocument();
    click(button("helpButton"));
    HelpWindow* help = visibleWindow<HelpWindow>();
    ASSERT_TRUE(help);
    // The button is disabled as long as the help is open, while the rest of the editor goes on
    // working, as the step to timer 2 shows.
    EXPECT_FALSE(button("helpButton")->isEnabled());
    activate();
    click(button("nextTimerButton"));
    EXPECT_EQ(form->timerNumber(), 2);
    closeBox(help);
    EXPECT_TRUE(button("helpButton")->isEnabled());
    EXPECT_FALSE(visibleWindow<HelpWindow>());
}

// F1 in the week view opens the help as in the editor, one window however often it is pressed;
// the About window is reached from the help while the editor's own button stays hidden.
TEST_F(EditorWindows, HelpFromTheWeekViewLeadsToAbout) {
    newDocument();
    click(button("weekViewButton"));
    QWidget* view = QApplication::activeWindow();
    ASSERT_TRUE(view && view != form.get());
    for (int press = 0; press < 2; ++press) {
        // The key goes to the view in both rounds, even if the help opened by the first press has
        // become the active window. With no focused widget the view itself takes it.
        QTest::keyClick(view->focusWidget() ? view->focusWidget() : view, Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_EQ(visibleWindows<HelpWindow>(), 1) << press;
    }
    EXPECT_FALSE(button("helpButton")->isEnabled());

    HelpWindow* help = visibleWindow<HelpWindow>();
    ASSERT_TRUE(help);
    QPushButton* about = ::button(*help, "aboutButton");
    // Read before the About window puts its message on the status bar, to check that closing the
    // window uncovers the same panel text.
    const std::string line = panel(1);
    click(about);
    // The second click meets an About window already open and must not add another.
    click(about);
    EXPECT_EQ(visibleWindows<AboutWindow>(), 1);
    EXPECT_EQ(statusBar()->currentMessage().toStdString(), "TALMO STUDIO");
    EXPECT_FALSE(button("aboutButton")->isVisible());
    closeBox(visibleWindow<AboutWindow>());
    EXPECT_TRUE(statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(panel(1), line);
    closeBox(help);
    EXPECT_TRUE(button("helpButton")->isEnabled());
}

TEST_F(EditorWindows, AboutShowsTheSimpleTextAndKeepsThePanels) {
    newDocument();
    EXPECT_FALSE(button("aboutButton")->isVisible());
    const std::string line = panel(1);
    // Called directly, because the editor's button is hidden and a user could not click it. Its
    // enabled state still follows the window, as the checks below show.
    form->openAbout();
    AboutWindow* about = visibleWindow<AboutWindow>();
    ASSERT_TRUE(about);
    EXPECT_EQ(statusBar()->currentMessage().toStdString(), "TALMO STUDIO");
    EXPECT_FALSE(button("aboutButton")->isEnabled());
    closeBox(about);
    EXPECT_TRUE(statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(panel(1), line);
    EXPECT_TRUE(button("aboutButton")->isEnabled());
}

}  // namespace
