#pragma once
// Draws the week sheet on pages, the staff page first: the printer of the list window and the
// PDF of the command-line tool share it. Needs QtGui only and a QGuiApplication (any platform,
// offscreen included).

#include <QColor>
#include <QPageLayout>
#include <functional>
#include <memory>
#include <string>

#include "analysis/WeekSheet.h"

class QByteArray;
class QPainter;
class QPagedPaintDevice;

// A mark's colours, readable on light and dark windows alike: the text colour is fixed too.
struct MarkColours {
    QColor background;
    QColor text;
    QColor symbol;
};
MarkColours markColours(Mark mark);

// A4 across with margins of 12 mm, as the staff page wants it. Every page of a sheet has one
// page size: Qt's print preview shows them all in the printer's.
QPageLayout weekSheetPageLayout();
// Draws the sheet with the painter, which is active on the device: the staff page first, then
// the rows, title and column heads on each page; all upright on the device's page, whichever
// way it lies.
void paintWeekSheet(QPainter& painter, QPagedPaintDevice& device, const WeekSheet& sheet);

// The sheet's pages for a device, their texts laid out once, so that they can be painted again
// and again, or only some of them, as a preview paints the pages that come into view. The
// sheet must outlive it.
class WeekSheetPages final {
public:
    explicit WeekSheetPages(const WeekSheet& sheet);
    ~WeekSheetPages();
    WeekSheetPages(const WeekSheetPages&) = delete;
    WeekSheetPages& operator=(const WeekSheetPages&) = delete;

    // As the device's page and resolution have it now.
    int pageCount(QPagedPaintDevice& device);
    // As paintWeekSheet; a page (0 the staff page) that wanted refuses is left blank.
    void paint(QPainter& painter, QPagedPaintDevice& device,
               const std::function<bool(int page)>& wanted = {});

private:
    struct Layout;
    Layout& layoutFor(QPagedPaintDevice& device);

    const WeekSheet& m_sheet;
    std::unique_ptr<Layout> m_layout;
    QPageLayout m_page;
    int m_resolution = 0;
};
// The sheet as an A4 PDF in memory, its pages across; false when it could not be drawn.
bool weekSheetPdf(const WeekSheet& sheet, QByteArray& pdf);
// Writes the sheet as an A4 PDF, its pages across; false when the file cannot be written.
bool writeWeekSheetPdf(const WeekSheet& sheet, const std::string& path);
