// The plan as one sheet: the months it shows, which twelve come first, the days of any span
// coloured as the year's are, the legend of the programs the months run, and every change.
#include "yearplan/YearPage.h"

#include <gtest/gtest.h>

#include "PlanFixture.h"
#include "yearplan/PlanTexts.h"

namespace {

TEST(YearPageTest, MonthsCountOnAcrossYearsAndStayWithinTheCalendar) {
    const struct {
        Month from;
        int months;
        Month to;
    } cases[] = {
        {{2027, 2}, 11, {2028, 1}},   {{2027, 12}, 1, {2028, 1}},  {{2027, 1}, -1, {2026, 12}},
        {{2027, 6}, -30, {2024, 12}}, {{2100, 12}, 1, {2100, 12}}, {{1900, 1}, -1, {1900, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.text() + " + " + std::to_string(c.months));
        EXPECT_EQ(c.from.plus(c.months), c.to);
    }
    EXPECT_EQ((Month{2028, 2}).last(), date("2028-02-29"));
    EXPECT_EQ((Month{2027, 2}).last(), date("2027-02-28"));
    EXPECT_EQ((Month{2100, 12}).last(), date("2100-12-31"));
    EXPECT_EQ((Month{2027, 9}).first(), date("2027-09-01"));
    EXPECT_EQ((Month{2027, 9}).text(), "2027年9月");
}

// A school year is seen whole from its first month; an old plan gives way to today's month.
TEST(YearPageTest, TheFirstMonthShownIsThePlansUnlessTodayLiesBeyondIt) {
    YearPlan plan;
    plan.periods = {period("2027-09-01", "2028-01-20", 1), period("2028-02-20", "2028-07-10", 1)};
    const struct {
        const char* today;
        Month first;
    } cases[] = {
        {"2027-06-09", {2027, 9}},  // before the plan
        {"2028-03-15", {2027, 9}},  // within it
        {"2028-08-31", {2027, 9}},  // the twelfth month
        {"2028-09-01", {2028, 9}},  // beyond: today's month
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today);
        EXPECT_EQ(firstMonthShown(plan, date(c.today)), c.first);
    }
    EXPECT_EQ(firstMonthShown(YearPlan{}, date("2027-06-09")), (Month{2027, 6}));
}

TEST(YearPageTest, ThePageHoldsTwelveMonthsOfDaysTheProgramsTheyRunAndEveryChange) {
    const Schedule schedule = schoolPrograms();
    Names names;
    NameEntry examWeek;
    examWeek.name = "考试周";
    names.set(programKey(2), examWeek);
    YearPlan plan;
    plan.periods = {period("2027-02-20", "2027-07-10", 1, "第二学期"),
                    period("2027-06-21", "2027-06-25", 2, "期中考试周"),
                    silentPeriod("2027-07-11", "2027-08-31", "暑假"),
                    period("2027-09-01", "2028-01-31", 1, "第一学期"),
                    // Outside the page's months, yet a change of the plan all the same.
                    period("2028-03-01", "2028-03-05", 4, "补课")};
    sortPlan(plan);
    const StickPlan stick(plan, schedule, names);
    const YearPage page = buildYearPage(stick, {2027, 2}, "tltiming.mtf", date("2027-06-09"));

    EXPECT_EQ(page.title, "年度安排：tltiming.mtf");
    EXPECT_EQ(page.made, "2027-06-09");
    ASSERT_EQ(page.days.size(), 365u);  // 2027-02-01 .. 2028-01-31
    EXPECT_EQ(page.days.front().date, date("2027-02-01"));
    EXPECT_EQ(page.days.back().date, date("2028-01-31"));
    EXPECT_TRUE(page.days.front().carried);
    const YearDay& exam =
        page.days[static_cast<std::size_t>(daysBetween(date("2027-02-01"), date("2027-06-21")))];
    EXPECT_EQ(exam.program, 2);
    EXPECT_TRUE(exam.changeDay);
    EXPECT_TRUE(exam.overlapped);

    // Program 3 is the first without a valid timer: the silent one.
    ASSERT_EQ(page.legend.size(), 3u);
    EXPECT_EQ(page.legend[0].text, "程序 1");
    EXPECT_EQ(page.legend[1].text, "程序 2（考试周）");
    EXPECT_EQ(page.legend[2].program, 0);
    EXPECT_EQ(page.legend[2].text, "静音（程序 3）");

    const std::vector<StickChange> changes = stickChanges(stick);
    ASSERT_EQ(page.changes.size(), changes.size());
    EXPECT_EQ(page.changes.front(),
              "2027-02-20 起：程序 1 第二学期（在 2027-02-19 星期五 换好U盘）");
    EXPECT_EQ(page.changes.back(), changeLine(stick, changes.back()));
    EXPECT_EQ(page.changes.back().rfind("2028-03-01 起：程序 4 补课", 0), 0u)
        << page.changes.back();
}

// Any span is coloured as the year it lies in is.
TEST(YearPageTest, ASpanIsColouredAsTheYearIs) {
    const Schedule schedule = schoolPrograms();
    const Names names;
    YearPlan plan;
    plan.periods = {period("2027-06-21", "2027-06-25", 2),
                    silentPeriod("2027-12-24", "2028-01-02")};
    const StickPlan stick(plan, schedule, names);
    const std::vector<YearDay> year = yearDays(stick, 2027);
    const std::vector<YearDay> span = calendarDays(stick, date("2027-06-01"), date("2028-01-31"));
    ASSERT_EQ(span.size(), 245u);
    for (std::size_t i = 0; i < 214; ++i) {
        const YearDay& a = span[i];
        const YearDay& b = year[static_cast<std::size_t>(daysBetween(date("2027-01-01"), a.date))];
        ASSERT_EQ(a.date, b.date);
        EXPECT_EQ(a.program, b.program) << a.date.text();
        EXPECT_EQ(a.changeDay, b.changeDay) << a.date.text();
    }
    EXPECT_TRUE(span.back().carried);
    EXPECT_TRUE(calendarDays(stick, date("2027-06-02"), date("2027-06-01")).empty());
}

}  // namespace
