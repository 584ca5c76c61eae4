/*
 * Gets a PDF by handing the encoded week sheet or year page to a separate helper program and
 * taking what it answers. The two writers differ only in the encoding; drawByHelper finds the
 * helper, runs it and checks the answer. On failure they return false with the error set and leave
 * pdf as it was.
 */
#include "tool/PdfOutput.h"

#include <filesystem>
#include <optional>

#include "platform/FileNames.h"
#include "platform/HelperProgram.h"

namespace {

#ifdef _WIN32
constexpr const char* HelperName = "timer-file-pdf.exe";
#else
constexpr const char* HelperName = "timer-file-pdf";
#endif

// Beside the program in the build and on Windows; installed, where the build put it.
std::optional<std::string> helperPath() {
    const std::string folder = ownProgramFolder();
    if (folder.empty()) return std::nullopt;
    for (const std::string& candidate :
         {folder + "/" + HelperName, folder + "/" + PDF_HELPER_FOLDER + "/" + HelperName}) {
        // With an error code passed, a path that cannot be examined counts as no file instead of
        // throwing, and the next candidate is tried.
        std::error_code error;
        if (std::filesystem::is_regular_file(fileSystemPath(candidate), error)) return candidate;
    }
    return std::nullopt;
}

// The helper draws what the bytes describe and answers with the PDF.
bool drawByHelper(const std::string& input, std::string& pdf, std::string& error) {
    const std::optional<std::string> helper = helperPath();
    if (!helper) {
        error = "这个版本的 timer-file 不能写入 PDF";
        return false;
    }
    std::optional<std::string> drawn = runHelperProgram(*helper, input);
    // Tests the beginning only: an answer that does not start as a PDF is refused like no answer.
    if (!drawn || drawn->rfind("%PDF-", 0) != 0) {
        error = "无法写入 PDF";
        return false;
    }
    pdf = std::move(*drawn);
    return true;
}

}  // namespace

PdfWriter weekSheetPdfWriter() {
    return [](const SheetSource& source, std::string& pdf, std::string& error) {
        return drawByHelper(encodeSheetSource(source), pdf, error);
    };
}

YearPagePdfWriter yearPagePdfWriter() {
    return [](const YearPageSource& source, std::string& pdf, std::string& error) {
        return drawByHelper(encodeYearPageSource(source), pdf, error);
    };
}
