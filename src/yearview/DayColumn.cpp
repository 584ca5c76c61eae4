/*
 * Draws the entries of one weekday as a column beside a time axis, and turns clicks, keys and
 * hovering into a selection, a request to open a timer, or a tooltip. showDay stores the picture
 * and goes on to fitHeight, which sets the height of an hour and has layOut rebuild the layout and
 * its pieces. Painting and hit testing both read those stored pieces, so a change to the picture,
 * the hour height or the width has to pass through layOut first. A piece leads back to its entry
 * by an index into the picture's entries.
 */
#include "yearview/DayColumn.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "analysis/WeekAnalysis.h"

namespace {

constexpr double AxisWidth = 44;
constexpr double TopMargin = 8;
constexpr double BottomMargin = 8;
constexpr double RightMargin = 4;
// An hour no lower than two lines of labels, so that a busy day scrolls rather than crowds.
constexpr double LeastHourLines = 2.4;

}  // namespace

// The initialiser of m_layout reads m_hourHeight, which works because the class declares
// m_hourHeight, with its default of 40, before m_layout. The empty rectangle serves until the
// first layOut replaces the layout.
DayColumn::DayColumn(QWidget* parent)
    : QWidget(parent), m_layout(QRectF(), m_hourHeight, QFontMetricsF(font())) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background for an opaque widget, so paintEvent must fill the exposed
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DayColumn::showDay(WeekPicture picture, int weekday, const QString& emptyText) {
    m_picture = std::move(picture);
    m_weekday = std::clamp(weekday, 1, 7);
    m_emptyText = emptyText;
    // An empty day has no hours to derive, so it shows 7 to 18.
    m_hours = m_picture.entries.empty() ? HourSpan{7, 18} : hoursInUse(m_picture);
    // The selection survives a new picture if an entry there has the same slot. Otherwise it is
    // dropped, or Enter would ask for a timer that is not in the column.
    const bool stillThere =
        std::any_of(m_picture.entries.begin(), m_picture.entries.end(),
                    [this](const PictureEntry& e) { return e.slot == m_selectedSlot; });
    if (!stillThere) m_selectedSlot = 0;
    // The height last given is fitted again, because other hours change how tall one hour can be.
    fitHeight(m_fitHeight);
}

void DayColumn::fitHeight(int height) {
    m_fitHeight = height;
    // At least 1, since it divides the height below.
    const int hours = std::max(1, m_hours.last - m_hours.first);
    const double least = LeastHourLines * QFontMetricsF(font()).height();
    const double fitted = (height - TopMargin - BottomMargin) / hours;
    // For hours 7 to 18 and a font 15 high, least is 36. A height of 456 gives (456 - 16) / 11 =
    // 40, which is taken; a height of 236 gives 20, so 36 is taken and the minimum height becomes
    // 11 * 36 + 16 = 412.
    m_hourHeight = std::max(least, fitted);
    setMinimumHeight(static_cast<int>(std::ceil(hours * m_hourHeight + TopMargin + BottomMargin)));
    layOut();
    update();
}

QSize DayColumn::sizeHint() const {
    return {260, minimumHeight()};
}

WeekPictureLayout DayColumn::makeLayout() const {
    const double columnWidth = std::max(1.0, width() - AxisWidth - RightMargin);
    // The top is moved up by the hours left out, so that the first hour in use lands on the top
    // margin: from hour 7 at 40 per hour the top is 8 - 280 = -272, and hour 7 falls at -272 + 280
    // = 8.
    WeekPictureLayout layout(
        QRectF(AxisWidth, TopMargin - m_hours.first * m_hourHeight, columnWidth, 0), m_hourHeight,
        QFontMetricsF(font()));
    layout.showOnlyDay(m_weekday);
    return layout;
}

// Only the day's own pieces: a period that goes on past midnight leaves its rest to tomorrow.
void DayColumn::layOut() {
    m_layout = makeLayout();
    std::vector<PicturePiece> all = layOutPicture(m_picture, m_layout);
    m_pieces.clear();
    for (PicturePiece& p : all)
        if (p.day == m_weekday) m_pieces.push_back(std::move(p));
}

void DayColumn::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setFont(font());
    const QPalette& colours = palette();
    PictureStyle style;
    style.background = colours.color(QPalette::Base);
    style.text = colours.color(QPalette::Text);
    style.grid = style.text;
    style.grid.setAlpha(60);
    style.highlight = colours.color(QPalette::Highlight);
    style.selectedSlot = m_selectedSlot;
    style.emptyText = m_emptyText;
    painter.fillRect(event->rect(), style.background);
    const QRectF shown(0, TopMargin, width(), height() - TopMargin - BottomMargin);
    painter.save();
    // The entries are clipped to the right of the axis, and the axis below to its own strip, so
    // neither paints over the other.
    painter.setClipRect(QRectF(AxisWidth, 0, width() - AxisWidth, height()));
    paintWeekPicture(painter, m_layout, m_picture, m_pieces, style,
                     QRectF(event->rect()).intersected(shown.adjusted(0, -1, 0, 1)));
    painter.restore();
    painter.save();
    painter.setClipRect(QRectF(0, 0, AxisWidth, height()));
    paintTimeAxis(painter, m_layout,
                  QRectF(0, m_layout.columns().top(), AxisWidth, m_layout.columns().height()),
                  style);
    painter.restore();
    if (hasFocus()) {
        painter.setPen(QPen(style.highlight, 1, Qt::DotLine));
        // The half pixel puts the one-pixel pen on pixel centres, inside the widget's edge.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void DayColumn::resizeEvent(QResizeEvent*) {
    layOut();
}

const PicturePiece* DayColumn::pieceAt(const QPointF& point) const {
    // The leading :: is needed, as the member of the same name hides the free function.
    return ::pieceAt(m_pieces, point);
}

void DayColumn::select(int slot) {
    m_selectedSlot = slot;
    update();
}

void DayColumn::mousePressEvent(QMouseEvent* event) {
    const PicturePiece* piece = pieceAt(event->position());
    // A press on empty space clears the selection.
    select(piece ? m_picture.entries[static_cast<std::size_t>(piece->index)].slot : 0);
}

void DayColumn::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const PicturePiece* piece = pieceAt(event->position()))
        emit timerActivated(m_picture.program,
                            m_picture.entries[static_cast<std::size_t>(piece->index)].slot);
}

// Up and Down walk the day's entries in the weekly order; Enter opens the selected one.
void DayColumn::keyPressEvent(QKeyEvent* event) {
    const auto& entries = m_picture.entries;
    // The end iterator stands for no selection, or for a selected entry of another weekday.
    const auto current = std::find_if(
        entries.begin(), entries.end(),
        [this](const PictureEntry& e) { return e.slot == m_selectedSlot && e.day == m_weekday; });
    switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up: {
            if (entries.empty()) return;
            auto next = current;
            // Without a current entry either key starts at the first one. At the first or last
            // entry no branch moves next, so the selection stays there instead of wrapping round.
            if (current == entries.end())
                next = entries.begin();
            else if (event->key() == Qt::Key_Down && current + 1 != entries.end())
                ++next;
            else if (event->key() == Qt::Key_Up && current != entries.begin())
                --next;
            select(next->slot);
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_selectedSlot) emit timerActivated(m_picture.program, m_selectedSlot);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

bool DayColumn::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const PicturePiece* piece = pieceAt(help->pos())) {
            const PictureEntry& e = m_picture.entries[static_cast<std::size_t>(piece->index)];
            QString tip = piece->text;
            // The label goes on one line, so that the line breaks added below set off the mark and
            // the note.
            tip.replace(QChar('\n'), QChar(' '));
            if (e.mark != Mark::None)
                tip += QStringLiteral("\n") + QString::fromStdString(markName(e.mark));
            if (!e.note.empty()) tip += QStringLiteral("\n") + QString::fromStdString(e.note);
            QToolTip::showText(help->globalPos(), tip, this, piece->bounds().toRect());
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}
