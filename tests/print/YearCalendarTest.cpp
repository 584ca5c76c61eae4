// The year plan's months: where each date lies in its month and what its cell is painted with.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <set>

#include "print/YearCalendarPainter.h"

namespace {

// Checks the geometry of a month's grid and the pixels that painting it leaves. The layout test
// asks MonthLayout for a date's cell and then for the date at that cell's centre, so the two
// directions have to agree. The painting test fills a vector of YearDay, paints it into an image
// through the same layout and samples single pixels by date; the last test checks the words for a
// day's marks without painting. Dates are given as text and dereferenced at once, so each text
// must be a valid date.
Date on(const char* text) {
    return *readDate(text).date;
}

TEST(MonthLayoutTest, EveryDateHasItsCellUnderItsWeekday) {
    const struct {
        Month month;
        int firstColumn;  // of day 1, 0 Monday
    } cases[] = {{{2027, 2}, 0}, {{2027, 8}, 6}, {{2028, 2}, 1}, {{2100, 12}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month.text());
        const MonthLayout layout(QRectF(10, 20, 280, 160), c.month);
        // Columns of 40 and rows of 20: two rows go to the title and the weekday heads, which
        // leaves six for weeks. August 2027 needs all six, as six blanks and 31 days take 37
        // cells.
        const double column = 280.0 / 7, row = 160.0 / 8;
        const QRectF first = layout.cell(c.month.first());
        EXPECT_NEAR(first.left(), 10 + c.firstColumn * column, 1e-6);
        EXPECT_NEAR(first.top(), 20 + 2 * row, 1e-6);
        // plus gives an optional, so d is tested before it is dereferenced and the walk also ends
        // if there is no next date.
        for (std::optional<Date> d = c.month.first(); d && *d <= c.month.last(); d = d->plus(1)) {
            const QRectF cell = layout.cell(*d);
            EXPECT_NEAR(cell.left(), 10 + (d->weekday() - 1) * column, 1e-6) << d->text();
            EXPECT_EQ(layout.dateAt(cell.center()), d) << d->text();
        }
        EXPECT_TRUE(layout.cell(c.month.plus(-1).last()).isEmpty());
        EXPECT_EQ(layout.dateAt(layout.titleRect().center()), std::nullopt);
        EXPECT_EQ(layout.dateAt(layout.headRect(3).center()), std::nullopt);
    }
    // The cells after the last day and before the first are no dates.
    const MonthLayout february(QRectF(0, 0, 70, 80), {2027, 2});
    // Cells are 10 by 10 here: x 65 is column 6 and y 55 the fourth week, so the day is 3 * 7 + 6
    // + 1 = 28.
    EXPECT_EQ(february.dateAt(QPointF(65, 55)), on("2027-02-28"));
    EXPECT_EQ(february.dateAt(QPointF(5, 65)), std::nullopt);  // the week after the 28th
    const MonthLayout august(QRectF(0, 0, 70, 80), {2027, 8});
    EXPECT_EQ(august.dateAt(QPointF(5, 25)), std::nullopt);  // the Monday before the 1st
}

YearDay dayOn(const char* text, int program) {
    YearDay d;
    d.date = on(text);
    d.program = program;
    d.rule = DateRule::Period;
    return d;
}

// The colours of a month of days around an exam week, each day's cell sampled where its number
// does not stand.
TEST(MonthPaintingTest, EachDayIsColouredByWhatItRunsAndMarkedByWhatItIs) {
    std::vector<YearDay> days;
    for (std::optional<Date> d = on("2027-06-01"); d && *d <= on("2027-06-30"); d = d->plus(1)) {
        YearDay day = dayOn(d->text().c_str(), 1);
        days.push_back(day);
    }
    // The index is the number of days since 1 June, so days must start there and have no gaps. The
    // reference lets the lines below change the entry in place.
    const auto at = [&days](const char* text) -> YearDay& {
        return days[static_cast<std::size_t>(daysBetween(on("2027-06-01"), on(text)))];
    };
    at("2027-06-21").program = 2;
    at("2027-06-21").changeDay = true;
    at("2027-06-22").program = 2;
    at("2027-06-23").silent = true;
    // A program is set as well, to show further down that silence hides its colour.
    at("2027-06-23").program = 8;
    at("2027-06-24").carried = true;
    at("2027-06-24").rule = DateRule::None;
    at("2027-06-25").unmet = true;
    at("2027-06-25").program = 0;
    // 27 entries stay, the 1st to the 27th, so the 28th is in the month's grid but has no YearDay.
    days.resize(static_cast<std::size_t>(daysBetween(on("2027-06-01"), on("2027-06-28"))));

    QImage image(490, 400, QImage::Format_RGB32);
    // A new QImage has undefined pixels; white also serves as the expected colour of unfilled
    // cells.
    image.fill(Qt::white);
    const MonthLayout layout(QRectF(0, 0, 490, 400), {2027, 6});
    {
        // The block ends the painter before any pixel is read.
        QPainter painter(&image);
        paintMonth(painter, layout, days, CalendarStyle());
    }
    // Left of the number, half-way down: the fill.
    const auto fill = [&](const char* text) {
        // Cells are 70 by 50. 22 June is a Tuesday in the fourth week, its cell starts at (70,
        // 250), and the sample is at (85, 275).
        const QRectF cell = layout.cell(on(text));
        return image.pixelColor(
            QPointF(cell.left() + cell.width() * 0.22, cell.center().y()).toPoint());
    };
    EXPECT_EQ(fill("2027-06-09"), programColour(1));
    EXPECT_EQ(fill("2027-06-22"), programColour(2));
    EXPECT_EQ(fill("2027-06-26"), programColour(1));
    EXPECT_EQ(fill("2027-06-28"), QColor(Qt::white)) << "a date the page has no day of";
    EXPECT_EQ(fill("2027-06-24"), QColor(Qt::white)) << "a carried day is not filled";
    const QRectF carried = layout.cell(on("2027-06-24"));
    EXPECT_EQ(image.pixelColor(QPointF(carried.center().x(), carried.bottom() - 2).toPoint()),
              programColour(1))
        << "but keeps the colour of what it carries along its foot";

    // Silence: its grey and the hatch over it, no program's colour.
    const QRectF silent = layout.cell(on("2027-06-23"));
    std::set<QRgb> seen;
    for (int x = static_cast<int>(silent.left()) + 2; x < silent.left() + silent.width() * 0.3; ++x)
        for (int y = static_cast<int>(silent.top()) + 2; y < silent.bottom() - 2; ++y)
            seen.insert(image.pixel(x, y));
    EXPECT_TRUE(seen.count(silentColour().rgb()));
    // A flat fill would give one colour; a second one shows that the hatch was drawn.
    EXPECT_GT(seen.size(), 1u);
    EXPECT_FALSE(seen.count(programColour(8).rgb()));

    const QRectF change = layout.cell(on("2027-06-21"));
    EXPECT_EQ(image.pixelColor(QPointF(change.left() + 2, change.center().y()).toPoint()),
              QColor(0x8E, 0x1B, 0x1B))
        << "the stick changes: a bar down its left edge";
    const QRectF unmet = layout.cell(on("2027-06-25"));
    EXPECT_EQ(image.pixelColor(QPointF(unmet.left() + 2, unmet.center().y()).toPoint()),
              QColor(0xD0, 0x10, 0x10))
        << "a program missing: a red frame";
}

TEST(MonthPaintingTest, TheMarksAreExplainedInWords) {
    YearDay day = dayOn("2027-10-09", 4);
    day.rule = DateRule::Day;
    day.changesWeekday = true;
    day.overlapped = true;
    day.changeDay = true;
    EXPECT_EQ(dayMarkWords(day),
              (std::vector<std::string>{"这天起U盘要换成另一个程序", "单日安排：按另一个星期运行",
                                        "几个时段重叠：按较短的时段"}));
    YearDay carried = dayOn("2027-08-01", 3);
    // The rule stays Period, so the flag alone has to bring the words.
    carried.carried = true;
    carried.unmet = true;
    EXPECT_EQ(dayMarkWords(carried),
              (std::vector<std::string>{"未安排：沿用之前的程序", "缺少需要的程序"}));
}

}  // namespace
