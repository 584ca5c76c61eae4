/*
 * Checks a year plan and its entries, and puts them in order. Each check adds its text and goes
 * on, so one call can report several problems, and an empty list means that the entry or plan can
 * stand. planProblems runs the entry checks on each period and day, puts the dates in front of
 * their texts, and adds the clashes between entries. The checks leave the plan as it is; sortPlan
 * reorders it in place.
 */
#include "yearplan/YearPlan.h"

#include <algorithm>

#include "names/Names.h"
#include "schedule/Schedule.h"

namespace {

bool isProgram(int program) {
    return program >= 1 && program <= ProgramCount;
}

void checkName(const std::string& name, std::vector<std::string>& problems) {
    const TextProblem p = nameProblem(name);
    if (p != TextProblem::None) problems.push_back(textProblemText(p, name, false));
}

std::string programRange(const char* what, int program) {
    return std::string(what) + " " + std::to_string(program) + " 不是 1 至 " +
           std::to_string(ProgramCount) + " 的程序号";
}

}  // namespace

std::vector<std::string> periodProblems(const PlanPeriod& period) {
    std::vector<std::string> problems;
    if (period.last < period.first)
        problems.push_back("结束日期 " + period.last.text() + " 早于开始日期 " +
                           period.first.text());
    // A silent period's program is not used, so its value is not checked.
    if (!period.silent && !isProgram(period.program))
        problems.push_back(programRange("程序", period.program));
    checkName(period.name, problems);
    return problems;
}

std::vector<std::string> dayProblems(const PlanDay& day) {
    std::vector<std::string> problems;
    if (day.program != 0 && !isProgram(day.program))
        problems.push_back(programRange("程序", day.program));
    if (day.carrier != 0 && !isProgram(day.carrier))
        problems.push_back(programRange("U盘上的程序", day.carrier));
    if (day.behavesAs < 0 || day.behavesAs > 7)
        problems.push_back("星期 " + std::to_string(day.behavesAs) +
                           " 不是 1（星期一）至 7（星期日）");
    // Silence excludes the other three fields. changesWeekday() is false for a silent day, so a
    // carrier on one is reported by the next check as well.
    if (day.silent && (day.program != 0 || day.behavesAs != 0 || day.carrier != 0))
        problems.push_back("静音的一天不运行程序，也不按别的星期");
    if (day.carrier != 0 && !day.changesWeekday())
        problems.push_back("只有按别的星期运行的一天才需要指定U盘上的程序");
    // behavesAs set to the date's own weekday changes nothing: a Saturday with 6 and no program is
    // refused here. A carrier alone has been reported just above.
    if (!day.silent && day.program == 0 && day.carrier == 0 && !day.changesWeekday())
        problems.push_back("没有说这一天有什么不同：程序、按哪个星期或静音");
    checkName(day.name, problems);
    return problems;
}

std::vector<std::string> planProblems(const YearPlan& plan) {
    std::vector<std::string> problems;
    if (plan.silentProgram != 0 && !isProgram(plan.silentProgram))
        problems.push_back(programRange("静音程序", plan.silentProgram));
    for (std::size_t i = 0; i < plan.periods.size(); ++i) {
        const PlanPeriod& p = plan.periods[i];
        const std::string where = "时段 " + p.first.text() + " 至 " + p.last.text() + "：";
        for (const std::string& problem : periodProblems(p)) problems.push_back(where + problem);
        // Looking at earlier entries only reports a pair once, at the later one. Periods that
        // merely overlap pass; two with the same first and last date do not.
        for (std::size_t j = 0; j < i; ++j)
            if (plan.periods[j].first == p.first && plan.periods[j].last == p.last)
                problems.push_back(where + "与另一个时段的日期完全相同，无法决定哪个优先");
    }
    for (std::size_t i = 0; i < plan.days.size(); ++i) {
        const PlanDay& d = plan.days[i];
        const std::string where = "单日 " + d.date.text() + "：";
        for (const std::string& problem : dayProblems(d)) problems.push_back(where + problem);
        for (std::size_t j = 0; j < i; ++j)
            if (plan.days[j].date == d.date) problems.push_back(where + "这一天已经另有安排");
    }
    return problems;
}

void sortPlan(YearPlan& plan) {
    // Stable, so entries with equal dates keep the order they had.
    std::stable_sort(plan.periods.begin(), plan.periods.end(),
                     [](const PlanPeriod& a, const PlanPeriod& b) {
                         return a.first != b.first ? a.first < b.first : a.last < b.last;
                     });
    std::stable_sort(plan.days.begin(), plan.days.end(),
                     [](const PlanDay& a, const PlanDay& b) { return a.date < b.date; });
}
