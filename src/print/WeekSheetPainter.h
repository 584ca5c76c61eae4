#pragma once
// Draws the week sheet on pages, the picture of the week first: the printer of the list window
// and the PDF of the command-line tool share it. Needs QtGui only and a QGuiApplication (any
// platform, offscreen included).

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

// A4 portrait with margins of 12 mm, the page the sheet's rows are laid out for; the picture of
// the week wants the same page across.
QPageLayout weekSheetPageLayout();
QPageLayout weekPicturePageLayout();
// Draws the sheet with the painter, which is active on the device: the picture of the week on
// the first page, then the rows on A4-sized pages, title and column heads on each. A device
// that starts on a landscape page (a PDF) is changed to portrait for the rows; on a portrait
// page (a printer) the picture is turned to lie across it.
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
    // As paintWeekSheet; a page (0 the picture) that wanted refuses is left blank.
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
// The sheet as an A4 PDF in memory, the picture across its first page; false when it could not
// be drawn.
bool weekSheetPdf(const WeekSheet& sheet, QByteArray& pdf);
// Writes the sheet as an A4 PDF, the picture across its first page; false when the file cannot
// be written.
bool writeWeekSheetPdf(const WeekSheet& sheet, const std::string& path);
