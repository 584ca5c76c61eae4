// Where the picture of the week puts each entry, and what it paints there.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "print/WeekPicturePainter.h"
#include "print/WeekSheetPainter.h"

namespace {

// Round numbers keep the expected places easy to work out: a column is 100 wide and a whole day 24
// * 24 = 576 high.
constexpr double Left = 60, Top = 30, Width = 700, HourHeight = 24, MarkerHeight = 14;
constexpr double ColumnWidth = Width / 7;

// Clock time as seconds since midnight, so at(7, 15) is 26100.
int at(int h, int m = 0) {
    return h * 3600 + m * 60;
}

// Without an end the entry is a moment, and its end is set to its start. An end earlier than the
// start belongs to the next day: 23:00 to 01:30 is past midnight. A period of equal start and end
// is not.
PictureEntry entry(int day, int slot, TimerType type, int start, int end = -1) {
    PictureEntry e;
    e.day = day;
    e.slot = slot;
    e.number = static_cast<std::uint8_t>(slot);
    e.type = type;
    e.period = end >= 0;
    e.start = start;
    e.end = end >= 0 ? end : start;
    e.pastMidnight = e.period && end < start;
    return e;
}

WeekPicture pictureOf(std::vector<PictureEntry> entries) {
    WeekPicture p;
    p.program = 1;
    // Numbers the entries by their place in the list; the tests find an entry's pieces again by
    // this number, in the piece's index.
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].entry = static_cast<int>(i);
    p.entries = std::move(entries);
    return p;
}

// The rectangle gives only the left, top and width. Its height of 0 does not matter, as the height
// of the columns follows from hourHeight.
WeekPictureLayout layout(double hourHeight = HourHeight) {
    return WeekPictureLayout(QRectF(Left, Top, Width, 0), hourHeight, MarkerHeight);
}

// Days count from 1, so day 3 starts at 60 + 2 * 100 = 260.
QRectF column(int day, double top, double height) {
    return QRectF(Left + (day - 1) * ColumnWidth, top, ColumnWidth, height);
}

// Compares with a small tolerance, since the places come from floating-point divisions such as a
// third of a column.
void expectRect(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.left(), expected.left(), 1e-6);
    EXPECT_NEAR(actual.top(), expected.top(), 1e-6);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
}

TEST(WeekPictureGeometry, APeriodIsABlockFromStartToEnd) {
    const auto pieces =
        layOutPicture(pictureOf({entry(2, 5, TimerType::Tracks, at(8), at(9, 30))}), layout());
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].day, 2);
    EXPECT_FALSE(pieces[0].continues || pieces[0].continued);
    // 08:00 to 09:30 starts at 30 + 8 * 24 = 222 and is 36 high.
    expectRect(pieces[0].rect, column(2, Top + 8 * HourHeight, 1.5 * HourHeight));
}

TEST(WeekPictureGeometry, AMomentIsAMarkerOfNoLength) {
    const auto pieces =
        layOutPicture(pictureOf({entry(1, 3, TimerType::Segment, at(7, 15))}), layout());
    ASSERT_EQ(pieces.size(), 1u);
    // Its top is its start; its height is the label's, whatever the zoom.
    expectRect(pieces[0].rect, column(1, Top + 7.25 * HourHeight, MarkerHeight));
    const auto zoomed =
        layOutPicture(pictureOf({entry(1, 3, TimerType::Segment, at(7, 15))}), layout(96));
    // At four times the hour height the marker stays 14 high.
    EXPECT_NEAR(zoomed[0].rect.height(), MarkerHeight, 1e-6);
}

TEST(WeekPictureGeometry, APeriodPastMidnightGoesOnAtTheTopOfTheNextDay) {
    const struct {
        const char* what;
        int day, nextDay;
    } cases[] = {{"Wednesday into Thursday", 3, 4}, {"Sunday into Monday", 7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pieces = layOutPicture(
            pictureOf({entry(c.day, 9, TimerType::Radio, at(23), at(1, 30))}), layout());
        ASSERT_EQ(pieces.size(), 2u);
        // The order of the two pieces is left open, so they are told apart by their day.
        const auto& evening = pieces[0].day == c.day ? pieces[0] : pieces[1];
        const auto& morning = pieces[0].day == c.day ? pieces[1] : pieces[0];
        EXPECT_EQ(evening.day, c.day);
        EXPECT_TRUE(evening.continues);
        EXPECT_FALSE(evening.continued);
        expectRect(evening.rect, column(c.day, Top + 23 * HourHeight, HourHeight));
        EXPECT_EQ(morning.day, c.nextDay);
        EXPECT_TRUE(morning.continued);
        EXPECT_FALSE(morning.continues);
        // The part after midnight starts at the very top and is 1.5 * 24 = 36 high. Both parts
        // carry the index of the one entry, so a click on either leads to the same timer.
        expectRect(morning.rect, column(c.nextDay, Top, 1.5 * HourHeight));
        EXPECT_EQ(evening.index, 0);
        EXPECT_EQ(morning.index, 0);
    }
}

TEST(WeekPictureGeometry, ZoomScalesTheClockAndPointsMapBack) {
    const WeekPicture p = pictureOf({entry(5, 1, TimerType::Device, at(6), at(18))});
    for (double hourHeight : {12.0, 24.0, 60.0, 480.0}) {
        SCOPED_TRACE(hourHeight);
        const WeekPictureLayout l = layout(hourHeight);
        const auto pieces = layOutPicture(p, l);
        ASSERT_EQ(pieces.size(), 1u);
        expectRect(pieces[0].rect, column(5, Top + 6 * hourHeight, 12 * hourHeight));
        EXPECT_NEAR(l.columns().height(), 24 * hourHeight, 1e-6);
        // The way back must hit the exact second even at 12 units an hour, where one unit is 300
        // seconds. That works only while y keeps its fraction: 13:37 lies 163.4 below the top.
        EXPECT_EQ(l.secondAt(l.y(at(13, 37))), at(13, 37));
        EXPECT_EQ(l.dayAt(pieces[0].rect.center().x()), 5);
    }
    // The left edge belongs to day 1 and the right edge to no day, which dayAt reports as 0.
    const WeekPictureLayout l = layout();
    EXPECT_EQ(l.dayAt(Left - 1), 0);
    EXPECT_EQ(l.dayAt(Left), 1);
    EXPECT_EQ(l.dayAt(Left + Width - 0.5), 7);
    EXPECT_EQ(l.dayAt(Left + Width), 0);
}

// Overlapping entries of a day share its column; one that overlaps none has all of it.
TEST(WeekPictureGeometry, OverlappingEntriesStandSideBySide) {
    // The first two periods overlap and the moment at 09:30 falls into both, so these three need
    // three lanes. The fourth starts at 12:00, after the last of them ended at 11:00, and gets the
    // full width again.
    const WeekPicture p = pictureOf({
        entry(1, 1, TimerType::Tracks, at(8), at(10)),
        entry(1, 2, TimerType::Tracks, at(9), at(11)),
        entry(1, 3, TimerType::Segment, at(9, 30)),
        entry(1, 4, TimerType::Radio, at(12), at(13)),
    });
    const auto pieces = layOutPicture(p, layout());
    ASSERT_EQ(pieces.size(), 4u);
    const double third = ColumnWidth / 3;
    expectRect(pieces[0].rect, QRectF(Left, Top + 8 * HourHeight, third, 2 * HourHeight));
    expectRect(pieces[1].rect, QRectF(Left + third, Top + 9 * HourHeight, third, 2 * HourHeight));
    expectRect(pieces[2].rect,
               QRectF(Left + 2 * third, Top + 9.5 * HourHeight, third, MarkerHeight));
    expectRect(pieces[3].rect, column(1, Top + 12 * HourHeight, HourHeight));
    // Hits go to the piece drawn topmost, and miss between them.
    EXPECT_EQ(pieceAt(pieces, pieces[1].rect.center())->index, 1);
    // 11:30 lies in the gap between the group and the fourth entry.
    EXPECT_EQ(pieceAt(pieces, QPointF(Left + 5, Top + 11.5 * HourHeight)), nullptr);
}

// Rounds to the nearest whole pixel, so the points tested below keep some distance from edges.
QColor pixel(const QImage& image, const QPointF& point) {
    return image.pixelColor(point.toPoint());
}

// The fill says the type, or the mark where there is one; the selected timer is outlined on
// every day; the current time is a line on its day.
TEST(WeekPicturePainting, ColoursOfTypesMarksSelectionAndNow) {
    // Entry 2 sits in slot 7 and carries a mark; entries 0 and 1 are slot 4 on two days. Selecting
    // slot 4 must therefore outline both of those and leave this one alone.
    PictureEntry skipped = entry(2, 7, TimerType::Tracks, at(10), at(11));
    skipped.mark = Mark::NotExecuted;
    const WeekPicture p = pictureOf({entry(1, 4, TimerType::Radio, at(8), at(10)),
                                     entry(3, 4, TimerType::Radio, at(8), at(10)), skipped});
    const WeekPictureLayout l = layout();
    const auto pieces = layOutPicture(p, l);
    // Room for the whole week and a margin of 10: 770 by 616 pixels.
    QImage image(static_cast<int>(Left + Width + 10), static_cast<int>(Top + 24 * HourHeight + 10),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    PictureStyle style;
    style.selectedSlot = 4;
    style.now = std::pair(5, at(12));
    QPainter painter(&image);
    paintWeekPicture(painter, l, p, pieces, style, QRectF(image.rect()));
    // The painter must let go of the image before its pixels are read back.
    painter.end();

    // The entry must have a piece, as the search result is dereferenced directly. With one piece
    // per entry here, the first match is the only one.
    const auto pieceOf = [&pieces](int entry) {
        return *std::find_if(pieces.begin(), pieces.end(),
                             [entry](const PicturePiece& piece) { return piece.index == entry; });
    };
    // Inside, clear of the label at the top left.
    const auto fillOf = [&](int entry) {
        return pixel(image, pieceOf(entry).rect.bottomRight() - QPointF(6, 4));
    };
    EXPECT_EQ(fillOf(0), typeColours(TimerType::Radio).fill);
    EXPECT_EQ(fillOf(1), typeColours(TimerType::Radio).fill);
    EXPECT_EQ(fillOf(2), markColours(Mark::NotExecuted).background);
    // The outline runs just above the block.
    const auto aboveMiddle = [&](int entry) {
        // One pixel above the top edge and half a column in. For entry 0 that is row 221, where
        // the block itself starts at 222.
        return pixel(image, pieceOf(entry).rect.topLeft() + QPointF(ColumnWidth / 2, -1));
    };
    EXPECT_EQ(aboveMiddle(0), style.highlight);
    EXPECT_EQ(aboveMiddle(1), style.highlight);
    EXPECT_NE(aboveMiddle(2), style.highlight);
    // Day 5 at noon is the point 510, 318.
    const QPointF now(column(5, 0, 0).center().x(), l.y(at(12)));
    EXPECT_EQ(pixel(image, now), QColor(0xD0, 0x10, 0x10));
    // The neighbouring day, 12 pixels lower at 12:30, has no entry there and must show the bare
    // background.
    EXPECT_EQ(pixel(image, QPointF(column(4, 0, 0).center().x(), l.y(at(12)) + HourHeight / 2)),
              style.background);
}

}  // namespace
