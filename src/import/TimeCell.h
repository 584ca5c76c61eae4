#pragma once
// Times of day as spreadsheets and people write them: "8:00", "08:00:00", "8:00 AM", "下午2:30",
// "8点", "8点30分", "8点半", a day fraction such as "0.3333", full-width digits and colons; and
// a start and an end in one cell: "8:00-8:45", "8:00～8:45", "8点至8点45分".

#include <optional>
#include <string_view>

#include "import/Parsed.h"

// Seconds of the day, 0..86399. Refused: text that is no time, "8" without minutes, a minute
// of one digit ("8:5"), a time past 23:59:59 ("24:00"). A day fraction with four decimals or
// fewer is as exact as 8.6 seconds and means a minute, so it is rounded to the nearest minute;
// with more it is rounded to the nearest second.
Parsed<int> parseTimeOfDay(std::string_view cell);

struct TimeSpan {
    int start = 0;
    std::optional<int> end;  // when the cell holds two times
};

// One time, or two joined by "-", "~", "至" or "到".
Parsed<TimeSpan> parseTimeCell(std::string_view cell);
