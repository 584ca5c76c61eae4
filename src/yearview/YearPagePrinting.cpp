// Part of the module that prints: the year plan's page in a print preview, landscape, from
// which the user prints it or saves it through the printer dialog.
#include <QAction>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include "print/YearCalendarPainter.h"
#include "widgets/WindowPlacement.h"
#include "yearview/YearPagePrinting.h"

extern "C" Q_DECL_EXPORT void printYearPageInPreview(QWidget* parent, const YearPage& page) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(yearPageLayout());
    printer.setDocName(QString::fromStdString(page.title));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("yearPagePreview"));
    preview.setWindowTitle(QStringLiteral("打印年度安排"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&page](QPrinter* to) {
                         QPainter painter(to);
                         const QRect paint = to->pageLayout().paintRectPixels(to->resolution());
                         paintYearPage(painter, QRectF(0, 0, paint.width(), paint.height()), page);
                     });
    // The whole page in a window of most of the screen.
    if (QScreen* screen = preview.screen()) {
        preview.resize(screen->availableGeometry().size() * 0.9);
        centreOnScreen(&preview);
    }
    if (auto* fit = preview.findChild<QAction*>(QStringLiteral("fitInViewAction"))) fit->trigger();
    preview.exec();
}
