#pragma once
// Calendar dates of the year plan: days of the Gregorian calendar from 1900-01-01 to
// 2100-12-31, with their weekdays, as "YYYY-MM-DD". No clock and no time zone: a date is what
// the plan or the caller says it is.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

class Date final {
public:
    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 2100;

    // 1900-01-01.
    constexpr Date() = default;
    // Any day of the calendar in FirstYear..LastYear; nullopt for one that is not.
    static std::optional<Date> fromParts(int year, int month, int day);
    // Days since 1900-01-01, within the range of dates.
    static std::optional<Date> fromDayNumber(int dayNumber);
    static Date first();
    static Date last();

    int dayNumber() const { return m_days; }
    int year() const;
    int month() const;
    int day() const;
    // 1 Monday .. 7 Sunday, as the timers' weekday bits count.
    int weekday() const;
    // Days later (earlier when negative); nullopt beyond the range of dates.
    std::optional<Date> plus(int days) const;
    // "2027-06-21".
    std::string text() const;
    // "20270621", as iCalendar writes a date.
    std::string compactText() const;

    friend auto operator<=>(const Date&, const Date&) = default;

private:
    explicit constexpr Date(int days) : m_days(days) {}
    int m_days = 0;
};

// Days from a to b: positive when b is later.
inline int daysBetween(Date a, Date b) {
    return b.dayNumber() - a.dayNumber();
}

struct DateRead {
    std::optional<Date> date;
    std::string problem;  // why the text is no date of the plan, when date is empty
};

// "YYYY-MM-DD", four digits, two and two; refused with the reason: not that form, no such day
// ("2027-02-30 不是日历上的日期"), a year outside 1900..2100.
DateRead readDate(std::string_view text);

// "星期一" .. "星期日" for 1..7.
std::string weekdayName(int weekday);
