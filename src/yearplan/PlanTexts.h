#pragma once
// What the year plan says, in the editor's words: its entries, its overlaps, what runs on a
// date, the changes of the stick and the proposal for the coming days.

#include <string>
#include <vector>

#include "yearplan/StickPlan.h"

inline constexpr const char* NoSilentProgramText =
    "没有可作静音的程序：八个程序都有有效的定时。请清空一个程序，或在年度安排中指定静音程序";
inline constexpr const char* SilentText = "静音";

// "程序 2", and its name from the names: "程序 2（考试周）".
std::string programText(const Names& names, int program);
// "时段 2027-06-21 至 2027-06-25（期中考试周）".
std::string periodText(const PlanPeriod& period);
std::string periodText(const StickPlan& plan, const PlanPeriod& period);
// "单日 2027-10-09 星期六（调休上课）".
std::string dayText(const PlanDay& day);
std::string dayText(const StickPlan& plan, const PlanDay& day);
// What a period or day runs: "程序 2", "静音", "按星期五（程序 1）".
std::string entryRunText(const StickPlan& plan, const PlanPeriod& period);
std::string entryRunText(const StickPlan& plan, const PlanDay& day);
// "时段 A（期中考试周）与时段 B（第二学期）在 2027-06-21 至 2027-06-25 重叠：按较短的期中考试周".
std::string overlapText(const StickPlan& plan, const PeriodOverlap& overlap);
// Why a day that behaves as another weekday has no program for the stick.
std::string carrierNeedText(const StickPlan& plan, const DayRun& run);

// The program the stick carries and what the plan calls the date: "程序 2" and {"期中考试周"};
// {"静音", "国庆假期"}; {"按星期五", "调休上课"}. Without a name of the rule's own, the
// program's name from the names.
struct RunWords {
    std::string program;  // "程序 2", or what is missing: "没有可用的程序"
    std::vector<std::string> words;
};
RunWords runWords(const StickPlan& plan, const DayRun& run);
// "程序 2 期中考试周".
std::string runText(const StickPlan& plan, const DayRun& run);
// "程序 2（期中考试周）".
std::string runTextInParentheses(const StickPlan& plan, const DayRun& run);
// How the date came to run it: "时段 第二学期", "单日", "未安排：沿用之前的程序".
std::string ruleText(const StickPlan& plan, const DayRun& run);

// "2027-06-21 起：程序 2 期中考试周".
std::string changeText(const StickPlan& plan, const StickChange& change);
// "在 2027-06-18 星期五 换好U盘" and, for a day on which no one may be at school, why.
std::string reminderText(const StickChange& change);

// "今天 2027-06-09 星期三：程序 1（第二学期）".
std::string todayLine(const StickPlan& plan, const StickProposal& proposal);
// "下次更换：2027-06-21，程序 2（期中考试周），还有 12 天", or that the plan holds no further
// change.
std::string nextChangeLine(const StickPlan& plan, const StickProposal& proposal);
// Both.
std::vector<std::string> proposalLines(const StickPlan& plan, const StickProposal& proposal);
