#include "lists/WeekSheetActions.h"

#include <QAction>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <cctype>
#include <cstring>
#include <fstream>

#include "platform/FileNames.h"
#include "print/WeekSheetPainter.h"
#include "widgets/WindowPlacement.h"

namespace {

// Of the screen's free area, leaving room for the window's frame.
constexpr double ScreenShare = 0.9;

bool endsWith(const std::string& path, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    if (path.size() < n) return false;
    std::string end = path.substr(path.size() - n);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == suffix;
}

// Only a sheet is written: any other name, a timer file's say, gets the chosen type's suffix.
std::string sheetPath(const FileDialogOptions& chosen) {
    if (endsWith(chosen.fileName, ".pdf") || endsWith(chosen.fileName, ".csv"))
        return chosen.fileName;
    return chosen.fileName + "." + chosenSuffix(chosen);
}

// Qt opens the preview small, with the whole page shrunk into it; the sheet's rows are read at
// the page's width in a window almost as large as the screen.
void showReadable(QPrintPreviewDialog& preview) {
    if (QScreen* screen = preview.screen()) {
        preview.resize(screen->availableGeometry().size() * ScreenShare);
        centreOnScreen(&preview);
    }
    if (auto* fitWidth = preview.findChild<QAction*>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();
}

}  // namespace

void printWeekSheet(QWidget* parent, const WeekSheet& sheet) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(weekSheetPageLayout());
    printer.setDocName(QString::fromStdString(weekSheetTitle(sheet)));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName("weekSheetPreview");
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&sheet](QPrinter* p) {
        QPainter painter(p);
        paintWeekSheet(painter, *p, sheet);
    });
    showReadable(preview);
    preview.exec();
}

bool writeWeekSheetCsv(const WeekSheet& sheet, const std::string& path) {
    std::ofstream file(fileSystemPath(path), std::ios::binary | std::ios::trunc);
    file << weekSheetCsv(sheet);
    file.close();
    return file.good();
}

void exportWeekSheet(Dialogs& dialogs, const WeekSheet& sheet, const std::string& proposedName) {
    FileDialogOptions options;
    options.saving = true;
    options.title = "导出定时排序表";
    options.defaultSuffix = "csv";
    options.fileName = proposedName;
    options.filter = "CSV 表格|*.csv|PDF 文件|*.pdf";
    options.confirmOverwrite = true;
    options.resizable = true;
    if (!chooseFileToSave(dialogs, options, sheetPath)) return;
    const std::string& path = options.fileName;
    const bool written =
        endsWith(path, ".pdf") ? writeWeekSheetPdf(sheet, path) : writeWeekSheetCsv(sheet, path);
    if (!written) dialogs.ask("导出失败，无法写入文件：" + path, MessageKind::Error, Button::Ok);
}
