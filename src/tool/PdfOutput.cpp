#include "tool/PdfOutput.h"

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
    // Drawing the PDF needs an application object, made only then and on the offscreen
    // platform unless the environment names another, so that no display is ever needed.
    auto gui = std::make_shared<std::unique_ptr<QGuiApplication>>();
    return [gui, argv](const WeekSheet& sheet, const std::string& path, std::string& error) {
        if (!*gui) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            qInstallMessageHandler(dropQtMessage);
            static int guiArgc = 1;
            *gui = std::make_unique<QGuiApplication>(guiArgc, argv);
        }
        if (writeWeekSheetPdf(sheet, path)) return true;
        error = "无法写入 PDF";
        return false;
    };
}
