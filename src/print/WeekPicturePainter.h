#pragma once
// The week as a picture on any paint device: seven day columns, Monday to Sunday, on a clock
// from 00:00 to 24:00; a block per period, a marker per moment, coloured by type and marked as
// the lists mark. The week view on screen and the week sheet's first page share it. QtGui only.

#include <QColor>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "analysis/WeekPicture.h"

class QPainter;

// Where the picture lies: the day columns side by side in `columns`, whose top is 00:00 and
// which runs hourHeight per hour down to 24:00. Axis and heads lie outside it.
class WeekPictureLayout final {
public:
    WeekPictureLayout(const QRectF& columns, double hourHeight, double markerHeight);

    const QRectF& columns() const { return m_columns; }
    double hourHeight() const { return m_hourHeight; }
    double markerHeight() const { return m_markerHeight; }
    QRectF dayColumn(int day) const;
    double y(int second) const;
    // The second of the day at y, and the day (1..7) at x, 0 outside the columns.
    int secondAt(double y) const;
    int dayAt(double x) const;

private:
    QRectF m_columns;
    double m_hourHeight;
    double m_markerHeight;
};

// One rectangle of an entry. A period past midnight has two: the rest of it stands at the top
// of the next day's column, Monday's after Sunday.
struct PicturePiece {
    int index = 0;  // into WeekPicture::entries
    int day = 1;    // the column
    QRectF rect;
    bool continues = false;  // goes on at the top of the next day
    bool continued = false;  // the rest of a period of the day before
};

// Every entry's pieces, each day's side by side where they overlap, drawn in this order.
std::vector<PicturePiece> layOutPicture(const WeekPicture& picture,
                                        const WeekPictureLayout& layout);
// The piece drawn topmost at point, if any.
const PicturePiece* pieceAt(const std::vector<PicturePiece>& pieces, const QPointF& point);

// What the picture is drawn on, and what it shows beside the entries.
struct PictureStyle {
    QColor background = Qt::white;
    QColor grid = QColor(0xD0, 0xD0, 0xD0);
    QColor text = Qt::black;
    QColor highlight = QColor(0x1E, 0x64, 0xC8);
    int selectedSlot = 0;  // its entries outlined, 0 for none
    // The current time of day as a line on its day's column.
    std::optional<std::pair<int, int>> now;  // day, second
    QString emptyText;                       // said across the columns when nothing is drawn
};

// The day columns with their hour lines and the entries; only what meets `exposed` is drawn.
void paintWeekPicture(QPainter& painter, const WeekPictureLayout& layout,
                      const WeekPicture& picture, const std::vector<PicturePiece>& pieces,
                      const PictureStyle& style, const QRectF& exposed);
// The day names above the columns, in `heads` (the columns' width); today's bold.
void paintDayHeads(QPainter& painter, const WeekPictureLayout& layout, const QRectF& heads,
                   const PictureStyle& style, int today = 0);
// The hours left of the columns, in `axis` (the columns' height).
void paintTimeAxis(QPainter& painter, const WeekPictureLayout& layout, const QRectF& axis,
                   const PictureStyle& style);
// One line of the legend: the four types' colours, then the marks with their symbols.
void paintPictureLegend(QPainter& painter, const QRectF& area, const PictureStyle& style);

// The colours of a type: the stripe or marker, and the fill of an unmarked block.
struct TypeColours {
    QColor strong;
    QColor fill;
};
TypeColours typeColours(TimerType type);
