/*
 * Paints a page of month grids with marked days, a legend and lists of changes and warnings, and
 * can write that page as a PDF in memory. MonthLayout holds the geometry of one month, so that
 * painting a day's cell and finding the date under a point use the same arithmetic. Painting runs
 * from monthGrid through paintMonth to the cell, its marks and then its decorations, each step
 * drawing over the one before. The legend draws its chips with the same mark shapes as the days,
 * so the two stay alike. The PDF function sets up the writer and hands its paint area to
 * paintYearPage, which works down the page from the title.
 */
#include "print/YearCalendarPainter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

// A month of 31 days that starts on a Sunday has 6 blank cells before it, 37 in all, and so
// reaches a sixth week. Each month gets the six rows, used or not, so that months side by side
// line up.
constexpr int WeeksInMonth = 6;
constexpr int RowsInMonth = WeeksInMonth + 2;  // title, weekday heads, weeks
// An A4 page across is 210 mm high; two margins of 10 mm leave the 190 mm that paintYearPage
// divides by, so the two numbers must change together.
constexpr double MarginMm = 10;

const QColor ChangeColour(0x8E, 0x1B, 0x1B);
// Used for the warnings at the foot of the page as well as for the day's mark.
const QColor UnmetColour(0xD0, 0x10, 0x10);
const QColor OverlapColour(0xE0, 0x7B, 0x00);
const QColor DayMarkColour(0x20, 0x20, 0x20);

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// A font sized in the painter's own units, so that it follows the size of the cell and not the
// device's resolution. The size is rounded and kept at 1 or more, as Qt refuses a pixel size of 0:
// 0.4 would round to 0 and becomes 1.
QFont fontOfHeight(double pixels, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// A font sized in points, whose height in pixels depends on the device's resolution. Metrics for
// it must therefore be made with the painter's device, as the callers do.
QFont pageFont(double points, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Finds a day by its distance from the first one, without a search: in a list that starts on 1
// March, 15 March is at index 14. The list must be in date order with no gap and no duplicate. An
// empty list or a date outside it gives null.
const YearDay* dayOf(const std::vector<YearDay>& days, Date date) {
    if (days.empty()) return nullptr;
    const int at = daysBetween(days.front().date, date);
    if (at < 0 || at >= static_cast<int>(days.size())) return nullptr;
    return &days[static_cast<std::size_t>(at)];
}

// The marks, each a shape of its own so that they read without colour too.
enum class DayMark { Single, Overlap, Change, Unmet, Carried };

// The shapes keep to different places, since a day can have several: triangle at the top left,
// square at the bottom right, strip down the left, sign at the top right, band along the bottom.
// Only the band uses `carried`. Pen, brush and font are left changed, so callers set their own
// afterwards or save the painter around the call.
void paintMarkShape(QPainter& painter, DayMark mark, const QRectF& cell, const QColor& carried) {
    const double size = std::min(cell.width(), cell.height());
    switch (mark) {
        case DayMark::Single: {
            const double s = size * 0.38;
            const QPointF corners[3] = {cell.topLeft(), cell.topLeft() + QPointF(s, 0),
                                        cell.topLeft() + QPointF(0, s)};
            painter.setPen(Qt::NoPen);
            painter.setBrush(DayMarkColour);
            painter.drawConvexPolygon(corners, 3);
            break;
        }
        case DayMark::Overlap: {
            const double s = size * 0.26;
            painter.fillRect(QRectF(cell.right() - s, cell.bottom() - s, s, s), OverlapColour);
            break;
        }
        case DayMark::Change:
            // At least one unit wide, so that the strip still shows in a tiny cell: 14% of a width
            // of 5 would be 0.7.
            painter.fillRect(
                QRectF(cell.left(), cell.top(), std::max(1.0, cell.width() * 0.14), cell.height()),
                ChangeColour);
            break;
        case DayMark::Unmet: {
            QFont font = fontOfHeight(cell.height() * 0.62, true);
            painter.setFont(font);
            painter.setPen(UnmetColour);
            painter.drawText(cell.adjusted(0, 0, -size * 0.06, 0), Qt::AlignRight | Qt::AlignTop,
                             QStringLiteral("!"));
            break;
        }
        case DayMark::Carried:
            painter.fillRect(QRectF(cell.left(), cell.bottom() - cell.height() * 0.24, cell.width(),
                                    cell.height() * 0.24),
                             carried);
            break;
    }
}

// Paints the ground first, then the marks, then the number over them. Silent wins over a program;
// a carried program does not fill the cell but only colours the band at its foot, so that it
// differs from a day with an arrangement of its own.
void paintCell(QPainter& painter, const QRectF& cell, const YearDay& day,
               const CalendarStyle& style) {
    // Half a unit off each side leaves a gap of one unit between neighbouring days.
    const QRectF inner = cell.adjusted(0.5, 0.5, -0.5, -0.5);
    if (day.silent) {
        painter.fillRect(inner, silentColour());
        painter.fillRect(inner, QBrush(QColor(0x9E, 0x9E, 0x9E), Qt::BDiagPattern));
    } else if (day.program && !day.carried) {
        painter.fillRect(inner, programColour(day.program));
    } else {
        painter.fillRect(inner, style.background);
    }
    // The order matters where shapes meet: the strip covers the left end of the band, the triangle
    // covers the top of the strip, and the square covers the right end of the band.
    if (day.carried && day.program)
        paintMarkShape(painter, DayMark::Carried, inner, programColour(day.program));
    if (day.changeDay) paintMarkShape(painter, DayMark::Change, inner, {});
    if (day.rule == DateRule::Day) paintMarkShape(painter, DayMark::Single, inner, {});
    if (day.overlapped) paintMarkShape(painter, DayMark::Overlap, inner, {});
    // Coloured days are light in any palette: their numbers stay black.
    const bool coloured = day.silent || (day.program && !day.carried);
    painter.setFont(fontOfHeight(cell.height() * 0.56));
    painter.setPen(coloured ? QColor(Qt::black) : style.text);
    painter.drawText(inner, Qt::AlignCenter, QString::number(day.date.day()));
    if (day.unmet) {
        paintMarkShape(painter, DayMark::Unmet, inner, {});
        painter.setPen(QPen(UnmetColour, std::max(1.0, cell.height() * 0.06)));
        // The triangle mark leaves its dark brush in the painter; without this line the frame of a
        // day with both marks would be filled and hide the day.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inner.adjusted(1, 1, -1, -1));
    }
}

// Comes after the cell is painted, and also for dates without a YearDay. The selection includes
// both its ends, and its first date must not be after its second, or no day matches.
void paintDecorations(QPainter& painter, const QRectF& cell, Date date,
                      const CalendarStyle& style) {
    const double line = std::max(1.0, cell.height() * 0.08);
    painter.setBrush(Qt::NoBrush);
    if (style.selection && style.selection->first <= date && date <= style.selection->second) {
        QColor wash = style.highlight;
        // An alpha of 90 out of 255 lets the day's colour and number show through the wash.
        wash.setAlpha(90);
        painter.fillRect(cell, wash);
    }
    if (style.today && *style.today == date) {
        // The pen is centred on a rectangle drawn in by `line`, so a width of twice that just
        // reaches the cell's edge. In a cell 25 high `line` is 2 and the frame covers 0 to 4.
        painter.setPen(QPen(style.highlight, 2 * line));
        painter.drawRect(cell.adjusted(line, line, -line, -line));
    }
    if (style.focus && *style.focus == date) {
        // Lies on the same rectangle as today's frame but is narrower, so that on a day with both,
        // today's colour still shows on either side: in a cell 25 high it covers 0.5 to 3.5 of the
        // 0 to 4.
        painter.setPen(QPen(style.text, 1.5 * line));
        painter.drawRect(cell.adjusted(line, line, -line, -line));
    }
}

// One item of the legend: its chip, drawn by `chip` in the chip's rectangle, and its words.
struct LegendItem {
    QString text;
    std::function<void(QPainter&, const QRectF&)> chip;
};

// The entries given come first, then the five fixed marks, then today if the style has one. The
// list is thus never empty, which the callers rely on when they take the last place. The chips
// hold a reference to the style, so the items must not outlive it.
std::vector<LegendItem> legendItems(const std::vector<LegendEntry>& legend,
                                    const CalendarStyle& style) {
    std::vector<LegendItem> items;
    for (const LegendEntry& entry : legend) {
        const int program = entry.program;
        items.push_back({qs(entry.text), [program, &style](QPainter& p, const QRectF& r) {
                             const QRectF inner = r.adjusted(0.5, 0.5, -0.5, -0.5);
                             // An entry for program 0 stands for the silent days and gets the same
                             // hatching as in paintCell.
                             if (program == 0) {
                                 p.fillRect(inner, silentColour());
                                 p.fillRect(inner,
                                            QBrush(QColor(0x9E, 0x9E, 0x9E), Qt::BDiagPattern));
                             } else {
                                 p.fillRect(inner, programColour(program));
                             }
                             p.setPen(QPen(style.grid, 0));
                             p.setBrush(Qt::NoBrush);
                             p.drawRect(inner);
                         }});
    }
    const auto mark = [&style](DayMark m) {
        return [m, &style](QPainter& p, const QRectF& r) {
            p.fillRect(r, style.background);
            // Only the carried mark uses a program's colour; the first one serves as the sample.
            paintMarkShape(p, m, r, programColour(1));
            p.setPen(QPen(style.grid, 0));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        };
    };
    items.push_back({QStringLiteral("单日安排"), mark(DayMark::Single)});
    items.push_back({QStringLiteral("时段重叠（按较短的）"), mark(DayMark::Overlap)});
    items.push_back({QStringLiteral("这天起换U盘"), mark(DayMark::Change)});
    items.push_back({QStringLiteral("缺少需要的程序"), mark(DayMark::Unmet)});
    items.push_back({QStringLiteral("未安排：沿用之前的程序"), mark(DayMark::Carried)});
    if (style.today)
        items.push_back({QStringLiteral("今天"), [&style](QPainter& p, const QRectF& r) {
                             p.fillRect(r, style.background);
                             p.setPen(QPen(style.highlight, std::max(1.0, r.height() * 0.16)));
                             p.setBrush(Qt::NoBrush);
                             p.drawRect(r.adjusted(1, 1, -1, -1));
                         }});
    return items;
}

// The items in lines of `width`: the left of each and its line.
struct LegendPlace {
    double x = 0;
    int line = 0;
};

// Places the items from left to right and starts a new line when the next would not fit. With a
// text height of 10 and words 50 wide, an item takes 14 + 3 + 50 + 10 = 77; in a width of 200 two
// fit, and the third, which would end at 231, goes to the next line. The chip's width and the
// space after it must match those in paintCalendarLegend.
std::vector<LegendPlace> legendPlaces(const QFontMetricsF& metrics,
                                      const std::vector<LegendItem>& items, double width) {
    std::vector<LegendPlace> places;
    const double chip = metrics.height() * 1.4, gap = metrics.height();
    double x = 0;
    int line = 0;
    for (const LegendItem& item : items) {
        const double w = chip + metrics.height() * 0.3 + metrics.horizontalAdvance(item.text) + gap;
        // An item wider than the whole line stays at the left of its line; without the test for x
        // > 0 it would leave an empty line above it.
        if (x > 0 && x + w > width) {
            ++line;
            x = 0;
        }
        places.push_back({x, line});
        x += w;
    }
    return places;
}

QString monthTitle(Month month) {
    return qs(month.text());
}

}  // namespace

// Programs count from 1 to 8; any other number, 0 included, gives white instead of an index
// outside the array.
QColor programColour(int program) {
    static const std::array<QColor, 8> colours = {
        QColor(0xA5, 0xD6, 0xA7), QColor(0xFF, 0xCC, 0x80), QColor(0x90, 0xCA, 0xF9),
        QColor(0xF4, 0x8F, 0xB1), QColor(0xCE, 0x93, 0xD8), QColor(0xFF, 0xF1, 0x76),
        QColor(0x80, 0xCB, 0xC4), QColor(0xBC, 0xAA, 0xA4)};
    if (program < 1 || program > 8) return Qt::white;
    return colours[static_cast<std::size_t>(program - 1)];
}

QColor silentColour() {
    return QColor(0xE6, 0xE6, 0xE6);
}

// The height is shared by eight equal rows, the width by seven columns. Weekdays count from 1 for
// Monday, so the first column is 0 for a month that starts on a Monday and 6 for a Sunday.
MonthLayout::MonthLayout(const QRectF& area, Month month)
    : m_area(area),
      m_month(month),
      m_row(area.height() / RowsInMonth),
      m_column(area.width() / 7),
      m_firstColumn(month.first().weekday() - 1) {}

QRectF MonthLayout::titleRect() const {
    return QRectF(m_area.left(), m_area.top(), m_area.width(), m_row);
}

QRectF MonthLayout::headRect(int weekday) const {
    return QRectF(m_area.left() + (weekday - 1) * m_column, m_area.top() + m_row, m_column, m_row);
}

// Counts cells from the Monday of the first week. In a month that starts on a Wednesday, the first
// column is 2, so the 15th has index 16: column 2, and row 2 below the title and heads. A date of
// another month gives an empty rectangle.
QRectF MonthLayout::cell(Date date) const {
    if (Month::of(date) != m_month) return {};
    const int index = m_firstColumn + date.day() - 1;
    return QRectF(m_area.left() + (index % 7) * m_column, m_area.top() + (2 + index / 7) * m_row,
                  m_column, m_row);
}

// The inverse of cell(), and to be changed with it. The title and the weekday heads come out as
// rows -2 and -1 and give no date.
std::optional<Date> MonthLayout::dateAt(const QPointF& point) const {
    if (!m_area.contains(point)) return std::nullopt;
    const int row = static_cast<int>((point.y() - m_area.top()) / m_row) - 2;
    const int column = static_cast<int>((point.x() - m_area.left()) / m_column);
    // QRectF counts its right and bottom edges as inside, so a point just on them can give column
    // 7 or row 6.
    if (row < 0 || row >= WeeksInMonth || column < 0 || column > 6) return std::nullopt;
    // Blank cells give a day below 1 or past the month's end: with a first column of 2, the top
    // left cell gives -1. Date::fromParts gets that number as it is and decides the result.
    const int day = row * 7 + column - m_firstColumn + 1;
    return Date::fromParts(m_month.year, m_month.month, day);
}

// Lays the months out row by row, `gap` apart; the rows are rounded up so that a last, partly
// filled one has room. `columns` must be at least 1. Four columns with a gap of 10 in a width of
// 1030 are (1030 - 30) / 4 = 250 wide each.
std::vector<MonthLayout> monthGrid(const QRectF& area, Month first, int columns, int gap) {
    std::vector<MonthLayout> months;
    const int rows = (MonthsOnPage + columns - 1) / columns;
    const double width = (area.width() - (columns - 1) * gap) / columns;
    const double height = (area.height() - (rows - 1) * gap) / rows;
    for (int k = 0; k < MonthsOnPage; ++k) {
        const QRectF r(area.left() + (k % columns) * (width + gap),
                       area.top() + (k / columns) * (height + gap), width, height);
        months.emplace_back(r, first.plus(k));
    }
    return months;
}

// Fonts are fractions of the row height, so a month scales with its area. The painter's state is
// saved around the whole, because the helpers leave their pens, brushes and fonts behind.
void paintMonth(QPainter& painter, const MonthLayout& layout, const std::vector<YearDay>& days,
                const CalendarStyle& style) {
    painter.save();
    painter.fillRect(layout.area(), style.background);
    const QRectF title = layout.titleRect();
    painter.setFont(fontOfHeight(title.height() * 0.62, true));
    painter.setPen(style.text);
    painter.drawText(title, Qt::AlignCenter, monthTitle(layout.month()));
    painter.setFont(fontOfHeight(title.height() * 0.5));
    static const char* const heads[] = {"一", "二", "三", "四", "五", "六", "日"};
    for (int d = 1; d <= 7; ++d) {
        painter.setPen(d >= 6 ? QColor(0xB0, 0x30, 0x30) : style.text);
        painter.drawText(layout.headRect(d), Qt::AlignCenter, QString::fromUtf8(heads[d - 1]));
    }
    const Month m = layout.month();
    for (std::optional<Date> d = m.first(); d && *d <= m.last(); d = d->plus(1)) {
        const QRectF cell = layout.cell(*d);
        if (const YearDay* day = dayOf(days, *d)) {
            paintCell(painter, cell, *day, style);
        } else {
            // A date outside the list shows only its number, in the pale colour of the grid, and
            // no marks.
            painter.setFont(fontOfHeight(cell.height() * 0.56));
            painter.setPen(style.grid);
            painter.drawText(cell, Qt::AlignCenter, QString::number(d->day()));
        }
        paintDecorations(painter, cell, *d, style);
    }
    painter.restore();
}

// Tells the height before painting. It agrees with what paintCalendarLegend returns only if the
// metrics are those of the painter's font on its device, and the width, legend and style are the
// same.
double calendarLegendHeight(const QFontMetricsF& metrics, double width,
                            const std::vector<LegendEntry>& legend, const CalendarStyle& style) {
    const std::vector<LegendItem> items = legendItems(legend, style);
    const std::vector<LegendPlace> places = legendPlaces(metrics, items, width);
    return (places.back().line + 1) * metrics.height() * 1.4;
}

// Uses the font the painter has on entry, so the caller sets it first. The area gives only the
// corner and the width: its height is not looked at, and the height taken is returned so that the
// caller can go on below.
double paintCalendarLegend(QPainter& painter, const QRectF& area,
                           const std::vector<LegendEntry>& legend, const CalendarStyle& style) {
    painter.save();
    const QFontMetricsF metrics(painter.font(), painter.device());
    const std::vector<LegendItem> items = legendItems(legend, style);
    const std::vector<LegendPlace> places = legendPlaces(metrics, items, area.width());
    const double lineHeight = metrics.height() * 1.4, chip = metrics.height() * 1.4;
    const QFont font = painter.font();
    for (std::size_t k = 0; k < items.size(); ++k) {
        const double top = area.top() + places[k].line * lineHeight;
        const QRectF box(area.left() + places[k].x, top + (lineHeight - metrics.height()) / 2, chip,
                         metrics.height());
        // A chip may change pen, brush and font; restoring keeps that from the words beside it and
        // from the next chip.
        painter.save();
        items[k].chip(painter, box);
        painter.restore();
        painter.setFont(font);
        painter.setPen(style.text);
        painter.drawText(QRectF(box.right() + metrics.height() * 0.3, top,
                                metrics.horizontalAdvance(items[k].text) + 2, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, items[k].text);
    }
    painter.restore();
    return (places.back().line + 1) * lineHeight;
}

// Says in words what the marks of paintCell show, one entry for each mark, so a day can have
// several. A day without marks gives an empty list; being silent is not named here.
std::vector<std::string> dayMarkWords(const YearDay& day) {
    std::vector<std::string> words;
    if (day.changeDay) words.push_back("这天起U盘要换成另一个程序");
    if (day.rule == DateRule::Day)
        words.push_back(day.changesWeekday ? "单日安排：按另一个星期运行" : "单日安排");
    if (day.overlapped) words.push_back("几个时段重叠：按较短的时段");
    if (day.carried) words.push_back("未安排：沿用之前的程序");
    if (day.unmet) words.push_back("缺少需要的程序");
    return words;
}

QPageLayout yearPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

namespace {

// The changes in as many columns as they need, in the font that lets them fit the area.
void paintChanges(QPainter& painter, const QRectF& area, const std::vector<std::string>& lines,
                  const QColor& colour) {
    // The height can be 0 or less when the parts above have used up the page; then nothing is
    // drawn.
    if (lines.empty() || area.height() <= 0) return;
    painter.save();
    // Tries 8 points, then half a point less each time, and takes the first size at which the
    // lines fit. Halves are exact in a double, so the loop does reach 5, where it draws whatever
    // the outcome of the test.
    for (double points = 8; points >= 5; points -= 0.5) {
        painter.setFont(pageFont(points));
        const QFontMetricsF metrics(painter.font(), painter.device());
        double widest = 0;
        for (const std::string& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(qs(line)));
        const int columns =
            std::max(1, static_cast<int>(area.width() / (widest + metrics.height())));
        const int perColumn = std::max(1, static_cast<int>(area.height() / metrics.height()));
        if (columns * perColumn < static_cast<int>(lines.size()) && points > 5) continue;
        const double columnWidth = area.width() / columns;
        painter.setPen(colour);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const int column = static_cast<int>(k) / perColumn;
            // Reached only at the smallest size: lines beyond the last column are left out rather
            // than drawn outside the area.
            if (column >= columns) break;
            const int row = static_cast<int>(k) % perColumn;
            painter.drawText(
                QRectF(area.left() + column * columnWidth, area.top() + row * metrics.height(),
                       columnWidth, metrics.height()),
                Qt::AlignLeft | Qt::AlignVCenter, qs(lines[k]));
        }
        break;
    }
    painter.restore();
}

}  // namespace

// `y` is the top of the next part and moves down with each one, so the order of the steps is the
// order on the page. Lengths in millimetres scale with the height of `page`, while the fonts are
// in points and follow the device; the two match when `page` is the paint area of yearPageLayout.
void paintYearPage(QPainter& painter, const QRectF& page, const YearPage& yearPage) {
    painter.save();
    const double mm = page.height() / 190.0;
    const CalendarStyle style;
    painter.setFont(pageFont(13, true));
    QFontMetricsF metrics(painter.font(), painter.device());
    double y = page.top();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(page.left(), y, page.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, qs(yearPage.title));
    painter.setFont(pageFont(8));
    const QString span =
        qs(yearPage.first.text() + " 至 " + yearPage.first.plus(MonthsOnPage - 1).text() +
           "，制表 " + yearPage.made);
    // Shares the title's line: `metrics` are still those of the title, so both texts are centred
    // on the same height.
    painter.drawText(QRectF(page.left(), y, page.width(), metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, span);
    y += metrics.height() + 2 * mm;
    const QRectF monthsArea(page.left(), y, page.width(), 112 * mm);
    for (const MonthLayout& month : monthGrid(monthsArea, yearPage.first, 4, 4 * mm))
        paintMonth(painter, month, yearPage.days, style);
    y = monthsArea.bottom() + 3 * mm;
    painter.setFont(pageFont(8));
    y += paintCalendarLegend(painter, QRectF(page.left(), y, page.width(), 0), yearPage.legend,
                             style) +
         2 * mm;
    painter.setFont(pageFont(9, true));
    // Metrics keep the font they were made with, so they must be made anew after the change of
    // font.
    metrics = QFontMetricsF(painter.font(), painter.device());
    painter.setPen(Qt::black);
    painter.drawText(QRectF(page.left(), y, page.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     yearPage.changes.empty() ? QStringLiteral("更换U盘：年度安排中没有更换")
                                              : QStringLiteral("更换U盘："));
    y += metrics.height() + mm;
    // The warnings get 4 mm each up to 16 mm, so three take 12 and six take 16 in a smaller font
    // or more columns. Their strip is at the foot of the page, and the changes get what lies
    // between.
    const double warningsHeight =
        yearPage.warnings.empty()
            ? 0
            : std::min<double>(static_cast<double>(yearPage.warnings.size()) * 4 * mm, 16 * mm);
    paintChanges(painter, QRectF(page.left(), y, page.width(), page.bottom() - y - warningsHeight),
                 yearPage.changes, Qt::black);
    paintChanges(painter,
                 QRectF(page.left(), page.bottom() - warningsHeight, page.width(), warningsHeight),
                 yearPage.warnings, UnmetColour);
    painter.restore();
}

// The buffer writes straight into `pdf`, which is emptied first, so earlier contents are lost even
// when the result is false.
bool yearPagePdf(const YearPage& yearPage, QByteArray& pdf) {
    pdf.clear();
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(yearPageLayout());
    // Must come before the paint area is asked for in pixels and before painting begins. At 300
    // dots per inch the 190 mm between the margins are about 2244 pixels.
    writer.setResolution(300);
    writer.setTitle(qs(yearPage.title));
    writer.setCreator(QCoreApplication::applicationName());
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    // The painter's origin is the paint area's corner, inside the margins.
    const QRect paint = writer.pageLayout().paintRectPixels(writer.resolution());
    paintYearPage(painter, QRectF(0, 0, paint.width(), paint.height()), yearPage);
    // Ending the painter completes the document in the buffer, so it is done here, while writer
    // and buffer still exist, and its outcome is the result.
    return painter.end();
}
