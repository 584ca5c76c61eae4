/*
 * Shows a page of months with a legend and keeps a focused date and a selection, moved by mouse or
 * keys. Mouse and key handlers turn their input into a date and pass it to setFocusDate, which
 * updates the selection, asks for other months if the date is off the page, and reports the move.
 * The widget does not turn the page itself: it emits monthsWanted, and the months change when
 * setDays is called. Painting, hit testing and tooltips share the month layouts built by layOut.
 */
#include "yearview/YearCalendar.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr int Margin = 6;
constexpr int MonthGap = 10;
constexpr int Columns = 3;

// Keeps the day of the month where it can and otherwise takes the last one: 31 January plus one
// month gives 28 or 29 February. The result is empty if no such date can be made.
std::optional<Date> plusMonths(Date date, int months) {
    const Month target = Month::of(date).plus(months);
    const int day = std::min(date.day(), target.last().day());
    return Date::fromParts(target.year, target.month, day);
}

}  // namespace

YearCalendar::YearCalendar(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive only while a button is held, which is all that dragging
    // needs.
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void YearCalendar::setDays(Month first, std::vector<YearDay> days,
                           std::vector<LegendEntry> legend) {
    m_first = first;
    m_days = std::move(days);
    m_legend = std::move(legend);
    layOut();
    update();
}

void YearCalendar::setToday(Date today) {
    m_today = today;
    // The layout is renewed too, because the legend's height is measured with a style that
    // includes today.
    layOut();
    update();
}

std::pair<Date, Date> YearCalendar::selection() const {
    // The anchor may lie after the focus when the selection was extended backwards; minmax puts
    // the earlier date first. The references it returns are copied into the pair of dates.
    return std::minmax(m_anchor, m_focus);
}

void YearCalendar::setFocusDate(Date date, bool extend) {
    const bool moved = date != m_focus;
    m_focus = date;
    // Extending leaves the anchor where it was, so the selection runs from there to the new focus.
    // Otherwise both ends meet on the one date.
    if (!extend) m_anchor = date;
    const Month month = Month::of(date);
    if (month < m_first || month > m_first.plus(MonthsOnPage - 1)) {
        // One month on, or back, keeps the rest of the year in view; a jump shows its month first.
        const Month wanted = month == m_first.plus(MonthsOnPage) ? m_first.plus(1)
                             : month == m_first.plus(-1)         ? m_first.plus(-1)
                                                                 : month;
        // The focus is already set here, so a receiver that calls setDays at once lays out and
        // paints with the new date.
        emit monthsWanted(wanted);
    }
    announce();
    update();
    // Sent last and only for another date, so dragging within one cell does not repeat it.
    if (moved) emit focusChanged(date);
}

// A date whose month is not on the page gives an empty rectangle.
QRectF YearCalendar::cellOf(Date date) const {
    for (const MonthLayout& m : m_months)
        if (m.month() == Month::of(date)) return m.cell(date);
    return {};
}

QSize YearCalendar::sizeHint() const {
    return {600, 660};
}

QSize YearCalendar::minimumSizeHint() const {
    return {420, 460};
}

void YearCalendar::layOut() {
    const QRectF area = QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin);
    const double legend =
        calendarLegendHeight(QFontMetricsF(font()), area.width(), m_legend, calendarStyle());
    // The legend sits at the bottom and the months get the rest: at a height of 660 the area is
    // 648, so a legend of 40 starts at 614 and the months take 648 - 40 - 10 = 598.
    m_legendArea = QRectF(area.left(), area.bottom() - legend, area.width(), legend);
    m_months = monthGrid(area.adjusted(0, 0, 0, -legend - MonthGap), m_first, Columns, MonthGap);
}

CalendarStyle YearCalendar::calendarStyle() const {
    const QPalette& colours = palette();
    CalendarStyle style;
    style.background = colours.color(QPalette::Base);
    style.text = colours.color(QPalette::Text);
    style.grid = style.text;
    style.grid.setAlpha(90);
    style.highlight = colours.color(QPalette::Highlight);
    style.today = m_today;
    return style;
}

// Empty for a point that none of the months on the page claims as a date.
std::optional<Date> YearCalendar::dateAt(const QPointF& point) const {
    for (const MonthLayout& m : m_months)
        if (const std::optional<Date> d = m.dateAt(point)) return d;
    return std::nullopt;
}

void YearCalendar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    CalendarStyle style = calendarStyle();
    // The focused date is the one whose day the window shows, with or without the keys here.
    style.focus = m_focus;
    const auto [first, last] = selection();
    // A range is always marked, but a single date only while the calendar has the keyboard focus.
    if (first != last || hasFocus()) style.selection = std::pair(first, last);
    painter.fillRect(rect(), style.background);
    for (const MonthLayout& m : m_months) paintMonth(painter, m, m_days, style);
    // The legend's height was measured with the widget's font, so the painter is set to it before
    // the legend is drawn.
    painter.setFont(font());
    paintCalendarLegend(painter, m_legendArea, m_legend, style);
}

void YearCalendar::resizeEvent(QResizeEvent*) {
    layOut();
}

void YearCalendar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (const std::optional<Date> d = dateAt(event->position()))
        setFocusDate(*d, event->modifiers() & Qt::ShiftModifier);
}

void YearCalendar::mouseMoveEvent(QMouseEvent* event) {
    // A move event names no button of its own, so the held buttons are tested. Dragging extends
    // from the date that was pressed.
    if (!(event->buttons() & Qt::LeftButton)) return;
    if (const std::optional<Date> d = dateAt(event->position())) setFocusDate(*d, true);
}

void YearCalendar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (const std::optional<Date> d = dateAt(event->position())) emit dateActivated(*d);
}

void YearCalendar::moveFocus(int days, bool extend) {
    // If the calendar type has no date that far on, the focus stays put.
    if (const std::optional<Date> d = m_focus.plus(days)) setFocusDate(*d, extend);
}

void YearCalendar::moveMonths(int months, bool extend) {
    if (const std::optional<Date> d = plusMonths(m_focus, months)) setFocusDate(*d, extend);
}

void YearCalendar::keyPressEvent(QKeyEvent* event) {
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // Control affects only the page keys, making their step 12 months instead of 1.
    const bool year = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Left:
            moveFocus(-1, extend);
            return;
        case Qt::Key_Right:
            moveFocus(1, extend);
            return;
        case Qt::Key_Up:
            moveFocus(-7, extend);
            return;
        case Qt::Key_Down:
            moveFocus(7, extend);
            return;
        case Qt::Key_PageUp:
            moveMonths(year ? -12 : -1, extend);
            return;
        case Qt::Key_PageDown:
            moveMonths(year ? 12 : 1, extend);
            return;
        case Qt::Key_Home:
            // From the 17th this is 1 - 17 = -16 days, which leads to the 1st.
            moveFocus(1 - m_focus.day(), extend);
            return;
        case Qt::Key_End:
            // In a month of 30 days, the 17th moves on by 30 - 17 = 13 days.
            moveFocus(Month::of(m_focus).last().day() - m_focus.day(), extend);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit dateActivated(m_focus);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

bool YearCalendar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<Date> d = dateAt(help->pos());
        if (d && m_tip)
            QToolTip::showText(help->globalPos(), m_tip(*d), this, cellOf(*d).toRect());
        else
            QToolTip::hideText();
        return true;
    }
    // Gaining or losing focus changes whether a single selected date is marked, so the widget is
    // painted again; the base class still handles the event.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
    return QWidget::event(event);
}

// Screen readers hear the focused date and what runs on it.
void YearCalendar::announce() {
    // Uses the tooltip's words if a tip function is set, else just the date.
    const QString words = m_tip ? m_tip(m_focus) : QString::fromStdString(m_focus.text());
    setAccessibleDescription(words);
}
