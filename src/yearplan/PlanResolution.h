#pragma once
// What the plan alone says of a date: the single day of that date, else the shortest period
// that covers it, else nothing. Periods that overlap are resolved by the shorter one (of equal
// length, the one that starts later); every overlap is said.

#include <vector>

#include "yearplan/YearPlan.h"

enum class DateRule { None, Period, Day };

struct DatePlan {
    Date date;
    DateRule rule = DateRule::None;
    int period = -1;  // the deciding period's index; for a single day the period beneath it
    int day = -1;     // the single day's index
    // Other periods that cover the date and give way to the deciding one.
    std::vector<int> outvoted;
    bool silent = false;
    // 1..8: what should run; 0 when silent, unplanned, or a single day whose program the
    // periods would give but none covers the date.
    int program = 0;
    int weekday = 1;  // whose timers the date should run: its own, or the one a day behaves as
};

// Whether period a decides over period b where both cover a date.
bool decidesOver(const PlanPeriod& a, const PlanPeriod& b);

DatePlan planOf(const YearPlan& plan, Date date);

// The first and last date the plan says anything of; nullopt for a plan without dates.
struct DateSpan {
    Date first;
    Date last;
};
std::optional<DateSpan> planSpan(const YearPlan& plan);
// The last planned date before `date`, which an unplanned date follows: the stick keeps what it
// carried then.
std::optional<Date> lastPlannedBefore(const YearPlan& plan, Date date);

struct PeriodOverlap {
    int shorter = 0;  // the index of the period that decides on the shared dates
    int longer = 0;
    Date first;  // the dates both cover
    Date last;
};
std::vector<PeriodOverlap> periodOverlaps(const YearPlan& plan);
