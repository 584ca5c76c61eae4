/*
 * Reads a cell as a time of day in seconds, or as a span of two such times. A span is split at its
 * separator, and each side takes the same path as a single time: first as a fraction of a day,
 * else with its half-day word taken off and the rest read in colon or Chinese form. Those two
 * readers check only the shape; the twelve-hour shift and the range checks come after, in that
 * order. The first step to fail ends the reading, and its wording reaches the caller.
 */
#include "import/TimeCell.h"

#include <cstdint>
#include <string>

#include "import/CellText.h"
#include "schedule/RecordLayout.h"

namespace {

// Evening stands apart from Afternoon because it does not accept 12; None leaves the hour on the
// twenty-four-hour clock.
enum class HalfDay { None, Morning, Afternoon, Evening };

constexpr std::string_view Morning[] = {"上午", "早上", "凌晨"};
// "中午" shifts like the afternoon: "中午12点" stays 12:00 and "中午1点" becomes 13:00.
constexpr std::string_view Afternoon[] = {"下午", "中午"};
constexpr std::string_view Evening[] = {"晚上"};

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The word must be given in lower case, as only the text is lowered. Blanks before the suffix go
// with it, and the text is unchanged when nothing matches.
bool takeSuffix(std::string& text, std::string_view word) {
    if (text.size() < word.size() || lowerAscii(text.substr(text.size() - word.size())) != word)
        return false;
    text.resize(text.size() - word.size());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return true;
}

// Takes "上午", "下午", "AM", "PM" ... off the time.
HalfDay takeHalfDay(std::string& text) {
    std::string_view rest = text;
    HalfDay half = HalfDay::None;
    if (takeAnyPrefix(rest, Morning))
        half = HalfDay::Morning;
    else if (takeAnyPrefix(rest, Afternoon))
        half = HalfDay::Afternoon;
    else if (takeAnyPrefix(rest, Evening))
        half = HalfDay::Evening;
    // The view points into text itself, so the remainder is copied into a new string before text
    // is replaced.
    text = std::string(trimmedFront(rest));
    if (half != HalfDay::None) return half;
    if (takeSuffix(text, "am") || takeSuffix(text, "a.m.")) return HalfDay::Morning;
    if (takeSuffix(text, "pm") || takeSuffix(text, "p.m.")) return HalfDay::Afternoon;
    return HalfDay::None;
}

struct Clock {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

Parsed<Clock> refusedClock(std::string_view cell, const char* why) {
    return Parsed<Clock>::refused(quotedCell(cell) + why);
}

// "8:00", "08:00:00": minutes and seconds of two digits.
Parsed<Clock> colonClock(std::string_view cell, std::string_view text) {
    Clock clock;
    int* fields[] = {&clock.hour, &clock.minute, &clock.second};
    int count = 0;
    while (true) {
        const std::string_view digits = takeDigits(text);
        // The count is tested before the write below, so a fourth field, as in "8:00:00:00", is
        // refused rather than stored past the array. Empty digits catch "8:" and ":30".
        if (digits.empty() || count == 3) return refusedClock(cell, "不是时间");
        if (count == 0 && digits.size() > 2) return refusedClock(cell, "不是时间");
        if (count > 0 && digits.size() != 2)
            return refusedClock(
                cell, count == 1 ? "的分钟应写两位数字，如 8:05" : "的秒应写两位数字，如 8:05:00");
        *fields[count++] = digitsValue(digits);
        if (text.empty()) break;
        if (!takePrefix(text, ":")) return refusedClock(cell, "不是时间");
    }
    if (count < 2) return refusedClock(cell, "不是时间");
    return Parsed<Clock>::of(clock);
}

// "8点", "8点30分", "8点30", "8点半", "8点整", "8时30分15秒".
Parsed<Clock> chineseClock(std::string_view cell, std::string_view text) {
    Clock clock;
    const std::string_view hour = takeDigits(text);
    if (hour.empty() || hour.size() > 2 || !(takePrefix(text, "点") || takePrefix(text, "时")))
        return refusedClock(cell, "不是时间");
    clock.hour = digitsValue(hour);
    if (takePrefix(text, "半")) {
        clock.minute = 30;
    } else if (!takePrefix(text, "整")) {
        const std::string_view minute = takeDigits(text);
        // The minutes may be left out only when nothing follows the hour word: "8点" passes, "8点分"
        // does not.
        if (minute.size() > 2 || (minute.empty() && !text.empty()))
            return refusedClock(cell, "不是时间");
        clock.minute = digitsValue(minute);
        const bool minuteWord = takePrefix(text, "分");
        // Seconds are read only after "分" and need their own "秒", so "8点30分15" is refused.
        const std::string_view second = minuteWord ? takeDigits(text) : std::string_view{};
        if (second.size() > 2 || (!second.empty() && !takePrefix(text, "秒")))
            return refusedClock(cell, "不是时间");
        clock.second = digitsValue(second);
    }
    // Catches what the branches above left over, such as "8点半15分" or "8点30秒".
    if (!text.empty()) return refusedClock(cell, "不是时间");
    return Parsed<Clock>::of(clock);
}

// ".3333" or "0.3333" of a day.
std::optional<int> dayFractionSeconds(std::string_view text) {
    // The leading zero is optional, and without a point next this is no fraction: "0:30" and
    // "8.30" both go on to the clock forms.
    takePrefix(text, "0");
    if (!takePrefix(text, ".")) return std::nullopt;
    std::string_view digits = takeDigits(text);
    if (digits.empty() || !text.empty()) return std::nullopt;
    // Twelve decimals resolve a hundred-thousandth of a second and keep the products in range.
    constexpr std::size_t Kept = 12;
    if (digits.size() > Kept) digits = digits.substr(0, Kept);
    std::int64_t numerator = 0, denominator = 1;
    for (char c : digits) {
        numerator = numerator * 10 + (c - '0');
        denominator *= 10;
    }
    constexpr std::size_t MinuteExact = 4;  // decimals that resolve no finer than 8.64 s
    // A fraction of up to four decimals is rounded to whole minutes, a longer one to seconds.
    // "0.3333" is 479.952 minutes, so 480, which is 8:00; in seconds it would have come out as
    // 7:59:57.
    const std::int64_t unit = digits.size() <= MinuteExact ? 60 : 1;
    const std::int64_t units = SecondsPerDay / unit;
    // Adding half the divisor rounds to the nearest unit without floating point. "0.9999" rounds
    // up to 1440 minutes, a full day, which timeOfDay refuses.
    const std::int64_t rounded = (2 * numerator * units + denominator) / (2 * denominator);
    return static_cast<int>(rounded * unit);
}

// The hour of a twelve-hour clock on the twenty-four-hour one.
Parsed<Clock> onFullDay(std::string_view cell, Clock clock, HalfDay half) {
    if (half == HalfDay::None) return Parsed<Clock>::of(clock);
    // Evening stops at 11 because the shift below leaves 12 alone, and "晚上12点" would come out as
    // noon.
    const int highest = half == HalfDay::Evening ? 11 : 12;
    if (clock.hour < 1 || clock.hour > highest)
        return refusedClock(cell, half == HalfDay::Evening
                                      ? "：晚上的钟点应在 1 至 11 之间，午夜请写 0:00"
                                      : "：上午、下午的钟点应在 1 至 12 之间");
    // 12 AM becomes 0 and 12 PM stays 12; the other afternoon and evening hours gain 12, so "晚上8点"
    // is 20.
    if (half == HalfDay::Morning && clock.hour == 12) clock.hour = 0;
    if (half != HalfDay::Morning && clock.hour < 12) clock.hour += 12;
    return Parsed<Clock>::of(clock);
}

// The range checks for both clock forms, made after the shift. 24:00 is refused, so the largest
// result is 86399.
Parsed<int> secondsOf(std::string_view cell, const Clock& clock) {
    if (clock.hour > 23) return Parsed<int>::refused(quotedCell(cell) + "超过了 23:59");
    if (clock.minute > 59) return Parsed<int>::refused(quotedCell(cell) + "的分钟超过了 59");
    if (clock.second > 59) return Parsed<int>::refused(quotedCell(cell) + "的秒超过了 59");
    return Parsed<int>::of((clock.hour * 60 + clock.minute) * 60 + clock.second);
}

// The time in text (the cell or one side of it); a half of the day that the text does not name
// may come from the other side of a span ("2:00-3:00 PM").
Parsed<int> timeOfDay(std::string_view cell, std::string text, HalfDay otherSide = HalfDay::None) {
    if (text.empty()) return Parsed<int>::refused("没有时间");
    if (const auto fraction = dayFractionSeconds(text)) {
        if (*fraction >= SecondsPerDay)
            return Parsed<int>::refused(quotedCell(cell) + "是一天的末尾，超过了 23:59");
        return Parsed<int>::of(*fraction);
    }
    HalfDay half = takeHalfDay(text);
    // The side's own word wins; the other side's is only a fallback, so "上午11:00-下午1:00" keeps
    // both.
    if (half == HalfDay::None) half = otherSide;
    text = withoutBlanks(text);
    std::string_view rest = text;
    // A bare number is refused with a suggestion rather than guessed at: "8" is answered with
    // "8:00". The digits are taken from a separate view, so text stays whole for the message and
    // the readers below.
    if (!takeDigits(rest).empty() && rest.empty())
        return Parsed<int>::refused(quotedCell(cell) + "不是时间：请写成 " + text + ":00");
    const Parsed<Clock> clock =
        text.find(':') != std::string::npos ? colonClock(cell, text) : chineseClock(cell, text);
    if (!clock) return Parsed<int>::refused(clock.problem);
    const Parsed<Clock> full = onFullDay(cell, *clock.value, half);
    if (!full) return Parsed<int>::refused(full.problem);
    return secondsOf(cell, *full.value);
}

// Takes its text by value because takeHalfDay strips the word it finds, and the caller still needs
// the whole side.
HalfDay halfDayOf(std::string text) {
    return takeHalfDay(text);
}

constexpr std::string_view SpanSeparators[] = {"-", "~", "至", "到"};

}  // namespace

Parsed<int> parseTimeOfDay(std::string_view cell) {
    return timeOfDay(cell, normalizedCell(cell));
}

Parsed<TimeSpan> parseTimeCell(std::string_view cell) {
    const std::string text = normalizedCell(cell);
    // Separators are tried kind by kind, not by which stands first in the cell. The first kind
    // found decides: if a side then fails, the cell is refused without trying another.
    for (std::string_view separator : SpanSeparators) {
        const std::size_t at = text.find(separator);
        if (at == std::string::npos) continue;
        const std::string first = normalizedCell(text.substr(0, at));
        const std::string second = normalizedCell(text.substr(at + separator.size()));
        // Each side is offered the other's half of the day: in "2:00-3:00 PM" the start borrows
        // the afternoon, giving 50400 and 54000 seconds.
        const Parsed<int> start = timeOfDay(first, first, halfDayOf(second));
        const Parsed<int> end = timeOfDay(second, second, halfDayOf(first));
        if (!start) return Parsed<TimeSpan>::refused(start.problem);
        if (!end) return Parsed<TimeSpan>::refused(end.problem);
        // The two are not compared here, so "23:00-1:00" gives an end smaller than its start.
        return Parsed<TimeSpan>::of({*start.value, *end.value});
    }
    const Parsed<int> time = timeOfDay(cell, text);
    if (!time) return Parsed<TimeSpan>::refused(time.problem);
    // An empty end tells the caller that the cell held a single time.
    return Parsed<TimeSpan>::of({*time.value, std::nullopt});
}
