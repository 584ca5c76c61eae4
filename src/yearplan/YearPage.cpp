/*
 * Builds the texts and the day list of the year page from a StickPlan. Month arithmetic goes
 * through one running month number, which bounds the calendar that buildYearPage asks calendarDays
 * for. The legend is then gathered from those days, while changes and warnings come from the plan
 * as a whole.
 */
#include "yearplan/YearPage.h"

#include <algorithm>
#include <set>

#include "yearplan/PlanTexts.h"

namespace {

int monthNumber(const Month& m) {
    // Months counted from year 0: 2027-02 is 2027 * 12 + 1 = 24325, which fromNumber splits back
    // into 2027 and 1 + 1.
    return m.year * 12 + m.month - 1;
}

Month fromNumber(int n) {
    const int first = Date::FirstYear * 12, last = Date::LastYear * 12 + 11;
    n = std::clamp(n, first, last);
    return {n / 12, n % 12 + 1};
}

}  // namespace

Month Month::of(Date date) {
    return Month{date.year(), date.month()};
}

Date Month::first() const {
    return Date::fromParts(year, month, 1).value_or(Date::first());
}

Date Month::last() const {
    const Month next = plus(1);
    // In the last month of the range plus(1) is clamped to the same month, so there is no next one
    // to step back from.
    if (next == *this) return Date::last();
    return next.first().plus(-1).value_or(Date::last());
}

Month Month::plus(int months) const {
    return fromNumber(monthNumber(*this) + months);
}

std::string Month::text() const {
    return std::to_string(year) + "年" + std::to_string(month) + "月";
}

Month firstMonthShown(const YearPlan& plan, Date today) {
    const Month now = Month::of(today);
    const std::optional<DateSpan> span = planSpan(plan);
    if (!span) return now;
    const Month first = Month::of(span->first);
    // A plan from 2026-09 fills the page to 2027-08: a today in 2027-09 shows its own month, one
    // before the plan still shows 2026-09.
    if (now > first.plus(MonthsOnPage - 1)) return now;
    return first;
}

std::string changeLine(const StickPlan& plan, const StickChange& change) {
    return changeText(plan, change) + "（" + reminderText(change) + "）";
}

YearPage buildYearPage(const StickPlan& plan, Month first, const std::string& fileName, Date made) {
    YearPage page;
    page.title = "年度安排：" + fileName;
    page.made = made.text();
    page.first = first;
    page.days = calendarDays(plan, first.first(), first.plus(MonthsOnPage - 1).last());
    std::set<int> programs;
    bool silence = false;
    for (const YearDay& d : page.days) {
        // A silent day goes under the silence entry even when it has a run program; the set lists
        // the others once, in ascending order.
        if (d.silent)
            silence = true;
        else if (d.program)
            programs.insert(d.program);
    }
    for (int p : programs) page.legend.push_back({p, programText(plan.names(), p)});
    if (silence) {
        const int silent = plan.silentProgram();
        page.legend.push_back(
            {0, silent ? std::string(SilentText) + "（程序 " + std::to_string(silent) + "）"
                       : std::string(SilentText)});
    }
    for (const StickChange& c : stickChanges(plan)) page.changes.push_back(changeLine(plan, c));
    page.warnings = plan.warnings();
    return page;
}
