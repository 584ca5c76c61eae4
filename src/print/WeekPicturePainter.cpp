/*
 * Turns the entries of a week into rectangles on a seven-column clock and draws them with the
 * grid, day heads, hour axis and legend. WeekPictureLayout holds the geometry; layOutPicture
 * builds the pieces from it, paintWeekPicture draws them in list order and pieceAt searches the
 * same list backwards. A piece refers to its entry by index, so painting needs the picture and
 * layout that the pieces were made from. The public painting functions save and restore the
 * painter, while the helpers leave their pens and brushes set.
 */
#include "print/WeekPicturePainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/WeekSheet.h"
#include "platform/TextFormat.h"
#include "print/WeekSheetPainter.h"

namespace {

// Keeps very short periods visible: at 40 per hour one minute would be 0.67 high and is drawn 2
// high.
constexpr double MinimumBlockHeight = 2;
constexpr double Gap = 1;  // between neighbouring pieces
constexpr double StripeWidth = 3;
// Hours between two labels of the axis, the smallest that leaves room for each label.
constexpr std::array<int, 6> AxisSteps = {1, 2, 3, 4, 6, 12};

// Days wrap round within 1 to 7: 3 gives 4, and 7 gives 7 % 7 + 1 = 1.
int nextDay(int day) {
    return day % 7 + 1;
}

// Reads two BCD bytes, hour then minute, so time must point at two readable bytes.
QString clockText(const std::uint8_t* time) {
    return QString::fromStdString(bcdToText(time[0]) + ":" + bcdToText(time[1]));
}

// The rectangle spans the whole day column; placeInLanes narrows it later. minHeight stretches it
// downwards, so the top stays true to the start even where the bottom no longer shows the end.
QRectF spanRect(const WeekPictureLayout& layout, int day, int from, int to, double minHeight) {
    const QRectF column = layout.dayColumn(day);
    const double top = layout.y(from);
    const double bottom = std::max(layout.y(to), top + minHeight);
    return QRectF(column.left(), top, column.width(), bottom - top);
}

// Pieces that overlap share their column in lanes, each as wide as the most lanes any of them
// needs; the pieces come in the order of their tops.
void placeInLanes(std::vector<PicturePiece>& day, const QRectF& column) {
    // One value per lane of the current cluster: the bottom of the last piece put there. A cluster
    // is a run of pieces linked by overlap, and its widths can be set only when its last piece is
    // known, as that fixes the number of lanes.
    std::vector<double> laneBottoms;
    std::vector<std::size_t> lanes(day.size());
    std::size_t clusterBegin = 0;
    double clusterBottom = 0;
    // Divides by the number of lanes, so a piece must have been placed since the last clear; the
    // conditions at both calls ensure it.
    const auto finishCluster = [&](std::size_t end) {
        const double width = column.width() / static_cast<double>(laneBottoms.size());
        for (std::size_t k = clusterBegin; k < end; ++k) {
            QRectF& r = day[k].rect;
            // setLeft leaves the right edge where it was and so changes the width, which setWidth
            // then puts right.
            r.setLeft(column.left() + static_cast<double>(lanes[k]) * width);
            r.setWidth(width);
        }
        laneBottoms.clear();
    };
    for (std::size_t k = 0; k < day.size(); ++k) {
        const QRectF& r = day[k].rect;
        // A piece that starts at or below the lowest bottom so far opens a new cluster. Touching
        // edges count as apart, so 08:00 to 09:00 and 09:00 to 10:00 both keep the full column.
        if (k > clusterBegin && r.top() >= clusterBottom) {
            finishCluster(k);
            clusterBegin = k;
        }
        // Takes the first lane that is free at this top. Pieces from 0 to 30, 10 to 15 and 20 to
        // 40 get lanes 0, 1 and 1, as the third fits below the second, and all three become half a
        // column wide.
        const auto free = std::find_if(laneBottoms.begin(), laneBottoms.end(),
                                       [&r](double bottom) { return bottom <= r.top(); });
        lanes[k] = static_cast<std::size_t>(free - laneBottoms.begin());
        if (free == laneBottoms.end())
            laneBottoms.push_back(r.bottom());
        else
            *free = r.bottom();
        // The maximum lets a long piece hold the cluster open past shorter ones that start after
        // it.
        clusterBottom = k == clusterBegin ? r.bottom() : std::max(clusterBottom, r.bottom());
    }
    // The last cluster has no later piece to close it, and an empty day has no lanes to divide by.
    if (!day.empty()) finishCluster(day.size());
}

QString entryLabel(const PictureEntry& e) {
    QString label = QString::fromStdString(twoDigits(e.number));
    if (e.mark != Mark::None) label += QChar(' ') + QString::fromStdString(markSymbol(e.mark));
    if (e.damaged) label += QStringLiteral(" ?");
    return label;
}

// A moment has a start but no end to show. The end's hour and minute begin at offset 3 of times.
QString spanText(const PictureEntry& e) {
    const QString start = clockText(e.times.data());
    if (!e.period) return start;
    return start + QStringLiteral("–") + clockText(e.times.data() + 3);
}

// The colour tells the mark, or the type where there is none; a mark other than a note doubles the
// width, and dashes stand for damaged times.
QPen outline(const PictureEntry& e) {
    const MarkColours marks = markColours(e.mark);
    QPen pen(e.mark == Mark::None ? typeColours(e.type).strong : marks.symbol);
    pen.setWidthF(e.mark == Mark::None || e.mark == Mark::Note ? 1 : 2);
    if (e.damaged) pen.setStyle(Qt::DashLine);
    return pen;
}

// A block's outline, open at the edge where it goes on in another column.
void drawOutline(QPainter& painter, const QRectF& r, const PicturePiece& piece) {
    // Draws with the caller's pen. A period from 23:00 to 01:00 has no bottom line on its first
    // day and no top line on the next.
    if (!piece.continued) painter.drawLine(r.topLeft(), r.topRight());
    if (!piece.continues) painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.drawLine(r.topRight(), r.bottomRight());
}

// The height decides how much is written. With a line height of 12, a piece below 10 gets nothing,
// one from 10 to under 24 gets the label alone, and one from 24 up gets the times as well if they
// fit.
void paintLabel(QPainter& painter, const QRectF& r, const PictureEntry& e, double lineHeight) {
    if (r.height() < lineHeight - 2 || r.width() < lineHeight) return;
    const QRectF text = r.adjusted(StripeWidth + 2, 0, -2, 0);
    painter.setPen(Qt::black);
    if (r.height() < 2 * lineHeight) {
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, entryLabel(e));
        return;
    }
    // Times cut short would read as other times: they stand only where they fit whole.
    const QString times = spanText(e);
    const bool timesFit = QFontMetricsF(painter.font()).horizontalAdvance(times) <= text.width();
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop,
                     timesFit ? entryLabel(e) + QChar('\n') + times : entryLabel(e));
}

// Paints from back to front: fill, type stripe, outline, marker, label and last the selection, so
// that nothing of the piece covers the highlight.
void paintPiece(QPainter& painter, const PictureEntry& e, const PicturePiece& piece,
                const PictureStyle& style, double lineHeight) {
    const TypeColours type = typeColours(e.type);
    // Both sides give up Gap, so neighbouring pieces stand 2 apart. The piece's own rect, which
    // pieceAt tests, stays as it is.
    const QRectF r = piece.rect.adjusted(Gap, 0, -Gap, 0);
    // A mark's background replaces the type's fill; the stripe drawn next still tells the type.
    painter.fillRect(r, e.mark == Mark::None ? type.fill : markColours(e.mark).background);
    painter.fillRect(QRectF(r.left(), r.top(), StripeWidth, r.height()), type.strong);
    painter.setPen(outline(e));
    drawOutline(painter, r, piece);
    if (!e.period) {
        // A moment: a line across at its start with an arrowhead, its label below.
        painter.setPen(QPen(type.strong, 2));
        painter.drawLine(r.topLeft(), r.topRight());
        // The arrowhead is centred on the start line, so half of it reaches above the piece. The
        // limit keeps the other half within a piece lower than 5.
        const double h = std::min(5.0, r.height());
        painter.setBrush(type.strong);
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF({r.topLeft() + QPointF(0, -h), r.topLeft() + QPointF(h, 0),
                                       r.topLeft() + QPointF(0, h)}));
        // drawRect fills with the current brush, so the highlight below would cover the block if
        // this stayed set.
        painter.setBrush(Qt::NoBrush);
    }
    paintLabel(painter, r, e, lineHeight);
    // The comparison is by slot, so both pieces of a period past midnight are highlighted, and so
    // are other entries of that slot.
    if (e.slot != style.selectedSlot) return;
    painter.setPen(QPen(style.highlight, 2));
    painter.drawRect(r.adjusted(-1, -1, 1, 1));
}

void paintGrid(QPainter& painter, const WeekPictureLayout& layout, const PictureStyle& style,
               const QRectF& exposed) {
    const QRectF& columns = layout.columns();
    painter.fillRect(columns.intersected(exposed), style.background);
    const bool halves = layout.hourHeight() >= 48;
    QColor half = style.grid;
    half.setAlpha(half.alpha() / 2);
    // Counts half hours, 0 to 48: step 17 is 17 * 1800 s, or 08:30. Odd steps are drawn only where
    // an hour is at least 48 high.
    for (int step = 0; step <= 48; ++step) {
        if (step % 2 && !halves) continue;
        const double y = layout.y(step * 1800);
        // The slack of 1 keeps a line that lies just on the edge of the exposed area.
        if (y < exposed.top() - 1 || y > exposed.bottom() + 1) continue;
        painter.setPen(QPen(step % 2 ? half : style.grid, 0));
        painter.drawLine(QPointF(columns.left(), y), QPointF(columns.right(), y));
    }
    painter.setPen(QPen(style.grid, 0));
    // Seven columns need eight lines: the eighth is the right edge, for which there is no
    // dayColumn.
    for (int day = 1; day <= 8; ++day) {
        const double x = day <= 7 ? layout.dayColumn(day).left() : columns.right();
        painter.drawLine(QPointF(x, std::max(columns.top(), exposed.top())),
                         QPointF(x, std::min(columns.bottom(), exposed.bottom())));
    }
}

void paintEmptyText(QPainter& painter, const WeekPictureLayout& layout, const PictureStyle& style) {
    const QRectF& columns = layout.columns();
    // The band runs from 11:00 to 13:00, centred on noon, and grows downwards to one line of text
    // where two hours are lower than that.
    const double top = layout.y(11 * 3600);
    const QRectF band(columns.left(), top, columns.width(),
                      std::max(layout.y(13 * 3600) - top, QFontMetricsF(painter.font()).height()));
    painter.setPen(style.text);
    painter.drawText(band, Qt::AlignCenter | Qt::TextWordWrap, style.emptyText);
}

void paintNow(QPainter& painter, const WeekPictureLayout& layout, std::pair<int, int> now) {
    const auto [day, second] = now;
    // A day outside 1 to 7 draws no line.
    if (day < 1 || day > 7) return;
    const QRectF column = layout.dayColumn(day);
    const double y = layout.y(second);
    painter.setPen(QPen(QColor(0xD0, 0x10, 0x10), 2));
    painter.drawLine(QPointF(column.left(), y), QPointF(column.right(), y));
    painter.setBrush(QColor(0xD0, 0x10, 0x10));
    painter.drawEllipse(QPointF(column.left() + 3, y), 3, 3);
    painter.setBrush(Qt::NoBrush);
}

// The box is centred in the height of area and 1.6 times as wide as high, which leaves room for a
// symbol.
QRectF chip(const QRectF& area, double x, double size) {
    return QRectF(x, area.center().y() - size / 2, size * 1.6, size);
}

}  // namespace

// The height of the rectangle passed in is ignored and replaced by 24 hours, so a caller may pass
// 0.
WeekPictureLayout::WeekPictureLayout(const QRectF& columns, double hourHeight, double markerHeight)
    : m_columns(columns.left(), columns.top(), columns.width(), 24 * hourHeight),
      m_hourHeight(hourHeight),
      m_markerHeight(markerHeight) {}

// Day 1 is leftmost: in columns 700 wide starting at 0, day 3 covers 200 to 300. The day is not
// checked here.
QRectF WeekPictureLayout::dayColumn(int day) const {
    const double width = m_columns.width() / 7;
    return QRectF(m_columns.left() + (day - 1) * width, m_columns.top(), width, m_columns.height());
}

// Linear from the top: at 40 per hour, second 5400 (01:30) lies 60 below it.
double WeekPictureLayout::y(int second) const {
    return m_columns.top() + second * m_hourHeight / 3600;
}

// The inverse of y(): 60 below the top at 40 per hour gives 5400. Points above or below the
// columns give the start or the end of the day, and the end itself is a possible result.
int WeekPictureLayout::secondAt(double y) const {
    const double second = (y - m_columns.top()) * 3600 / m_hourHeight;
    return std::clamp(static_cast<int>(std::floor(second)), 0, SecondsPerDay);
}

// The left edge belongs to the columns, the right edge does not. The clamp keeps rounding close to
// the right edge from giving day 8.
int WeekPictureLayout::dayAt(double x) const {
    if (x < m_columns.left() || x >= m_columns.right()) return 0;
    return std::clamp(static_cast<int>((x - m_columns.left()) * 7 / m_columns.width()) + 1, 1, 7);
}

std::vector<PicturePiece> layOutPicture(const WeekPicture& picture,
                                        const WeekPictureLayout& layout) {
    // Indexed by the day itself, so slot 0 stays empty and the day of an entry must lie in 1 to 7.
    std::array<std::vector<PicturePiece>, 8> days;
    const auto& entries = picture.entries;
    // The rest of a period from the day before starts at 00:00: first on its day.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PictureEntry& e = entries[i];
        if (!e.crossesMidnight()) continue;
        const int day = nextDay(e.day);
        days[static_cast<std::size_t>(day)].push_back(
            {static_cast<int>(i), day, spanRect(layout, day, 0, e.end, MinimumBlockHeight), false,
             true});
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PictureEntry& e = entries[i];
        // A period from Sunday 23:00 to 01:00 ends here at 24:00 on day 7; the loop above has
        // already put 00:00 to 01:00 on day 1. Entries keep their order within a day, so
        // placeInLanes relies on their coming by start time.
        const int end = e.crossesMidnight() ? SecondsPerDay : e.end;
        const QRectF rect = e.period
                                ? spanRect(layout, e.day, e.start, end, MinimumBlockHeight)
                                : spanRect(layout, e.day, e.start, e.start, layout.markerHeight());
        days[static_cast<std::size_t>(e.day)].push_back(
            {static_cast<int>(i), e.day, rect, e.crossesMidnight(), false});
    }
    std::vector<PicturePiece> pieces;
    pieces.reserve(entries.size() + 8);
    for (int day = 1; day <= 7; ++day) {
        auto& list = days[static_cast<std::size_t>(day)];
        placeInLanes(list, layout.dayColumn(day));
        pieces.insert(pieces.end(), list.begin(), list.end());
    }
    return pieces;
}

// The search runs backwards because later pieces are painted over earlier ones. The result points
// into pieces and holds only while that vector is unchanged.
const PicturePiece* pieceAt(const std::vector<PicturePiece>& pieces, const QPointF& point) {
    const auto hit = std::find_if(pieces.rbegin(), pieces.rend(), [&point](const PicturePiece& p) {
        return p.rect.contains(point);
    });
    return hit == pieces.rend() ? nullptr : &*hit;
}

void paintWeekPicture(QPainter& painter, const WeekPictureLayout& layout,
                      const WeekPicture& picture, const std::vector<PicturePiece>& pieces,
                      const PictureStyle& style, const QRectF& exposed) {
    painter.save();
    paintGrid(painter, layout, style, exposed);
    if (picture.entries.empty() && !style.emptyText.isEmpty())
        paintEmptyText(painter, layout, style);
    const double lineHeight = QFontMetricsF(painter.font()).height();
    for (const PicturePiece& piece : pieces)
        if (piece.rect.intersects(exposed))
            paintPiece(painter, picture.entries[static_cast<std::size_t>(piece.index)], piece,
                       style, lineHeight);
    // Drawn after the pieces, so that no block hides the line.
    if (style.now) paintNow(painter, layout, *style.now);
    painter.restore();
}

void paintDayHeads(QPainter& painter, const WeekPictureLayout& layout, const QRectF& heads,
                   const PictureStyle& style, int today) {
    painter.save();
    painter.fillRect(heads, style.background);
    for (int day = 1; day <= 7; ++day) {
        const QRectF column = layout.dayColumn(day);
        QFont font = painter.font();
        // Set for each day, so the bold of today is taken back for the day after it. With today 0
        // no name is bold.
        font.setBold(day == today);
        painter.setFont(font);
        painter.setPen(style.text);
        painter.drawText(QRectF(column.left(), heads.top(), column.width(), heads.height()),
                         Qt::AlignCenter, QString::fromStdString(dayName(day)));
    }
    painter.setPen(QPen(style.grid, 0));
    painter.drawLine(heads.bottomLeft(), heads.bottomRight());
    painter.restore();
}

void paintTimeAxis(QPainter& painter, const WeekPictureLayout& layout, const QRectF& axis,
                   const PictureStyle& style) {
    painter.save();
    painter.fillRect(axis, style.background);
    const double lineHeight = QFontMetricsF(painter.font()).height();
    const auto fits = [&](int step) { return step * layout.hourHeight() >= 1.5 * lineHeight; };
    const auto step = std::find_if(AxisSteps.begin(), AxisSteps.end(), fits);
    const int hours = step == AxisSteps.end() ? 24 : *step;
    painter.setPen(style.text);
    for (int hour = 0; hour <= 24; hour += hours) {
        const double y = layout.y(hour * 3600);
        // Labels are centred on their hour, but the first and the last are moved inside the day so
        // that they do not stick out above or below the axis.
        const double top =
            std::clamp(y - lineHeight / 2, layout.y(0), layout.y(SecondsPerDay) - lineHeight);
        painter.drawText(QRectF(axis.left(), top, axis.width() - 4, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(twoDigits(hour)) + QStringLiteral(":00"));
    }
    painter.restore();
}

void paintPictureLegend(QPainter& painter, const QRectF& area, const PictureStyle& style) {
    painter.save();
    const QFontMetricsF metrics(painter.font());
    const double size = metrics.height() * 0.8;
    double x = area.left();
    // Draws a box and its name at x and moves x on past them, so the order of the calls is the
    // order on the line.
    const auto item = [&](const QColor& fill, const QColor& edge, const QString& symbol,
                          const QString& name) {
        const QRectF box = chip(area, x, size);
        painter.fillRect(box, fill);
        painter.setPen(QPen(edge, 0));
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, symbol);
        x = box.right() + 4;
        painter.setPen(style.text);
        painter.drawText(QRectF(x, area.top(), metrics.horizontalAdvance(name) + 2, area.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, name);
        x += metrics.horizontalAdvance(name) + 2 * size;
    };
    for (TimerType type :
         {TimerType::Tracks, TimerType::Device, TimerType::Segment, TimerType::Radio}) {
        const TypeColours colours = typeColours(type);
        item(colours.fill, colours.strong, QString(), QString::fromStdString(typeName(type)));
    }
    // Silent and NeverRuns have the same colours as NotExecuted in markColours and get no item of
    // their own.
    for (Mark mark : {Mark::NotExecuted, Mark::Clash, Mark::Note}) {
        const MarkColours colours = markColours(mark);
        item(colours.background, colours.symbol, QString::fromStdString(markSymbol(mark)),
             QString::fromStdString(markName(mark)));
    }
    // These two explain signs that are no Mark: the question mark entryLabel adds for damaged
    // times and the arrowhead of a moment.
    item(style.background, style.text, QStringLiteral("?"), QStringLiteral("时间字节有误"));
    item(style.background, style.text, QStringLiteral("▶"), QStringLiteral("时刻：长度未知"));
    painter.restore();
}

TypeColours typeColours(TimerType type) {
    switch (type) {
        case TimerType::Tracks:
            return {QColor(0x2E, 0x7D, 0x32), QColor(0xD7, 0xEE, 0xD8)};
        case TimerType::Device:
            return {QColor(0x5F, 0x5F, 0x5F), QColor(0xE4, 0xE4, 0xE4)};
        case TimerType::Segment:
            return {QColor(0x6A, 0x1B, 0x9A), QColor(0xE8, 0xDA, 0xF2)};
        case TimerType::Radio:
            return {QColor(0x00, 0x74, 0x80), QColor(0xD3, 0xF0, 0xF2)};
        case TimerType::None:
            break;
    }
    // Reached for None: black on white, so a piece without a type can still be seen.
    return {Qt::black, Qt::white};
}
