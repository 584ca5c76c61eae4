#pragma once
// What the week sheet is made of: the schedule as the tool read it, the program, and the texts
// of its title; and what the year plan's page is made of: the schedule, the companion's names
// and plan, the first month. The tool hands either to the helper program that draws the PDF,
// which makes the same sheet or page of it, so they travel as bytes.

#include <optional>
#include <string>

#include "analysis/WeekSheet.h"
#include "names/Names.h"
#include "schedule/Schedule.h"
#include "yearplan/YearPage.h"

struct SheetSource {
    Schedule schedule;
    int program = 1;       // 1..8
    std::string fileName;  // as the title shows it
    std::string date;
    Names names;  // of the file's companion, which name the rows; none without one
};

WeekSheet buildWeekSheet(const SheetSource& source);

std::string encodeSheetSource(const SheetSource& source);
// nullopt for bytes that encodeSheetSource did not make.
std::optional<SheetSource> decodeSheetSource(const std::string& bytes);

struct YearPageSource {
    Schedule schedule;
    // The companion as namesText writes it, the plan among its members.
    std::string companionText;
    std::string fileName;
    Date made;
    Month first;
};

YearPage buildYearPage(const YearPageSource& source);

std::string encodeYearPageSource(const YearPageSource& source);
std::optional<YearPageSource> decodeYearPageSource(const std::string& bytes);
