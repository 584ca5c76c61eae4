#pragma once
// The week sheet: a page for the staff room first, then the weekly run order with its marks as a
// caretaker keeps it, each day's rows once for all the days that run the same; and its CSV text.
// Plain C++; the PDF and the printed pages are drawn by WeekSheetPainter.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/StaffPage.h"
#include "analysis/WeekAnalysis.h"
#include "names/Names.h"

struct WeekSheetRow {
    int day = 0;          // 1 (Monday) .. 7
    std::string label;    // the list's first column: day, ordinal, timer number
    std::string entry;    // the same without the day, for rows shared by several: "01 [05]"
    std::string name;     // the timer's name as its owner calls it; "" while timers have none
    std::string content;  // the list's other columns, the same texts
    std::string compactContent;  // column 1 without the unused tracks: "内存曲目: 001"
    std::string time;
    std::string days;
    std::string zones;
    Mark mark = Mark::None;
    std::string marks;  // symbol and explanations, "" for an entry without a mark
};

// Days whose rows read the same, printed once under all their names ("星期一至四").
struct DayGroup {
    std::uint8_t days = 0;          // bit 0 Monday
    std::vector<std::size_t> rows;  // into WeekSheet::rows: those of the group's first day
};

struct WeekSheet {
    std::string fileName;  // of the timer file, as the user knows it
    int program = 0;
    int runProgram = 0;
    std::string date;                // when the sheet was made, as the caller writes it
    std::vector<WeekSheetRow> rows;  // one per entry of the weekly run order
    std::string summary;
    std::vector<std::string> legend;
    StaffPage staff;  // the sheet's first page
};

WeekSheet buildWeekSheet(const WeekAnalysis& analysis, const std::string& fileName, int runProgram,
                         const std::string& date);
// The same with each row's timer called by its name from the file's companion (schedule is the
// one analysed, whose records the names are judged against), so that the staff page says a bell
// by its name.
WeekSheet buildWeekSheet(const WeekAnalysis& analysis, const std::string& fileName, int runProgram,
                         const std::string& date, const Names& names, const Schedule& schedule);
// The days whose rows read the same on paper, each set once, in the order of their first day;
// the days without a row share one group too.
std::vector<DayGroup> groupDays(const std::vector<WeekSheetRow>& rows);

// "星期一" .. "星期日"; "" outside 1..7.
std::string dayName(int day);
// The title line: file name, program, run program, date; the staff page's likewise.
std::string weekSheetTitle(const WeekSheet& sheet);
std::string staffPageTitle(const WeekSheet& sheet);
// Column heads of the CSV: the day of the row, the list's five and "标记".
std::vector<std::string> weekSheetColumns();
// Those of sheets written before the day had a column of its own, which still read back.
std::vector<std::string> weekSheetColumnsWithoutDay();
// The rows as CSV: UTF-8 with a byte-order mark, a head line, CRLF line ends, every field
// quoted so that the significant spaces of the marks survive.
std::string weekSheetCsv(const WeekSheet& sheet);
