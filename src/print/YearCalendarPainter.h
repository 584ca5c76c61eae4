#pragma once
// The year plan drawn as small month calendars, each day coloured by the program it runs, with
// its marks; the legend; and the whole plan as one landscape page. The calendar window and the
// printed page share it. QtGui only.

#include <QColor>
#include <QPageLayout>
#include <QRectF>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "yearplan/YearPage.h"

class QByteArray;
class QFontMetricsF;
class QPainter;

// The colour of the days a program runs, light enough for black text; silence has its own.
QColor programColour(int program);
QColor silentColour();

// Where one month lies: its title, a row of weekday heads (Monday first), six rows of weeks.
class MonthLayout final {
public:
    MonthLayout(const QRectF& area, Month month);

    Month month() const { return m_month; }
    const QRectF& area() const { return m_area; }
    QRectF titleRect() const;
    QRectF headRect(int weekday) const;
    // The cell of a date of this month; an empty rectangle for another month's.
    QRectF cell(Date date) const;
    std::optional<Date> dateAt(const QPointF& point) const;

private:
    QRectF m_area;
    Month m_month;
    double m_row = 0;  // the height of a row
    double m_column = 0;
    int m_firstColumn = 0;  // of the month's first day, 0 Monday
};

// Twelve months from first, columns across and rows down, with a gap between them.
std::vector<MonthLayout> monthGrid(const QRectF& area, Month first, int columns, int gap);

// What the calendar shows beside the days.
struct CalendarStyle {
    std::optional<Date> today;
    std::optional<Date> focus;  // outlined: the date the keys move
    std::optional<std::pair<Date, Date>> selection;
    QColor background = Qt::white;
    QColor text = Qt::black;
    QColor grid = QColor(0xC8, 0xC8, 0xC8);
    QColor highlight = QColor(0x1E, 0x64, 0xC8);
};

// The month's days among `days` (consecutive dates, any span), each coloured and marked.
void paintMonth(QPainter& painter, const MonthLayout& layout, const std::vector<YearDay>& days,
                const CalendarStyle& style);
// The legend's programs, then the marks, in lines of the area's width from its top; the
// height it takes.
double paintCalendarLegend(QPainter& painter, const QRectF& area,
                           const std::vector<LegendEntry>& legend, const CalendarStyle& style);
double calendarLegendHeight(const QFontMetricsF& metrics, double width,
                            const std::vector<LegendEntry>& legend, const CalendarStyle& style);
// What the marks of a day mean, for a tool tip: "单日：…", "两个时段重叠", ...
std::vector<std::string> dayMarkWords(const YearDay& day);

// A4 across, margins of 10 mm.
QPageLayout yearPageLayout();
// The page into `page` (device units): title, the twelve months, the legend, every change.
void paintYearPage(QPainter& painter, const QRectF& page, const YearPage& yearPage);
// The page as a one-page PDF in memory; false when it could not be drawn.
bool yearPagePdf(const YearPage& yearPage, QByteArray& pdf);
