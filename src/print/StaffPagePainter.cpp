/*
 * Lays out and paints one page on which a week's items stand in columns of days against a vertical
 * axis of hours. The constructor measures everything once through Parts::layOut, and paint draws
 * from the stored positions, so a page can be painted repeatedly. The layout settles the heights
 * first, then the label font, the columns, the notes and the legend, each step reading what
 * earlier ones set. Items with a period become bars, and every item gets a tick and a label. Bars
 * and labels point into the sheet, which must stay alive and unchanged as long as the layout, and
 * so must the device.
 */
#include "print/StaffPagePainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QVector>
#include <algorithm>
#include <set>

#include "print/WeekSheetPainter.h"

namespace {

constexpr double MillimetresPerInch = 25.4;
// A column wider than this leaves its labels far from the bars; the room beside goes to the
// notes.
constexpr double MostColumnMm = 110;
// The least width that notes need to stand beside the columns; with less they go below.
constexpr double LeastNotesBesideMm = 70;
constexpr double NotesGapMm = 6;
// How many notes stand below the columns when a further line has to count the rest.
constexpr int NotesBelow = 5;
// Lengths ending in Mm are millimetres, which Parts::mm turns into device units. A lane includes
// the gap to the next one.
constexpr double LaneMm = 2.6;
constexpr double BarShare = 0.8;    // of a lane, the rest a gap between bars
constexpr double LanesShare = 0.3;  // of a column at most
constexpr double TickMm = 2.2;
constexpr double TickThicknessMm = 0.35;
// The width between ticks and labels, crossed by slanting lines where a label could not stay at
// its minute.
constexpr double LeaderMm = 3;
constexpr double EdgeMm = 1;
// Large enough to read from a step away; smaller only as a crowded day needs.
constexpr double MostLabelPoints = 10;
constexpr double LeastLabelPoints = 3;
constexpr double FitMargin = 0.98;  // leading rounds up: a day that just fits, fits

QFont pageFont(double points, bool bold = false) {
    QFont font;
    font.setFamilies({"WenQuanYi Micro Hei"});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

struct TypeColours {
    QColor fill;
    QColor edge;
};

// None leaves the switch for white with a black edge, so every type has a pair of colours.
TypeColours typeColours(TimerType type) {
    switch (type) {
        case TimerType::Tracks:
            return {QColor(0xD6, 0xEE, 0xD0), QColor(0x3A, 0x86, 0x3A)};
        case TimerType::Device:
            return {QColor(0xDD, 0xDD, 0xDD), QColor(0x60, 0x60, 0x60)};
        case TimerType::Segment:
            return {QColor(0xE8, 0xDC, 0xF4), QColor(0x76, 0x4C, 0x9C)};
        case TimerType::Radio:
            return {QColor(0xD2, 0xEB, 0xF2), QColor(0x2A, 0x7A, 0x8C)};
        case TimerType::None:
            break;
    }
    return {Qt::white, Qt::black};
}

// The colours a bar or a label is drawn in: its mark's where it has one.
TypeColours itemColours(const StaffItem& item) {
    if (item.mark == Mark::None) return typeColours(item.type);
    const MarkColours mark = markColours(item.mark);
    return {mark.background, mark.symbol};
}

// The item belongs to the sheet; the rectangle is in page coordinates, as are all positions below.
struct Bar {
    const StaffItem* item;
    QRectF rect;
};

// The anchor is fixed by the item's time, while stackLabels moves top to keep labels apart. The
// symbol is drawn at the column's labelX and the text at textX, further right when there is a
// symbol.
struct Label {
    const StaffItem* item;
    double anchor;  // the height of its minute
    double top;
    double from;  // where its line to the minute starts: the tick's or the bar's right end
    QString symbol;
    QString text;  // time, words cut to the room, number
    double textX = 0;
};

// From left to right: the lanes of bars, the ticks from tickX, the connecting lines, and the
// labels from labelX to labelRight.
struct Column {
    QRectF area;  // from the first hour to the last
    QString heading;
    double tickX = 0;  // right of the bars
    double labelX = 0, labelRight = 0;
    std::vector<Bar> bars;
    std::vector<Label> labels;
};

}  // namespace

// Everything the page needs between layout and painting. Device and sheet are references, not
// copies, and painting still uses both: the device for font metrics, the sheet for hours and
// items.
struct StaffPageLayout::Parts {
    Parts(const QPaintDevice& d, const QSizeF& p, const WeekSheet& s)
        : device(d), sheet(s), page(p), mm(d.logicalDpiY() / MillimetresPerInch) {}

    const QPaintDevice& device;
    const WeekSheet& sheet;
    QSizeF page;
    // Device units in a millimetre, taken from the vertical resolution and used for widths as
    // well: 600 dots per inch give about 23.6.
    double mm;
    QFont titleFont = pageFont(13, true), bodyFont = pageFont(8), headingFont = pageFont(10, true);
    QFont labelFont = pageFont(MostLabelPoints);
    double lineHeight = 0;
    QString title, subtitle, empty;
    double titleHeight = 0, subtitleHeight = 0, headingHeight = 0, footerHeight = 0;
    double axisWidth = 0, left = 0, bodyTop = 0, bodyBottom = 0;
    std::vector<Column> columns;
    QRectF notesArea;
    bool notesBeside = false;
    std::vector<QString> notes;  // as drawn: whole beside, one line each below
    std::vector<std::pair<TypeColours, QString>> legendTypes;
    std::vector<Mark> legendMarks;

    // Measured for the target device, so that the result is in the same units as the page.
    double metricsHeight(const QFont& font) const { return QFontMetricsF(font, &device).height(); }
    double advance(const QFont& font, const QString& s) const {
        return QFontMetricsF(font, &device).horizontalAdvance(s);
    }

    // Maps a second of the day to a height, linearly between the first hour and the last. With
    // hours 6 to 22, 14:00 is second 50400, and (50400 - 21600) / 57600 = 0.5 puts it in the
    // middle. The span counts as at least one hour, so the division never meets zero.
    double y(int second) const {
        const HourSpan& hours = sheet.staff.hours;
        const double span = std::max(1, hours.last - hours.first) * 3600.0;
        return bodyTop + (second - hours.first * 3600) / span * (bodyBottom - bodyTop);
    }

    // The order matters: y() needs bodyTop and bodyBottom, layOutColumn needs the label font, and
    // layOutNotes needs notesArea.
    void layOut() {
        title = text(staffPageTitle(sheet));
        subtitle = text(sheet.summary);
        if (sheet.staff.idleDays)
            subtitle += "；" + text(daysText(sheet.staff.idleDays)) + "没有播放";
        titleHeight = metricsHeight(titleFont) * 1.4;
        subtitleHeight = metricsHeight(bodyFont) * 1.5;
        headingHeight = metricsHeight(headingFont) * 1.5;
        footerHeight = metricsHeight(bodyFont) * 1.8;
        // Room for an hour's text with a margin on both sides.
        axisWidth = advance(bodyFont, "00:00") + 2 * EdgeMm * mm;
        const std::size_t count = sheet.staff.columns.size();
        const double room = page.width() - axisWidth;
        // The days share the width equally up to the limit: in 270 mm, seven get about 38.6 mm
        // each, two get 110 and leave 50 free. Without days the whole room counts as one column.
        const double columnWidth =
            count ? std::min(room / static_cast<double>(count), MostColumnMm * mm) : room;
        const double columnsWidth =
            columnWidth * static_cast<double>(std::max<std::size_t>(count, 1));
        const bool hasNotes = !sheet.staff.notes.empty();
        // Needs 70 + 6 = 76 mm free: one 110 mm column in 270 mm leaves 160 and has its notes
        // beside it, two leave 50 and have them below.
        notesBeside = hasNotes && page.width() - axisWidth - columnsWidth >=
                                      (LeastNotesBesideMm + NotesGapMm) * mm;
        // Without notes beside them the columns stand in the middle of the page.
        left = hasNotes ? 0 : (page.width() - axisWidth - columnsWidth) / 2;
        bodyTop = titleHeight + subtitleHeight + headingHeight;
        const double noteLine = metricsHeight(bodyFont) * 1.25;
        // Lines kept free under the body: one for each note up to six, and one more for spacing.
        // Three notes keep 4 lines; ten keep 7, for five notes, the line that counts the rest, and
        // the spacing.
        const std::size_t below =
            hasNotes && !notesBeside
                ? std::min<std::size_t>(sheet.staff.notes.size(), NotesBelow + 1) + 1
                : 0;
        bodyBottom = page.height() - footerHeight - static_cast<double>(below) * noteLine;
        // Only now is the height of the body known, and the columns after it measure and cut their
        // texts in this font.
        fitLabelFont();
        for (std::size_t c = 0; c < count; ++c)
            columns.push_back(layOutColumn(sheet.staff.columns[c],
                                           left + axisWidth + static_cast<double>(c) * columnWidth,
                                           columnWidth));
        if (!count) empty = QStringLiteral("本周没有播放");
        const double notesLeft = left + axisWidth + columnsWidth + NotesGapMm * mm;
        // Beside the columns the area starts at the height of the day headings, so that its own
        // heading stands level with them; below, it starts half a line under the body.
        notesArea = notesBeside
                        ? QRectF(notesLeft, bodyTop - headingHeight, page.width() - notesLeft,
                                 bodyBottom - bodyTop + headingHeight)
                        : QRectF(0, bodyBottom + noteLine * 0.5, page.width(),
                                 static_cast<double>(below) * noteLine - noteLine * 0.5);
        if (hasNotes) layOutNotes(noteLine);
        layOutLegend();
    }

    // The labels' font: the largest in which the most crowded day's labels stand one under the
    // other between the first hour and the last.
    void fitLabelFont() {
        std::size_t most = 1;
        for (const StaffColumn& c : sheet.staff.columns) most = std::max(most, c.items.size());
        const double room = (bodyBottom - bodyTop) * FitMargin;
        double points = MostLabelPoints;
        const double height = metricsHeight(pageFont(points));
        // Takes text height as proportional to size: 40 labels of 20 units need 800, so with 600
        // of room 10 points become 7.5. FitMargin, already taken off the room, absorbs rounding.
        if (static_cast<double>(most) * height > room)
            points =
                std::max(LeastLabelPoints, points * room / (static_cast<double>(most) * height));
        labelFont = pageFont(points);
        lineHeight = metricsHeight(labelFont);
    }

    // Places the bars first, as the number of lanes they take decides where ticks and labels
    // begin, then words the labels and stacks them.
    Column layOutColumn(const StaffColumn& source, double x, double width) {
        Column column;
        column.area = QRectF(x, bodyTop, width, bodyBottom - bodyTop);
        column.heading = text(daysText(source.days));
        const double lane = LaneMm * mm;
        // A 40 mm column has 40 * 0.3 / 2.6 = 4.6, so 4 lanes; even the narrowest has one.
        const int mostLanes = std::max(1, static_cast<int>(width * LanesShare / lane));
        // The end of the last bar in each lane. A bar takes the first lane that is free by its
        // start, and one that starts just as another ends may follow it: 8 to 10, 9 to 11 and 10
        // to 12 take lanes 0, 1 and 0.
        std::vector<int> laneEnds;
        for (const StaffItem& item : source.items) {
            if (!item.period) continue;
            std::size_t l = 0;
            while (l < laneEnds.size() && laneEnds[l] > item.start) ++l;
            if (l == laneEnds.size()) laneEnds.push_back(0);
            laneEnds[l] = item.end;
            // More lanes than room: they share, drawn over each other.
            const double laneX =
                x + EdgeMm * mm + static_cast<double>(static_cast<int>(l) % mostLanes) * lane;
            column.bars.push_back({&item, QRectF(laneX, y(item.start), lane * BarShare,
                                                 y(item.end) - y(item.start))});
        }
        // Only lanes in use take up width, so a day with few bars leaves more for its labels.
        const int lanes = std::min(static_cast<int>(laneEnds.size()), mostLanes);
        column.tickX = x + EdgeMm * mm + lanes * lane;
        column.labelX = column.tickX + (TickMm + LeaderMm) * mm;
        column.labelRight = x + width - EdgeMm * mm;
        const QFontMetricsF metrics(labelFont, &device);
        // Bars were added in the order of the items, for those with a period only, so counting
        // along under the same condition pairs each label with its own bar.
        std::size_t bar = 0;
        for (const StaffItem& item : source.items) {
            Label label{&item, y(item.start), 0, column.tickX + TickMm * mm, {}, {}, column.labelX};
            if (item.period) label.from = column.bars[bar++].rect.right();
            if (item.mark != Mark::None) {
                label.symbol = text(markSymbol(item.mark));
                label.textX += metrics.horizontalAdvance(label.symbol);
            }
            const QString time = text(item.time) + " ";
            const QString number = " [" + text(item.number) + "]";
            // What is left for the words once time and number are set, which are never cut. In a
            // narrow column this may fall below zero, which counts as no room.
            const double room = column.labelRight - label.textX - metrics.horizontalAdvance(time) -
                                metrics.horizontalAdvance(number);
            label.text = time +
                         metrics.elidedText(text(staffItemWords(item)), Qt::ElideRight,
                                            std::max(0.0, room)) +
                         number;
            column.labels.push_back(std::move(label));
        }
        stackLabels(column.labels);
        return column;
    }

    // Each label as near its minute as the ones before and after it let it be.
    void stackLabels(std::vector<Label>& labels) const {
        // Not above bodyTop even when a line is taller than the body, as std::clamp needs its
        // bounds in order.
        const double lowest = std::max(bodyTop, bodyBottom - lineHeight);
        // Downwards, each label is centred on its minute, kept within the body and pushed below
        // the one before, which takes labels in order of time. With lines of 10 in a body from 0
        // to 100, anchors 90, 92 and 94 give tops 85, 95 and 105.
        for (std::size_t i = 0; i < labels.size(); ++i) {
            double top = std::clamp(labels[i].anchor - lineHeight / 2, bodyTop, lowest);
            if (i) top = std::max(top, labels[i - 1].top + lineHeight);
            labels[i].top = top;
        }
        // Upwards, the last label is brought back to the lowest place and each one before it makes
        // way: 85, 95 and 105 become 70, 80 and 90. Labels that already fit stay where they are.
        for (std::size_t i = labels.size(); i-- > 0;) {
            const double limit = i + 1 < labels.size() ? labels[i + 1].top - lineHeight : lowest;
            labels[i].top = std::min(labels[i].top, limit);
        }
    }

    void layOutNotes(double noteLine) {
        const std::vector<std::string>& all = sheet.staff.notes;
        const QFontMetricsF metrics(bodyFont, &device);
        const QString more = QStringLiteral("……另有 %1 条，见后面各页的“标记”");
        if (!notesBeside) {
            // Six notes are all shown, as a counting line would take the sixth one's place anyway;
            // seven show five and a line for the other 2. Both fill the six lines that layOut
            // kept.
            const std::size_t shown = all.size() > NotesBelow + 1 ? NotesBelow : all.size();
            for (std::size_t i = 0; i < shown; ++i)
                notes.push_back(
                    metrics.elidedText(text(all[i]), Qt::ElideRight, notesArea.width()));
            if (shown < all.size()) notes.push_back(more.arg(all.size() - shown));
            return;
        }
        // Starts under the heading that paintNotes draws. The heights and gaps added here must
        // match those it advances by, or the notes would outgrow the area.
        double used = headingHeight;
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The height is practically unlimited, so the note wraps at the width and tells how
            // high it becomes.
            const double h = metrics
                                 .boundingRect(QRectF(0, 0, notesArea.width(), 1e9),
                                               Qt::TextWordWrap, text(all[i]))
                                 .height();
            // Room is kept for the line that says how many more there are.
            const double needed = used + h + (i + 1 < all.size() ? noteLine : 0);
            if (needed > notesArea.height()) {
                // The note that did not fit is counted too: of 8 notes with the fourth too tall, i
                // is 3 and the line says 5.
                notes.push_back(more.arg(all.size() - i));
                return;
            }
            used += h + noteLine * 0.25;
            notes.push_back(text(all[i]));
        }
    }

    void layOutLegend() {
        // Sets drop repeats and sort by enum value, so the legend keeps its order whichever day an
        // item comes first.
        std::set<TimerType> types;
        std::set<Mark> marks;
        for (const StaffColumn& c : sheet.staff.columns)
            for (const StaffItem& item : c.items) {
                // Only periods are drawn as bars; the other items share the footer's fixed entry
                // for short lines.
                if (item.period) types.insert(item.type);
                if (item.mark != Mark::None) marks.insert(item.mark);
            }
        for (TimerType type : types)
            legendTypes.emplace_back(typeColours(type), text(typeName(type)) + "时段");
        legendMarks.assign(marks.begin(), marks.end());
    }

    // Draws in page coordinates from (0, 0) and changes nothing in the layout. The painter gets
    // its pen, brush and font back at the end; pages serves only the footer's total.
    void paint(QPainter& painter, int pages) const {
        painter.save();
        painter.setPen(Qt::black);
        painter.setFont(titleFont);
        painter.drawText(QRectF(0, 0, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         title);
        painter.setFont(bodyFont);
        painter.drawText(QRectF(0, titleHeight, page.width(), subtitleHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, subtitle);
        paintHours(painter);
        for (const Column& c : columns) paintColumn(painter, c);
        if (!empty.isEmpty()) {
            painter.setFont(headingFont);
            painter.setPen(Qt::black);
            painter.drawText(
                QRectF(left + axisWidth, bodyTop, page.width() - axisWidth, bodyBottom - bodyTop),
                Qt::AlignCenter, empty);
        }
        paintNotes(painter);
        paintFooter(painter, pages);
        painter.restore();
    }

    void paintHours(QPainter& painter) const {
        const HourSpan& hours = sheet.staff.hours;
        const double right = columns.empty() ? page.width() : columns.back().area.right();
        const double from = left + axisWidth;
        // The difference is the height of one hour, wherever the axis starts. Half-hour lines
        // appear only where that is more than 8 mm.
        const bool halves = y(3600) - y(0) > 8 * mm;
        QVector<QLineF> whole, half;
        for (int h = hours.first; h <= hours.last; ++h) {
            whole.append(QLineF(from, y(h * 3600), right, y(h * 3600)));
            // None after the last hour, where it would fall below the body.
            if (halves && h < hours.last)
                half.append(QLineF(from, y(h * 3600 + 1800), right, y(h * 3600 + 1800)));
        }
        // A pen of width 0 is cosmetic: one device pixel wide whatever the painter's scale.
        painter.setPen(QPen(QColor(0xE2, 0xE2, 0xE2), 0));
        painter.drawLines(half);
        painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0));
        painter.drawLines(whole);
        painter.setFont(bodyFont);
        painter.setPen(Qt::black);
        const double textHeight = metricsHeight(bodyFont);
        // Each text is centred on its hour's line, so the first and the last reach half a text
        // height beyond the body.
        for (int h = hours.first; h <= hours.last; ++h)
            painter.drawText(
                QRectF(left, y(h * 3600) - textHeight / 2, axisWidth - EdgeMm * mm, textHeight),
                Qt::AlignRight | Qt::AlignVCenter,
                QString("%1:00").arg(h, 2, 10, QLatin1Char('0')));
    }

    // Each kind of thing in one go, so that the pen changes seldom: a print preview records
    // every change and plays it back whenever it draws the page.
    void paintColumn(QPainter& painter, const Column& c) const {
        painter.setFont(headingFont);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(c.area.left(), bodyTop - headingHeight, c.area.width(), headingHeight),
            Qt::AlignCenter, c.heading);
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
        painter.drawLine(c.area.topLeft(), c.area.bottomLeft());
        painter.drawLine(c.area.topRight(), c.area.bottomRight());
        paintBars(painter, c);
        paintLines(painter, c);
        // All backgrounds come before any label text, which they could otherwise cover.
        for (const Label& l : c.labels)
            if (l.item->mark != Mark::None)
                painter.fillRect(QRectF(c.labelX, l.top, c.labelRight - c.labelX, lineHeight),
                                 markColours(l.item->mark).background);
        // Drawing text at a point sets its baseline there, so the ascent is added to a label's
        // top.
        const double ascent = QFontMetricsF(labelFont, &device).ascent();
        painter.setFont(labelFont);
        for (const Label& l : c.labels) {
            if (l.symbol.isEmpty()) continue;
            painter.setPen(markColours(l.item->mark).symbol);
            painter.drawText(QPointF(c.labelX, l.top + ascent), l.symbol);
        }
        painter.setPen(Qt::black);
        for (const Label& l : c.labels) painter.drawText(QPointF(l.textX, l.top + ascent), l.text);
    }

    void paintBars(QPainter& painter, const Column& c) const {
        // Default colours are invalid and equal no real one, so the first bar sets both pen and
        // brush; later bars set only what differs from the bar before.
        QColor edge, fill;
        for (const Bar& b : c.bars) {
            const TypeColours colours = itemColours(*b.item);
            if (colours.edge != edge) painter.setPen(QPen(edge = colours.edge, 0));
            if (colours.fill != fill) painter.setBrush(fill = colours.fill);
            painter.drawRect(b.rect);
        }
        // Later shapes would otherwise be filled in the last bar's colour.
        painter.setBrush(Qt::NoBrush);
    }

    // A tick at each minute in its colour, filled rather than stroked, which a wide pen would,
    // and a line from it to its label.
    void paintLines(QPainter& painter, const Column& c) const {
        QVector<QLineF> leaders;
        const double tickEnd = c.tickX + TickMm * mm;
        const double thick = TickThicknessMm * mm;
        for (const Label& l : c.labels) {
            // For a period the tick starts at its bar and crosses the lanes to the right of it;
            // for a single moment it is only the short piece from tickX.
            const double start = l.item->period ? l.from : c.tickX;
            painter.fillRect(QRectF(start, l.anchor - thick / 2, tickEnd - start, thick),
                             itemColours(*l.item).edge);
            // Ends just short of the label, at half its height, and so slants where stackLabels
            // moved the label off its minute.
            leaders.append(QLineF(tickEnd, l.anchor, c.labelX - 0.3 * mm, l.top + lineHeight / 2));
        }
        painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 0));
        painter.drawLines(leaders);
    }

    void paintNotes(QPainter& painter) const {
        if (notes.empty()) return;
        painter.setPen(Qt::black);
        double at = notesArea.top();
        // The same line height as noteLine in layOut, from which the room was worked out.
        const double line = metricsHeight(bodyFont) * 1.25;
        if (notesBeside) {
            painter.setFont(headingFont);
            painter.drawText(QRectF(notesArea.left(), at, notesArea.width(), headingHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("标记说明"));
            at += headingHeight;
        }
        painter.setFont(bodyFont);
        for (const QString& note : notes) {
            const QRectF room(notesArea.left(), at, notesArea.width(), notesArea.bottom() - at);
            QRectF used;
            // Reports the rectangle the text took, which for a wrapped note decides where the next
            // one starts; below the columns every note is one line, already cut to the width.
            painter.drawText(room, notesBeside ? Qt::TextWordWrap : Qt::TextSingleLine, note,
                             &used);
            at += notesBeside ? used.height() + line * 0.25 : line;
        }
    }

    // Runs x along the band from the left: bar colours, the entry for short lines, then the marks
    // in use. Each entry moves x on by its measured width and a gap.
    void paintFooter(QPainter& painter, int pages) const {
        const QRectF band(0, page.height() - footerHeight, page.width(), footerHeight);
        painter.setFont(bodyFont);
        const double h = metricsHeight(bodyFont);
        const double swatch = h * 0.8;
        double x = 0;
        const double middle = band.center().y();
        for (const auto& [colour, name] : legendTypes) {
            painter.setPen(QPen(colour.edge, 0));
            painter.setBrush(colour.fill);
            painter.drawRect(QRectF(x, middle - swatch / 2, swatch * 0.6, swatch));
            painter.setBrush(Qt::NoBrush);
            painter.setPen(Qt::black);
            x += swatch;
            // A third of the text height below the middle puts the baseline where the text looks
            // centred beside its swatch.
            painter.drawText(QPointF(x, middle + h / 3), name);
            x += advance(bodyFont, name) + swatch;
        }
        painter.drawText(QPointF(x, middle + h / 3), QStringLiteral("短线：时刻铃声"));
        x += advance(bodyFont, QStringLiteral("短线：时刻铃声")) + swatch;
        for (Mark mark : legendMarks) {
            const QString symbol = text(markSymbol(mark));
            const QString name = " " + text(markName(mark));
            painter.setPen(markColours(mark).symbol);
            painter.drawText(QPointF(x, middle + h / 3), symbol);
            x += advance(bodyFont, symbol);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(x, middle + h / 3), name);
            x += advance(bodyFont, name) + swatch;
        }
        painter.setPen(Qt::black);
        // Shares the band with the legend from the right, and names this page the first of the
        // total.
        painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter,
                         QString("第 1 页，共 %1 页").arg(pages));
    }
};

StaffPageLayout::StaffPageLayout(const QPaintDevice& device, const QSizeF& page,
                                 const WeekSheet& sheet)
    : m_parts(std::make_unique<Parts>(device, page, sheet)) {
    // The whole layout is done here, so a different page size, device or sheet takes a new object.
    m_parts->layOut();
}

// Defaulted here, where Parts is complete, as the unique_ptr needs to delete it.
StaffPageLayout::~StaffPageLayout() = default;

void StaffPageLayout::paint(QPainter& painter, int pages) const {
    m_parts->paint(painter, pages);
}

// The font in the size that fitLabelFont settled on; the reference is valid as long as the layout
// lives.
const QFont& StaffPageLayout::labelFont() const {
    return m_parts->labelFont;
}

// One list for each column in page order, empty for a day without items. The boxes are the
// rectangles that paintColumn fills behind marked labels, given here for unmarked ones too.
std::vector<std::vector<QRectF>> StaffPageLayout::labelBoxes() const {
    std::vector<std::vector<QRectF>> boxes;
    for (const Column& c : m_parts->columns) {
        boxes.emplace_back();
        for (const Label& l : c.labels)
            boxes.back().emplace_back(c.labelX, l.top, c.labelRight - c.labelX,
                                      m_parts->lineHeight);
    }
    return boxes;
}
