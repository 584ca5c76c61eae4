#pragma once
// Draws the week sheet on pages: the printer of the list window and the PDF of the command-line
// tool share it. Needs QtGui only and a QGuiApplication (any platform, offscreen included).

#include <QColor>
#include <QPageLayout>
#include <string>

#include "analysis/WeekSheet.h"

class QPainter;
class QPagedPaintDevice;

// A mark's colours, readable on light and dark windows alike: the text colour is fixed too.
struct MarkColours {
    QColor background;
    QColor text;
    QColor symbol;
};
MarkColours markColours(Mark mark);

// A4 portrait with margins of 12 mm, the page the sheet is laid out for.
QPageLayout weekSheetPageLayout();
// Lays the sheet out on A4-sized pages of the device, title and column heads on each page,
// and draws it with the painter, which is active on the device.
void paintWeekSheet(QPainter& painter, QPagedPaintDevice& device, const WeekSheet& sheet);
// Writes the sheet as an A4 PDF; false when the file cannot be written.
bool writeWeekSheetPdf(const WeekSheet& sheet, const std::string& path);
