#include "tool/PdfOutput.h"

#include <QByteArray>
#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "print/WeekSheetPainter.h"

namespace {

// Qt's own warnings (no runtime folder, a painter that could not begin) are not the tool's
// words: the tool says itself what failed, so standard error holds only its messages.
void dropQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) std::cerr << text.toStdString() << "\n";
}

}  // namespace

PdfWriter weekSheetPdfWriter(char** argv) {
    // Drawing the PDF needs an application object, made only then. Its platform is always the
    // offscreen one: a PDF needs no display, and a platform named for the desktop (wayland, or
    // xcb where no X server answers) would end the program before it wrote a byte.
    auto gui = std::make_shared<std::unique_ptr<QGuiApplication>>();
    return [gui, argv](const WeekSheet& sheet, std::string& pdf, std::string& error) {
        if (!*gui) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qInstallMessageHandler(dropQtMessage);
            static int guiArgc = 1;
            *gui = std::make_unique<QGuiApplication>(guiArgc, argv);
        }
        QByteArray bytes;
        if (!weekSheetPdf(sheet, bytes)) {
            error = "无法写入 PDF";
            return false;
        }
        pdf.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return true;
    };
}
