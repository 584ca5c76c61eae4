/*
 * Resolves the year plan by date, without looking at timers. planOf first settles which period
 * covers the date and then lays the single day over it, so a day inherits whatever it leaves open.
 * planSpan and lastPlannedBefore reduce periods and days to date ranges, and periodOverlaps
 * applies the same decidesOver as planOf, so both name the same winner for overlapping periods.
 */
#include "yearplan/PlanResolution.h"

#include <algorithm>

// Strict on both keys: for two periods of equal length and start it is false either way round, and
// the one with the lower index stays the decider in planOf.
bool decidesOver(const PlanPeriod& a, const PlanPeriod& b) {
    if (a.length() != b.length()) return a.length() < b.length();
    return a.first > b.first;
}

DatePlan planOf(const YearPlan& plan, Date date) {
    DatePlan result;
    result.date = date;
    result.weekday = date.weekday();
    for (int i = 0; i < static_cast<int>(plan.periods.size()); ++i) {
        const PlanPeriod& p = plan.periods[static_cast<std::size_t>(i)];
        if (!p.contains(date)) continue;
        if (result.period < 0) {
            result.period = i;
        } else if (decidesOver(p, plan.periods[static_cast<std::size_t>(result.period)])) {
            result.outvoted.push_back(result.period);
            result.period = i;
        } else {
            result.outvoted.push_back(i);
        }
    }
    // A displaced decider is appended after later indices: if 1 loses to 0 and then 2 beats 0, the
    // list reads 1, 0 until it is sorted.
    std::sort(result.outvoted.begin(), result.outvoted.end());
    if (result.period >= 0) {
        const PlanPeriod& p = plan.periods[static_cast<std::size_t>(result.period)];
        result.rule = DateRule::Period;
        result.silent = p.silent;
        result.program = p.silent ? 0 : p.program;
    }
    // The binary search needs plan.days in ascending date order.
    const auto day = std::lower_bound(plan.days.begin(), plan.days.end(), date,
                                      [](const PlanDay& d, Date at) { return d.date < at; });
    if (day == plan.days.end() || day->date != date) return result;
    // The period fields stay filled in beneath the day. A day with program 0 that runs as Friday,
    // inside a period of program 1, gives program 1 with Friday's weekday.
    result.rule = DateRule::Day;
    result.day = static_cast<int>(day - plan.days.begin());
    if (day->silent) {
        result.silent = true;
        result.program = 0;
        return result;
    }
    // A day that only changes its weekday runs the program of the periods, silent or not.
    if (day->program != 0) {
        result.silent = false;
        result.program = day->program;
    }
    result.weekday = day->runsAsWeekday();
    return result;
}

std::optional<DateSpan> planSpan(const YearPlan& plan) {
    std::optional<DateSpan> span;
    const auto cover = [&span](Date first, Date last) {
        if (!span) {
            span = DateSpan{first, last};
            return;
        }
        span->first = std::min(span->first, first);
        span->last = std::max(span->last, last);
    };
    for (const PlanPeriod& p : plan.periods) cover(p.first, p.last);
    for (const PlanDay& d : plan.days) cover(d.date, d.date);
    return span;
}

std::optional<Date> lastPlannedBefore(const YearPlan& plan, Date date) {
    std::optional<Date> found;
    const auto consider = [&](Date first, Date last) {
        if (first >= date) return;
        // A start before `date` proves that an earlier date exists, so plus(-1) has a value here.
        // The min cuts off a period that reaches `date` or beyond.
        const Date candidate = std::min(last, *date.plus(-1));
        if (!found || candidate > *found) found = candidate;
    };
    for (const PlanPeriod& p : plan.periods) consider(p.first, p.last);
    for (const PlanDay& d : plan.days) consider(d.date, d.date);
    return found;
}

std::vector<PeriodOverlap> periodOverlaps(const YearPlan& plan) {
    std::vector<PeriodOverlap> overlaps;
    const auto& periods = plan.periods;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        for (std::size_t j = i + 1; j < periods.size(); ++j) {
            const Date first = std::max(periods[i].first, periods[j].first);
            const Date last = std::min(periods[i].last, periods[j].last);
            // Disjoint periods give an intersection that ends before it starts; a single shared
            // date still counts as an overlap.
            if (last < first) continue;
            const bool iDecides = decidesOver(periods[i], periods[j]);
            overlaps.push_back({static_cast<int>(iDecides ? i : j),
                                static_cast<int>(iDecides ? j : i), first, last});
        }
    }
    return overlaps;
}
