// What runs on a date as the plan has it, against the schedule: overlaps resolved by the
// shorter period, single days, silence on a program with no valid timer, a make-up Saturday on a
// program whose Saturday is the Friday; the changes of the stick, the proposal for the coming
// days, what the plan needs and lacks, a year's colours and what sounds on a day.
#include "yearplan/StickPlan.h"

#include <gtest/gtest.h>

#include "PlanFixture.h"
#include "yearplan/PlanTexts.h"

namespace {

// A school year: the spring term with an exam week, a two-day sports event overlapping a
// three-day visit of equal length elsewhere, the summer holiday, a few unplanned days, the
// autumn term with the national holiday and two make-up Saturdays, one of them with its program
// named.
YearPlan schoolYear() {
    YearPlan plan;
    plan.periods = {
        period("2027-02-20", "2027-07-10", 1, "第二学期"),
        period("2027-06-21", "2027-06-25", 2, "期中考试周"),
        period("2027-05-10", "2027-05-12", 1, "参观"),
        period("2027-05-11", "2027-05-13", 2, "运动会"),
        silentPeriod("2027-07-11", "2027-08-31", "暑假"),
        period("2027-09-06", "2028-01-20", 1, "第一学期"),
        silentPeriod("2027-10-01", "2027-10-07", "国庆假期"),
    };
    plan.days = {
        programDay("2027-03-10", 2, "模拟考"),
        silentDay("2027-05-01", "劳动节"),
        makeUpDay("2027-10-09", 5, 4, "调休上课"),
        makeUpDay("2027-11-20", 5, 0, "补课"),
    };
    sortPlan(plan);
    return plan;
}

class StickPlanTest : public ::testing::Test {
protected:
    Schedule schedule = schoolPrograms();
    Names names;
    YearPlan plan = schoolYear();
};

TEST_F(StickPlanTest, EachDateRunsWhatItsRuleSays) {
    const StickPlan stick(plan, schedule, names);
    const struct {
        const char* date;
        int runProgram;
        DateRule rule;
        const char* text;
        int soundsProgram;
        int soundsWeekday;
        bool carried;
        int outvoted;
    } cases[] = {
        // Before the plan the stick keeps the file's run program.
        {"2027-02-19", 1, DateRule::None, "程序 1", 1, 5, true, 0},
        {"2027-03-01", 1, DateRule::Period, "程序 1 第二学期", 1, 1, false, 0},
        // The shorter period decides where it overlaps the longer one.
        {"2027-06-21", 2, DateRule::Period, "程序 2 期中考试周", 2, 1, false, 1},
        {"2027-06-26", 1, DateRule::Period, "程序 1 第二学期", 1, 6, false, 0},
        // Of equal length, the one that starts later.
        {"2027-05-10", 1, DateRule::Period, "程序 1 参观", 1, 1, false, 1},
        {"2027-05-11", 2, DateRule::Period, "程序 2 运动会", 2, 2, false, 2},
        {"2027-05-13", 2, DateRule::Period, "程序 2 运动会", 2, 4, false, 1},
        // A single day over its period.
        {"2027-03-10", 2, DateRule::Day, "程序 2 模拟考", 2, 3, false, 0},
        // Silence runs the first program without a valid timer.
        {"2027-05-01", 3, DateRule::Day, "程序 3 静音 劳动节", 3, 6, false, 0},
        {"2027-07-11", 3, DateRule::Period, "程序 3 静音 暑假", 3, 7, false, 0},
        // Unplanned after the holiday: the stick still carries the holiday's program.
        {"2027-09-01", 3, DateRule::None, "程序 3", 3, 3, true, 0},
        {"2027-10-04", 3, DateRule::Period, "程序 3 静音 国庆假期", 3, 1, false, 1},
        // A make-up Saturday: the stick carries program 4, whose Saturday is program 1's Friday.
        {"2027-10-09", 4, DateRule::Day, "程序 4 按星期五 调休上课", 4, 6, false, 0},
        // Named no program: the one that fits is found.
        {"2027-11-20", 4, DateRule::Day, "程序 4 按星期五 补课", 4, 6, false, 0},
        // After the plan the stick keeps what it carried last.
        {"2028-03-01", 1, DateRule::None, "程序 1", 1, 3, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const DayRun run = stick.run(date(c.date));
        EXPECT_EQ(run.runProgram, c.runProgram);
        EXPECT_EQ(run.plan.rule, c.rule);
        EXPECT_EQ(runText(stick, run), c.text);
        EXPECT_EQ(run.soundsProgram, c.soundsProgram);
        EXPECT_EQ(run.soundsWeekday, c.soundsWeekday);
        EXPECT_EQ(run.carried, c.carried);
        EXPECT_EQ(static_cast<int>(run.plan.outvoted.size()), c.outvoted);
        EXPECT_FALSE(run.unmet);
    }
    EXPECT_TRUE(stick.run(date("2027-11-20")).carrierFound);
    EXPECT_FALSE(stick.run(date("2027-10-09")).carrierFound);
}

TEST_F(StickPlanTest, OverlapsAreSaidWithTheDatesTheyShareAndTheShorterPeriod) {
    const StickPlan stick(plan, schedule, names);
    std::vector<std::string> texts;
    for (const PeriodOverlap& o : periodOverlaps(plan)) texts.push_back(overlapText(stick, o));
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "时段 2027-05-10 至 2027-05-12（参观）与时段 2027-02-20 至 2027-07-10"
                  "（第二学期）在 2027-05-10 至 2027-05-12 重叠：按较短的参观",
                  "时段 2027-05-11 至 2027-05-13（运动会）与时段 2027-02-20 至 "
                  "2027-07-10（第二学期）在 2027-05-11 至 2027-05-13 重叠：按较短的运动会",
                  "时段 2027-06-21 至 2027-06-25（期中考试周）与时段 2027-02-20 至 "
                  "2027-07-10（第二学期）在 2027-06-21 至 2027-06-25 重叠：按较短的期中考试周",
                  "时段 2027-05-11 至 2027-05-13（运动会）与时段 2027-05-10 至 2027-05-12"
                  "（参观）在 2027-05-11 至 2027-05-12 重叠：按较短的运动会",
                  "时段 2027-10-01 至 2027-10-07（国庆假期）与时段 2027-09-06 至 "
                  "2028-01-20（第一学期）在 2027-10-01 至 2027-10-07 重叠：按较短的国庆假期",
              }));
}

TEST_F(StickPlanTest, WhatThePlanNeedsAndTheScheduleLacksIsSaid) {
    const auto warningsWith = [&](const std::function<void(YearPlan&, Schedule&)>& change) {
        YearPlan p = schoolYear();
        Schedule s = schoolPrograms();
        change(p, s);
        sortPlan(p);
        return StickPlan(p, s, names).warnings();
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(warningsWith([](YearPlan&, Schedule&) {}), Lines{});
    EXPECT_EQ(
        warningsWith([](YearPlan& p, Schedule&) {
            p.periods.push_back(period("2028-02-01", "2028-02-10", 5, "寒假值班"));
        }),
        Lines{"时段 2028-02-01 至 2028-02-10（寒假值班）：程序 5 没有有效的定时，这些日子不会响"});
    // Naming the silent program for a period is no mistake.
    EXPECT_EQ(warningsWith([](YearPlan& p, Schedule&) {
                  p.periods.push_back(period("2028-02-01", "2028-02-10", 3));
              }),
              Lines{});
    EXPECT_EQ(warningsWith([](YearPlan& p, Schedule&) { p.silentProgram = 2; }),
              Lines{"静音程序 2 有有效的定时：静音的日子它会响"});
    EXPECT_EQ(warningsWith([](YearPlan&, Schedule& s) {
                  for (int program = 3; program <= ProgramCount; ++program)
                      putBell(s, program, 1, 0x7F, 0x07, 0x00);
              }),
              (Lines{NoSilentProgramText,
                     "单日 2027-10-09 星期六（调休上课）：U盘上的程序 4 的星期六与程序 1 的"
                     "星期五不同",
                     "单日 2027-11-20 星期六（补课）：U盘上需要一个星期六与程序 1 的星期五相同的"
                     "程序：可按星期复制程序 1 生成"}));
    EXPECT_EQ(
        warningsWith([](YearPlan& p, Schedule&) { p.days.push_back(makeUpDay("2028-06-03", 5)); }),
        Lines{"单日 2028-06-03 星期六：不在任何时段内，要说明这一天运行哪个程序"});
}

TEST_F(StickPlanTest, WithoutTheProgramsItNeedsADateRunsNothingButSaysWhatItMeant) {
    schedule.clearProgram(4);
    for (int program = 3; program <= ProgramCount; ++program)
        putBell(schedule, program, 1, 0x40, 0x07, 0x00);
    const StickPlan stick(plan, schedule, names);
    const DayRun makeUp = stick.run(date("2027-11-20"));
    EXPECT_EQ(makeUp.runProgram, 0);
    EXPECT_TRUE(makeUp.unmet);
    EXPECT_EQ(makeUp.soundsProgram, 1);
    EXPECT_EQ(makeUp.soundsWeekday, 5);
    EXPECT_EQ(runText(stick, makeUp), "没有可用的程序 按星期五 补课");
    const DayRun holiday = stick.run(date("2027-07-20"));
    EXPECT_EQ(holiday.runProgram, 0);
    EXPECT_TRUE(holiday.unmet);
    EXPECT_EQ(holiday.soundsProgram, 0);
}

TEST_F(StickPlanTest, TheStickChangesWhereTheRunProgramDoesRemindedAWorkingDayAhead) {
    // A new period with the same program is no change; a make-up Saturday is two.
    YearPlan p;
    p.periods = {period("2027-02-20", "2027-07-10", 1, "第二学期"),
                 period("2027-06-21", "2027-06-25", 2, "期中考试周"),
                 silentPeriod("2027-07-11", "2027-08-31", "暑假"),
                 period("2027-09-01", "2027-09-30", 1, "九月"),
                 period("2027-10-01", "2028-01-20", 1, "秋季")};
    p.days = {makeUpDay("2027-10-09", 5, 4, "调休上课")};
    sortPlan(p);
    const StickPlan stick(p, schedule, names);
    std::vector<std::string> lines;
    for (const StickChange& c : stickChanges(stick))
        lines.push_back(changeText(stick, c) + "；" + reminderText(c));
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "2027-02-20 起：程序 1 第二学期；在 2027-02-19 星期五 换好U盘",
                  "2027-06-21 起：程序 2 期中考试周；在 2027-06-18 星期五 换好U盘",
                  "2027-06-26 起：程序 1 第二学期；在 2027-06-25 星期五 换好U盘",
                  "2027-07-11 起：程序 3 静音 暑假；在 2027-07-09 星期五 换好U盘",
                  // The whole holiday is silent: the day before it ends.
                  "2027-09-01 起：程序 1 九月；在 2027-08-31 星期二 换好U盘，这之前没有工作日",
                  "2027-10-09 起：程序 4 按星期五 调休上课；在 2027-10-08 星期五 换好U盘",
                  // The make-up Saturday is a working day.
                  "2027-10-10 起：程序 1 秋季；在 2027-10-09 星期六 换好U盘",
              }));
}

TEST_F(StickPlanTest, TheProposalIsTodaysProgramWithTheNextChangeAndTheDaysToIt) {
    names.set(programKey(2), {"考试周", "", std::nullopt, {}});
    const StickPlan stick(plan, schedule, names);
    const StickProposal proposal = proposeStick(stick, date("2027-06-09"));
    EXPECT_EQ(proposal.runProgram(), 1);
    ASSERT_EQ(proposal.days.size(), 7u);
    EXPECT_EQ(proposal.days.back().plan.date, date("2027-06-15"));
    EXPECT_EQ(proposalLines(stick, proposal),
              (std::vector<std::string>{"今天 2027-06-09 星期三：程序 1（第二学期）",
                                        "下次更换：2027-06-21，程序 2（期中考试周），还有 12 天"}));
    // On the day of a change the next one is the one after it.
    const StickProposal onChange = proposeStick(stick, date("2027-06-21"));
    EXPECT_EQ(onChange.runProgram(), 2);
    EXPECT_EQ(nextChangeLine(stick, onChange),
              "下次更换：2027-06-26，程序 1（第二学期），还有 5 天");
    EXPECT_EQ(nextChangeLine(stick, proposeStick(stick, date("2028-06-01"))),
              "年度安排中没有下次更换");
    // Without a name of its own, a period's program goes by the program's name.
    YearPlan unnamed;
    unnamed.periods = {period("2027-03-01", "2027-03-31", 2)};
    const StickPlan plain(unnamed, schedule, names);
    EXPECT_EQ(nextChangeLine(plain, proposeStick(plain, date("2027-02-27"))),
              "下次更换：2027-03-01，程序 2（考试周），还有 2 天");
}

TEST_F(StickPlanTest, AYearIsColouredDayByDay) {
    const StickPlan stick(plan, schedule, names);
    const std::vector<YearDay> year = yearDays(stick, 2027);
    ASSERT_EQ(year.size(), 365u);
    EXPECT_EQ(yearDays(stick, 2028).size(), 366u);
    const auto on = [&](const char* text) {
        return year[static_cast<std::size_t>(daysBetween(date("2027-01-01"), date(text)))];
    };
    EXPECT_EQ(on("2027-01-01").date, date("2027-01-01"));
    EXPECT_TRUE(on("2027-01-01").carried);
    EXPECT_EQ(on("2027-06-22").program, 2);
    EXPECT_TRUE(on("2027-06-22").overlapped);
    EXPECT_TRUE(on("2027-06-21").changeDay);
    EXPECT_FALSE(on("2027-06-22").changeDay);
    EXPECT_TRUE(on("2027-08-01").silent);
    EXPECT_EQ(on("2027-08-01").program, 3);
    EXPECT_TRUE(on("2027-10-09").changesWeekday);
    EXPECT_EQ(on("2027-10-09").rule, DateRule::Day);
    EXPECT_EQ(on("2027-10-09").program, 4);
    EXPECT_FALSE(on("2027-10-09").unmet);
}

TEST_F(StickPlanTest, WhatSoundsIsTheDaysEntriesOfTheWeekAnalysisWithTheirMarks) {
    // Two bells at 14:00 on Friday: the second is skipped, and the week analysis says so.
    putBell(schedule, 1, 4, FridayOnly, 0x14, 0x00);
    putBell(schedule, 4, 4, FriSat, 0x14, 0x00);
    const StickPlan stick(plan, schedule, names);
    const DaySounds friday = soundsOn(stick, date("2027-10-08"));
    const DaySounds makeUp = soundsOn(stick, date("2027-10-09"));
    const auto starts = [](const DaySounds& d) {
        std::vector<std::pair<int, Mark>> found;
        for (std::size_t i : d.entries)
            found.emplace_back(d.analysis.entries[i].slot, d.analysis.entries[i].mark);
        return found;
    };
    EXPECT_EQ(friday.analysis.program, 1);
    EXPECT_EQ(makeUp.analysis.program, 4);
    ASSERT_EQ(starts(friday).size(), 3u);
    EXPECT_EQ(starts(friday), starts(makeUp));
    EXPECT_EQ(starts(friday).back().second, Mark::Clash);
    EXPECT_TRUE(soundsOn(stick, date("2027-10-10")).entries.empty()) << "program 1 on a Sunday";
    EXPECT_TRUE(soundsOn(stick, date("2027-08-02")).entries.empty()) << "the silent program";
}

}  // namespace
