#pragma once
// The week as a picture on any paint device: seven day columns, Monday to Sunday, on a clock
// from 00:00 to 24:00; a block per period from its start to its end, a short marker per moment
// at its exact minute, each labelled with its times and number, coloured by type and marked as
// the lists mark. The week view on screen and the week sheet's first page share it. QtGui only.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "analysis/WeekPicture.h"

class QPainter;

// Where the picture lies: the day columns side by side in `columns`, whose top is 00:00 and
// which runs hourHeight per hour down to 24:00. Axis and heads lie outside it. The labels are
// measured with the font they are drawn in.
// The font the picture's texts are measured and drawn in, without its size.
QFont weekPictureFont();

class WeekPictureLayout final {
public:
    // A font of lineHeight's height, of the family the program draws in.
    WeekPictureLayout(const QRectF& columns, double hourHeight, double lineHeight);
    WeekPictureLayout(const QRectF& columns, double hourHeight, const QFontMetricsF& metrics);

    const QRectF& columns() const { return m_columns; }
    double hourHeight() const { return m_hourHeight; }
    double lineHeight() const { return m_metrics.height(); }
    const QFontMetricsF& metrics() const { return m_metrics; }
    QRectF dayColumn(int day) const;
    double y(int second) const;
    // The second of the day at y, and the day (1..7) at x, 0 outside the columns.
    int secondAt(double y) const;
    int dayAt(double x) const;

    // Days without an entry as narrow as their name, the others sharing the rest alike; the
    // days are alike without it.
    void narrowEmptyDays(const WeekPicture& picture);
    // One day's column takes the whole width, the others none: a day shown alone.
    void showOnlyDay(int day);
    // The least width of a day with entries in which a marker's label keeps its time, and of
    // one without; the least width of all columns for the picture.
    double minimumDayWidth() const;
    double emptyDayWidth() const;
    double minimumWidth(const WeekPicture& picture) const;

private:
    QRectF m_columns;
    double m_hourHeight;
    QFontMetricsF m_metrics;
    std::array<double, 8> m_dayEdges{};  // left edges of days 1..7, then the right edge
};

// Where an entry's label stands: across its block, along a tall narrow block, or beside it in
// the day's strip of labels (every moment's, and a block's too short or narrow for its own).
enum class LabelPlace : std::uint8_t { Inside, Turned, Beside };

// One piece of an entry. A period past midnight has two: the rest of it stands at the top of
// the next day's column, Monday's after Sunday.
struct PicturePiece {
    int index = 0;  // into WeekPicture::entries
    int day = 1;    // the column
    QRectF rect;    // the block; a moment's marker, centred on its minute
    QRectF label;   // the label's box: in the block, or beside it
    LabelPlace place = LabelPlace::Inside;
    QString text;            // the label, its lines separated by '\n'
    double anchor = 0;       // where a label beside was wanted: the start's height
    bool continues = false;  // goes on at the top of the next day
    bool continued = false;  // the rest of a period of the day before

    // On the block or marker, or on a label beside it.
    bool contains(const QPointF& point) const;
    // The block or marker with a label beside it.
    QRectF bounds() const;
};

// Every entry's pieces, each day's blocks side by side where they overlap and its markers and
// labels beside them, drawn in this order.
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
// The day names above the columns, in `heads` (the columns' width); today's bold. A day too
// narrow for its name shows its last character.
void paintDayHeads(QPainter& painter, const WeekPictureLayout& layout, const QRectF& heads,
                   const PictureStyle& style, int today = 0);
// The hours left of the columns, in `axis` (the columns' height).
void paintTimeAxis(QPainter& painter, const WeekPictureLayout& layout, const QRectF& axis,
                   const PictureStyle& style);
// The legend: the four types' colours, then the marks with their symbols, in as many lines of
// `width` as they need, from `topLeft`; the height the lines take.
double paintPictureLegend(QPainter& painter, const QPointF& topLeft, double width,
                          const PictureStyle& style);
// One line of the legend in area, as the week sheet draws it.
void paintPictureLegend(QPainter& painter, const QRectF& area, const PictureStyle& style);
// The height the legend takes in lines of `width`.
double pictureLegendHeight(const QFontMetricsF& metrics, double width);

// The colours of a type: the stripe or marker, and the fill of an unmarked block.
struct TypeColours {
    QColor strong;
    QColor fill;
};
TypeColours typeColours(TimerType type);
