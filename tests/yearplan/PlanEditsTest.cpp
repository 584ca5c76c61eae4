// The changes a user makes to the year plan: what the plan becomes, what undo calls it, and why
// a change that would leave the plan wrong is refused with the entry's own words first.
#include "yearplan/PlanEdits.h"

#include <gtest/gtest.h>

#include "PlanFixture.h"

namespace {

// One period and one day, so index 0 is the only valid one in either list. The day lies inside the
// period, and 2027-05-01 is a Saturday, as the step names below spell out.
YearPlan term() {
    YearPlan plan;
    plan.periods = {period("2027-02-20", "2027-07-10", 1, "第二学期")};
    plan.days = {silentDay("2027-05-01", "劳动节")};
    return plan;
}

TEST(PlanEditsTest, EachChangeMakesThePlanInItsOrderAndNamesTheStep) {
    const YearPlan plan = term();
    // These dates lie wholly inside the term's period. Overlap is allowed, and both periods stay
    // in the plan; only identical dates are refused, as the next test shows.
    const PlanPeriod exams = period("2027-06-21", "2027-06-25", 2, "期中考试周");
    const PlanPeriod earlier = period("2027-01-04", "2027-01-22", 3);
    const PlanDay makeUp = makeUpDay("2027-10-09", 5, 0, "调休上课");

    // Each row edits the same const plan and gets its result as a new one in PlanEdit, so no row
    // builds on the one before. The changeDay row keeps its date: an entry being replaced does not
    // clash with itself, though addDay on that date is refused.
    const struct {
        PlanEdit edit;
        const char* stepName;
        std::vector<Date> periodStarts;
        std::vector<Date> days;
    } cases[] = {
        {addPeriod(plan, exams),
         "添加时段 2027-06-21 至 2027-06-25（期中考试周）",
         {date("2027-02-20"), date("2027-06-21")},
         {date("2027-05-01")}},
        // A period earlier than the others goes first, as the file holds them.
        {addPeriod(plan, earlier),
         "添加时段 2027-01-04 至 2027-01-22",
         {date("2027-01-04"), date("2027-02-20")},
         {date("2027-05-01")}},
        {changePeriod(plan, 0, period("2027-02-22", "2027-07-09", 1, "第二学期")),
         "修改时段 2027-02-22 至 2027-07-09（第二学期）",
         {date("2027-02-22")},
         {date("2027-05-01")}},
        {removePeriod(plan, 0),
         "删除时段 2027-02-20 至 2027-07-10（第二学期）",
         {},
         {date("2027-05-01")}},
        {addDay(plan, makeUp),
         "添加单日 2027-10-09 星期六（调休上课）",
         {date("2027-02-20")},
         {date("2027-05-01"), date("2027-10-09")}},
        {changeDay(plan, 0, programDay("2027-05-01", 2, "运动会")),
         "修改单日 2027-05-01 星期六（运动会）",
         {date("2027-02-20")},
         {date("2027-05-01")}},
        {removeDay(plan, 0), "删除单日 2027-05-01 星期六（劳动节）", {date("2027-02-20")}, {}},
        {chooseSilentProgram(plan, 8),
         "指定静音程序 8",
         {date("2027-02-20")},
         {date("2027-05-01")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stepName);
        // The message after << is evaluated only when the expectation fails, so front() is not
        // called on the empty problems of an accepted edit.
        EXPECT_TRUE(c.edit.accepted()) << c.edit.problems.front();
        EXPECT_EQ(c.edit.stepName, c.stepName);
        std::vector<Date> starts, days;
        for (const PlanPeriod& p : c.edit.plan.periods) starts.push_back(p.first);
        for (const PlanDay& d : c.edit.plan.days) days.push_back(d.date);
        EXPECT_EQ(starts, c.periodStarts);
        EXPECT_EQ(days, c.days);
    }
    // The table compares dates only, so the values that an edit sets are looked at here.
    EXPECT_EQ(chooseSilentProgram(plan, 8).plan.silentProgram, 8);
    EXPECT_EQ(changeDay(plan, 0, programDay("2027-05-01", 2)).plan.days[0].program, 2);
}

TEST(PlanEditsTest, AChangeThatWouldLeaveThePlanWrongIsRefusedWithWhy) {
    const YearPlan plan = term();
    PlanPeriod backwards = period("2027-06-25", "2027-06-21", 2);
    PlanPeriod noProgram = period("2027-06-21", "2027-06-25", 9);
    // Only the date is set. With no program, weekday or silence the entry would change nothing,
    // and that alone is reason to refuse it.
    PlanDay nothingDifferent;
    nothingDifferent.date = date("2027-06-09");
    // A fault within the new entry is told directly, while a clash with another entry is prefixed
    // with the dates it concerns. Indexes 3 and -1 miss the one-entry lists on either side and
    // must give a problem instead of reaching into the vector.
    const struct {
        PlanEdit edit;
        const char* problem;
    } cases[] = {
        {addPeriod(plan, backwards), "结束日期 2027-06-21 早于开始日期 2027-06-25"},
        {addPeriod(plan, noProgram), "程序 9 不是 1 至 8 的程序号"},
        {addPeriod(plan, period("2027-02-20", "2027-07-10", 2)),
         "时段 2027-02-20 至 2027-07-10：与另一个时段的日期完全相同，无法决定哪个优先"},
        {addDay(plan, programDay("2027-05-01", 3)), "单日 2027-05-01：这一天已经另有安排"},
        {addDay(plan, nothingDifferent), "没有说这一天有什么不同：程序、按哪个星期或静音"},
        {changePeriod(plan, 3, period("2027-06-21", "2027-06-25", 2)), "没有这个时段"},
        {removeDay(plan, -1), "没有这个单日"},
        {chooseSilentProgram(plan, 9), "静音程序 9 不是 1 至 8 的程序号"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        // This has to stop the test: front() on an empty list of problems is undefined.
        ASSERT_FALSE(c.edit.accepted());
        EXPECT_EQ(c.edit.problems.front(), c.problem);
    }
}

// What this version does not know of an entry stays with it through a change; a plan of another
// version cannot be changed at all.
TEST(PlanEditsTest, UnknownMembersStayAndAPlanOfAnotherVersionIsNotChanged) {
    YearPlan plan = term();
    plan.periods[0].unknown.push_back({"colour", JsonValue::string("green")});
    // The replacement comes from the fixture without unknown members, so the edit has to carry
    // them over from the entry it replaces. Its first date moves by a day as well, which shows
    // that the old entry is found by index and not by its dates.
    const PlanEdit changed =
        changePeriod(plan, 0, period("2027-02-21", "2027-07-10", 1, "第二学期"));
    ASSERT_TRUE(changed.accepted());
    ASSERT_EQ(changed.plan.periods[0].unknown.size(), 1u);
    EXPECT_EQ(changed.plan.periods[0].unknown[0].key, "colour");

    // The period added below has the dates and program that the first test's plan accepts, so the
    // refusal can come only from the unreadable member.
    YearPlan unreadable;
    unreadable.unreadable = JsonValue::string("a later version");
    const PlanEdit refused = addPeriod(unreadable, period("2027-06-21", "2027-06-25", 2));
    ASSERT_FALSE(refused.accepted());
    EXPECT_EQ(refused.problems.front(), "年度安排是本程序不能读的版本，不能修改");
}

}  // namespace
