/*
 * Stores timers in the fixture's document, opens the check list or the weekly list on it, and
 * drives the window with clicks, keys, drags and resizes. The windows only emit requests, which
 * ListFixture records in deletes, edits and closes, so a test reads those to see what was asked
 * and the document to see that nothing was applied. Rows are zero-based, so row 2 of the check
 * list is timer 3. Tests that send keys through key() must first call activate(), because the keys
 * go to the application's focus widget. The weekly list opens only if the program has a valid
 * timer, so a timer is stored before openWeek().
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <cstring>
#include <vector>

#include "ListFixture.h"
#include "ScriptedDialogs.h"
#include "WindowParts.h"
#include "analysis/RunOrder.h"
#include "schedule/Schedule.h"

namespace {

// Widths of the grid's columns; the matching header sections are each 2 wider, so 405 in the grid
// is 407 in the header. The name column is not among them.
constexpr int ColWidths[5] = {80, 405, 130, 110, 150};

// The list window as the editor opens it.
class ListWindowTest : public ListFixture {
protected:
    // Stores a timer the way the editor's commit step does.
    void store(std::uint8_t point, TimerType type, std::uint8_t days, std::uint8_t hour,
               std::uint8_t mode = 0) {
        // Content fields of several timer types are filled at once; the type decides which one the
        // list shows, segment 2 as "录音段落: 02" or station 9 as "收音机台: 09".
        Timer P;
        P.number = point;
        P.type = type;
        P.modes = mode;
        P.startHour = hour;
        // Adds one to a BCD byte without a decimal carry: 0x12 gives 0x13, but 0x09 would give
        // 0x0A. The end hour is shown with ModeFlag::Period, so a timer stored with that mode
        // needs an hour whose last digit is below 9.
        P.endHour = static_cast<std::uint8_t>(hour + 1);
        P.weekDays = days;
        P.devices = 0x07;
        // Bits 0 and 2, which the list shows as zones 1 and 3: "1- -3- - - ".
        P.zones[0] = 0x05;
        P.tracks[0] = 12;
        P.segment = 2;
        P.station = 9;
        std::uint8_t prog = program;
        // Goes through the fixture's quiet step, so stored timers do not mark the document as
        // modified; the delete and edit test depends on that.
        prepare([&](Schedule& s) { storeTimer(P, s, prog, point); });
    }

    // Reads the five fixed columns only. cell() takes the column first and the row second, the
    // reverse of QTableWidget's order.
    std::vector<std::string> row(const ListWindow& form, int r) {
        std::vector<std::string> cells;
        for (int c = 0; c < 5; ++c) cells.push_back(form.cell(c, r));
        return cells;
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(ListWindowTest, CheckListShowsEveryTimerOfTheProgram) {
    store(3, TimerType::Segment, 0x1F, 0x07);
    store(99, TimerType::Radio, 0x7F, 0x12, ModeFlag::Period);
    auto form = openCheck();
    EXPECT_EQ(form->windowTitle().toStdString(), "定时查看－程序（2）");
    EXPECT_TRUE(deleteButton(*form)->isVisible());
    EXPECT_TRUE(editButton(*form)->isVisible());
    // One row for each timer number, whether or not a timer is stored there.
    ASSERT_EQ(grid(*form)->rowCount(), 99);
    // Day byte 0x1F has bits 0 to 4 set, hence days 1 to 5 and blanks for the last two. Without
    // ModeFlag::Period only the start time appears.
    EXPECT_EQ(row(*form, 2), (std::vector<std::string>{"03", "录音段落: 02", "07:00:00",
                                                       "1-2-3-4-5- - ", "1- -3- - - "}));
    // Day byte 0x7F sets all seven days, and ModeFlag::Period adds the end, 0x12 + 1 = 0x13, as
    // "-13:00:00".
    EXPECT_EQ(row(*form, 98), (std::vector<std::string>{"99", "收音机台: 09", "12:00:00-13:00:00",
                                                        "1-2-3-4-5-6-日", "1- -3- - - "}));
    EXPECT_EQ(row(*form, 0), (std::vector<std::string>{"01", "尚未定义", "", "", ""}));
    EXPECT_EQ(scratch.number, 99);  // the rows came from loading every timer into scratch
    EXPECT_EQ(closes, 0);
}

// "删除定时" and "编辑定时" ask for the grid's current row, timer 1 while no cell has the focus;
// the list changes nothing itself.
TEST_F(ListWindowTest, DeleteAndEditAskForTheCurrentRow) {
    store(1, TimerType::Radio, 0x01, 0x07, ModeFlag::Period);
    store(3, TimerType::Segment, 0x1F, 0x07);
    auto form = openCheck();
    // A copy taken after the timers are stored, to compare with the document once the buttons have
    // been pressed.
    const Schedule before = document.schedule();
    EXPECT_EQ(form->currentRow(), 0);
    // click() on the button sends no mouse event and so moves no focus, which keeps the state of a
    // list not yet touched.
    deleteButton(*form)->click();
    editButton(*form)->click();
    grid(*form)->setCurrentCell(2, 3);
    click(deleteButton(*form));
    // Row 6 has no stored timer, yet the edit is still requested for it.
    grid(*form)->setCurrentCell(6, 2);
    click(editButton(*form));
    EXPECT_EQ(deletes, (std::vector<int>{0, 2}));
    EXPECT_EQ(edits, (std::vector<int>{0, 6}));
    EXPECT_TRUE(document.schedule() == before);
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(closes, 0);
}

TEST_F(ListWindowTest, EveryCloseRunsTheHook) {
    // The window is only hidden by a close; the unique_ptr keeps the object until the test ends,
    // so it can still be asked whether it is visible.
    auto form = openCheck();
    click(backButton(*form));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form->isVisible());

    // The close box: the platform's close request to the window.
    auto other = openCheck();
    // A widget has a window handle only once its native window exists, and the close event below
    // is sent to that handle.
    ASSERT_NE(other->windowHandle(), nullptr);
    QCloseEvent request;
    QApplication::sendEvent(other->windowHandle(), &request);
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(other->isVisible());
}

// Keys go where the focus is, as the keyboard delivers them.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // In a helper this assertion leaves only the helper: the failure is recorded, but the calling
    // test goes on.
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
}

void activate(QWidget* window) {
    // Qt reports a focus widget only for an active window, and activation may arrive later from
    // the platform, so the helper waits for it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Rows of the check list are selected several at a time with Ctrl and Shift: "删除定时" and
// "批量修改…" then ask for all of them. With one row selected the delete is the current row's.
TEST_F(ListWindowTest, CheckListRowsAreSelectedSeveralAtATime) {
    auto form = openCheck();
    activate(form.get());
    // Both signals carry a list of rows and are not recorded by the fixture, which watches only
    // the single-row delete.
    std::vector<QList<int>> several, bulk;
    QObject::connect(form.get(), &ListWindow::deleteSeveralRequested,
                     [&](const QList<int>& rows) { several.push_back(rows); });
    QObject::connect(form.get(), &ListWindow::bulkChangeRequested,
                     [&](const QList<int>& rows) { bulk.push_back(rows); });
    QTableWidget* table = grid(*form);
    const auto clickRow = [table](int row, Qt::KeyboardModifiers modifiers) {
        // visualRect() is in viewport coordinates, so the click has to go to the viewport too. The
        // row must be scrolled into view for its centre to be hit.
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    QPushButton* bulkButton = button(*form, "bulkChangeButton");
    EXPECT_TRUE(bulkButton->isVisible());
    EXPECT_EQ(bulkButton->geometry(), QRect(228, 552, 75, 25));

    // Row 2 is selected, Ctrl adds row 4 and makes it the anchor, and Shift then fills 4 to 6
    // while row 2 stays: 2, 4, 5, 6.
    clickRow(2, Qt::NoModifier);
    clickRow(4, Qt::ControlModifier);
    clickRow(6, Qt::ShiftModifier);
    click(deleteButton(*form));
    click(bulkButton);
    EXPECT_EQ(several, (std::vector<QList<int>>{{2, 4, 5, 6}}));
    EXPECT_EQ(bulk, (std::vector<QList<int>>{{2, 4, 5, 6}}));
    // A delete of several rows must not also send the single-row request, or one row would be
    // asked for twice.
    EXPECT_TRUE(deletes.empty());

    clickRow(7, Qt::NoModifier);
    click(deleteButton(*form));
    click(bulkButton);
    // One selected row takes the single-row signal for the delete, while the bulk change still
    // sends a list, here with one entry.
    EXPECT_EQ(deletes, std::vector<int>{7});
    EXPECT_EQ(bulk.back(), QList<int>{7});
    EXPECT_EQ(several.size(), 1u);

    // By keyboard: Shift with the arrows extends, Ctrl moves on and Ctrl+Space adds a row.
    table->setFocus(Qt::TabFocusReason);
    // Starts at row 8. Shift+Down extends to 9, two Ctrl+Down move the current cell over 10 to 11
    // without selecting, and Ctrl+Space adds 11, so row 10 stays out.
    table->setCurrentCell(8, 1);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ControlModifier);
    key(Qt::Key_Down, Qt::ControlModifier);
    key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(form->selectedRows(), (QList<int>{8, 9, 11}));

    store(1, TimerType::Radio, 0x7F, 0x07);
    auto week = openWeek();
    ASSERT_NE(week, nullptr);
    EXPECT_FALSE(button(*week, "bulkChangeButton")->isVisible());
    // The weekly list takes one selection at a time, in keeping with its hidden bulk change
    // button.
    EXPECT_EQ(grid(*week)->selectionMode(), QAbstractItemView::SingleSelection);
}

// A click selects the whole row, which stays in sight while a button has the focus; the summary
// says how many rows are selected once there are several.
TEST_F(ListWindowTest, CheckListSelectsWholeRowsInSightAndCountsThem) {
    store(3, TimerType::Segment, 0x1F, 0x07);
    auto form = openCheck();
    activate(form.get());
    QTableWidget* table = grid(*form);
    const auto clickRow = [table](int row, Qt::KeyboardModifiers modifiers) {
        const QRect cell = table->visualRect(table->model()->index(row, 2));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    const auto summary = [&] { return ::label(*form, "summaryLabel")->text().toStdString(); };
    // The summary before any click serves as the base text; the count is expected in front of it,
    // with the rest unchanged.
    const std::string alone = summary();

    clickRow(2, Qt::NoModifier);
    // item() is null for a cell that was given no item, so such a cell is looked up in the
    // selection model instead.
    for (int column = 0; column < 5; ++column)
        EXPECT_TRUE(table->item(2, column)
                        ? table->item(2, column)->isSelected()
                        : table->selectionModel()->isSelected(table->model()->index(2, column)))
            << column;
    EXPECT_EQ(summary(), alone) << "one row is the current one";
    clickRow(4, Qt::ControlModifier);
    EXPECT_EQ(summary(), "已选 2 行；" + alone);
    // Shift extends from the anchor at row 4 to row 7, four rows, and row 2 remains from before:
    // five.
    clickRow(7, Qt::ShiftModifier);
    EXPECT_EQ(summary(), "已选 5 行；" + alone);

    // The same colours in the inactive and the active group keep the selected rows equally plain
    // when the palette's inactive group is used.
    const QPalette palette = table->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        EXPECT_EQ(palette.color(QPalette::Inactive, role), palette.color(QPalette::Active, role));

    // A change of the document keeps the count.
    store(9, TimerType::Segment, 0x1F, 0x08);
    // Only the count is compared, because the rest of the summary may change with the timer just
    // stored.
    EXPECT_TRUE(summary().starts_with("已选 5 行；")) << summary();
    clickRow(1, Qt::NoModifier);
    EXPECT_EQ(summary().find("已选"), std::string::npos);

    store(1, TimerType::Radio, 0x7F, 0x07);
    auto week = openWeek();
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(grid(*week)->selectionBehavior(), QAbstractItemView::SelectItems);
}

// A screen reader hears each section of the header and each cell's column by its caption.
TEST_F(ListWindowTest, HeaderSectionsAndColumnsAreNamedByTheirCaptions) {
    auto form = openCheck();
    QAccessibleInterface* head = QAccessible::queryAccessibleInterface(header(*form));
    ASSERT_TRUE(head);
    const char* const captions[] = {"序号", "播放内容", "定时时间", "星期", "分区"};
    // The sixth, the timers' names, is there only where the program has named timers.
    ASSERT_EQ(head->childCount(), 6);
    // The hidden sixth section keeps its place among the children, so an index is the same with
    // and without named timers, and only its state says it is not shown.
    ASSERT_TRUE(head->child(5));
    EXPECT_EQ(head->child(5)->text(QAccessible::Name).toStdString(), "名称");
    EXPECT_TRUE(head->child(5)->state().invisible);
    // Accessible rectangles are in screen coordinates, so the header's own area is mapped to the
    // screen before comparing.
    const QRect whole(header(*form)->mapToGlobal(QPoint(0, 0)), header(*form)->size());
    for (int i = 0; i < 5; ++i) {
        QAccessibleInterface* section = head->child(i);
        ASSERT_TRUE(section && section->isValid()) << i;
        EXPECT_EQ(section->role(), QAccessible::ColumnHeader) << i;
        EXPECT_EQ(section->text(QAccessible::Name).toStdString(), captions[i]);
        // The five sections take 875 + 10 = 885 pixels, which fits in the new window's header of
        // 904, so every centre can lie inside it.
        EXPECT_EQ(section->rect().width(), ColWidths[i] + 2) << i;
        EXPECT_TRUE(whole.contains(section->rect().center())) << i;
        // Child, index and parent must agree, since a screen reader walks the tree in both
        // directions.
        EXPECT_EQ(head->indexOfChild(section), i);
        EXPECT_EQ(section->parent(), head);
    }
    QAccessibleTableInterface* cells =
        QAccessible::queryAccessibleInterface(grid(*form))->tableInterface();
    ASSERT_TRUE(cells);
    for (int column = 0; column < 5; ++column) {
        // The captions must come from the separate header above the grid, as the grid's own
        // horizontal header is hidden.
        const QList<QAccessibleInterface*> heads =
            cells->cellAt(0, column)->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(heads.size(), 1) << column;
        EXPECT_EQ(heads.front()->text(QAccessible::Name).toStdString(), captions[column]);
        // Qt hands the header cells over unregistered, for the caller to delete.
        for (QAccessibleInterface* cell : heads)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    }
    EXPECT_FALSE(grid(*form)->horizontalHeader()->isVisible());
}

// "撤销" and "重做" beside the buttons: right of "返回" in the check list, where "删除定时" and
// "编辑定时" would be in the weekly list, whose lines keep their room. Each names its step and
// asks for it; what was done is said in place of the marks until the selection changes.
TEST_F(ListWindowTest, UndoAndRedoBesideTheButtons) {
    auto form = openCheck();
    activate(form.get());
    QPushButton* undo = button(*form, "undoButton");
    QPushButton* redo = button(*form, "redoButton");
    EXPECT_EQ(undo->geometry(), QRect(448, 552, 40, 25));
    // Redo starts 2 pixels after undo ends, 448 + 40 + 2 = 490, and the summary 8 after redo, 490
    // + 40 + 8 = 538.
    EXPECT_EQ(redo->geometry(), QRect(490, 552, 40, 25));
    EXPECT_EQ(::label(*form, "summaryLabel")->x(), 538);
    EXPECT_EQ(undo->accessibleName(), undo->text());
    EXPECT_EQ(redo->accessibleName(), redo->text());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip().toStdString(), "撤销\n快捷键：Ctrl+Z");

    // The first text names the step to undo and the second the step to redo; an empty one disables
    // its button and leaves the name out of the tool tip.
    form->showHistory("删除定时 05（程序 2）", "");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(undo->toolTip().toStdString(), "撤销：删除定时 05（程序 2）\n快捷键：Ctrl+Z");
    EXPECT_EQ(redo->toolTip().toStdString(), "重做\n快捷键：Ctrl+Y, Ctrl+Shift+Z");
    int undos = 0, redos = 0;
    QObject::connect(form.get(), &ListWindow::undoRequested, [&] { ++undos; });
    QObject::connect(form.get(), &ListWindow::redoRequested, [&] { ++redos; });
    click(undo);
    // The window does not move the step across by itself, so the test plays the editor and enables
    // redo before clicking it.
    form->showHistory("", "删除定时 05（程序 2）");
    click(redo);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(redos, 1);

    const auto legend = [&] { return ::label(*form, "legendLabel")->text().toStdString(); };
    // Kept to check later that the note only stands in for this text and does not replace it for
    // good.
    const std::string marks = legend();
    form->sayHistoryNote("已撤销：删除定时 05（程序 2）");
    EXPECT_TRUE(legend().starts_with("已撤销：删除定时 05（程序 2）")) << legend();
    // The note takes the front of the label only; the count of free numbers stays, 99 because no
    // timer is stored yet.
    EXPECT_TRUE(legend().ends_with("空闲序号 99 个")) << legend();
    grid(*form)->selectRow(3);
    EXPECT_EQ(legend(), marks);

    // Resized, they stay beside the buttons.
    form->resize(form->width(), form->height() + 40);
    // The height has grown by 40, so a button left at its old place would no longer be level with
    // "返回".
    EXPECT_EQ(undo->y(), backButton(*form)->y());

    store(1, TimerType::Radio, 0x7F, 0x07);
    auto week = openWeek();
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(button(*week, "undoButton")->geometry(), QRect(140, 552, 40, 25));
    EXPECT_EQ(button(*week, "redoButton")->geometry(), QRect(182, 552, 40, 25));
    EXPECT_EQ(::label(*week, "summaryLabel")->x(), 456);
}

TEST_F(ListWindowTest, TabLeavesTheGridForTheButtonsAndArrowsMoveTheCell) {
    auto form = openCheck();
    // Both texts are given so that both buttons are enabled; Tab passes over a disabled button and
    // the expected order would not hold.
    form->showHistory("删除定时 05（程序 2）", "删除定时 06（程序 2）");
    activate(form.get());
    QTableWidget* table = grid(*form);
    table->setFocus(Qt::MouseFocusReason);
    table->setCurrentCell(0, 0);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    EXPECT_EQ(table->currentRow(), 1);
    EXPECT_EQ(table->currentColumn(), 1);

    // Seven Tab presses make a full round and end on the grid again. The casts give the list one
    // element type, as the helpers return different widget classes.
    for (QWidget* next :
         {static_cast<QWidget*>(deleteButton(*form)), static_cast<QWidget*>(editButton(*form)),
          static_cast<QWidget*>(button(*form, "bulkChangeButton")),
          static_cast<QWidget*>(backButton(*form)),
          static_cast<QWidget*>(button(*form, "undoButton")),
          static_cast<QWidget*>(button(*form, "redoButton")), static_cast<QWidget*>(table)}) {
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // Tabbing out and back must not move the current cell, which decides what delete and edit ask
    // for.
    EXPECT_EQ(table->currentRow(), 1);
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), button(*form, "redoButton"));
    EXPECT_EQ(closes, 0);
}

// As the buttons stand on the screen: the grid, "撤销", "重做", "打印…", "导出…", "返回".
TEST_F(ListWindowTest, WeeklyListTabsFromTheGridThroughTheSheetButtonsToReturn) {
    store(1, TimerType::Radio, 0x7F, 0x07);
    auto form = openWeek();
    ASSERT_NE(form, nullptr);
    form->showHistory("删除定时 05（程序 2）", "删除定时 06（程序 2）");
    activate(form.get());
    grid(*form)->setFocus(Qt::MouseFocusReason);
    for (QWidget* next : {static_cast<QWidget*>(button(*form, "undoButton")),
                          static_cast<QWidget*>(button(*form, "redoButton")),
                          static_cast<QWidget*>(button(*form, "printButton")),
                          static_cast<QWidget*>(button(*form, "exportButton")),
                          static_cast<QWidget*>(backButton(*form))}) {
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // The focus is on "返回" after the last Tab, so Return presses it and closes the window.
    key(Qt::Key_Return);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ListWindowTest, EnterPressesTheFocusedButton) {
    store(3, TimerType::Segment, 0x1F, 0x07);
    const struct {
        const char* what;
        Qt::Key k;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        // The fixture lives through both rounds, so its records are cleared to keep the expected
        // values the same for each key.
        closes = 0;
        deletes.clear();
        edits.clear();
        auto form = openCheck();
        activate(form.get());
        grid(*form)->setCurrentCell(2, 0);

        // The focus moves to a button while the current row stays at 2, so the request must still
        // name row 2.
        deleteButton(*form)->setFocus(Qt::TabFocusReason);
        key(k.k, k.modifiers);
        EXPECT_EQ(deletes, std::vector<int>{2});

        editButton(*form)->setFocus(Qt::TabFocusReason);
        key(k.k, k.modifiers);
        EXPECT_EQ(edits, std::vector<int>{2});

        backButton(*form)->setFocus(Qt::TabFocusReason);
        key(k.k, k.modifiers);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(form->isVisible());
    }
    // Timer 3 of program 2 is still stored after two delete requests, since the list only asks.
    EXPECT_FALSE(isEmptyRecord(document.schedule().record(2, 3)));
}

TEST_F(ListWindowTest, EscReturnsWhereverTheFocusIs) {
    // Covers the grid as well as the buttons, because a table may handle keys itself before the
    // window sees them.
    for (const char* name : {"grid", "deleteTimerButton", "editTimerButton", "backButton"}) {
        SCOPED_TRACE(name);
        closes = 0;
        auto form = openCheck();
        activate(form.get());
        form->findChild<QWidget*>(name)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Escape);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(form->isVisible());
    }
}

// The reference to an array of five makes the compiler refuse a list of another length.
void expectColumns(const ListWindow& form, const int (&widths)[5]) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(grid(form)->columnWidth(i), widths[i]) << i;
}

// Drags the right edge of a header section by dx, as the user would.
void dragSection(QHeaderView* header, int section, int dx) {
    // A header view receives its mouse events on the viewport, and section positions are measured
    // there as well.
    QWidget* target = header->viewport();
    // The last pixel inside the section, within reach of the resize handle: section 1 starts at 82
    // and is 407 wide, so x is 488.
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) - 1;
    const QPoint from(x, header->height() / 2);
    const QPoint to = from + QPoint(dx, 0);
    QMouseEvent press(QEvent::MouseButtonPress, from, target->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // A move names no button as its cause but has the left one held; without the held button it
    // would be a hover and resize nothing.
    QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, target->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // The events are sent directly and in this order, so the drag is finished when the function
    // returns.
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &move);
    QApplication::sendEvent(target, &release);
}

// The resize formulas on the outer size of the frame the layout was designed with, 8 pixels
// wide in all and 35 high, whatever frame the platform has.
void expectLaidOutForItsSize(const ListWindow& form) {
    // For a client area of 936 by 587, W is 944 and H is 622: the frame is 904 by 537, the grid
    // below the header 513 high, and the buttons stand at y = 552.
    const int W = form.width() + 8;
    const int H = form.height() + 35;
    EXPECT_EQ(gridFrame(form)->geometry(), QRect(16, 0, W - 40, H - 85));
    EXPECT_EQ(grid(form)->geometry(), QRect(0, 24, W - 40, H - 85 - 24));
    EXPECT_EQ(header(form)->geometry(), QRect(1, 1, W - 40, 24));
    EXPECT_EQ(deleteButton(form)->geometry(), QRect(32, H - 70, 75, 25));
    EXPECT_EQ(editButton(form)->geometry(), QRect(144, H - 70, 75, 25));
    EXPECT_EQ(backButton(form)->geometry(), QRect(368, H - 70, 75, 25));
}

TEST_F(ListWindowTest, GeometryOfANewWindow) {
    auto form = openCheck();
    QCoreApplication::processEvents();
    // The plain numbers here tie the formulas in expectLaidOutForItsSize() to one known size, so
    // an error made in both formula and layout would still show.
    EXPECT_EQ(form->size(), QSize(944 - 8, 587));
    EXPECT_EQ(gridFrame(*form)->geometry(), QRect(16, 0, 904, 537));
    EXPECT_EQ(grid(*form)->geometry(), QRect(0, 24, 904, 513));
    EXPECT_EQ(header(*form)->width(), 904);
    for (QPushButton* b : {deleteButton(*form), editButton(*form), backButton(*form)})
        EXPECT_EQ(b->y(), 552);
    expectLaidOutForItsSize(*form);
    expectColumns(*form, ColWidths);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(header(*form)->sectionSize(i), ColWidths[i] + 2);
    EXPECT_EQ(grid(*form)->rowHeight(0), 18);
    EXPECT_FALSE(header(*form)->sectionsMovable());
    EXPECT_EQ(header(*form)->model()->headerData(1, Qt::Horizontal).toString(), "播放内容");
}

TEST_F(ListWindowTest, ResizeStretchesPanelAndGridButKeepsColumns) {
    // For a client area of 500 by 300 the panel is 508 - 40 = 468 wide and 335 - 85 = 250 high,
    // with the buttons at 335 - 70 = 265. The columns, 875 in all, keep their widths even though
    // they no longer fit.
    const struct {
        QSize client;
        QRect panel;
        int buttonsTop;
    } sizes[] = {
        {{1200, 700}, {16, 0, 1168, 650}, 665},
        {{801, 587}, {16, 0, 769, 537}, 552},  // the form's design size gives its design places
        {{500, 300}, {16, 0, 468, 250}, 265},
    };
    auto form = openCheck();
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.client.width());
        form->resize(s.client);
        EXPECT_EQ(form->size(), s.client);
        EXPECT_EQ(gridFrame(*form)->geometry(), s.panel);
        EXPECT_EQ(backButton(*form)->y(), s.buttonsTop);
        expectLaidOutForItsSize(*form);
        expectColumns(*form, ColWidths);
    }
}

TEST_F(ListWindowTest, MaximisingStretchesPanelAndGrid) {
    auto form = openCheck();
    form->showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->isMaximized());
    // The maximised size depends on the screen, so only the change is checked here and the
    // formulas do the rest.
    EXPECT_NE(form->size(), QSize(936, 587));
    expectLaidOutForItsSize(*form);
    expectColumns(*form, ColWidths);
    form->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(936, 587));
    expectLaidOutForItsSize(*form);
}

TEST_F(ListWindowTest, DraggingOneSectionSetsEveryColumnAndReopeningStartsFresh) {
    auto form = openCheck();
    // Changes the grid alone, leaving header section 3 at 112. The drag of another section must
    // then bring this column back to 110.
    grid(*form)->setColumnWidth(3, 50);
    dragSection(header(*form), 1, 60);
    EXPECT_EQ(header(*form)->sectionSize(1), 407 + 60);
    // Each column is its section less 2: the dragged one is 467 - 2 = 465, and column 3 is 112 - 2
    // = 110 again instead of 50.
    const int dragged[5] = {80, 465, 130, 110, 150};
    expectColumns(*form, dragged);
    click(backButton(*form));

    auto fresh = openCheck();
    expectColumns(*fresh, ColWidths);
    EXPECT_EQ(header(*fresh)->sectionSize(1), 407);
}

TEST_F(ListWindowTest, WeeklyListShowsEveryEntry) {
    // Timer i starts at hour i + 4, written in BCD: i = 5 gives 0x09, i = 6 gives 0x10 and i = 15
    // gives 0x19. The hours rise with the number, so each day lists the timers in number order.
    for (std::uint8_t i = 1; i <= 15; ++i)
        store(i, TimerType::Radio, 0x7F,
              static_cast<std::uint8_t>(((i + 4) / 10) << 4 | (i + 4) % 10));
    auto form = openWeek();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle().toStdString(), "定时排序－程序（2）");
    EXPECT_FALSE(deleteButton(*form)->isVisible());
    EXPECT_FALSE(editButton(*form)->isVisible());
    EXPECT_TRUE(backButton(*form)->isVisible());
    // Fifteen timers on seven days make 105 entries, more rows than the program has timer numbers.
    ASSERT_EQ(grid(*form)->rowCount(), 105);
    EXPECT_EQ(row(*form, 0), (std::vector<std::string>{"1-01 [01]", "收音机台: 09", "05:00:00",
                                                       "1-2-3-4-5-6-日", "1- -3- - - "}));
    // Six full days take rows 0 to 89, so row 98 is the ninth entry of day 7. The number in
    // brackets is the timer's.
    EXPECT_EQ(form->cell(0, 98), "7-09 [09]");
    EXPECT_EQ(row(*form, 104), (std::vector<std::string>{"7-15 [15]", "收音机台: 09", "19:00:00",
                                                         "1-2-3-4-5-6-日", "1- -3- - - "}));

    QTableWidget* table = grid(*form);
    // Pending layout events are handled first, so that scrolling works with the final size of the
    // viewport.
    QCoreApplication::processEvents();
    table->scrollToItem(table->item(104, 0));
    EXPECT_TRUE(table->viewport()->rect().contains(table->visualItemRect(table->item(104, 0))));

    form->setCell(0, 105, "beyond");  // outside the grid: ignored
    EXPECT_EQ(table->rowCount(), 105);
    click(backButton(*form));
    EXPECT_EQ(closes, 1);
}

TEST_F(ListWindowTest, WeeklyListWithoutValidTimerOpensNothing) {
    store(1, TimerType::Segment, 0x01, 0x07);
    prepare([](Schedule& s) { s.record(2, 1)[Field::TypeArea] = 0; });  // segment 0 is not run
    // The answer is laid down beforehand because the box appears inside openWeek(); a box nobody
    // expected is a test failure in this fixture.
    dialogs.answerInform();
    // With no window there is nothing to watch, so callers of openWeek() have to check for null
    // before using it.
    EXPECT_EQ(openWeek(), nullptr);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.lastBox().kind, ScriptedDialogs::Kind::Information);
    EXPECT_EQ(dialogs.lastBox().text, "没有有效的定时！");
    EXPECT_EQ(closes, 0);
}

TEST_F(ListWindowTest, WeeklyListOfATimerOnNoDayIsEmpty) {
    store(1, TimerType::Radio, 0x01, 0x07);
    // Bits 0 to 6 stand for the days and 0x80 sets none of them. The timer still counts as valid,
    // so the list opens with no rows, unlike the case above where no window appears.
    prepare([](Schedule& s) { s.record(2, 1)[Field::WeekDays] = 0x80; });
    auto form = openWeek();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(grid(*form)->rowCount(), 0);
}

}  // namespace
