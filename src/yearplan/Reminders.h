#pragma once
// The changes of the stick as an iCalendar file (RFC 5545), so that a phone reminds the
// caretaker: one all-day event on each date from which the stick must carry another program,
// with an alarm on the working day before. Written here rather than by a library: it is one
// small, fixed form, and the editor builds for Windows, where the distribution offers no
// iCalendar library; the tests read it back with one.

#include <string>
#include <string_view>
#include <vector>

#include "yearplan/StickPlan.h"

// A moment in UTC, for the DTSTAMP each event must carry: when the file was made.
struct UtcTime {
    Date date;
    int secondOfDay = 0;
};

// The alarm rings at this time of the reminder day, in the phone's own time.
constexpr int ReminderHour = 9;

// A TEXT value with its backslashes, semicolons, commas and line ends escaped.
std::string calendarText(std::string_view text);
// One content line ending in CRLF, folded so that no line is longer than 75 octets and no
// UTF-8 character is split.
std::string calendarLine(std::string_view line);

// The calendar of the changes; `fileName` names the timer file in the texts and makes the
// events' identities, which stay the same when the file is written again.
std::string remindersCalendar(const StickPlan& plan, const std::vector<StickChange>& changes,
                              const std::string& fileName, UtcTime stamp);
