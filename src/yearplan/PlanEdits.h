#pragma once
// The changes a user makes to the year plan, planned before they are made: the plan as it would
// be, what the undo command calls the change, and why it cannot be made. The document applies
// an accepted one as one step.

#include <string>
#include <vector>

#include "yearplan/YearPlan.h"

struct PlanEdit {
    YearPlan plan;         // the plan after the change, in its order
    std::string stepName;  // "添加时段 2027-06-21 至 2027-06-25（期中考试周）"
    std::vector<std::string> problems;  // why it cannot be made; empty when it can
    bool accepted() const { return problems.empty(); }
};

PlanEdit addPeriod(const YearPlan& plan, const PlanPeriod& period);
PlanEdit changePeriod(const YearPlan& plan, int index, const PlanPeriod& period);
PlanEdit removePeriod(const YearPlan& plan, int index);
PlanEdit addDay(const YearPlan& plan, const PlanDay& day);
PlanEdit changeDay(const YearPlan& plan, int index, const PlanDay& day);
PlanEdit removeDay(const YearPlan& plan, int index);
// 0 for the first program without a valid timer.
PlanEdit chooseSilentProgram(const YearPlan& plan, int program);

// Where an entry stands in a plan, -1 when it is not there.
int periodIndex(const YearPlan& plan, const PlanPeriod& period);
int dayIndex(const YearPlan& plan, const PlanDay& day);
