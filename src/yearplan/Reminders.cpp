#include "yearplan/Reminders.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/TextFormat.h"
#include "yearplan/PlanTexts.h"

namespace {

constexpr std::size_t MaxLineOctets = 75;

std::string stampText(UtcTime t) {
    return t.date.compactText() + "T" + twoDigits(t.secondOfDay / 3600) +
           twoDigits(t.secondOfDay / 60 % 60) + twoDigits(t.secondOfDay % 60) + "Z";
}

// A stable identity of an event: the same file and date give the same one, so that a calendar
// that imports the file again updates the event instead of adding a second.
std::string eventId(const std::string& fileName, Date date) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : fileName + "|" + date.text()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return "stick-change-" + date.compactText() + "-" + hex + "@timer-editor";
}

// The alarm before the all-day event, which begins at midnight of its date: ReminderHour on the
// reminder day.
std::string triggerText(const StickChange& change) {
    const int hoursBefore = daysBetween(change.remindOn, change.date) * 24 - ReminderHour;
    // Only a change on the very first date has no day before it: the alarm rings as it begins.
    if (hoursBefore <= 0) return "PT0S";
    const int days = hoursBefore / 24, hours = hoursBefore % 24;
    std::string text = "-P";
    if (days > 0) text += std::to_string(days) + "D";
    if (hours > 0 || days == 0) text += "T" + std::to_string(hours) + "H";
    return text;
}

int seconds(const std::uint8_t* time) {
    return (fromBcd(time[0]) * 60 + fromBcd(time[1])) * 60 + fromBcd(time[2]);
}

// When the stick is best changed: once the reminder day's timers are over (the last start, or
// a period's end that day), so that none of them comes from the new program.
std::string whenText(const StickPlan& plan, const StickChange& change) {
    const DaySounds day = soundsOn(plan, change.remindOn);
    const std::string text = reminderText(change);
    int latest = -1;
    for (std::size_t index : day.entries) {
        const WeekEntry& e = day.analysis.entries[index];
        const Record& r = day.analysis.playable[static_cast<std::size_t>(e.order.index)];
        const int start = seconds(&r[Field::StartHour]);
        latest = std::max(latest, start);
        const int end = seconds(&r[Field::EndHour]);
        if ((r[Field::Modes] & ModeFlag::Period) && end > start) latest = std::max(latest, end);
    }
    if (latest < 0) return text;
    return text + "：在那天的定时都结束（" + twoDigits(latest / 3600) + ":" +
           twoDigits(latest / 60 % 60) + ":" + twoDigits(latest % 60) + "）之后更换";
}

void event(std::string& out, const StickPlan& plan, const StickChange& change,
           const std::string& fileName, const std::string& stamp) {
    const std::string summary = "更换U盘：" + runText(plan, change.run);
    const std::string description = change.date.text() + " 起播放机要运行" +
                                    runTextInParentheses(plan, change.run) + "。\n" +
                                    whenText(plan, change) + "。\n定时文件：" + fileName;
    const Date end = change.date.plus(1).value_or(change.date);
    out += calendarLine("BEGIN:VEVENT");
    out += calendarLine("UID:" + eventId(fileName, change.date));
    out += calendarLine("DTSTAMP:" + stamp);
    out += calendarLine("DTSTART;VALUE=DATE:" + change.date.compactText());
    out += calendarLine("DTEND;VALUE=DATE:" + end.compactText());
    out += calendarLine("SUMMARY:" + calendarText(summary));
    out += calendarLine("DESCRIPTION:" + calendarText(description));
    out += calendarLine("TRANSP:TRANSPARENT");
    out += calendarLine("BEGIN:VALARM");
    out += calendarLine("ACTION:DISPLAY");
    out += calendarLine("DESCRIPTION:" + calendarText(summary));
    out += calendarLine("TRIGGER:" + triggerText(change));
    out += calendarLine("END:VALARM");
    out += calendarLine("END:VEVENT");
}

}  // namespace

std::string calendarText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case ';':
                out += "\\;";
                break;
            case ',':
                out += "\\,";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string calendarLine(std::string_view line) {
    std::string out;
    std::size_t room = MaxLineOctets;
    std::size_t i = 0;
    while (i < line.size()) {
        // A UTF-8 character whole: its lead byte and the continuation bytes after it.
        std::size_t n = 1;
        while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) ++n;
        if (n > room) {
            out += "\r\n ";
            room = MaxLineOctets - 1;
        }
        out.append(line.substr(i, n));
        room -= n;
        i += n;
    }
    return out + "\r\n";
}

std::string remindersCalendar(const StickPlan& plan, const std::vector<StickChange>& changes,
                              const std::string& fileName, UtcTime stamp) {
    std::string out;
    out += calendarLine("BEGIN:VCALENDAR");
    out += calendarLine("VERSION:2.0");
    out += calendarLine("PRODID:-//Timer Schedule Editor//Year plan//ZH");
    out += calendarLine("CALSCALE:GREGORIAN");
    out += calendarLine("X-WR-CALNAME:" + calendarText("U盘更换：" + fileName));
    const std::string stampValue = stampText(stamp);
    for (const StickChange& change : changes) event(out, plan, change, fileName, stampValue);
    out += calendarLine("END:VCALENDAR");
    return out;
}
