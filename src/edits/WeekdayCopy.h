#pragma once
// A copy of a whole program whose weekdays are remapped: the copy runs on one weekday what the
// original runs on another, such as a Saturday that runs Friday's timers for a make-up working
// day, and every other day as the original. The original stays as it is.

#include <array>

#include "edits/TimerEdits.h"
#include "schedule/Schedule.h"

// For each weekday of the copy (index 0 Monday .. 6 Sunday), the weekday 1..7 of the original
// whose timers it runs.
using WeekdayMap = std::array<int, 7>;

// The copy runs on `day` what the original runs on `asDay`; every other day as the original.
WeekdayMap weekdayAs(int day, int asDay);
// "星期六按星期五"; "" for a map that changes nothing.
std::string weekdayMapText(const WeekdayMap& map);

// Program `to` replaced by the timers of `from` with their weekdays remapped, each in its own
// slot. A timer that runs on no day of the copy is left out and named. Refused when both are
// the same program or `from` has no timer.
EditPlan planWeekdayCopy(const Schedule& schedule, int from, int to, const WeekdayMap& map);
