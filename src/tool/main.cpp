// timer-file: the headless timer-file tool.
#include <QGuiApplication>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Version.h"
#include "print/WeekSheetPainter.h"
#include "tool/Tool.h"

namespace {

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Qt's own warnings (no runtime folder, a painter that could not begin) are not the tool's
// words: the tool says itself what failed, so standard error holds only its messages.
void dropQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) std::cerr << text.toStdString() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    // Drawing the PDF needs an application object, made only then and on the offscreen
    // platform unless the environment names another, so that no display is ever needed.
    int guiArgc = 1;
    std::unique_ptr<QGuiApplication> gui;
    const auto writePdf = [&](const WeekSheet& sheet, const std::string& path, std::string& error) {
        if (!gui) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            qInstallMessageHandler(dropQtMessage);
            gui = std::make_unique<QGuiApplication>(guiArgc, argv);
        }
        if (writeWeekSheetPdf(sheet, path)) return true;
        error = "无法写入 PDF";
        return false;
    };
    const ToolContext context{ProjectVersion, today(), writePdf};
    return runTool(words, std::cout, std::cerr, context);
}
