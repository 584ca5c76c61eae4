/*
 * Places the entries of a week analysis on the clock of their day and compares two such pictures.
 * weekPicture reads each entry's stored record and turns its time bytes into seconds with
 * sortedSecond, which also finds a place for digits above 9. changedDays regroups both pictures by
 * day and returns the days that differ as bits. No state is kept between calls.
 */
#include "analysis/WeekPicture.h"

#include <algorithm>
#include <array>

namespace {

// A byte's value as a number of the clock; a units digit above 9 sorts before the next ten.
struct SortedValue {
    int value;
    bool exact;
};

// 0x19 gives 19, exact; 0x1A gives 20, not exact, because it sorts after 19 and before 0x20.
SortedValue sortedValue(std::uint8_t b) {
    const int tens = b >> 4, units = b & 0x0F;
    if (units <= 9) return {tens * 10 + units, true};
    return {(tens + 1) * 10, false};
}

bool drawnAsPeriod(const std::uint8_t* r) {
    return (r[Field::Modes] & ModeFlag::Period) && r[Field::Type] != toByte(TimerType::Segment);
}

// Days run from 1 to 7, so Sunday gives 7 % 7 + 1 = 1, Monday.
int nextDay(int day) {
    return day % 7 + 1;
}

using Days = std::array<std::vector<PictureEntry>, 8>;

// The entries drawn on each day, without their place in the list.
Days byDay(const WeekPicture& picture) {
    // Days index the array directly, which leaves element 0 empty.
    Days days;
    for (PictureEntry e : picture.entries) {
        // Inserting one entry shifts the index of all later ones; left in, it would make untouched
        // days compare as different.
        e.entry = 0;
        days[static_cast<std::size_t>(e.day)].push_back(e);
        // The copy keeps the day of its start, so a Sunday period past midnight stands under 7 and
        // 1 with day 7 in both.
        if (e.crossesMidnight()) days[static_cast<std::size_t>(nextDay(e.day))].push_back(e);
    }
    return days;
}

}  // namespace

int sortedSecond(const std::uint8_t* time) {
    if (time[0] > 0x23 || time[1] > 0x59 || time[2] > 0x59) return SecondsPerDay;
    const SortedValue hour = sortedValue(time[0]);
    // Once a byte is rounded up, the lower ones no longer count: 0x1A 0x30 0x00 becomes 20:00:00,
    // second 72000.
    if (!hour.exact) return hour.value * 3600;
    const SortedValue minute = sortedValue(time[1]);
    if (!minute.exact) return hour.value * 3600 + minute.value * 60;
    return hour.value * 3600 + minute.value * 60 + sortedValue(time[2]).value;
}

WeekPicture weekPicture(const WeekAnalysis& analysis) {
    WeekPicture picture;
    picture.program = analysis.program;
    picture.entries.reserve(analysis.entries.size());
    for (std::size_t i = 0; i < analysis.entries.size(); ++i) {
        const WeekEntry& e = analysis.entries[i];
        const std::uint8_t* r = analysis.playable[static_cast<std::size_t>(e.order.index)].data();
        PictureEntry& p = picture.entries.emplace_back();
        p.entry = static_cast<int>(i);
        p.day = e.order.day;
        p.slot = e.slot;
        p.number = r[Field::Number];
        p.type = static_cast<TimerType>(r[Field::Type]);
        p.period = drawnAsPeriod(r);
        p.start = sortedSecond(r + Field::StartHour);
        p.end = p.period ? sortedSecond(r + Field::EndHour) : p.start;
        // The seconds cannot decide this: hours 0x1A and 0x20 both become 20:00, so their order is
        // lost in start and end.
        p.pastMidnight = p.period && clockKey(r + Field::EndHour) < clockKey(r + Field::StartHour);
        p.damaged = analysis.timer(e.slot).notes.contains(Note::NonDecimalTime);
        p.mark = e.mark;
        // Relies on the three end bytes following the three start bytes directly. Keeping them
        // lets changedDays notice an edit that leaves the seconds equal.
        std::copy_n(r + Field::StartHour, p.times.size(), p.times.begin());
    }
    return picture;
}

std::string typeName(TimerType type) {
    switch (type) {
        case TimerType::Tracks:
            return "内存曲目";
        case TimerType::Device:
            return "外部设备";
        case TimerType::Segment:
            return "录音段落";
        case TimerType::Radio:
            return "收音机";
        case TimerType::None:
            break;
    }
    return {};
}

// Entries are compared whole and in order, so a new mark or number counts as a change too. A
// changed Sunday period past midnight gives 0x41, Sunday and Monday.
std::uint8_t changedDays(const WeekPicture& before, const WeekPicture& after) {
    const Days old = byDay(before), now = byDay(after);
    std::uint8_t changed = 0;
    for (int day = 1; day <= 7; ++day)
        if (old[static_cast<std::size_t>(day)] != now[static_cast<std::size_t>(day)])
            changed |= static_cast<std::uint8_t>(1u << (day - 1));
    return changed;
}
