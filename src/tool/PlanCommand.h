#pragma once
// timer-file plan: the year plan kept beside a timer file, what runs and sounds on a date, the
// dates on which the stick must change, and those changes written as reminders (iCalendar).

#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/SystemCalls.h"
#include "tool/Tool.h"
#include "tool/ToolArguments.h"

struct PlanContext {
    std::string today;            // "YYYY-MM-DD": the date asked about unless --date says
    std::int64_t utcSeconds = 0;  // now, since 1970-01-01 UTC: when the reminders were made
    const SystemCalls& calls;
    // Draws the plan's page for --pdf; none in a build without the helper.
    YearPagePdfWriter writePdf = {};
};

int planCommand(const Arguments& args, std::ostream& out, std::ostream& err,
                const PlanContext& context);

std::string planHelp();
