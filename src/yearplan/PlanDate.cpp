/*
 * A date is held as one number, the days since 1900-01-01, and its year, month and day are worked
 * out from that whenever asked. daysFromCivil and civilFromDays count from 1970 instead, and Epoch
 * shifts between the two. fromParts and fromDayNumber check the range before a Date is made, and
 * readDate and plus go through them.
 */
#include "yearplan/PlanDate.h"

namespace {

// Days from 1970-01-01 to the civil date, and back: the proleptic Gregorian calendar counted in
// eras of 400 years, which repeat exactly.
constexpr int daysFromCivil(int y, int m, int d) {
    // January and February count with the year before, so that a leap day is the last day of its
    // counted year and shifts no later month.
    y -= m <= 2;
    // Division truncates toward zero; taking 399 off a negative year makes it round down.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Months count from March as 0: 1 March gives 0, and 1 April gives (153 + 2) / 5 = 31.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

constexpr Civil civilFromDays(int z) {
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // Takes out the leap days before dividing, so the era's last day, 146096, gives 145999 / 365 =
    // 399 and not 400.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

constexpr int Epoch = daysFromCivil(Date::FirstYear, 1, 1);
constexpr int LastDayNumber = daysFromCivil(Date::LastYear, 12, 31) - Epoch;
static_assert(civilFromDays(Epoch).year == Date::FirstYear);

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : Days[m - 1];
}

std::string digits(int n, std::size_t width) {
    const std::string text = std::to_string(n);
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

// Signs and blanks are refused. There is no overflow check: readDate passes at most four
// characters.
std::optional<int> number(std::string_view text) {
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::optional<Date> Date::fromParts(int year, int month, int day) {
    // The month is tested before daysInMonth uses it as an index.
    if (year < FirstYear || year > LastYear || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return std::nullopt;
    return Date(daysFromCivil(year, month, day) - Epoch);
}

std::optional<Date> Date::fromDayNumber(int dayNumber) {
    if (dayNumber < 0 || dayNumber > LastDayNumber) return std::nullopt;
    return Date(dayNumber);
}

Date Date::first() {
    return Date(0);
}

Date Date::last() {
    return Date(LastDayNumber);
}

int Date::year() const {
    return civilFromDays(m_days + Epoch).year;
}

int Date::month() const {
    return civilFromDays(m_days + Epoch).month;
}

int Date::day() const {
    return civilFromDays(m_days + Epoch).day;
}

// 1900-01-01 was a Monday.
int Date::weekday() const {
    return m_days % 7 + 1;
}

std::optional<Date> Date::plus(int days) const {
    // No two dates lie further apart than LastDayNumber; refusing larger steps first keeps the sum
    // from overflowing.
    if (days > LastDayNumber || days < -LastDayNumber) return std::nullopt;
    return fromDayNumber(m_days + days);
}

std::string Date::text() const {
    const Civil c = civilFromDays(m_days + Epoch);
    return digits(c.year, 4) + "-" + digits(c.month, 2) + "-" + digits(c.day, 2);
}

std::string Date::compactText() const {
    const Civil c = civilFromDays(m_days + Epoch);
    return digits(c.year, 4) + digits(c.month, 2) + digits(c.day, 2);
}

DateRead readDate(std::string_view text) {
    const auto form = [&]() -> DateRead {
        return {std::nullopt, "“" + std::string(text) + "”不是 YYYY-MM-DD 形式的日期"};
    };
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return form();
    const auto y = number(text.substr(0, 4)), m = number(text.substr(5, 2)),
               d = number(text.substr(8, 2));
    if (!y || !m || !d) return form();
    // Tested ahead of fromParts, which would refuse the year too, so that a failure there can only
    // mean a day the month lacks.
    if (*y < Date::FirstYear || *y > Date::LastYear)
        return {std::nullopt, "日期 " + std::string(text) + " 不在 " +
                                  std::to_string(Date::FirstYear) + " 至 " +
                                  std::to_string(Date::LastYear) + " 年之间"};
    const std::optional<Date> date = Date::fromParts(*y, *m, *d);
    if (!date) return {std::nullopt, std::string(text) + " 不是日历上的日期"};
    return {date, {}};
}

std::string weekdayName(int weekday) {
    constexpr const char* Names[] = {"星期一", "星期二", "星期三", "星期四",
                                     "星期五", "星期六", "星期日"};
    if (weekday < 1 || weekday > 7) return "星期?";
    return Names[weekday - 1];
}
