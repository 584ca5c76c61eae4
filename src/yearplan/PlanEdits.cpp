/*
 * Each edit works on a copy of the plan and returns it in a PlanEdit with a name for the step and
 * the problems found; the plan passed in is never altered. The edits end in finish, which sorts
 * and checks the copy, or in missing when the index names no entry. Because of the sorting an
 * index may not hold for the plan returned; periodIndex and dayIndex find an entry again by its
 * value.
 */
#include "yearplan/PlanEdits.h"

#include <algorithm>

#include "yearplan/PlanTexts.h"

namespace {

bool isIndex(int index, std::size_t size) {
    // The -1 that periodIndex and dayIndex give for an entry not found is refused here, so passing
    // it on to an edit ends in missing.
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// The entry's own problems first, said as the dialog's fields are; then what the plan as a
// whole would say, without the place the entry's problems already name.
PlanEdit finish(YearPlan plan, std::string stepName, std::vector<std::string> entryProblems) {
    PlanEdit edit;
    edit.stepName = std::move(stepName);
    edit.problems = std::move(entryProblems);
    sortPlan(plan);
    // Each check runs only while nothing has been found before it, so the entry's own problems
    // hide those of the whole plan.
    if (edit.problems.empty() && !plan.editable())
        edit.problems.push_back("年度安排是本程序不能读的版本，不能修改");
    if (edit.problems.empty()) edit.problems = planProblems(plan);
    // The changed plan is handed back even when there are problems; callers have to look at those
    // before taking it over.
    edit.plan = std::move(plan);
    return edit;
}

// Returns the plan unchanged, with one problem and an empty step name.
PlanEdit missing(const YearPlan& plan, const char* what) {
    PlanEdit edit;
    edit.plan = plan;
    edit.problems.push_back(std::string("没有这个") + what);
    return edit;
}

}  // namespace

PlanEdit addPeriod(const YearPlan& plan, const PlanPeriod& period) {
    YearPlan after = plan;
    after.periods.push_back(period);
    return finish(std::move(after), "添加" + periodText(period), periodProblems(period));
}

PlanEdit changePeriod(const YearPlan& plan, int index, const PlanPeriod& period) {
    if (!isIndex(index, plan.periods.size())) return missing(plan, "时段");
    YearPlan after = plan;
    // What this version does not know of the entry stays with it.
    PlanPeriod& entry = after.periods[static_cast<std::size_t>(index)];
    // Taken out before the assignment overwrites the entry and put back after it; whatever unknown
    // members the given period carries are dropped.
    JsonValue::Members unknown = std::move(entry.unknown);
    entry = period;
    entry.unknown = std::move(unknown);
    return finish(std::move(after), "修改" + periodText(period), periodProblems(period));
}

PlanEdit removePeriod(const YearPlan& plan, int index) {
    if (!isIndex(index, plan.periods.size())) return missing(plan, "时段");
    YearPlan after = plan;
    const auto at = after.periods.begin() + index;
    // The name is made before erase, which invalidates the iterator.
    std::string name = "删除" + periodText(*at);
    after.periods.erase(at);
    return finish(std::move(after), std::move(name), {});
}

PlanEdit addDay(const YearPlan& plan, const PlanDay& day) {
    YearPlan after = plan;
    after.days.push_back(day);
    return finish(std::move(after), "添加" + dayText(day), dayProblems(day));
}

PlanEdit changeDay(const YearPlan& plan, int index, const PlanDay& day) {
    if (!isIndex(index, plan.days.size())) return missing(plan, "单日");
    YearPlan after = plan;
    PlanDay& entry = after.days[static_cast<std::size_t>(index)];
    // Kept across the assignment as in changePeriod.
    JsonValue::Members unknown = std::move(entry.unknown);
    entry = day;
    entry.unknown = std::move(unknown);
    return finish(std::move(after), "修改" + dayText(day), dayProblems(day));
}

PlanEdit removeDay(const YearPlan& plan, int index) {
    if (!isIndex(index, plan.days.size())) return missing(plan, "单日");
    YearPlan after = plan;
    const auto at = after.days.begin() + index;
    std::string name = "删除" + dayText(*at);
    after.days.erase(at);
    return finish(std::move(after), std::move(name), {});
}

PlanEdit chooseSilentProgram(const YearPlan& plan, int program) {
    YearPlan after = plan;
    after.silentProgram = program;
    // Program 0 stands for the automatic choice.
    std::string name = program ? "指定静音程序 " + std::to_string(program) : "静音程序自动选择";
    return finish(std::move(after), std::move(name), {});
}

// Compares whole entries with ==; of several equal ones the first is found.
int periodIndex(const YearPlan& plan, const PlanPeriod& period) {
    const auto found = std::find(plan.periods.begin(), plan.periods.end(), period);
    return found == plan.periods.end() ? -1 : static_cast<int>(found - plan.periods.begin());
}

int dayIndex(const YearPlan& plan, const PlanDay& day) {
    const auto found = std::find(plan.days.begin(), plan.days.end(), day);
    return found == plan.days.end() ? -1 : static_cast<int>(found - plan.days.begin());
}
