#pragma once
// The year plan: which of the eight programs the machine should run on which dates. Periods of
// dates, each with a program or silent (no program may ring), optionally named ("第二学期",
// "期中考试周", "国庆假期"); and single days that differ, such as a Saturday that works as a
// Friday. The machine knows weekdays, not dates, so the plan says what the stick must carry from
// which date on. A value, kept in the companion file beside the timer file.

#include <optional>
#include <string>
#include <vector>

#include "platform/JsonValue.h"
#include "yearplan/PlanDate.h"

struct PlanPeriod {
    Date first;
    Date last;  // the last date of the period, itself included
    // 1..8; not used when silent.
    int program = 1;
    bool silent = false;
    std::string name;
    // Members of the entry in the file that this version does not know, written back as read.
    JsonValue::Members unknown;

    int length() const { return daysBetween(first, last) + 1; }
    bool contains(Date date) const { return first <= date && date <= last; }
    friend bool operator==(const PlanPeriod&, const PlanPeriod&) = default;
};

struct PlanDay {
    Date date;
    // 1..8; 0 for the program the periods give that date.
    int program = 0;
    bool silent = false;
    // 1..7: the weekday whose timers the day should run (a make-up working Saturday runs a
    // Friday); 0 for its own.
    int behavesAs = 0;
    // 1..8: the program the stick carries on that date, whose own weekday runs what `program`
    // runs on `behavesAs`; 0 when the plan names none (one that fits is looked for).
    int carrier = 0;
    std::string name;
    JsonValue::Members unknown;

    // The weekday the day runs: behavesAs, or the date's own.
    int runsAsWeekday() const { return behavesAs ? behavesAs : date.weekday(); }
    bool changesWeekday() const { return !silent && runsAsWeekday() != date.weekday(); }
    friend bool operator==(const PlanDay&, const PlanDay&) = default;
};

struct YearPlan {
    // 1..8: the program that silent dates run, which must have no valid timer; 0 for the first
    // program that has none.
    int silentProgram = 0;
    std::vector<PlanPeriod> periods;  // by first date, then last
    std::vector<PlanDay> days;        // by date, one a date
    JsonValue::Members unknown;
    // A plan this version cannot read (of another version, or no object), kept as it was read:
    // it stays in the companion unchanged, and the plan cannot be changed meanwhile.
    std::optional<JsonValue> unreadable;

    bool editable() const { return !unreadable; }
    bool empty() const {
        return silentProgram == 0 && periods.empty() && days.empty() && unknown.empty() &&
               !unreadable;
    }
    friend bool operator==(const YearPlan&, const YearPlan&) = default;
};

// What is wrong with one entry, in words ("结束日期 2027-06-01 早于开始日期 2027-06-21"); empty
// when it can be part of a plan.
std::vector<std::string> periodProblems(const PlanPeriod& period);
std::vector<std::string> dayProblems(const PlanDay& day);
// Every problem of the plan: of its entries, two periods of the same dates, two single days of
// one date, a silent program outside 1..8.
std::vector<std::string> planProblems(const YearPlan& plan);
// Periods by first date, then last; days by date. Both orders are what the file holds.
void sortPlan(YearPlan& plan);
