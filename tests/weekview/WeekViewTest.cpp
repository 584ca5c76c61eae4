// The week view on its own: the picture follows the document, the keys and the mouse select,
// open and move entries, and what cannot move says why.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "WeekViewFixture.h"
#include "WindowParts.h"
#include "weekview/WeekCanvas.h"
#include "weekview/WeekViewWindow.h"

namespace {

// Drives a real week view window over a document of its own and checks what the window draws, says
// and asks for. Tests put timers into the document first, then open the window under a fixed
// clock; later changes reach the picture through the document. Keys and mouse events go in, and
// the window's signals are collected in lists that the tests compare. No handler applies a
// requested move, so after each drop or key the picture has to show the document's own times
// again.
constexpr std::uint8_t Mon = 0x01, Tue = 0x02, Wed = 0x04, Thu = 0x08, Fri = 0x10;

using Move = std::tuple<int, int, MoveEdge, int>;

// Collects the paint events of a widget.
class PaintWatch final : public QObject {
public:
    // The filter sits on the widget handed in, so a canvas is watched through its viewport, where
    // a scroll area does its painting. Regions add up from construction on; let pending paints run
    // first or they are counted too.
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        // False lets the event go on to the widget, which still paints as usual.
        return false;
    }
};

// Fixture for one window on one document. A test calls prepare() for the starting timers, then
// open(), and only then uses canvas(), viewport() or the input helpers, because window is null
// until open() has run.
class WeekViewTest : public ::testing::Test {
protected:
    void SetUp() override { document.startNew(); }

    void prepare(const std::function<void(Schedule&)>& edit) {
        document.change("prepare", edit, Document::StepKind::Quiet);
    }

    // A Wednesday morning, whatever the day the tests run on.
    void open() {
        window = std::make_unique<WeekViewWindow>(document);
        // 16 December 2026 is a Wednesday. TodayHasALineAtTheTimeOfDay relies on both the weekday,
        // column 3, and the time, 08:30.
        canvas().setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(8, 30)); });
        window->resize(960, 720);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The signals are only recorded. A test that needs the timer to really move must change
        // the document itself.
        QObject::connect(window.get(), &WeekViewWindow::timerActivated,
                         [this](int p, int slot) { activated.emplace_back(p, slot); });
        QObject::connect(window.get(), &WeekViewWindow::moveRequested,
                         [this](int p, int slot, MoveEdge edge, int minutes) {
                             moves.emplace_back(p, slot, edge, minutes);
                         });
        QObject::connect(&canvas(), &WeekCanvas::refused,
                         [this](const QString& why) { refusals.push_back(why.toStdString()); });
    }

    WeekCanvas& canvas() const { return window->canvas(); }
    QWidget* viewport() const { return canvas().viewport(); }

    // The entries drawn for the timer in slot, day by day.
    std::vector<PictureEntry> drawn(int slot) const {
        std::vector<PictureEntry> found;
        for (const PictureEntry& e : canvas().picture().entries)
            if (e.slot == slot) found.push_back(e);
        return found;
    }
    // Gives the index that selectEntry() and entryToolTip() take and that also indexes
    // analysis().entries, or -1 when the slot has no entry on that day. The index belongs to the
    // present picture: a change that reorders the entries can give it to another timer.
    int entryOf(int slot, int day) const {
        for (const PictureEntry& e : canvas().picture().entries)
            if (e.slot == slot && e.day == day) return e.entry;
        return -1;
    }
    // An entry may be drawn in several pieces, and the one not marked as continued is returned.
    // With no such piece it throws, which fails the test instead of going on with a made-up
    // rectangle. The result refers into the canvas's list, so read it before a change that lays
    // the picture out again.
    const PicturePiece& pieceOf(int entry) const {
        for (const PicturePiece& p : canvas().pieces())
            if (p.index == entry && !p.continued) return p;
        throw std::runtime_error("no piece");
    }
    // Selected first, which scrolls it into sight.
    QPoint middleOf(int entry) const {
        // Selecting has to come before toViewport(), since the scrolling it may cause changes
        // where the piece lies in the viewport. Callers are left with this entry selected, and
        // several tests count on that for the keys they send next.
        canvas().selectEntry(entry);
        return canvas().toViewport(pieceOf(entry).rect.center());
    }
    // Pixels for a number of minutes at the present zoom.
    int pixels(double minutes) const {
        // At zoomTo(60) an hour is 60 pixels high, so pixels(90) is 90. At another zoom the result
        // is rounded to a whole pixel.
        return static_cast<int>(std::lround(minutes * canvas().hourHeight() / 60));
    }

    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to the canvas itself, while the mouse helpers below aim at its viewport and take
        // viewport coordinates.
        QTest::keyClick(&canvas(), static_cast<Qt::Key>(k), modifiers);
    }
    void press(const QPoint& at) { QTest::mousePress(viewport(), Qt::LeftButton, {}, at); }
    void moveTo(const QPoint& at) { QTest::mouseMove(viewport(), at); }
    void release(const QPoint& at) { QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at); }
    // The pointer stops halfway before it reaches the target, so the canvas gets two moves with
    // the button down, and the drop has to report the whole distance and not the last step.
    void drag(const QPoint& from, const QPoint& to) {
        press(from);
        moveTo(from + (to - from) / 2);
        moveTo(to);
        release(to);
    }

    std::string status() const { return label(*window, "statusLabel")->text().toStdString(); }

    // Declared before window so that it is destroyed after it: members go in reverse order, and
    // the window works on this document.
    Document document;
    std::unique_ptr<WeekViewWindow> window;
    std::vector<std::pair<int, int>> activated;
    // Program, slot, edge and signed minutes, as the signal gives them; negative minutes mean
    // earlier.
    std::vector<Move> moves;
    std::vector<std::string> refusals;
};

TEST_F(WeekViewTest, FollowsTheDocumentAndRedrawsTheDaysThatChanged) {
    prepare([](Schedule& s) {
        putTimer(s, 1, 5, TimerType::Tracks, Mon | Wed, 8 * 60, 8 * 60 + 45);
        putTimer(s, 1, 6, TimerType::Segment, Fri, 9 * 60);
    });
    open();
    // Timer 05 plays on Monday and Wednesday and timer 06 on Friday, and each day played is an
    // entry of its own: 2 + 1 = 3.
    ASSERT_EQ(canvas().picture().entries.size(), 3u);
    EXPECT_EQ(drawn(6).at(0).start, 9 * 3600);
    // Lets the first painting finish before the watch is installed; otherwise Monday would already
    // count as painted.
    QApplication::processEvents();

    PaintWatch watch(viewport());
    const QRectF friday = canvas().pictureLayout().dayColumn(5);
    const QRectF monday = canvas().pictureLayout().dayColumn(1);
    document.change("move",
                    [](Schedule& s) { putTimer(s, 1, 6, TimerType::Segment, Fri, 10 * 60); });
    // The picture is new as soon as change() returns. Painting waits for the event loop, hence
    // processEvents() before the regions are looked at.
    EXPECT_EQ(drawn(6).at(0).start, 10 * 3600);
    QApplication::processEvents();
    const int y = viewport()->height() / 2;
    // One point in the middle of each column is enough: Friday's must have been repainted and
    // Monday's not, which shows that the whole viewport was not redrawn.
    EXPECT_TRUE(watch.painted.contains(QPoint(static_cast<int>(friday.center().x()), y)));
    EXPECT_FALSE(watch.painted.contains(QPoint(static_cast<int>(monday.center().x()), y)));

    document.undo();
    EXPECT_EQ(drawn(6).at(0).start, 9 * 3600);
    // Another program changes nothing shown.
    document.change("other", [](Schedule& s) { putTimer(s, 2, 1, TimerType::Radio, Mon, 60); });
    EXPECT_EQ(canvas().picture().entries.size(), 3u);
    document.startNew();
    EXPECT_TRUE(canvas().picture().entries.empty());
    EXPECT_EQ(label(*window, "summaryLabel")->text().toStdString(), "程序 1 本周没有播放");
    EXPECT_EQ(canvas().accessibleName().toStdString(), "周视图：程序 1 本周没有播放");
}

TEST_F(WeekViewTest, ShowsTheRunProgramWithAChoiceOfTheOthers) {
    prepare([](Schedule& s) {
        s.setRunProgram(3);
        putTimer(s, 1, 1, TimerType::Radio, Mon, 60, 120);
        putTimer(s, 3, 2, TimerType::Radio, Tue, 60, 120);
    });
    open();
    QComboBox* programs = combo(*window, "programCombo");
    EXPECT_EQ(canvas().program(), 3);
    // The choices count from 0 and programs from 1, so program 3 is at index 2.
    EXPECT_EQ(programs->currentIndex(), 2);
    EXPECT_EQ(programs->itemText(2).toStdString(), "程序3（运行）");
    EXPECT_EQ(programs->itemText(0).toStdString(), "程序1");
    EXPECT_EQ(window->windowTitle().toStdString(), "周视图－程序（3）");
    EXPECT_EQ(drawn(2).size(), 1u);

    programs->setFocus();
    QTest::keyClick(programs, Qt::Key_Home);
    EXPECT_EQ(canvas().program(), 1);
    EXPECT_EQ(drawn(1).size(), 1u);
    EXPECT_TRUE(drawn(2).empty());
    EXPECT_EQ(window->windowTitle().toStdString(), "周视图－程序（1）");
    // A program the user chose stays when the run program changes.
    document.change("run", [](Schedule& s) { s.setRunProgram(5); });
    EXPECT_EQ(canvas().program(), 1);
    EXPECT_EQ(programs->itemText(4).toStdString(), "程序5（运行）");
    EXPECT_EQ(programs->itemText(2).toStdString(), "程序3");
    // The run program shown follows it.
    QTest::keyClick(programs, Qt::Key_End);
    QTest::keyClick(programs, Qt::Key_Up);
    QTest::keyClick(programs, Qt::Key_Up);
    QTest::keyClick(programs, Qt::Key_Up);
    ASSERT_EQ(canvas().program(), 5);
    // Program 5 was reached by keys too, but it is the run program at this moment, so the view
    // goes along to 3.
    document.change("run", [](Schedule& s) { s.setRunProgram(3); });
    EXPECT_EQ(canvas().program(), 3);
    EXPECT_EQ(programs->currentIndex(), 2);
}

TEST_F(WeekViewTest, KeysWalkTheEntriesOpenAndMoveThem) {
    prepare([](Schedule& s) {
        putTimer(s, 1, 1, TimerType::Tracks, Mon, 7 * 60);
        putTimer(s, 1, 2, TimerType::Tracks, Mon, 8 * 60, 8 * 60 + 40);
        putTimer(s, 1, 3, TimerType::Radio, Tue, 7 * 60 + 50, 9 * 60);
        putTimer(s, 1, 4, TimerType::Segment, Tue, 12 * 60);
        putTimer(s, 1, 5, TimerType::Device, Thu, 8 * 60 + 10, 17 * 60);
    });
    open();
    const auto selectedSlot = [this] {
        const int e = canvas().selectedEntry();
        // Slots count from 1, so 0 can stand for no selection.
        return e < 0 ? 0 : canvas().analysis().entries[static_cast<std::size_t>(e)].slot;
    };
    EXPECT_EQ(selectedSlot(), 0);
    // The first key selects the first entry.
    key(Qt::Key_Down);
    EXPECT_EQ(selectedSlot(), 1);
    // Right from timer 02 (Monday 08:00) reaches 03 (Tuesday 07:50), which is both the day's first
    // entry and the nearest in time. The next Right passes over the empty Wednesday to 05 on
    // Thursday, and a further one stays there, as no later day has an entry. Each step starts from
    // the selection the one before it left, so the order of the rows matters.
    const struct {
        int key;
        int slot;
    } walk[] = {{Qt::Key_Down, 2}, {Qt::Key_Right, 3}, {Qt::Key_Right, 5}, {Qt::Key_Right, 5},
                {Qt::Key_Left, 3}, {Qt::Key_Down, 4},  {Qt::Key_Up, 3},    {Qt::Key_Home, 1},
                {Qt::Key_End, 5},  {Qt::Key_Left, 3}};
    for (const auto& step : walk) {
        key(step.key);
        EXPECT_EQ(selectedSlot(), step.slot) << step.key;
    }
    // The walk ended on timer 03, and the Return and Alt keys that follow all act on it.
    key(Qt::Key_Return);
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(activated[0], std::pair(1, 3));

    // Alt with an arrow asks for one minute and with Shift for ten; Alt with a page key asks for
    // ten without Shift. Down is later and Up earlier.
    key(Qt::Key_Down, Qt::AltModifier);
    key(Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
    // For desktops that take Shift+Alt+arrows.
    key(Qt::Key_PageDown, Qt::AltModifier);
    key(Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_EQ(moves, (std::vector<Move>{
                         Move(1, 3, MoveEdge::Start, 1), Move(1, 3, MoveEdge::Start, -10),
                         Move(1, 3, MoveEdge::Start, 10), Move(1, 3, MoveEdge::Start, -10)}));
    // Nothing was applied: the view shows the document.
    EXPECT_EQ(drawn(3).at(0).start, (7 * 60 + 50) * 60);
}

TEST_F(WeekViewTest, TheSelectedEntryIsAnnounced) {
    prepare([](Schedule& s) {
        putTimer(s, 1, 5, TimerType::Tracks, Mon, 8 * 60, 9 * 60);
        putTimer(s, 1, 6, TimerType::Radio, Mon, 8 * 60 + 30, 8 * 60 + 50);
    });
    open();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&canvas());
    ASSERT_NE(a, nullptr);
    const auto name = [a] { return a->text(QAccessible::Name).toStdString(); };
    EXPECT_EQ(name(), "周视图：程序 1，没有选中的定时");
    key(Qt::Key_Down);
    // rfind() from position 0 tests for a prefix. The words that explain the conflict are left
    // open here.
    EXPECT_EQ(name().rfind("星期一 08:00:00-09:00:00，内存曲目时段，定时 05，冲突：", 0), 0u)
        << name();
    key(Qt::Key_Down);
    // Timer 06 starts at 08:30, inside timer 05's period from 08:00 to 09:00, so its announcement
    // gives the skip and the reason. The accessible name and the line under the picture must carry
    // the same text.
    const QString expected = QStringLiteral(
        "星期一 08:30:00-08:50:00，收音机时段，定时 06，跳过：开始时定时 05 的时段"
        "（08:00:00-09:00:00）仍在播放，本次被跳过");
    EXPECT_EQ(name(), expected.toStdString());
    EXPECT_EQ(status(), expected.toStdString());
}

TEST_F(WeekViewTest, DraggingShowsTheWeekToComeAndAsksOnDrop) {
    prepare([](Schedule& s) {
        putTimer(s, 1, 1, TimerType::Tracks, Mon | Wed, 8 * 60, 9 * 60);
        putTimer(s, 1, 2, TimerType::Segment, Mon, 10 * 60);
    });
    open();
    // A pixel a minute.
    canvas().zoomTo(60);
    const int block = entryOf(1, 1);
    const QPoint from = middleOf(block);
    const QPoint to = from + QPoint(0, pixels(90));
    press(from);
    moveTo(from + QPoint(0, pixels(45)));
    moveTo(to);
    // Live: the block at 09:30 on both days, the bell inside it skipped; the document as it was.
    for (const PictureEntry& e : drawn(1)) EXPECT_EQ(e.start, 9 * 3600 + 30 * 60) << e.day;
    EXPECT_EQ(drawn(2).at(0).mark, Mark::NotExecuted);
    // The preview must not write to the document. Hours are stored as two decimal digits, so 8 is
    // 0x08.
    EXPECT_EQ(document.schedule().record(1, 1)[Field::StartHour], 0x08);
    release(to);
    ASSERT_EQ(moves.size(), 1u);
    // The two moves of the pointer end in one request with the whole distance of 90 minutes.
    EXPECT_EQ(moves[0], Move(1, 1, MoveEdge::Start, 90));
    // Nobody applied it, so the view shows the document again.
    EXPECT_EQ(drawn(1).at(0).start, 8 * 3600);
    EXPECT_EQ(drawn(2).at(0).mark, Mark::None);

    // The lower edge moves the end alone.
    const PicturePiece& piece = pieceOf(block);
    // One pixel above the bottom is still inside the block, close enough to its lower edge to take
    // hold of the end and not of the whole block.
    const QPoint edge =
        canvas().toViewport(QPointF(piece.rect.center().x(), piece.rect.bottom() - 1));
    drag(edge, edge + QPoint(0, pixels(30)));
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1], Move(1, 1, MoveEdge::End, 30));

    // Esc takes a drag back.
    press(from);
    moveTo(from + QPoint(0, pixels(60)));
    key(Qt::Key_Escape);
    // The button comes up only after Esc, and this late release must not send a request: the count
    // stays at 2.
    release(from + QPoint(0, pixels(60)));
    EXPECT_EQ(moves.size(), 2u);
    EXPECT_EQ(drawn(1).at(0).start, 8 * 3600);
}

// The line under the picture describes the selected entry while a drag reorders the day, after
// the drop and after Esc: never the entry that took its place.
TEST_F(WeekViewTest, TheLineUnderThePictureFollowsTheSelectedTimer) {
    prepare([](Schedule& s) {
        putTimer(s, 1, 12, TimerType::Segment, Mon, 9 * 60);
        putTimer(s, 1, 18, TimerType::Tracks, Mon, 8 * 60, 8 * 60 + 20);
    });
    open();
    canvas().zoomTo(60);
    // Asks for the selected index anew each time, since it changes with the order of the day.
    // Timer 18 is first at 08:00, but dragged to 09:30 it falls behind timer 12 at 09:00. An index
    // kept from before the drag would then describe timer 12.
    const auto describesSelection = [this](const char* when) {
        SCOPED_TRACE(when);
        const int selected = canvas().selectedEntry();
        ASSERT_GE(selected, 0);
        EXPECT_EQ(canvas().analysis().entries[static_cast<std::size_t>(selected)].slot, 18);
        EXPECT_EQ(status(), canvas().entryAnnouncement(selected).toStdString());
        EXPECT_NE(status().find("定时 18"), std::string::npos) << status();
    };
    const QPoint from = middleOf(entryOf(18, 1));
    const QPoint past = from + QPoint(0, pixels(90));  // after timer 12's start
    press(from);
    moveTo(from + QPoint(0, pixels(45)));
    moveTo(past);
    describesSelection("while dragging");
    release(past);
    ASSERT_EQ(moves.size(), 1u);
    describesSelection("after the drop");

    press(from);
    moveTo(from + QPoint(0, pixels(45)));
    moveTo(past);
    key(Qt::Key_Escape);
    release(past);
    describesSelection("after Esc");
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(WeekViewTest, SlotHundredAndDamagedTimesSayWhyTheyStay) {
    prepare([](Schedule& s) {
        putTimer(s, 1, 100, TimerType::Radio, Tue, 10 * 60, 11 * 60);
        putTimer(s, 1, 3, TimerType::Radio, Thu, 19 * 60, 21 * 60);
        // Set after putTimer(), which would overwrite it with 0x19. The low digit A is no decimal
        // digit, yet the time is still worked out from it: 1 * 10 + 10 = 20, so the entry is drawn
        // at 20:00 and marked as damaged.
        s.record(1, 3)[Field::StartHour] = 0x1A;
    });
    open();
    const PictureEntry damaged = drawn(3).at(0);
    EXPECT_TRUE(damaged.damaged);
    EXPECT_EQ(damaged.start, 20 * 3600);
    const struct {
        int slot, day;
        const char* why;
    } cases[] = {{100, 2, "第 100 条定时在编辑器中打不开，不能拖动"},
                 {3, 4, "时间字节不是有效的时间，不能拖动"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // Each case counts its own refusals: one from the drag, although the pointer moved twice,
        // and a second from the key.
        refusals.clear();
        const int entry = entryOf(c.slot, c.day);
        const QPoint from = middleOf(entry);
        drag(from, from + QPoint(0, pixels(30)));
        EXPECT_EQ(refusals, std::vector<std::string>{c.why});
        EXPECT_EQ(status(), c.why);
        EXPECT_NE(canvas().entryToolTip(entry).toStdString().find(c.why), std::string::npos);
        // Acts on the entry that middleOf() selected, so the keyboard is refused just as the mouse
        // is.
        key(Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(refusals.size(), 2u);
    }
    EXPECT_TRUE(moves.empty());
    canvas().selectEntry(entryOf(100, 2));
    key(Qt::Key_Return);
    EXPECT_TRUE(activated.empty());
    // Opening slot 100 is refused with a shorter text than dragging it, without the part about
    // moving.
    EXPECT_EQ(refusals.back(), "第 100 条定时在编辑器中打不开");
}

TEST_F(WeekViewTest, HoverShowsTheRowsCellsAndTheAnalysisWords) {
    prepare([](Schedule& s) {
        putTimer(s, 1, 5, TimerType::Tracks, Mon, 8 * 60, 9 * 60);
        putTimer(s, 1, 6, TimerType::Radio, Mon, 8 * 60 + 30, 8 * 60 + 50);
    });
    open();
    const int skipped = entryOf(6, 1);
    const QPoint at = middleOf(skipped);
    // Sent directly, so the test does not depend on the delay before a tool tip appears. The event
    // needs the point both in the viewport and on the screen.
    QHelpEvent help(QEvent::ToolTip, at, viewport()->mapToGlobal(at));
    QApplication::sendEvent(viewport(), &help);
    const std::string tip = QToolTip::text().toStdString();
    for (const char* expected : {"1-02 [06]", "收音机台: 03", "08:30:00-08:50:00",
                                 "星期 1- - - - - - ", "分区 1-2-3-4-5-6", "跳过",
                                 "开始时定时 05 的时段（08:00:00-09:00:00）仍在播放，本次被跳过"})
        EXPECT_NE(tip.find(expected), std::string::npos) << expected << "\n" << tip;
    EXPECT_EQ(tip, canvas().entryToolTip(skipped).toStdString());
    // The tool tip belongs to the application and would otherwise outlive this test.
    QToolTip::hideText();
}

// A named timer says its name: beside a moment and in a block where it fits (the strip of labels
// beside the blocks widens for it where the column has room), first in its tool tip, and in what
// a screen reader hears; a name out of date says so.
TEST_F(WeekViewTest, NamedTimersShowTheirNames) {
    prepare([](Schedule& s) {
        putTimer(s, 1, 1, TimerType::Tracks, Mon, 8 * 60);
        putTimer(s, 1, 2, TimerType::Radio, Mon, 12 * 60, 13 * 60);
        putTimer(s, 1, 3, TimerType::Tracks, Mon, 14 * 60);
    });
    document.change("命名", [](Schedule&, NameEdits& names) {
        names.set(timerKey(1, 1), "第一节 上课");
        names.set(timerKey(1, 2), "午间广播");
    });
    // Changed without its name following: the name may no longer fit.
    prepare([](Schedule& s) { s.record(1, 2)[Field::TypeArea] = 4; });
    open();

    const int bell = entryOf(1, 1), radio = entryOf(2, 1), unnamed = entryOf(3, 1);
    EXPECT_EQ(pieceOf(bell).text.toStdString(), "08:00 01 第一节 上课");
    EXPECT_NE(pieceOf(radio).text.toStdString().find("午间广播（名称可能已过时）"),
              std::string::npos)
        << pieceOf(radio).text.toStdString();
    EXPECT_EQ(pieceOf(unnamed).text.toStdString(), "14:00 03");

    EXPECT_EQ(canvas().entryToolTip(bell).split('\n').first().toStdString(), "第一节 上课");
    // Without a name the tool tip begins directly with the row's cells.
    EXPECT_EQ(canvas().entryToolTip(unnamed).split('\n').first().toStdString(),
              "1-03 [03]　内存曲目: 001 000 000 000 000 000 000 000 000 000 顺序播放");
    canvas().selectEntry(bell);
    EXPECT_NE(canvas().accessibleName().toStdString().find("定时 01“第一节 上课”"),
              std::string::npos)
        << canvas().accessibleName().toStdString();
}

TEST_F(WeekViewTest, ZoomKeepsTheTimeUnderTheCursor) {
    open();
    // The document is empty, so there are no hours in use to fit and the starting zoom is that of
    // the whole day. Ctrl+0 has to come back to this same height at the end.
    const double day = canvas().hourHeight();
    // The whole day fits at first.
    EXPECT_LE(24 * day + canvas().pictureLayout().columns().top(), viewport()->height());
    const QPoint at(400, 300);
    const auto secondAt = [this](const QPoint& p) {
        // The layout counts from the top of the picture, so the scroll position is added to the
        // point in the viewport.
        return canvas().pictureLayout().secondAt(p.y() + canvas().verticalScrollBar()->value());
    };
    const int before = secondAt(at);
    // 120 is one notch of the wheel. With Ctrl each notch multiplies the hour height by 1.25, so
    // two make 1.5625 times the height.
    QWheelEvent wheel(at, viewport()->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &wheel);
    QWheelEvent again(at, viewport()->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &again);
    EXPECT_NEAR(canvas().hourHeight(), day * 1.25 * 1.25, 1e-9);
    // Scrolling goes by whole pixels, so the time may be off by what one pixel covers, plus a
    // second for rounding. At 60 pixels an hour that would be 60 + 1 seconds.
    EXPECT_NEAR(secondAt(at), before, 3600 / canvas().hourHeight() + 1);

    // Sent to the window and not to the canvas, so the zoom keys have to work at the level of the
    // window.
    QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_NEAR(canvas().hourHeight(), day * 1.25, 1e-9);
    QTest::keyClick(window.get(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_NEAR(canvas().hourHeight(), day * 1.25 * 1.25, 1e-9);
    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_NEAR(canvas().hourHeight(), day, 1e-9);
}

// A school day: the amplifiers' power, a radio period, bells, one hidden by its twin, one
// inside the music period.
void putSchoolWeek(Schedule& s) {
    // The five bits together make 0x1F. Every timer here plays on all five days, so each gives
    // five entries.
    constexpr std::uint8_t Weekdays = Mon | Tue | Wed | Thu | Fri;
    putTimer(s, 1, 1, TimerType::Device, Weekdays, 7 * 60 + 20, 17 * 60 + 30);
    putTimer(s, 1, 2, TimerType::Radio, Weekdays, 7 * 60 + 30, 7 * 60 + 50);
    putTimer(s, 1, 3, TimerType::Tracks, Weekdays, 8 * 60);
    putTimer(s, 1, 4, TimerType::Tracks, Weekdays, 8 * 60 + 45);
    putTimer(s, 1, 18, TimerType::Tracks, Weekdays, 17 * 60 + 10);
    putTimer(s, 1, 19, TimerType::Tracks, Weekdays, 12 * 60, 12 * 60 + 40);
    // Starts together with slot 4 at 08:45. The lower slot wins, so this one is skipped every day.
    putTimer(s, 1, 20, TimerType::Tracks, Weekdays, 8 * 60 + 45);
    // Falls inside slot 19's period from 12:00 to 12:40 and is skipped every day as well.
    putTimer(s, 1, 21, TimerType::Tracks, Weekdays, 12 * 60 + 10);
}

// At first the hours in use fill the area; "整天" shows the whole day and keeps it as the
// window changes size; another week is fitted again while the user has not chosen a zoom.
TEST_F(WeekViewTest, OpensOnTheHoursInUse) {
    prepare([](Schedule& s) {
        putSchoolWeek(s);
        putTimer(s, 2, 1, TimerType::Radio, Mon, 19 * 60, 21 * 60);
    });
    open();
    // The timers run from 07:20 to 17:30, which is widened to full hours: 7 to 18.
    EXPECT_EQ(canvas().shownHours(), (HourSpan{7, 18}));
    // Eleven hours share the height, so one hour must be taller than a twelfth of the area left
    // after 40 pixels. A view of the whole day would fail this.
    EXPECT_GT(canvas().hourHeight(), (viewport()->height() - 40) / 12.0);
    combo(*window, "programCombo")->setFocus();
    QTest::keyClick(combo(*window, "programCombo"), Qt::Key_Down);
    ASSERT_EQ(canvas().program(), 2);
    // Two hours of radio get three, the least.
    EXPECT_EQ(canvas().shownHours(), (HourSpan{19, 22}));

    QTest::mouseClick(button(*window, "wholeDayButton"), Qt::LeftButton);
    EXPECT_EQ(canvas().shownHours(), (HourSpan{0, 24}));
    window->resize(900, 640);
    QApplication::processEvents();
    EXPECT_EQ(canvas().shownHours(), (HourSpan{0, 24}));
    // Back to program 1, whose hours in use are 7 to 18: the whole day, once asked for, outlasts a
    // change of program too.
    QTest::keyClick(combo(*window, "programCombo"), Qt::Key_Up);
    EXPECT_EQ(canvas().shownHours(), (HourSpan{0, 24}));

    canvas().zoomToHoursInUse();
    EXPECT_EQ(canvas().shownHours(), (HourSpan{7, 18}));
    // A zoom step fixes the hour height itself, so a new window size changes how many hours are
    // seen and not their scale.
    QTest::mouseClick(button(*window, "zoomInButton"), Qt::LeftButton);
    const double chosen = canvas().hourHeight();
    window->resize(960, 720);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(canvas().hourHeight(), chosen);
}

// The start that timer 04 hides is drawn as its own marker: the keys and the mouse reach it, it
// says why it is skipped, opens in the editor and moves like any other.
TEST_F(WeekViewTest, AHiddenTwinIsReachable) {
    prepare(putSchoolWeek);
    open();
    const int twin = entryOf(20, 1);
    ASSERT_GE(twin, 0);
    // The same index serves the picture's entries and the analysis.
    EXPECT_TRUE(canvas().picture().entries.at(static_cast<std::size_t>(twin)).hidden);
    canvas().selectEntry(entryOf(4, 1));
    key(Qt::Key_Down);
    EXPECT_EQ(canvas().selectedEntry(), twin);
    EXPECT_EQ(status(),
              "星期一 08:45:00，内存曲目时刻，定时 20，跳过：与定时 04 同时开始：位置在前的定时 04 "
              "优先，本次被跳过");
    key(Qt::Key_Return);
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(activated, (std::vector<std::pair<int, int>>{{1, 20}}));
    EXPECT_EQ(moves, std::vector<Move>{Move(1, 20, MoveEdge::Start, 1)});

    const PicturePiece& own = pieceOf(entryOf(4, 1));
    const PicturePiece& hidden = pieceOf(twin);
    // The two start at the same second, so only separate rectangles let a click tell them apart.
    EXPECT_FALSE(own.rect.intersects(hidden.rect));
    // Clears the selection, so that the click alone has to bring the twin back.
    canvas().selectEntry(-1);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, canvas().toViewport(hidden.rect.center()));
    EXPECT_EQ(canvas().selectedEntry(), twin);
    // Aims at the label and not at the marker: both belong to the entry. The double click must
    // open it exactly once, after the one opening by Return.
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, canvas().toViewport(hidden.label.center()));
    EXPECT_EQ(activated.size(), 2u);
    EXPECT_NE(canvas().entryToolTip(twin).indexOf(QStringLiteral("[20]")), -1);
}

// While dragging, the time the start would move to stands beside the pointer.
TEST_F(WeekViewTest, DraggingShowsTheTimeAtThePointer) {
    prepare([](Schedule& s) { putTimer(s, 1, 1, TimerType::Tracks, Mon, 8 * 60, 9 * 60); });
    open();
    canvas().zoomTo(60);
    const QPoint from = middleOf(entryOf(1, 1));
    EXPECT_EQ(canvas().dragTime(), QString());
    press(from);
    moveTo(from + QPoint(0, pixels(15)));
    const QPoint to = from + QPoint(0, pixels(30));
    moveTo(to);
    EXPECT_EQ(canvas().dragTime().toStdString(), "08:30");
    QApplication::processEvents();
    // The picture grabbed is in device pixels, so the point is multiplied by the pixel ratio.
    // Twenty pixels to the right of the pointer the tag's background must show in the highlight
    // colour.
    const QImage shown = viewport()->grab().toImage();
    const QPoint tag = to + QPoint(20, 0);
    EXPECT_EQ(shown.pixelColor(static_cast<int>(tag.x() * shown.devicePixelRatio()),
                               static_cast<int>(tag.y() * shown.devicePixelRatio()) - 1),
              canvas().palette().color(QPalette::Highlight));
    release(to);
    EXPECT_EQ(canvas().dragTime(), QString());
    ASSERT_EQ(moves.size(), 1u);
}

// The counts of the summary name their timers in its tool tip, as the list's summary does.
TEST_F(WeekViewTest, TheSummarysToolTipNamesTheTimers) {
    prepare(putSchoolWeek);
    open();
    QLabel* summary = label(*window, "summaryLabel");
    // Slots 20 and 21 are skipped on five days each, which gives 10 skips and 2 timers skipped all
    // week. The 35 agree with the seven timers other than the Device one on five days, skipped
    // ones counted in.
    ASSERT_EQ(summary->text().toStdString(), "本周 35 次播放，跳过 10 次，整周都被跳过 2 条");
    const QPoint at = summary->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, summary->mapToGlobal(at));
    QApplication::sendEvent(summary, &help);
    EXPECT_EQ(QToolTip::text().toStdString(),
              "整周都被跳过的定时：\n"
              "定时 20，星期一至五：与定时 04 同时开始：位置在前的定时 04 优先，本次被跳过\n"
              "定时 21，星期一至五：开始时定时 19 的时段（12:00:00-12:40:00）仍在播放，本次被跳过");
    QToolTip::hideText();
}

// Narrower than the week's labels need, the view scrolls across, and an entry selected beyond
// the edge comes into sight.
TEST_F(WeekViewTest, ANarrowViewScrollsAcross) {
    prepare(putSchoolWeek);
    open();
    window->resize(420, 700);
    QApplication::processEvents();
    QScrollBar* across = canvas().horizontalScrollBar();
    EXPECT_GT(across->maximum(), 0);
    const WeekPictureLayout& l = canvas().pictureLayout();
    // Days with timers keep the width their labels need, while the empty Saturday gets the width
    // for empty days. The small tolerance is for floating point.
    for (int day = 1; day <= 5; ++day)
        EXPECT_GE(l.dayColumn(day).width(), l.minimumDayWidth() - 1e-6) << day;
    EXPECT_NEAR(l.dayColumn(6).width(), l.emptyDayWidth(), 1e-6);
    EXPECT_EQ(across->value(), 0);
    key(Qt::Key_Home);
    // The last entry is on Friday, beyond the right edge at this width. Its bounds, with the label
    // and not just the marker, must come into sight.
    key(Qt::Key_End);
    const QRect seen = canvas().viewport()->rect();
    const PicturePiece& last = pieceOf(canvas().selectedEntry());
    EXPECT_EQ(last.day, 5);
    EXPECT_TRUE(seen.contains(canvas().toViewport(last.bounds().topLeft())));
    EXPECT_TRUE(seen.contains(canvas().toViewport(last.bounds().bottomRight())));
    EXPECT_GT(across->value(), 0);
}

// The offscreen screen (800 x 600) is smaller than the window as designed.
TEST_F(WeekViewTest, StartsWithinItsScreen) {
    // Built here and not by open(), which would set a size of its own and hide the one the window
    // chooses.
    WeekViewWindow view(document);
    const QRect free = view.screen()->availableGeometry();
    // On a screen at least 960 wide the check below would prove nothing, so the test stops here.
    ASSERT_LT(free.width(), 960);
    EXPECT_TRUE(free.contains(view.geometry())) << view.width() << "x" << view.height();
}

TEST_F(WeekViewTest, TodayHasALineAtTheTimeOfDay) {
    open();
    const QImage shown = viewport()->grab().toImage();
    const WeekPictureLayout layout = canvas().pictureLayout();
    // The height of 08:30, the fixed clock's time, in the viewport. The document has no timers, so
    // no entry covers the line in the middle of a column.
    const int y = canvas().toViewport(QPointF(0, layout.y(8 * 3600 + 30 * 60))).y();
    const auto at = [&](int day) {
        return shown.pixelColor(
            static_cast<int>(layout.dayColumn(day).center().x() * shown.devicePixelRatio()),
            static_cast<int>(y * shown.devicePixelRatio()));
    };
    EXPECT_EQ(at(3), QColor(0xD0, 0x10, 0x10));
    // The neighbours, Tuesday and Thursday, must not have the line's colour at that height: it is
    // drawn across today's column and not across the week.
    EXPECT_NE(at(2), QColor(0xD0, 0x10, 0x10));
    EXPECT_NE(at(4), QColor(0xD0, 0x10, 0x10));
}

}  // namespace
