// Dates of the plan: read only as YYYY-MM-DD within 1900..2100, with the calendar's leap years,
// and the weekday the machine's timers count by.
#include "yearplan/PlanDate.h"

#include <gtest/gtest.h>

namespace {

// A century year is a leap year only when 400 divides it, so 2000-02-29 reads and 1900-02-29 does
// not. The form counts as well as the day: 2027-6-21 names a real day, yet is refused for its
// missing zero.
TEST(PlanDateTest, ReadsCalendarDatesAndRefusesWithTheReason) {
    const struct {
        const char* text;
        const char* problem;  // empty: read, and written back the same
    } cases[] = {
        {"2027-06-21", ""},
        {"1900-01-01", ""},
        {"2100-12-31", ""},
        {"2000-02-29", ""},
        {"2028-02-29", ""},
        {"1900-02-29", "1900-02-29 不是日历上的日期"},
        {"2100-02-29", "2100-02-29 不是日历上的日期"},
        {"2027-02-30", "2027-02-30 不是日历上的日期"},
        {"2027-13-01", "2027-13-01 不是日历上的日期"},
        {"2027-00-10", "2027-00-10 不是日历上的日期"},
        {"1899-12-31", "日期 1899-12-31 不在 1900 至 2100 年之间"},
        {"2101-01-01", "日期 2101-01-01 不在 1900 至 2100 年之间"},
        {"2027-6-21", "“2027-6-21”不是 YYYY-MM-DD 形式的日期"},
        {"2027/06/21", "“2027/06/21”不是 YYYY-MM-DD 形式的日期"},
        {"2027-06-2x", "“2027-06-2x”不是 YYYY-MM-DD 形式的日期"},
        {"+027-06-21", "“+027-06-21”不是 YYYY-MM-DD 形式的日期"},
        {"", "“”不是 YYYY-MM-DD 形式的日期"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DateRead read = readDate(c.text);
        EXPECT_EQ(read.problem, c.problem);
        // The date must be there exactly when the row's problem is empty, so a refusal never
        // carries a date along.
        EXPECT_EQ(read.date.has_value(), *c.problem == '\0');
        if (read.date) {
            EXPECT_EQ(read.date->text(), c.text);
        }
    }
}

// Day numbers count from 1900-01-01, a Monday, as 0, and weekdays from Monday as 1. So 46557,
// which is 7 × 6651, is a Monday again, while 73413 leaves 4 over and is a Friday, weekday 5.
TEST(PlanDateTest, WeekdaysAndDayNumbersFollowTheCalendar) {
    const struct {
        const char* text;
        int weekday;
        int dayNumber;
    } cases[] = {
        {"1900-01-01", 1, 0},     {"2027-06-21", 1, 46557}, {"2027-10-09", 6, 46667},
        {"2028-02-29", 2, 46810}, {"2000-02-29", 2, 36583}, {"2100-12-31", 5, 73413},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The optional is opened unchecked, so this table may hold only dates that readDate
        // accepts.
        const Date d = *readDate(c.text).date;
        EXPECT_EQ(d.weekday(), c.weekday);
        EXPECT_EQ(d.dayNumber(), c.dayNumber);
        EXPECT_EQ(Date::fromDayNumber(c.dayNumber), d);
    }
}

TEST(PlanDateTest, DaysAddUpAcrossMonthsYearsAndStopAtTheRange) {
    const Date d = *readDate("2027-12-31").date;
    EXPECT_EQ(d.plus(1)->text(), "2028-01-01");
    // 31 days reach 2028-01-31, and 29 more the leap day.
    EXPECT_EQ(d.plus(60)->text(), "2028-02-29");
    EXPECT_EQ(d.plus(-365)->text(), "2026-12-31");
    EXPECT_EQ(daysBetween(*readDate("2027-06-09").date, *readDate("2027-06-21").date), 12);
    EXPECT_EQ(d.compactText(), "20271231");
    // A result outside the range is an empty optional, not the nearest date that would fit.
    EXPECT_FALSE(Date::last().plus(1));
    EXPECT_FALSE(Date::first().plus(-1));
    EXPECT_FALSE(Date::fromDayNumber(-1));
}

}  // namespace
