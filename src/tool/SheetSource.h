#pragma once
// What the week sheet is made of: the schedule as the tool read it, the program, and the texts
// of its title. The tool hands it to the helper program that draws the PDF, which makes the
// same sheet of it, so it travels as bytes.

#include <optional>
#include <string>

#include "analysis/WeekSheet.h"
#include "names/Names.h"
#include "schedule/Schedule.h"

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
