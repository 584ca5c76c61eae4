#pragma once
// The year plan as one sheet: twelve months of days coloured by the program each runs, with
// their marks, a legend naming the programs, and every change of the stick with the day to make
// it. The calendar window and the printed page show the same; plain C++, no Qt.

#include <optional>
#include <string>
#include <vector>

#include "yearplan/StickPlan.h"

// A month of the calendar, 1900-01 to 2100-12.
struct Month {
    int year = Date::FirstYear;
    int month = 1;  // 1..12

    static Month of(Date date);
    Date first() const;
    Date last() const;
    // Months later (earlier when negative), kept within the range of dates.
    Month plus(int months) const;
    // "2027年2月".
    std::string text() const;
    friend auto operator<=>(const Month&, const Month&) = default;
};

constexpr int MonthsOnPage = 12;

// The first of the twelve months shown: the plan's first month, so that a school year is seen
// whole, unless today lies beyond those months (an old plan); then, and without a plan, the
// month of today.
Month firstMonthShown(const YearPlan& plan, Date today);

// A program or silence in the legend, with what the plan and the names call it.
struct LegendEntry {
    int program = 0;   // 1..8; 0 for silence
    std::string text;  // "程序 1（上课周）", "静音（程序 8）"
};

struct YearPage {
    std::string title;  // "年度安排：tltiming.mtf"
    std::string made;   // "2027-06-09"
    Month first;
    std::vector<YearDay> days;  // every date of the twelve months, the first first
    std::vector<LegendEntry> legend;
    // Every change of the stick: "2027-06-21 起：程序 2 期中考试周（在 2027-06-18 星期五
    // 换好U盘）".
    std::vector<std::string> changes;
    std::vector<std::string> warnings;  // what the plan needs and the schedule lacks
};

YearPage buildYearPage(const StickPlan& plan, Month first, const std::string& fileName, Date made);
// The change and the day to make it, in one line.
std::string changeLine(const StickPlan& plan, const StickChange& change);
