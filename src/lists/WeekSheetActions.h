#pragma once
// The weekly list's "打印…" and "导出…": the week sheet on paper, as CSV or as PDF, and the
// whole schedule as text.

#include <string>

#include "analysis/WeekSheet.h"
#include "platform/Dialogs.h"
#include "schedule/Schedule.h"

class QWidget;

// A print preview of the sheet, from which the user prints it; false when the module that
// prints could not be loaded.
bool printWeekSheet(QWidget* parent, const WeekSheet& sheet);
// Asks for a file and writes the sheet into it: PDF when the name ends in ".pdf", CSV when it
// ends in ".csv"; or the schedule's text form (what timer-file dump writes of the file the
// editor would save) when it ends in ".json". Any other name gets the suffix of the type chosen
// in the dialog, so no timer file is overwritten. A file that cannot be written is reported in
// an error box.
void exportWeekSheet(Dialogs& dialogs, const WeekSheet& sheet, const Schedule& schedule,
                     const std::string& proposedName);
// The CSV text into a file; false when it cannot be written completely.
bool writeWeekSheetCsv(const WeekSheet& sheet, const std::string& path);
