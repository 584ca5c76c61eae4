/*
 * Prints the week sheet through a separately loaded module, or exports it to a file the user
 * picks. An export settles the name first, and the name's ending then selects the writer: PDF,
 * schedule text or CSV. Each writer reports success as a bool, from which the one error box
 * follows.
 */
#include "lists/WeekSheetActions.h"

#include <cctype>
#include <cstring>
#include <fstream>

#include "lists/SheetPrinting.h"
#include "platform/FileNames.h"
#include "platform/FileReplace.h"
#include "print/WeekSheetPainter.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"
#include "widgets/PrintModule.h"

namespace {

bool endsWith(const std::string& path, const char* suffix) {
    // Only the path's end is lowered, so the suffix must be passed in lower case: "Week.PDF"
    // matches ".pdf", but nothing would match ".PDF".
    const std::size_t n = std::strlen(suffix);
    if (path.size() < n) return false;
    std::string end = path.substr(path.size() - n);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == suffix;
}

// Only a sheet or a text is written: any other name, a timer file's say, gets the chosen type's
// suffix.
std::string sheetPath(const FileDialogOptions& chosen) {
    if (endsWith(chosen.fileName, ".pdf") || endsWith(chosen.fileName, ".csv") ||
        endsWith(chosen.fileName, ".json"))
        return chosen.fileName;
    // With csv as the chosen type, "plan.dat" becomes "plan.dat.csv": the old ending stays inside
    // the name.
    return chosen.fileName + "." + chosenSuffix(chosen);
}

// Replaced whole, as the timer file is: a failed write leaves the text that was there.
bool writeScheduleText(const Schedule& schedule, const std::string& path) {
    const std::vector<std::uint8_t> bytes = newTimerFileBytes(schedule);
    // The view points into bytes, which has to stay alive until scheduleText returns.
    const std::string text =
        scheduleText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return replaceFileContent(path, text).replaced();
}

}  // namespace

bool printWeekSheet(QWidget* parent, const WeekSheet& sheet) {
    // The cast holds only while the module exports this symbol with exactly the PrintSheetFunction
    // signature; the compiler cannot check it.
    const auto print = reinterpret_cast<PrintSheetFunction>(printModuleFunction(PrintSheetSymbol));
    if (!print) return false;
    print(parent, sheet);
    return true;
}

bool writeWeekSheetCsv(const WeekSheet& sheet, const std::string& path) {
    std::ofstream file(fileSystemPath(path), std::ios::binary | std::ios::trunc);
    file << weekSheetCsv(sheet);
    // Closing flushes the buffer, so a full disk may show only here; good() has to be asked
    // afterwards.
    file.close();
    return file.good();
}

void exportWeekSheet(Dialogs& dialogs, const WeekSheet& sheet, const Schedule& schedule,
                     const std::string& proposedName) {
    FileDialogOptions options;
    options.saving = true;
    options.title = "导出定时排序表";
    options.defaultSuffix = "csv";
    options.fileName = proposedName;
    options.filter = "CSV 表格|*.csv|PDF 文件|*.pdf|定时文本（整个定时文件）|*.json";
    options.confirmOverwrite = true;
    options.resizable = true;
    if (!chooseFileToSave(dialogs, options, sheetPath)) return;
    const std::string& path = options.fileName;
    const bool written = endsWith(path, ".pdf")    ? writeWeekSheetPdf(sheet, path)
                         : endsWith(path, ".json") ? writeScheduleText(schedule, path)
                                                   : writeWeekSheetCsv(sheet, path);
    if (!written) dialogs.ask("导出失败，无法写入文件：" + path, MessageKind::Error, Button::Ok);
}
