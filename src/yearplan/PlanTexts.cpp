/*
 * Builds the Chinese sentences for plan entries, runs, changes and proposals out of a few shared
 * pieces. named appends a name in full-width parentheses and joined strings words together, and
 * both leave out empty ones, so callers need not test for missing names. runWords gathers what is
 * said of a date's run; runText and runTextInParentheses only lay it out differently, and the
 * lines on changes and proposals are built on those two.
 */
#include "yearplan/PlanTexts.h"

namespace {

// The separator depends on the text so far, not on the position, so an empty first part leaves no
// separator in front.
std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& p : parts) {
        if (p.empty()) continue;
        if (!text.empty()) text += separator;
        text += p;
    }
    return text;
}

std::string named(const std::string& text, const std::string& name) {
    return name.empty() ? text : text + "（" + name + "）";
}

std::string datesText(Date first, Date last) {
    return first == last ? first.text() : first.text() + " 至 " + last.text();
}

// The name of the rule that decided the date: the day's, else the period's.
std::string ruleName(const StickPlan& plan, const DatePlan& p) {
    // A day without a name falls through to the name of the period beneath it, which may be empty
    // too.
    if (p.day >= 0 && !plan.plan().days[static_cast<std::size_t>(p.day)].name.empty())
        return plan.plan().days[static_cast<std::size_t>(p.day)].name;
    if (p.period >= 0) return plan.plan().periods[static_cast<std::size_t>(p.period)].name;
    return {};
}

}  // namespace

std::string programText(const Names& names, int program) {
    return named("程序 " + std::to_string(program), names.nameOf(programKey(program)));
}

std::string periodText(const PlanPeriod& period) {
    return named("时段 " + datesText(period.first, period.last), period.name);
}

std::string periodText(const StickPlan&, const PlanPeriod& period) {
    return periodText(period);
}

std::string dayText(const PlanDay& day) {
    return named("单日 " + day.date.text() + " " + weekdayName(day.date.weekday()), day.name);
}

std::string dayText(const StickPlan&, const PlanDay& day) {
    return dayText(day);
}

std::string entryRunText(const StickPlan& plan, const PlanPeriod& period) {
    return period.silent ? SilentText : programText(plan.names(), period.program);
}

std::string entryRunText(const StickPlan& plan, const PlanDay& day) {
    if (day.silent) return SilentText;
    // Program 0 means the day leaves the choice to its period, so the text says that instead of a
    // number.
    std::string text = day.program ? programText(plan.names(), day.program) : "时段的程序";
    if (!day.changesWeekday()) return text;
    // The program moves inside the parentheses once the weekday changes: program 1 run as Friday
    // reads 按星期五（程序 1）, and a carrier named in the plan is added after it.
    text = "按" + weekdayName(day.behavesAs) + "（" + text + "）";
    if (day.carrier) text += "，U盘上" + programText(plan.names(), day.carrier);
    return text;
}

std::string overlapText(const StickPlan& plan, const PeriodOverlap& o) {
    const PlanPeriod& shorter = plan.plan().periods[static_cast<std::size_t>(o.shorter)];
    const PlanPeriod& longer = plan.plan().periods[static_cast<std::size_t>(o.longer)];
    // A nameless winner is identified by its dates, so the sentence does not end in nothing.
    const std::string winner =
        shorter.name.empty() ? datesText(shorter.first, shorter.last) : shorter.name;
    return periodText(plan, shorter) + "与" + periodText(plan, longer) + "在 " +
           datesText(o.first, o.last) + " 重叠：按较短的" + winner;
}

std::string carrierNeedText(const StickPlan&, const DayRun& run) {
    const DatePlan& p = run.plan;
    // The shared middle of both sentences, the date's own weekday against the planned one: for a
    // Saturday that runs program 1 as Friday it is 星期六与程序 1 的星期五.
    const std::string need = weekdayName(p.date.weekday()) + "与程序 " + std::to_string(p.program) +
                             " 的" + weekdayName(p.weekday);
    // A program is set here when the plan named a carrier, so the text says that its day differs.
    // With 0 no program matched, and the text says how to make one.
    if (run.runProgram)
        return "U盘上的程序 " + std::to_string(run.runProgram) + " 的" + need + "不同";
    return "U盘上需要一个" + need + "相同的程序：可按星期复制程序 " + std::to_string(p.program) +
           " 生成";
}

RunWords runWords(const StickPlan& plan, const DayRun& run) {
    RunWords w;
    const DatePlan& p = run.plan;
    w.program = run.runProgram ? "程序 " + std::to_string(run.runProgram) : "没有可用的程序";
    if (p.silent) w.words.push_back(SilentText);
    // A silent period can lie beneath a day that changes its weekday; the silence then makes the
    // weekday irrelevant, so it is not mentioned.
    if (!p.silent && p.weekday != p.date.weekday())
        w.words.push_back("按" + weekdayName(p.weekday));
    std::string name = ruleName(plan, p);
    // The program's own name stands in only for a date that sounds: on a silent one it would
    // describe the program instead of the silence.
    if (name.empty() && !p.silent && run.runProgram)
        name = plan.names().nameOf(programKey(run.runProgram));
    // The name may still be empty; joined drops it. A silent 国庆假期 on program 8 becomes 程序 8 静音
    // 国庆假期 in runText and 程序 8（静音，国庆假期） in runTextInParentheses.
    w.words.push_back(name);
    return w;
}

std::string runText(const StickPlan& plan, const DayRun& run) {
    const RunWords w = runWords(plan, run);
    const std::string words = joined(w.words, " ");
    return words.empty() ? w.program : w.program + " " + words;
}

std::string runTextInParentheses(const StickPlan& plan, const DayRun& run) {
    const RunWords w = runWords(plan, run);
    return named(w.program, joined(w.words, "，"));
}

std::string ruleText(const StickPlan& plan, const DayRun& run) {
    const DatePlan& p = run.plan;
    if (p.rule == DateRule::None) return "未安排：沿用之前的程序";
    if (p.rule == DateRule::Day)
        return dayText(plan, plan.plan().days[static_cast<std::size_t>(p.day)]);
    // With None and Day handled, the rule is Period, for which planOf has set a valid period
    // index.
    return periodText(plan, plan.plan().periods[static_cast<std::size_t>(p.period)]);
}

std::string changeText(const StickPlan& plan, const StickChange& change) {
    return change.date.text() + " 起：" + runText(plan, change.run);
}

std::string reminderText(const StickChange& change) {
    const std::string day = change.remindOn.text() + " " + weekdayName(change.remindOn.weekday());
    if (change.remindOnWorkingDay) return "在 " + day + " 换好U盘";
    return "在 " + day + " 换好U盘，这之前没有工作日";
}

std::string todayLine(const StickPlan& plan, const StickProposal& proposal) {
    // Reads the first proposed day as today's, so proposal.days must not be empty and must begin
    // with today.
    return "今天 " + proposal.today.text() + " " + weekdayName(proposal.today.weekday()) + "：" +
           runTextInParentheses(plan, proposal.days.front());
}

std::string nextChangeLine(const StickPlan& plan, const StickProposal& proposal) {
    // daysToNext is only read when there is a next change, since proposeStick sets the two
    // together.
    if (!proposal.next) return "年度安排中没有下次更换";
    return "下次更换：" + proposal.next->date.text() + "，" +
           runTextInParentheses(plan, proposal.next->run) + "，还有 " +
           std::to_string(proposal.daysToNext) + " 天";
}

std::vector<std::string> proposalLines(const StickPlan& plan, const StickProposal& proposal) {
    return {todayLine(plan, proposal), nextChangeLine(plan, proposal)};
}
