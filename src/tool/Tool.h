#pragma once
// The timer-file tool: check, show, diff and export timer files without a window. Everything
// but drawing the PDF is plain C++; the program start hands that in.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/SystemCalls.h"
#include "tool/SheetSource.h"

namespace ExitStatus {
constexpr int Ok = 0;          // check: no finding; diff: equal
constexpr int Findings = 1;    // check: findings; diff: different
constexpr int Unreadable = 2;  // a file could not be read, or an output not written
constexpr int Usage = 64;      // the command line is not understood
}  // namespace ExitStatus

// Draws the sheet of the source as PDF into pdf; false with a reason when it could not. The
// tool writes the bytes into the file itself, as it writes the CSV.
using PdfWriter =
    std::function<bool(const SheetSource& source, std::string& pdf, std::string& error)>;

// Draws the year plan's page of the source as PDF into pdf, likewise.
using YearPagePdfWriter =
    std::function<bool(const YearPageSource& source, std::string& pdf, std::string& error)>;

struct ToolContext {
    std::string version;
    std::string today;  // the date the week sheet carries
    PdfWriter writePdf;
    // What the files are read with.
    const SystemCalls* calls = &realSystemCalls();
    // Now, in seconds since 1970-01-01 UTC: when the plan's reminders were made.
    std::int64_t utcSeconds = 0;
    YearPagePdfWriter writeYearPagePdf = {};
};

// Runs the words after the program name; results go to out, messages to err.
int runTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
            const ToolContext& context);

std::string toolHelp(const std::string& topic);
