#pragma once
// The year plan as the companion file holds it: the member "yearPlan" beside the names, with a
// version of its own (the README shows it). Reading keeps what it does not know, in the plan and
// in every entry, to be written back as it was; what it cannot use (another version, a date
// that is none, an end before its start, a program that does not exist) is said, each with where
// and why, as the names' problems are, and the rest is still read.

#include <cstddef>
#include <vector>

#include "names/CompanionJson.h"
#include "platform/JsonValue.h"
#include "yearplan/YearPlan.h"

constexpr const char* YearPlanKey = "yearPlan";
// The version this program reads and writes; later versions only add keys.
constexpr int YearPlanVersion = 1;

struct PlanRead {
    YearPlan plan;
    std::vector<NamesProblem> problems;  // the first MaxKeptProblems
    std::size_t problemCount = 0;
    bool damaged() const { return problemCount > 0; }
};

// The plan among the companion's members that the names do not know; no member is an empty
// plan and no problem.
PlanRead readYearPlan(const JsonValue::Members& companionMembers);
// The plan alone, as the member's value.
PlanRead readYearPlanValue(const JsonValue& value);
JsonValue yearPlanJson(const YearPlan& plan);
// Puts the plan among the companion's members: in the place of the first "yearPlan", or after
// the others when there is none and the plan is not empty. A plan that could not be read stays
// as it was read.
void storeYearPlan(JsonValue::Members& companionMembers, const YearPlan& plan);
