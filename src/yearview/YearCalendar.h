#pragma once
// Twelve months of the year plan, each day coloured by the program it runs and marked as the
// printed page marks it. A click or the keys move the focused date; Shift, or a drag, extends a
// selection of dates from it, for a new period. It shows what its owner gives it and asks,
// by its signals, for other months.

#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "print/YearCalendarPainter.h"

class YearCalendar final : public QWidget {
    Q_OBJECT

public:
    explicit YearCalendar(QWidget* parent = nullptr);

    // The days of the twelve months from first, the first first, and the legend under them.
    void setDays(Month first, std::vector<YearDay> days, std::vector<LegendEntry> legend);
    void setToday(Date today);
    // Words for a date's tool tip.
    void setDayTip(std::function<QString(Date)> tip) { m_tip = std::move(tip); }

    Month firstMonth() const { return m_first; }
    Date focusDate() const { return m_focus; }
    // The dates from the anchor to the focus, the earlier first.
    std::pair<Date, Date> selection() const;
    // Moves the focus, the selection with it unless it is extended; months not shown are asked
    // for.
    void setFocusDate(Date date, bool extend = false);
    // Where the date's cell lies, for tests and tool tips; empty when its month is not shown.
    QRectF cellOf(Date date) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The focused date changed, by a click, the keys or the owner.
    void focusChanged(Date date);
    // The keys or a click went beyond the months shown: these twelve should be.
    void monthsWanted(Month first);
    // A double-click or Enter on a date.
    void dateActivated(Date date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void layOut();
    std::optional<Date> dateAt(const QPointF& point) const;
    void moveFocus(int days, bool extend);
    void moveMonths(int months, bool extend);
    void announce();
    CalendarStyle calendarStyle() const;

    Month m_first;
    std::vector<YearDay> m_days;
    std::vector<LegendEntry> m_legend;
    std::vector<MonthLayout> m_months;
    QRectF m_legendArea;
    std::optional<Date> m_today;
    Date m_focus;
    Date m_anchor;
    std::function<QString(Date)> m_tip;
};
