// Where the picture of the week puts each entry, and what it paints there.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/TextFormat.h"
#include "print/WeekPicturePainter.h"
#include "print/WeekSheetPainter.h"

namespace {

// The expected rectangles below are worked out by hand from these numbers: a day is 700 / 7 = 100
// wide and an hour 24 high, so 08:00 on day 2 lies at x = 60 + 100 = 160 and y = 30 + 8 * 24 =
// 222.
constexpr double Left = 60, Top = 30, Width = 700, HourHeight = 24, MarkerHeight = 14;
constexpr double ColumnWidth = Width / 7;

// Seconds since midnight, the unit of the entries' start and end: at(7, 15) is 7 * 3600 + 15 * 60
// = 26100.
int at(int h, int m = 0) {
    return h * 3600 + m * 60;
}

// Without an end the entry is a moment: `period` stays false and the end is set equal to the
// start. An end of at(0) is still a period, as only negative values count as none.
PictureEntry entry(int day, int slot, TimerType type, int start, int end = -1) {
    PictureEntry e;
    e.day = day;
    e.slot = slot;
    e.number = static_cast<std::uint8_t>(slot);
    e.type = type;
    e.period = end >= 0;
    e.start = start;
    e.end = end >= 0 ? end : start;
    // An end earlier in the day than the start can only mean the next day: 23:00 to 01:30 gives
    // 5400 < 82800. Equal times do not count as past midnight.
    e.pastMidnight = e.period && end < start;
    // The bytes as stored, which the labels show.
    const auto bcd = [](int v) { return static_cast<std::uint8_t>((v / 10) << 4 | v % 10); };
    // Hour, minute and second of the start, then of the end, one decimal digit to each half byte:
    // 45 becomes 4 << 4 | 5 = 0x45. This must agree with the seconds above, since labels are made
    // from these bytes and positions from the seconds.
    e.times = {bcd(start / 3600), bcd(start / 60 % 60), bcd(start % 60),
               bcd(e.end / 3600), bcd(e.end / 60 % 60), bcd(e.end % 60)};
    return e;
}

std::string clockOf(int second) {
    return twoDigits(second / 3600) + ":" + twoDigits(second / 60 % 60);
}

// Numbers the entries by their place in the vector, which lets the tests go from a piece's index
// back to its entry. The vector is taken by value, so it can be numbered and then moved into the
// picture.
WeekPicture pictureOf(std::vector<PictureEntry> entries) {
    WeekPicture p;
    p.program = 1;
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].entry = static_cast<int>(i);
    p.entries = std::move(entries);
    return p;
}

// The rectangle gives only left, top and width. Its height of 0 has no bearing on the result, as
// the columns are expected to be 24 times the hour height.
WeekPictureLayout layout(double hourHeight = HourHeight) {
    return WeekPictureLayout(QRectF(Left, Top, Width, 0), hourHeight, MarkerHeight);
}

// Days count from 1, so day 1 begins at Left itself and day 7 at 60 + 6 * 100 = 660.
QRectF column(int day, double top, double height) {
    return QRectF(Left + (day - 1) * ColumnWidth, top, ColumnWidth, height);
}

// Compares the edges with a small tolerance, because positions come from divisions and sums of
// doubles that need not agree to the last bit.
void expectRect(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.left(), expected.left(), 1e-6);
    EXPECT_NEAR(actual.top(), expected.top(), 1e-6);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
}

TEST(WeekPictureGeometry, APeriodIsABlockFromStartToEnd) {
    const auto pieces =
        layOutPicture(pictureOf({entry(2, 5, TimerType::Tracks, at(8), at(9, 30))}), layout());
    // ASSERT rather than EXPECT, because the lines after it index into the vector and must not run
    // on an empty one.
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].day, 2);
    EXPECT_FALSE(pieces[0].continues || pieces[0].continued);
    // 08:00 to 09:30 is 1.5 hours: top 30 + 192 = 222 and height 36, over the full column as
    // nothing else is on that day.
    expectRect(pieces[0].rect, column(2, Top + 8 * HourHeight, 1.5 * HourHeight));
}

// A short marker centred on its minute, its label beside it with its time and number, the
// same height at every zoom.
TEST(WeekPictureGeometry, AMomentIsAShortMarkerAtItsMinute) {
    // At 24 an hour 07:15 lies at 30 + 7.25 * 24 = 204, at 96 an hour at 30 + 7.25 * 96 = 726. The
    // marker has to move with the zoom but keep its height.
    for (double hourHeight : {HourHeight, 96.0}) {
        SCOPED_TRACE(hourHeight);
        const WeekPictureLayout l = layout(hourHeight);
        const auto pieces =
            layOutPicture(pictureOf({entry(1, 3, TimerType::Segment, at(7, 15))}), l);
        ASSERT_EQ(pieces.size(), 1u);
        const PicturePiece& marker = pieces[0];
        EXPECT_NEAR(marker.rect.center().y(), l.y(at(7, 15)), 1e-6);
        EXPECT_NEAR(marker.rect.height(), l.lineHeight(), 1e-6);
        // Less than a quarter of the column, 25 here, so that most of the width is left for the
        // label beside the marker.
        EXPECT_LT(marker.rect.width(), ColumnWidth / 4);
        EXPECT_EQ(marker.place, LabelPlace::Beside);
        EXPECT_EQ(marker.text.toStdString(), "07:15 03");
        EXPECT_NEAR(marker.label.center().y(), l.y(at(7, 15)), 1e-6);
        EXPECT_GE(marker.label.left(), marker.rect.right());
        EXPECT_TRUE(column(1, Top, 24 * hourHeight).contains(marker.bounds()));
        // Pointing at the label finds the piece as well as pointing at the marker does. The result
        // is compared by address: pieceAt points into the vector it was given, so that vector has
        // to outlive the pointer.
        EXPECT_EQ(pieceAt(pieces, marker.label.center()), &marker);
    }
}

TEST(WeekPictureGeometry, APeriodPastMidnightGoesOnAtTheTopOfTheNextDay) {
    // The second case is the wrap of the week: after day 7 comes day 1, not day 8.
    const struct {
        const char* what;
        int day, nextDay;
    } cases[] = {{"Wednesday into Thursday", 3, 4}, {"Sunday into Monday", 7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pieces = layOutPicture(
            pictureOf({entry(c.day, 9, TimerType::Radio, at(23), at(1, 30))}), layout());
        ASSERT_EQ(pieces.size(), 2u);
        // The test does not depend on which half comes first in the vector, so it tells them apart
        // by their day.
        const auto& evening = pieces[0].day == c.day ? pieces[0] : pieces[1];
        const auto& morning = pieces[0].day == c.day ? pieces[1] : pieces[0];
        EXPECT_EQ(evening.day, c.day);
        EXPECT_TRUE(evening.continues);
        EXPECT_FALSE(evening.continued);
        // The evening part runs from 23:00 to the bottom of the column, 30 + 552 = 582 to 606. The
        // morning part starts again at the top and is 1.5 * 24 = 36 high.
        expectRect(evening.rect, column(c.day, Top + 23 * HourHeight, HourHeight));
        EXPECT_EQ(morning.day, c.nextDay);
        EXPECT_TRUE(morning.continued);
        EXPECT_FALSE(morning.continues);
        expectRect(morning.rect, column(c.nextDay, Top, 1.5 * HourHeight));
        // Both parts lead back to the same entry, so a click on either one can reach the timer it
        // belongs to.
        EXPECT_EQ(evening.index, 0);
        EXPECT_EQ(morning.index, 0);
    }
}

TEST(WeekPictureGeometry, ZoomScalesTheClockAndPointsMapBack) {
    const WeekPicture p = pictureOf({entry(5, 1, TimerType::Device, at(6), at(18))});
    // The same period at several zooms: 06:00 to 18:00 is 144 high at 12 an hour and 5760 at 480.
    // Only the vertical scale changes, the column stays the same.
    for (double hourHeight : {12.0, 24.0, 60.0, 480.0}) {
        SCOPED_TRACE(hourHeight);
        const WeekPictureLayout l = layout(hourHeight);
        const auto pieces = layOutPicture(p, l);
        ASSERT_EQ(pieces.size(), 1u);
        expectRect(pieces[0].rect, column(5, Top + 6 * hourHeight, 12 * hourHeight));
        EXPECT_NEAR(l.columns().height(), 24 * hourHeight, 1e-6);
        // Compared exactly: going from a time to a position and back must not lose a second to
        // rounding, even at 12 an hour, where a second is only 1/300 of a unit.
        EXPECT_EQ(l.secondAt(l.y(at(13, 37))), at(13, 37));
        EXPECT_EQ(l.dayAt(pieces[0].rect.center().x()), 5);
    }
    const WeekPictureLayout l = layout();
    // A column includes its left edge but not its right one, so a point on a border belongs to one
    // day only. At 60 it is day 1, at 760 it is past day 7, and 0 stands for no day.
    EXPECT_EQ(l.dayAt(Left - 1), 0);
    EXPECT_EQ(l.dayAt(Left), 1);
    EXPECT_EQ(l.dayAt(Left + Width - 0.5), 7);
    EXPECT_EQ(l.dayAt(Left + Width), 0);
}

// Overlapping blocks of a day share its column; one that overlaps none has all of it. A moment
// stands beside the blocks, which leave it the room its label needs.
TEST(WeekPictureGeometry, OverlappingBlocksStandSideBySide) {
    // At 60 an hour a minute is one unit. The first two blocks overlap from 09:00 to 10:00 and get
    // 50 each; the third starts at 12:00, after both have ended, and keeps the full 100.
    const auto blocksOnly = layOutPicture(pictureOf({
                                              entry(1, 1, TimerType::Tracks, at(8), at(10)),
                                              entry(1, 2, TimerType::Tracks, at(9), at(11)),
                                              entry(1, 4, TimerType::Radio, at(12), at(13)),
                                          }),
                                          layout(60));
    ASSERT_EQ(blocksOnly.size(), 3u);
    const double half = ColumnWidth / 2;
    expectRect(blocksOnly[0].rect, QRectF(Left, Top + 8 * 60, half, 2 * 60));
    expectRect(blocksOnly[1].rect, QRectF(Left + half, Top + 9 * 60, half, 2 * 60));
    expectRect(blocksOnly[2].rect, column(1, Top + 12 * 60, 60));
    // Hits go to the piece drawn topmost, and miss between them.
    EXPECT_EQ(pieceAt(blocksOnly, blocksOnly[1].rect.center())->index, 1);
    // 11:30 lies at 30 + 690 = 720, below the second block, which ends at 690, and above the
    // third, which starts at 750. A gap between blocks gives a null pointer, not the nearest
    // piece.
    EXPECT_EQ(pieceAt(blocksOnly, QPointF(Left + 5, Top + 11.5 * 60)), nullptr);

    // The moment at 09:30 falls into both blocks, so all three compete for the same column.
    const auto withMoment = layOutPicture(pictureOf({
                                              entry(1, 1, TimerType::Tracks, at(8), at(10)),
                                              entry(1, 2, TimerType::Tracks, at(9), at(11)),
                                              entry(1, 3, TimerType::Segment, at(9, 30)),
                                          }),
                                          layout());
    ASSERT_EQ(withMoment.size(), 3u);
    // The pieces are read by position here, which relies on layOutPicture returning them in the
    // order of the entries when none crosses midnight.
    const PicturePiece& marker = withMoment[2];
    // Both blocks end where the marker begins or before it, and both give up the same width. The
    // tolerance lets a block touch the marker.
    for (int k : {0, 1}) {
        EXPECT_LE(withMoment[k].rect.right(), marker.rect.left() + 1e-6) << k;
        EXPECT_NEAR(withMoment[k].rect.width(), withMoment[0].rect.width(), 1e-6);
    }
    EXPECT_EQ(marker.text.toStdString(), "09:30 03");
    EXPECT_LE(marker.label.right(), column(1, 0, 0).right());
}

// The size is set in pixels rather than points, so the measured widths do not depend on the
// resolution of a screen. Label widths are later compared with these same metrics.
QFontMetricsF labelMetrics(int pixels) {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(pixels);
    return QFontMetricsF(font);
}

// A school day: a device period over the whole day, a short radio period, bells ten minutes
// apart, a bell and its twin at the same minute, a music period with a bell inside it.
WeekPicture schoolDay() {
    // The marks below are set by position in this list, so an entry inserted in the middle shifts
    // them. Index 3 is the 08:45 bell and 4 its twin; 8 is the music period at noon and 9 the bell
    // inside it.
    std::vector<PictureEntry> entries{
        entry(1, 1, TimerType::Device, at(7, 20), at(17, 30)),
        entry(1, 2, TimerType::Radio, at(7, 30), at(7, 50)),
        entry(1, 3, TimerType::Tracks, at(8)),
        entry(1, 4, TimerType::Tracks, at(8, 45)),
        entry(1, 20, TimerType::Tracks, at(8, 45)),
        entry(1, 5, TimerType::Tracks, at(8, 55)),
        entry(1, 6, TimerType::Tracks, at(9, 40)),
        entry(1, 7, TimerType::Tracks, at(9, 50)),
        entry(1, 19, TimerType::Tracks, at(12), at(12, 40)),
        entry(1, 21, TimerType::Tracks, at(12, 10)),
        // Its rest after midnight stands at the top of Monday.
        entry(7, 30, TimerType::Radio, at(23), at(1, 30)),
    };
    entries[0].note = "外部设备";
    entries[3].mark = Mark::Clash;
    entries[4].mark = Mark::NotExecuted;
    // Being hidden is set apart from the mark. The twin has both, while the bell at 12:10 is
    // marked as not executed without being hidden.
    entries[4].hidden = true;
    entries[8].mark = Mark::Clash;
    entries[9].mark = Mark::NotExecuted;
    return pictureOf(std::move(entries));
}

// Every entry has a label that keeps its number and mark whole, within its day's column and
// clear of every other label, at every width down to the least and at any font size; a moment's
// label has its time as well.
TEST(WeekPictureGeometry, EveryEntryIsLabelledWholeAndAlone) {
    const WeekPicture p = schoolDay();
    for (int pixels : {12, 24}) {
        const QFontMetricsF metrics = labelMetrics(pixels);
        // This layout exists only to ask for the least width the font needs, so an empty rectangle
        // and an hour height of 1 are enough.
        const double least = WeekPictureLayout(QRectF(), 1, metrics).minimumDayWidth();
        for (double dayWidth : {least, 1.5 * least, 3 * least}) {
            // Tied to the font size so that the crowding is alike for both fonts. At 3 * 12 = 36
            // an hour, bells ten minutes apart are only 6 apart while their text is 12 pixels
            // high, so labels cannot all stand at their own minute.
            for (double hourHeight : {3.0 * pixels, 6.0 * pixels}) {
                SCOPED_TRACE(testing::Message() << pixels << " px, " << dayWidth << " wide, "
                                                << hourHeight << " an hour");
                const WeekPictureLayout l(QRectF(Left, Top, 7 * dayWidth, 0), hourHeight, metrics);
                const auto pieces = layOutPicture(p, l);
                // One piece more than there are entries, because Sunday's period past midnight
                // also has its rest on Monday.
                ASSERT_EQ(pieces.size(), p.entries.size() + 1);
                for (const PicturePiece& piece : pieces) {
                    const QRectF day = l.dayColumn(piece.day);
                    const PictureEntry& e = p.entries[static_cast<std::size_t>(piece.index)];
                    SCOPED_TRACE(e.slot);
                    const std::string label = piece.text.toStdString();
                    // The number and the mark's symbol are searched for as one string, such as "20
                    // ↷", so a label that drops the mark or breaks the line between the two fails.
                    std::string number = twoDigits(e.number);
                    if (e.mark != Mark::None) number += " " + markSymbol(e.mark);
                    EXPECT_NE(label.find(number), std::string::npos) << label;
                    if (!e.period) {
                        // rfind with position 0 can match only at the very start, so this asks
                        // whether the label begins with the time.
                        EXPECT_EQ(label.rfind(clockOf(e.start), 0), 0u) << label;
                    }
                    // The rest of a period on the next day has to say when it ends. Slot 30 is the
                    // one entry here that goes past midnight, hence the fixed 01:30.
                    if (piece.continued) {
                        EXPECT_NE(label.find("–01:30"), std::string::npos) << label;
                    }
                    double widest = 0;
                    // A label may have several lines, and the widest of them decides whether the
                    // text fits.
                    for (const QString& line : piece.text.split(QChar('\n')))
                        widest = std::max(widest, metrics.horizontalAdvance(line));
                    const bool turned = piece.place == LabelPlace::Turned;
                    // Turned text runs along the height of its label, so there the length of the
                    // line is held against the height instead of the width.
                    EXPECT_LE(widest, (turned ? piece.label.height() : piece.label.width()) + 1e-6);
                    EXPECT_GE(piece.label.left(), day.left() - 1e-6);
                    EXPECT_LE(piece.label.right(), day.right() + 1e-6);
                    // A label inside its block, upright or turned, has to stay within that block.
                    // Only labels beside their pieces can be moved about, and those are compared
                    // with each other below.
                    if (piece.place != LabelPlace::Beside) {
                        EXPECT_TRUE(piece.rect.contains(piece.label)) << label;
                        continue;
                    }
                    for (const PicturePiece& other : pieces) {
                        // Skips the piece itself by address, as a label would otherwise be found
                        // to overlap itself.
                        if (&other == &piece || other.place != LabelPlace::Beside) continue;
                        EXPECT_FALSE(other.label.intersects(piece.label))
                            << label << " / " << other.text.toStdString();
                    }
                }
            }
        }
    }
}

// A start and its twin at the same minute: two markers side by side, two labels.
TEST(WeekPictureGeometry, TwinsHaveAMarkerEach) {
    const WeekPicture p = schoolDay();
    const QFontMetricsF metrics = labelMetrics(12);
    const double least = WeekPictureLayout(QRectF(), 1, metrics).minimumDayWidth();
    const auto pieces =
        layOutPicture(p, WeekPictureLayout(QRectF(Left, Top, 7 * least, 0), 72, metrics));
    // Returns a reference to the element in `pieces`, not a copy, because the checks below compare
    // addresses with what pieceAt returns. The slot must be in the picture, as the search result
    // is dereferenced directly.
    const auto ofSlot = [&](int slot) -> const PicturePiece& {
        return *std::find_if(pieces.begin(), pieces.end(), [&](const PicturePiece& piece) {
            return p.entries[static_cast<std::size_t>(piece.index)].slot == slot;
        });
    };
    const PicturePiece& first = ofSlot(4);
    const PicturePiece& twin = ofSlot(20);
    // Equal centres mean neither bell is shifted off its minute to make room. They are kept apart
    // sideways, and each one can be picked by its marker and by its label.
    EXPECT_NEAR(first.rect.center().y(), twin.rect.center().y(), 1e-6);
    EXPECT_FALSE(first.rect.intersects(twin.rect));
    EXPECT_EQ(pieceAt(pieces, twin.rect.center()), &twin);
    EXPECT_EQ(pieceAt(pieces, twin.label.center()), &twin);
    EXPECT_EQ(twin.text.toStdString(), "08:45 20 ↷");
}

// A block says its times and note across it where they fit, along it where it is tall and
// narrow, and beside it where it is short.
TEST(WeekPictureGeometry, ABlocksLabelStandsWhereItFits) {
    // The period lasts 10 hours 10 minutes: 610 high at 60 an hour, but only about 10 at 1 an
    // hour, less than one line of 12 pixel text. That is what drives the last case to a label
    // beside the block.
    const QFontMetricsF metrics = labelMetrics(12);
    PictureEntry device = entry(1, 1, TimerType::Device, at(7, 20), at(17, 30));
    device.note = "外部设备";
    const struct {
        const char* what;
        double dayWidth, hourHeight;
        PictureEntry entry;
        LabelPlace place;
        // The note is part of the label only when it stands in the block. Beside the block the
        // times and the number are kept and the note is left out.
        const char* text;
    } cases[] = {
        {"wide and tall", 300, 60, device, LabelPlace::Inside, "07:20–17:30 01 外部设备"},
        {"narrow and tall: along", 40, 60, device, LabelPlace::Turned, "07:20–17:30 01 外部设备"},
        {"short: beside", 300, 1, device, LabelPlace::Beside, "07:20–17:30 01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WeekPictureLayout l(QRectF(Left, Top, 7 * c.dayWidth, 0), c.hourHeight, metrics);
        const auto pieces = layOutPicture(pictureOf({c.entry}), l);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].place, c.place);
        EXPECT_EQ(pieces[0].text.toStdString(), c.text);
    }
}

// Days without an entry are as narrow as their names; the others share the rest alike.
TEST(WeekPictureGeometry, EmptyDaysAreNarrow) {
    // Not const, since narrowEmptyDays changes the widths of the columns in place.
    WeekPictureLayout l(QRectF(Left, Top, Width, 0), HourHeight, labelMetrics(12));
    // The period from 22:00 on day 3 ends at 01:00 on day 4, so three days are in use although
    // only two have an entry of their own.
    const WeekPicture p = pictureOf(
        {entry(1, 1, TimerType::Tracks, at(8)), entry(3, 2, TimerType::Radio, at(22), at(1))});
    // Three days in use at their least width and four empty ones as narrow as allowed: the least
    // the whole week can be squeezed into.
    EXPECT_DOUBLE_EQ(l.minimumWidth(p), 3 * l.minimumDayWidth() + 4 * l.emptyDayWidth());
    l.narrowEmptyDays(p);
    const double empty = l.emptyDayWidth();
    // What the four empty days leave of the 700 is divided evenly between the three others.
    const double busy = (Width - 4 * empty) / 3;
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        // Thursday has the rest of Wednesday's period.
        const bool hasEntries = day == 1 || day == 3 || day == 4;
        EXPECT_NEAR(l.dayColumn(day).width(), hasEntries ? busy : empty, 1e-6);
        // Finding the day under a point has to follow the uneven widths too, not a seventh of the
        // total.
        EXPECT_EQ(l.dayAt(l.dayColumn(day).center().x()), day);
    }
    EXPECT_NEAR(l.dayColumn(7).right(), Left + Width, 1e-6);
}

// A date's column alone: the day's own entries and the rest of the day before's period past
// midnight, across the whole width; nothing of the other days.
TEST(WeekPictureGeometry, OneDayShownAloneTakesTheWholeWidth) {
    // Two periods cross midnight, one into Saturday and one out of it. The Sunday entry is the one
    // that must not turn up in Saturday's picture.
    const WeekPicture week = pictureOf(
        {entry(5, 1, TimerType::Device, at(23), at(1)), entry(6, 2, TimerType::Tracks, at(8)),
         entry(6, 3, TimerType::Radio, at(22), at(2)), entry(7, 4, TimerType::Tracks, at(9))});
    const WeekPicture saturday = dayPicture(week, 6);
    ASSERT_EQ(saturday.entries.size(), 3u);
    EXPECT_EQ(saturday.entries[0].slot, 1);
    EXPECT_EQ(saturday.entries[1].slot, 2);
    EXPECT_EQ(saturday.entries[2].slot, 3);
    // Each entry's own number agrees with its place in the smaller picture, so a piece's index can
    // be used with it just as with a whole week.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(saturday.entries[static_cast<std::size_t>(i)].entry, i);

    WeekPictureLayout l = layout();
    l.showOnlyDay(6);
    expectRect(l.dayColumn(6), QRectF(Left, Top, Width, 24 * HourHeight));
    EXPECT_EQ(l.dayAt(Left + 1), 6);
    EXPECT_EQ(l.dayAt(Left + Width - 1), 6);
    std::vector<PicturePiece> pieces;
    // Both periods that cross midnight also have a part outside Saturday, Friday evening and
    // Sunday morning. Only the pieces of the day shown are checked.
    for (const PicturePiece& p : layOutPicture(saturday, l))
        if (p.day == 6) pieces.push_back(p);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(pieces[0].continued) << "Friday's period goes on into Saturday";
    EXPECT_NEAR(pieces[0].rect.top(), Top, 1e-6);
    for (const PicturePiece& p : pieces) {
        EXPECT_GE(p.bounds().left(), Left - 1e-6);
        EXPECT_LE(p.bounds().right(), Left + Width + 1e-6);
    }
}

// Rounds to the nearest pixel. The point has to lie inside the image.
QColor pixel(const QImage& image, const QPointF& point) {
    return image.pixelColor(point.toPoint());
}

// The fill says the type, or the mark where there is one; the selected timer is outlined on
// every day; the current time is a line on its day.
TEST(WeekPicturePainting, ColoursOfTypesMarksSelectionAndNow) {
    // A mark takes precedence over the type: this entry is of type Tracks but is expected in the
    // colour of its mark. Its slot 7 also makes it the one that is not selected.
    PictureEntry skipped = entry(2, 7, TimerType::Tracks, at(10), at(11));
    skipped.mark = Mark::NotExecuted;
    const WeekPicture p = pictureOf({entry(1, 4, TimerType::Radio, at(8), at(10)),
                                     entry(3, 4, TimerType::Radio, at(8), at(10)), skipped});
    const WeekPictureLayout l = layout();
    const auto pieces = layOutPicture(p, l);
    // 770 by 616 pixels, the whole week with a margin of 10 at the right and the bottom. The
    // format has no alpha channel, so the pixels read back are plain opaque colours.
    QImage image(static_cast<int>(Left + Width + 10), static_cast<int>(Top + 24 * HourHeight + 10),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    PictureStyle style;
    // Selection goes by slot, not by entry: slot 4 occurs on day 1 and on day 3, and both blocks
    // have to be outlined.
    style.selectedSlot = 4;
    style.now = std::pair(5, at(12));
    QPainter painter(&image);
    // Paints the same pieces the checks below look up, laid out with the same `l`, so their
    // rectangles can be used as pixel positions.
    paintWeekPicture(painter, l, p, pieces, style, QRectF(image.rect()));
    painter.end();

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
        // Halfway along the top edge and one pixel above it: for a block at 08:00 that is y = 221,
        // just outside the fill that starts at 222.
        return pixel(image, pieceOf(entry).rect.topLeft() + QPointF(ColumnWidth / 2, -1));
    };
    EXPECT_EQ(aboveMiddle(0), style.highlight);
    EXPECT_EQ(aboveMiddle(1), style.highlight);
    EXPECT_NE(aboveMiddle(2), style.highlight);
    // Noon on day 5 is at x = 510 and y = 30 + 288 = 318.
    const QPointF now(column(5, 0, 0).center().x(), l.y(at(12)));
    EXPECT_EQ(pixel(image, now), QColor(0xD0, 0x10, 0x10));
    // Day 4 has no entries, so its column at 12:30, y = 330, shows the plain background.
    EXPECT_EQ(pixel(image, QPointF(column(4, 0, 0).center().x(), l.y(at(12)) + HourHeight / 2)),
              style.background);
}

}  // namespace
