#pragma once
// The week sheet: the weekly run order with its marks as a caretaker pins it on the wall, and
// its CSV text, with the week as a picture for its first page. Plain C++; the PDF and the
// printed pages are drawn by WeekSheetPainter.

#include <string>
#include <vector>

#include "analysis/WeekAnalysis.h"
#include "analysis/WeekPicture.h"

struct WeekSheetRow {
    int day = 0;          // 1 (Monday) .. 7
    std::string label;    // the list's first column: day, ordinal, timer number
    std::string content;  // the list's other columns, the same texts
    std::string time;
    std::string days;
    std::string zones;
    Mark mark = Mark::None;
    std::string marks;  // symbol and explanations, "" for an entry without a mark
};

struct WeekSheet {
    std::string fileName;  // of the timer file, as the user knows it
    int program = 0;
    int runProgram = 0;
    std::string date;  // when the sheet was made, as the caller writes it
    std::vector<WeekSheetRow> rows;
    std::string summary;
    std::vector<std::string> legend;
    WeekPicture picture;  // the sheet's first page
};

WeekSheet buildWeekSheet(const WeekAnalysis& analysis, const std::string& fileName, int runProgram,
                         const std::string& date);

// "星期一" .. "星期日"; "" outside 1..7.
std::string dayName(int day);
// The title line: file name, program, run program, date; the picture page's likewise.
std::string weekSheetTitle(const WeekSheet& sheet);
std::string weekPictureTitle(const WeekSheet& sheet);
// Column heads of the sheet: the list's five and "标记".
std::vector<std::string> weekSheetColumns();
// The rows as CSV: UTF-8 with a byte-order mark, a head line, CRLF line ends, every field
// quoted so that the significant spaces of the marks survive.
std::string weekSheetCsv(const WeekSheet& sheet);
