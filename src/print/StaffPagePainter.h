#pragma once
// Draws the week sheet's staff page upright on a page of any size and orientation: the hours in
// use down the left, a column for each set of days that run the same timers, periods as bars,
// bells as short marks at their minute, and every one labelled with its time and words, the
// labels stacked clear of each other with a line to their minute. Laid out once for a page and
// a resolution, painted as often as asked. QtGui only.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

#include "analysis/WeekSheet.h"

class QPainter;
class QPaintDevice;

class StaffPageLayout final {
public:
    // page: the paint rectangle in the device's pixels, from 0, 0.
    StaffPageLayout(const QPaintDevice& device, const QSizeF& page, const WeekSheet& sheet);
    ~StaffPageLayout();
    StaffPageLayout(const StaffPageLayout&) = delete;
    StaffPageLayout& operator=(const StaffPageLayout&) = delete;

    void paint(QPainter& painter, int pages) const;

    // What the layout decided, for tests: the labels' font, and each label's box by column.
    const QFont& labelFont() const;
    std::vector<std::vector<QRectF>> labelBoxes() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
