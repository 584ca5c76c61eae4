#include "lists/WeekSheetActions.h"

#include <cctype>
#include <cstring>
#include <fstream>

#include "lists/SheetPrinting.h"
#include "print/WeekSheetPainter.h"
#include "widgets/PrintModule.h"

namespace {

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

}  // namespace

bool printWeekSheet(QWidget* parent, const WeekSheet& sheet) {
    const auto print = reinterpret_cast<PrintSheetFunction>(printModuleFunction(PrintSheetSymbol));
    if (!print) return false;
    print(parent, sheet);
    return true;
}

bool writeWeekSheetCsv(const WeekSheet& sheet, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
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
