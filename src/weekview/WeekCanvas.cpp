/*
 * Draws one program's week as a scrollable, zoomable picture in which timers can be selected,
 * opened and moved by mouse or keyboard. showWeek and layOut turn a schedule into an analysis, a
 * picture and laid-out pieces, and painting, hit tests and tool tips read these stored results.
 * The schedule drawn is a copy of the document's with the editor's pending timer laid over it, and
 * a drag previews its move on such a copy. The document is not written here: moves go out as
 * moveRequested, and changes come back through follow. Entry numbers hold only for the picture
 * they were taken from.
 */
#include "weekview/WeekCanvas.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "analysis/ListRows.h"
#include "analysis/TimerNames.h"
#include "analysis/WeekSheet.h"
#include "names/Names.h"
#include "platform/TextFormat.h"

namespace {

constexpr double MinHourHeight = 8;
constexpr double MaxHourHeight = 480;  // eight pixels a minute
constexpr double ZoomStep = 1.25;
constexpr double BottomMargin = 8;
constexpr double RightMargin = 4;
// Height of the strip at a period's bottom that moves its end; nearLowerEdge asks for three times
// this height, so a piece under 12 pixels has no such strip.
constexpr double LowerEdgeGrip = 4;
constexpr int ClockRefreshMs = 30 * 1000;
constexpr double DragTimeOffset = 14;  // the dragged time's tag from the pointer

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString joined(const std::vector<std::string>& lines, const char* separator) {
    QStringList list;
    for (const std::string& line : lines) list << text(line);
    return list.join(QString::fromUtf8(separator));
}

// "08:45", with the seconds when there are any.
QString clockOf(const std::uint8_t* time) {
    QString clock = text(bcdToText(time[0]) + ":" + bcdToText(time[1]));
    if (time[2] != 0) clock += QChar(':') + text(bcdToText(time[2]));
    return clock;
}

QString edgeTime(const std::uint8_t* record, MoveEdge edge) {
    return clockOf(record + (edge == MoveEdge::Start ? Field::StartHour : Field::EndHour));
}

}  // namespace

WeekCanvas::WeekCanvas(const Document& document, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_document(document),
      m_clock([] { return QDateTime::currentDateTime(); }),
      m_clockTimer(new QTimer(this)),
      m_layout(QRectF(), m_hourHeight, QFontMetricsF(font())) {
    setFocusPolicy(Qt::StrongFocus);
    // A day too narrow for its labels' times makes the week wider than the area.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Moves without a pressed button have to arrive too, or updateCursor would not run while the
    // pointer merely hovers.
    viewport()->setMouseTracking(true);
    // Qt then clears nothing before painting, so paintEvent has to fill the whole exposed
    // rectangle itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleDescription(QStringLiteral(
        "方向键选择定时，回车在编辑器中打开，Alt+上下方向键把定时提前或推后一分钟（加 Shift "
        "十分钟），Alt+PageUp、Alt+PageDown 提前或推后十分钟，Ctrl+滚轮缩放"));
    m_program = document.schedule().runProgram();
    showWeek(drawnSchedule(), true);
    // Observed only once the first week stands, so follow finds an analysis and a picture to work
    // on.
    m_subscription = document.observe([this](const ScheduleChange& c) { follow(c); });
    m_clockTimer->setInterval(ClockRefreshMs);
    connect(m_clockTimer, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));
    m_clockTimer->start();
    announceSelection();
}

void WeekCanvas::showProgram(int program) {
    if (program < 1 || program > ProgramCount) return;
    // Set before the early return, so that picking the program already shown still decides whether
    // the view goes along when the run program changes.
    m_followsRunProgram = program == m_document.schedule().runProgram();
    if (program == m_program) return;
    m_program = program;
    showNewWeek();
    emit programShown(program);
}

// Another week than the one shown: nothing selected, and the hours it uses fit the area unless
// the user chose the zoom.
void WeekCanvas::showNewWeek() {
    // Cleared first: the number counts in the old picture and could point to another timer, or
    // past the end, in the new one.
    m_selected = -1;
    m_drag.reset();
    showWeek(drawnSchedule(), true);
    // After showWeek, since the hours in use come from the new picture. The other modes do not
    // depend on the week and keep their hour height.
    if (m_fit == Fit::HoursInUse) fit();
    announceSelection();
    emit changed();
}

// Compares what the two timers would store, not the timers themselves, so edits that encode to the
// same bytes cause no new analysis.
void WeekCanvas::showEditedTimer(const std::optional<ShownTimer>& edited) {
    const auto drawnAlike = [this](const ShownTimer& a, const ShownTimer& b) {
        return a.program == b.program && a.slot == b.slot && editedRecord(a) == editedRecord(b);
    };
    if (edited && m_edited ? drawnAlike(*edited, *m_edited) : !edited && !m_edited) return;
    // The old timer counts as well: when the edit leaves the shown program, its slot there has to
    // go back to the stored bytes.
    const bool shown =
        (edited && edited->program == m_program) || (m_edited && m_edited->program == m_program);
    m_edited = edited;
    if (shown) refresh();
}

// The slot's bytes as the editor's store would leave them.
Record WeekCanvas::editedRecord(const ShownTimer& edited) const {
    Record record;
    const std::uint8_t* stored = m_document.schedule().record(edited.program, edited.slot);
    std::copy(stored, stored + RecordSize, record.begin());
    // Encoded over a copy of the stored bytes, so a byte that encodeTimer does not write keeps its
    // stored value.
    encodeTimer(edited.timer, record.data());
    return record;
}

// Gives the slot as drawn outside a drag: the editor's pending timer when it belongs to this
// program and slot, otherwise the document's bytes. A drag measures its moves from here, not from
// its own preview.
Record WeekCanvas::drawnRecord(int slot) const {
    if (m_edited && m_edited->program == m_program && m_edited->slot == slot)
        return editedRecord(*m_edited);
    Record record;
    const std::uint8_t* stored = m_document.schedule().record(m_program, slot);
    std::copy(stored, stored + RecordSize, record.begin());
    return record;
}

Schedule WeekCanvas::drawnSchedule() const {
    Schedule schedule = m_document.schedule();
    if (m_edited) {
        const Record record = editedRecord(*m_edited);
        std::copy(record.begin(), record.end(), schedule.record(m_edited->program, m_edited->slot));
    }
    return schedule;
}

void WeekCanvas::setClock(Clock clock) {
    m_clock = std::move(clock);
    viewport()->update();
}

void WeekCanvas::zoomIn() {
    zoomTo(m_hourHeight * ZoomStep);
}

void WeekCanvas::zoomOut() {
    zoomTo(m_hourHeight / ZoomStep);
}

void WeekCanvas::zoomTo(double hourHeight) {
    setHourHeight(hourHeight, viewport()->height() / 2.0);
}

void WeekCanvas::zoomToDay() {
    m_fit = Fit::WholeDay;
    fit();
}

void WeekCanvas::zoomToHoursInUse() {
    m_fit = Fit::HoursInUse;
    fit();
}

// The hours in use, or the whole day, in the area's height; a label at the first or last hour
// keeps room for its half beyond it.
void WeekCanvas::fit() {
    const HourSpan span = m_fit == Fit::WholeDay ? HourSpan{} : hoursInUse(m_picture);
    // The whole day, which a default HourSpan stands for, gets no such room. A font height of 16
    // gives 16 / 2 + 2 = 10 pixels at each end.
    const double margin = span == HourSpan{} ? 0 : fontMetrics().height() / 2 + 2;
    const double free = viewport()->height() - headHeight() - BottomMargin - 2 * margin;
    // With that font, a head of 24 and an area 600 high, 600 - 24 - 8 - 20 = 548 pixels are free;
    // the hours 6 to 22 then get 548 / 16 = 34.25 pixels each.
    m_hourHeight = std::clamp(free / (span.last - span.first), MinHourHeight, MaxHourHeight);
    // The range has to come before setValue, which clamps to it. In the same example the scroll
    // value becomes 6 * 34.25 - 10 = 195.5, rounded to 196.
    updateScrollRange();
    layOut();
    verticalScrollBar()->setValue(
        static_cast<int>(std::lround(span.first * m_hourHeight - margin)));
    viewport()->update();
    emit changed();
}

// Gives the full hours in view, the first rounded up and the last down: from 06:20 to 18:40 it is
// 7 to 18. Zoomed in so far that no full hour shows, as from 07:10 to 07:50, the max turns 8 and 7
// into 8 and 8.
HourSpan WeekCanvas::shownHours() const {
    const double top = verticalScrollBar()->value() + headHeight();
    const double bottom = verticalScrollBar()->value() + viewport()->height();
    const int first = (m_layout.secondAt(top) + 3599) / 3600;
    const int last = m_layout.secondAt(bottom) / 3600;
    return {first, std::max(first, last)};
}

// The second under anchorY stays where it is.
void WeekCanvas::setHourHeight(double height, double anchorY) {
    const double content = anchorY + verticalScrollBar()->value() - headHeight();
    const double hours = content / m_hourHeight;
    m_hourHeight = std::clamp(height, MinHourHeight, MaxHourHeight);
    // A zoom by hand ends the automatic fit, so later resizes and new weeks keep this height.
    m_fit = Fit::Chosen;
    updateScrollRange();
    verticalScrollBar()->setValue(static_cast<int>(std::lround(hours * m_hourHeight - content)) +
                                  verticalScrollBar()->value());
    layOut();
    viewport()->update();
    emit changed();
}

double WeekCanvas::headHeight() const {
    return fontMetrics().height() + 8;
}

double WeekCanvas::axisWidth() const {
    return fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 12;
}

// The days share the area right of the clock, each at least as wide as its labels need.
double WeekCanvas::columnsWidth() const {
    const double free = viewport()->width() - axisWidth() - RightMargin;
    const WeekPictureLayout measure(QRectF(), m_hourHeight, QFontMetricsF(font()));
    // The floor of 7 keeps a pixel for each day when the area is narrower than the clock column,
    // where free turns negative.
    return std::max({7.0, free, measure.minimumWidth(m_picture)});
}

QPointF WeekCanvas::scroll() const {
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// The layout starts at the clock's width and the head's height, so at scroll 0 picture and
// viewport points are the same and only the scroll has to be added.
QPointF WeekCanvas::toPicture(const QPointF& viewportPoint) const {
    return viewportPoint + scroll();
}

QPoint WeekCanvas::toViewport(const QPointF& point) const {
    return (point - scroll()).toPoint();
}

// The piece belongs to m_pieces, which the next layOut replaces, so callers take what they need
// from it before they cause a new week.
const PicturePiece* WeekCanvas::pieceUnder(const QPointF& viewportPoint) const {
    if (!picturePart().contains(viewportPoint)) return nullptr;
    return pieceAt(m_pieces, toPicture(viewportPoint));
}

// The part of the viewport below the day names and right of the clock.
QRectF WeekCanvas::picturePart() const {
    return QRectF(axisWidth(), headHeight(), viewport()->width() - axisWidth(),
                  viewport()->height() - headHeight());
}

void WeekCanvas::updateScrollRange() {
    const double content = headHeight() + 24 * m_hourHeight + BottomMargin;
    QScrollBar* bar = verticalScrollBar();
    // With a head of 24 and 40 pixels an hour the content is 24 + 960 + 8 = 992 high, so an area
    // of 600 scrolls from 0 to 392. Without the max a tall area would give a negative end.
    bar->setRange(0, std::max(0, static_cast<int>(std::ceil(content)) - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(static_cast<int>(m_hourHeight / 2) + 1);
    const double width = axisWidth() + columnsWidth() + RightMargin;
    QScrollBar* across = horizontalScrollBar();
    across->setRange(0, std::max(0, static_cast<int>(std::ceil(width)) - viewport()->width()));
    across->setPageStep(viewport()->width());
    across->setSingleStep(fontMetrics().height() * 2);
}

void WeekCanvas::layOut() {
    WeekPictureLayout layout(QRectF(axisWidth(), headHeight(), columnsWidth(), 0), m_hourHeight,
                             QFontMetricsF(font()));
    // The columns must have their final widths before the pieces are laid out in them.
    layout.narrowEmptyDays(m_picture);
    m_layout = layout;
    m_pieces = layOutPicture(m_picture, m_layout);
}

int WeekCanvas::today() const {
    return m_clock().date().dayOfWeek();
}

void WeekCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QPalette& colours = palette();
    PictureStyle style;
    style.background = colours.color(QPalette::Base);
    style.text = colours.color(QPalette::Text);
    style.grid = style.text;
    style.grid.setAlpha(60);
    style.highlight = colours.color(QPalette::Highlight);
    style.selectedSlot = m_selected >= 0 ? entrySlot(m_selected) : 0;
    const QDateTime now = m_clock();
    style.now = std::pair(now.date().dayOfWeek(), now.time().msecsSinceStartOfDay() / 1000);
    style.emptyText = QStringLiteral("程序 %1 本周没有播放").arg(m_program);

    const QPointF scrolled = scroll();
    const QRectF part = picturePart();
    painter.fillRect(event->rect(), style.background);
    // Three passes share the painter, each with its own clip and offset: the picture scrolls both
    // ways, the clock only up and down and the day names only across. Restoring in between keeps
    // one pass's clip from cutting the next.
    painter.save();
    painter.setClipRect(part);
    painter.translate(-scrolled);
    const QRectF exposed = QRectF(event->rect()).intersected(part).translated(scrolled);
    paintWeekPicture(painter, m_layout, m_picture, m_pieces, style, exposed);
    painter.restore();
    painter.save();
    painter.setClipRect(QRectF(0, headHeight(), axisWidth(), part.height()));
    painter.translate(0, -scrolled.y());
    paintTimeAxis(painter, m_layout,
                  QRectF(0, scrolled.y() + headHeight(), axisWidth(), part.height()), style);
    painter.restore();
    painter.save();
    painter.setClipRect(QRectF(axisWidth(), 0, part.width(), headHeight()));
    painter.translate(-scrolled.x(), 0);
    paintDayHeads(painter, m_layout, QRectF(scrolled.x(), 0, viewport()->width(), headHeight()),
                  style, now.date().dayOfWeek());
    painter.restore();
    painter.setPen(QPen(style.grid, 0));
    painter.drawLine(QPointF(0, headHeight()), QPointF(axisWidth(), headHeight()));
    if (m_drag && m_drag->started) paintDragTime(painter);
}

// A tag beside the pointer with the time the dragged edge would move to.
QRectF WeekCanvas::dragTimeRect() const {
    if (!m_drag || !m_drag->started) return {};
    const QFontMetricsF metrics(font());
    const QSizeF size(metrics.horizontalAdvance(m_drag->time) + 8, metrics.height() + 4);
    QPointF at = m_drag->pointer + QPointF(DragTimeOffset, -size.height() / 2);
    at.setX(std::min(at.x(), viewport()->width() - size.width() - 1));
    at.setY(std::clamp(at.y(), headHeight(), viewport()->height() - size.height() - 1));
    return QRectF(at, size);
}

void WeekCanvas::paintDragTime(QPainter& painter) const {
    const QRectF tag = dragTimeRect();
    painter.fillRect(tag, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(tag, Qt::AlignCenter, m_drag->time);
}

QString WeekCanvas::dragTime() const {
    return m_drag && m_drag->started ? m_drag->time : QString();
}

void WeekCanvas::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A fitted zoom follows the new height; a chosen one keeps its hour height and gets only new
    // ranges and columns.
    if (m_fit != Fit::Chosen) {
        fit();
        return;
    }
    updateScrollRange();
    layOut();
}

void WeekCanvas::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    updateScrollRange();
    layOut();
    viewport()->update();
}

// The day names and the clock stay in place, so the whole area is drawn again.
void WeekCanvas::scrollContentsBy(int, int) {
    viewport()->update();
}

bool WeekCanvas::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const PicturePiece* piece = pieceUnder(help->pos());
    if (!piece) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // In viewport coordinates, as showText expects; once the pointer leaves this rectangle the tip
    // goes away, so the next piece can show its own.
    const QRect area = piece->bounds().translated(-scroll()).toAlignedRect();
    QToolTip::showText(help->globalPos(), entryToolTip(piece->index), viewport(), area);
    return true;
}

const PictureEntry& WeekCanvas::drawnEntry(int entry) const {
    return m_picture.entries[static_cast<std::size_t>(entry)];
}

// Reads the analysis, so during a drag it gives the previewed bytes, unlike drawnRecord. The
// pointer holds until the next showWeek.
const std::uint8_t* WeekCanvas::entryRecord(int entry) const {
    return m_analysis.playable[static_cast<std::size_t>(drawnEntry(entry).record)].data();
}

int WeekCanvas::entrySlot(int entry) const {
    return drawnEntry(entry).slot;
}

// An entry's piece on its own day.
const PicturePiece* WeekCanvas::pieceOf(int entry) const {
    // A timer that runs past midnight has a further piece on the next day; skipping continued
    // pieces finds the one where it starts.
    const auto it = std::find_if(m_pieces.begin(), m_pieces.end(), [entry](const PicturePiece& p) {
        return p.index == entry && !p.continued;
    });
    return it == m_pieces.end() ? nullptr : &*it;
}

// The list's row of the entry; a start a twin hides has none of its own, so its label is the
// timer's number alone.
ListRow WeekCanvas::entryRow(int entry) const {
    const PictureEntry& drawn = drawnEntry(entry);
    const WeekEntry& listed = m_analysis.entries[static_cast<std::size_t>(drawn.listed)];
    ListRow row = runOrderRow(drawn.day, listed.order.ordinal,
                              m_analysis.playable[static_cast<std::size_t>(drawn.record)]);
    if (drawn.hidden) row.label = "[" + twoDigits(drawn.number) + "]";
    return row;
}

std::vector<std::string> WeekCanvas::entryExplanationLines(int entry) const {
    const PictureEntry& drawn = drawnEntry(entry);
    const WeekEntry& listed = m_analysis.entries[static_cast<std::size_t>(drawn.listed)];
    return drawn.hidden ? hiddenStartExplanations(m_analysis, listed, drawn.slot)
                        : entryExplanations(m_analysis, listed);
}

QString WeekCanvas::entryAnnouncement(int entry) const {
    const PictureEntry& drawn = drawnEntry(entry);
    const ListRow row = entryRow(entry);
    QString words = text(dayName(drawn.day)) + QChar(' ') +
                    text(row.texts.detail ? row.texts.detail->time : std::string()) +
                    QStringLiteral("，") + text(typeName(drawn.type)) +
                    (drawn.period ? QStringLiteral("时段") : QStringLiteral("时刻")) +
                    QStringLiteral("，") + text(timerName(m_analysis.timer(drawn.slot)));
    if (drawn.named) words += QStringLiteral("“") + text(drawn.note) + QStringLiteral("”");
    if (drawn.mark != Mark::None)
        words += QStringLiteral("，") + text(markName(drawn.mark)) + QStringLiteral("：") +
                 joined(entryExplanationLines(entry), "；");
    const std::string refusal = moveRefusal(entryRecord(entry), drawn.slot);
    if (!refusal.empty()) words += QStringLiteral("，") + text(refusal);
    return words;
}

QString WeekCanvas::entryToolTip(int entry) const {
    const PictureEntry& drawn = drawnEntry(entry);
    const ListRow row = entryRow(entry);
    QStringList lines{text(row.label) + QStringLiteral("　") + text(row.texts.content)};
    if (drawn.named) lines.prepend(text(drawn.note));
    if (const auto& d = row.texts.detail)
        lines << text(d->time) + QStringLiteral("　星期 ") + text(d->days) +
                     QStringLiteral("　分区 ") + text(d->zones);
    if (drawn.mark != Mark::None) lines << text(markName(drawn.mark));
    for (const std::string& line : entryExplanationLines(entry)) lines << text(line);
    const std::string refusal = moveRefusal(entryRecord(entry), drawn.slot);
    if (!refusal.empty()) lines << text(refusal);
    return lines.join(QChar('\n'));
}

void WeekCanvas::announceSelection() {
    QString name;
    if (m_picture.entries.empty())
        name = QStringLiteral("周视图：程序 %1 本周没有播放").arg(m_program);
    else if (m_selected < 0)
        name = QStringLiteral("周视图：程序 %1，没有选中的定时").arg(m_program);
    else
        name = entryAnnouncement(m_selected);
    // Refreshes and previews come here often; an unchanged text is not set again, so a screen
    // reader is not told of a change that did not happen.
    if (accessibleName() != name) setAccessibleName(name);
}

// -1 clears the selection, and any other number outside the picture is ignored without a signal.
void WeekCanvas::selectEntry(int entry) {
    if (entry < -1 || entry >= static_cast<int>(m_picture.entries.size())) return;
    m_selected = entry;
    viewport()->update();
    ensureSelectionVisible();
    announceSelection();
    emit changed();
}

// After the week changed: the same timer on the same day, else on its first day.
void WeekCanvas::reselect(int slot, int day) {
    int found = -1;
    for (const PictureEntry& e : m_picture.entries) {
        if (e.slot != slot) continue;
        // The first match is kept as a fallback, and a match on the wanted day replaces it. A
        // timer on days 1, 3 and 5 selected on day 3 stays there; once day 3 is dropped, day 1 is
        // selected. Slot 0, which refresh passes for no selection, matches nothing and leaves -1.
        if (found < 0 || e.day == day) found = e.entry;
        if (e.day == day) break;
    }
    m_selected = found;
    announceSelection();
}

void WeekCanvas::ensureSelectionVisible() {
    const PicturePiece* piece = m_selected >= 0 ? pieceOf(m_selected) : nullptr;
    if (!piece) return;
    const QRectF bounds = piece->bounds();
    QScrollBar* bar = verticalScrollBar();
    const double top = bounds.top() - headHeight() - BottomMargin;
    const double bottom = bounds.bottom() - viewport()->height() + BottomMargin;
    if (top < bar->value())
        bar->setValue(static_cast<int>(std::floor(top)));
    else if (bottom > bar->value())
        bar->setValue(static_cast<int>(std::ceil(bottom)));
    QScrollBar* across = horizontalScrollBar();
    const double left = bounds.left() - axisWidth();
    const double right = bounds.right() - viewport()->width() + RightMargin;
    if (left < across->value())
        across->setValue(static_cast<int>(std::floor(left)));
    else if (right > across->value())
        across->setValue(static_cast<int>(std::ceil(right)));
}

void WeekCanvas::follow(const ScheduleChange& change) {
    const int runProgram = m_document.schedule().runProgram();
    // When everything changed, a program picked by hand no longer counts and the view follows the
    // run program again.
    if (change.everything) m_followsRunProgram = true;
    // If program 1 is shown as the run program and that becomes 3, the view goes to 3; with 5
    // picked by hand it stays at 5 and is only refreshed.
    const bool otherProgram =
        (change.everything || change.runProgram) && m_followsRunProgram && runProgram != m_program;
    if (otherProgram) m_program = runProgram;
    if (otherProgram || change.everything) {
        showNewWeek();
        if (otherProgram) emit programShown(m_program);
        return;
    }
    if (change.touches(m_program) || change.runProgram) refresh();
}

void WeekCanvas::refresh() {
    // Slot and day are noted before showWeek replaces the picture, because the entry number may
    // mean another timer afterwards.
    const int slot = m_selected >= 0 ? entrySlot(m_selected) : 0;
    const int day = m_selected >= 0 ? drawnEntry(m_selected).day : 0;
    showWeek(drawnSchedule(), false);
    reselect(slot, day);
    emit changed();
}

// A timer's name says more than what it plays, so a block that has one shows it.
void WeekCanvas::nameEntries(WeekPicture& picture) const {
    const Names& names = m_document.names();
    if (names.entries().empty()) return;
    // The name is judged against the document's schedule, not the previewed or edited one, so a
    // drag leaves the names shown unchanged.
    for (PictureEntry& e : picture.entries)
        if (std::string name =
                timerNameText(timerNameOf(names, m_document.schedule(), m_program, e.slot));
            !name.empty()) {
            e.note = std::move(name);
            e.named = true;
        }
}

// Rebuilds analysis, picture and pieces, then repaints as little as it can. It leaves m_selected
// alone, so the caller must clear it beforehand or call reselect afterwards.
void WeekCanvas::showWeek(const Schedule& schedule, bool wholeView) {
    WeekAnalysis analysis = analyzeWeek(schedule, m_program);
    WeekPicture picture = weekPicture(analysis);
    nameEntries(picture);
    // Bit 0 stands for day 1, so 0x7F marks all seven days. The comparison needs the old picture
    // and has to run before the move below.
    const std::uint8_t changedColumns = wholeView ? 0x7F : changedDays(m_picture, picture);
    m_analysis = std::move(analysis);
    m_picture = std::move(picture);
    const WeekPictureLayout before = m_layout;
    updateScrollRange();
    layOut();
    bool sameColumns = true;
    // An emptied or newly used day can change the column widths, and then days without changes
    // move as well and need painting too.
    for (int day = 1; day <= 7; ++day)
        sameColumns = sameColumns && before.dayColumn(day) == m_layout.dayColumn(day);
    if (wholeView || !sameColumns) {
        viewport()->update();
        return;
    }
    for (int day = 1; day <= 7; ++day) {
        if (!(changedColumns & (1u << (day - 1)))) continue;
        const QRectF column = m_layout.dayColumn(day).adjusted(-2, 0, 2, 0);
        viewport()->update(
            QRectF(column.left() - scroll().x(), 0, column.width(), viewport()->height())
                .toAlignedRect());
    }
}

void WeekCanvas::activate(int entry) {
    if (entry < 0) return;
    const int slot = entrySlot(entry);
    if (slot > TimersPerProgram) {
        emit refused(QStringLiteral("第 100 条定时在编辑器中打不开"));
        return;
    }
    emit timerActivated(m_program, slot);
}

void WeekCanvas::askToMove(int entry, MoveEdge edge, int minutes) {
    const int slot = entrySlot(entry);
    const Record drawn = drawnRecord(slot);
    const std::uint8_t* record = drawn.data();
    const std::string refusal = moveRefusal(record, slot);
    if (!refusal.empty()) {
        emit refused(text(refusal));
        return;
    }
    const int allowed = allowedMinutes(record, edge, minutes);
    // A move cut short is still requested; only one with nothing left is refused.
    if (allowed == 0) {
        emit refused(QStringLiteral("已到一天的边界，不能再移动"));
        return;
    }
    emit moveRequested(m_program, slot, edge, allowed);
}

void WeekCanvas::moveSelection(int key) {
    const int count = static_cast<int>(m_picture.entries.size());
    if (count == 0) return;
    if (m_selected < 0) {
        selectEntry(0);
        return;
    }
    switch (key) {
        case Qt::Key_Up:
            selectEntry(std::max(0, m_selected - 1));
            break;
        case Qt::Key_Down:
            selectEntry(std::min(count - 1, m_selected + 1));
            break;
        case Qt::Key_Left:
            selectEntry(entryBeside(m_selected, -1));
            break;
        case Qt::Key_Right:
            selectEntry(entryBeside(m_selected, 1));
            break;
        case Qt::Key_Home:
            selectEntry(0);
            break;
        case Qt::Key_End:
            selectEntry(count - 1);
            break;
        default:
            break;
    }
}

// The entry of the nearest day in that direction that has any, the closest in time.
int WeekCanvas::entryBeside(int entry, int direction) const {
    const PictureEntry& from = m_picture.entries[static_cast<std::size_t>(entry)];
    for (int day = from.day + direction; day >= 1 && day <= 7; day += direction) {
        int best = -1;
        for (std::size_t i = 0; i < m_picture.entries.size(); ++i) {
            const PictureEntry& e = m_picture.entries[i];
            if (e.day != day) continue;
            const int distance = std::abs(e.start - from.start);
            // Strictly less, so of two equally near starts the first in the list wins: from 08:00,
            // an entry at 07:00 is kept against a later one at 09:00.
            if (best < 0 ||
                distance <
                    std::abs(m_picture.entries[static_cast<std::size_t>(best)].start - from.start))
                best = static_cast<int>(i);
        }
        // A day without entries is passed over: from day 3 to the right with day 4 empty, the
        // search goes on to day 5. If no day has any, the entry itself comes back and the
        // selection stays.
        if (best >= 0) return best;
    }
    return entry;
}

// Alt+Up and Alt+Down a minute (with Shift ten), Alt+Page Up and Alt+Page Down ten, for desktops
// that take Shift+Alt+arrows for themselves.
bool WeekCanvas::moveKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier)) return false;
    int minutes = 0;
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            minutes = (modifiers & Qt::ShiftModifier) ? 10 : 1;
            break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            minutes = 10;
            break;
        default:
            return false;
    }
    const bool earlier = key == Qt::Key_Up || key == Qt::Key_PageUp;
    // With nothing selected the key does nothing but still counts as used, so it does not go on to
    // the base class.
    if (m_selected >= 0) askToMove(m_selected, MoveEdge::Start, earlier ? -minutes : minutes);
    return true;
}

void WeekCanvas::keyPressEvent(QKeyEvent* event) {
    // Keypad keys carry a modifier of their own; left in, it would send the keypad's Enter and
    // arrows to the base class as modified keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (key == Qt::Key_Escape && m_drag) {
        endDrag();
        return;
    }
    if (moveKey(key, modifiers)) return;
    if (modifiers != Qt::NoModifier) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            moveSelection(key);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            activate(m_selected);
            return;
        default:
            QAbstractScrollArea::keyPressEvent(event);
    }
}

void WeekCanvas::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    const bool byKeys =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byKeys && m_selected < 0 && !m_picture.entries.empty()) selectEntry(0);
}

void WeekCanvas::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    setHourHeight(delta > 0 ? m_hourHeight * ZoomStep : m_hourHeight / ZoomStep,
                  event->position().y());
    event->accept();
}

// True in the last 4 pixels of a period that ends in this piece. One that continues on the next
// day has its end elsewhere, and a timer without a period has no end to drag.
bool WeekCanvas::nearLowerEdge(const PicturePiece& piece, const QPointF& point) const {
    const PictureEntry& e = drawnEntry(piece.index);
    return e.period && !piece.continues && piece.rect.height() >= 3 * LowerEdgeGrip &&
           piece.rect.contains(point) && point.y() >= piece.rect.bottom() - LowerEdgeGrip;
}

void WeekCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const PicturePiece* piece = pieceUnder(event->position());
    m_drag.reset();
    if (!piece) {
        selectEntry(-1);
        return;
    }
    const int entry = piece->index;
    Drag drag;
    drag.slot = entrySlot(entry);
    drag.day = drawnEntry(entry).day;
    drag.edge =
        nearLowerEdge(*piece, toPicture(event->position())) ? MoveEdge::End : MoveEdge::Start;
    drag.press = event->position();
    drag.pointer = event->position();
    // Kept for later instead of reported now, so a plain click on a timer that cannot move just
    // selects it.
    drag.refusal = text(moveRefusal(entryRecord(entry), drag.slot));
    m_drag = drag;
    selectEntry(entry);
}

void WeekCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!m_drag || !(event->buttons() & Qt::LeftButton)) {
        updateCursor(event->position());
        return;
    }
    if (!m_drag->started) {
        // Only the vertical way counts, since a drag changes the time and not the day.
        if (std::abs(event->position().y() - m_drag->press.y()) < QApplication::startDragDistance())
            return;
        if (!m_drag->refusal.isEmpty()) {
            emit refused(m_drag->refusal);
            m_drag.reset();
            return;
        }
        m_drag->started = true;
        m_drag->time = edgeTime(drawnRecord(m_drag->slot).data(), m_drag->edge);
        viewport()->setCursor(m_drag->edge == MoveEdge::End ? Qt::SizeVerCursor
                                                            : Qt::ClosedHandCursor);
    }
    dragTo(event->position());
}

void WeekCanvas::dragTo(const QPointF& point) {
    // Taken before the pointer changes, so the tag's old place is repainted as well as the new
    // one.
    const QRect before = dragTimeRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    m_drag->pointer = point;
    // Measured from the press, not from the last event, so rounding does not add up: 30 pixels at
    // 40 an hour are 45 minutes.
    const int asked =
        static_cast<int>(std::lround((point.y() - m_drag->press.y()) * 60 / m_hourHeight));
    const int minutes = allowedMinutes(drawnRecord(m_drag->slot).data(), m_drag->edge, asked);
    // The week is analysed again only when the minute changes; movement within a minute shifts
    // just the tag.
    if (minutes != m_drag->minutes) {
        m_drag->minutes = minutes;
        previewMove(minutes);
    }
    viewport()->update(before);
    viewport()->update(dragTimeRect().toAlignedRect().adjusted(-1, -1, 1, 1));
}

// The week as it would be after the drop, marks and all, on a copy of the schedule.
void WeekCanvas::previewMove(int minutes) {
    // Starts again from the unmoved schedule each time, because minutes is the whole distance
    // since the press.
    Schedule moved = drawnSchedule();
    std::uint8_t* record = moved.record(m_program, m_drag->slot);
    moveTimer(record, m_drag->edge, minutes);
    m_drag->time = edgeTime(record, m_drag->edge);
    showWeek(moved, false);
    reselect(m_drag->slot, m_drag->day);
    emit changed();
}

void WeekCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_drag) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // Copied, because endDrag clears m_drag and restores the unmoved week; the request goes out
    // after that, and the move shows only if the document takes it over.
    const Drag drag = *m_drag;
    endDrag();
    if (drag.started && drag.minutes != 0)
        emit moveRequested(m_program, drag.slot, drag.edge, drag.minutes);
    updateCursor(event->position());
}

// Back to the document's week, whatever the drag showed.
void WeekCanvas::endDrag() {
    // At 0 minutes there is nothing to undo: either no preview was drawn, or the drag came back
    // and previewMove(0) drew the unmoved week.
    const bool previewed = m_drag && m_drag->minutes != 0;
    const QRect tag = dragTimeRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    m_drag.reset();
    viewport()->update(tag);
    if (previewed) refresh();
}

// Qt sends the second press of a double click here instead of to mousePressEvent, so no new drag
// begins.
void WeekCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (const PicturePiece* piece = pieceUnder(event->position())) activate(piece->index);
}

void WeekCanvas::updateCursor(const QPointF& point) {
    const PicturePiece* piece = pieceUnder(point);
    // Timers that refuse a move keep the plain cursor, so the hand appears only where a drag can
    // start.
    if (!piece || !moveRefusal(entryRecord(piece->index), entrySlot(piece->index)).empty()) {
        viewport()->unsetCursor();
        return;
    }
    viewport()->setCursor(nearLowerEdge(*piece, toPicture(point)) ? Qt::SizeVerCursor
                                                                  : Qt::OpenHandCursor);
}
