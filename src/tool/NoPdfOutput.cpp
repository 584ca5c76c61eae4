#include "tool/PdfOutput.h"

// A build without QtGui has no painter for the sheet.
PdfWriter weekSheetPdfWriter(char**) {
    return [](const WeekSheet&, std::string&, std::string& error) {
        error = "这个版本的 timer-file 不能写入 PDF";
        return false;
    };
}
