/*
 * Turns the analysed week into entries placed by the second of the day, and answers questions
 * about such a picture: what one day shows, which hours it needs, which days differ from another
 * picture. weekPicture comes first and reads the analysis; dayPicture, hoursInUse and changedDays
 * work on its result alone. Positions follow the order of the stored time bytes, so a damaged time
 * still has a place. A period past midnight is one entry under its start day, and the functions
 * that work by day add it to the next day themselves.
 */
#include "analysis/WeekPicture.h"

#include <algorithm>
#include <array>

#include "platform/TextFormat.h"
#include "schedule/Timer.h"

namespace {

// A byte's value as a number of the clock; a units digit above 9 sorts before the next ten.
struct SortedValue {
    int value;
    // False once the value was rounded up; the finer bytes after it then no longer count.
    bool exact;
};

// The high half of the byte is the tens digit, the low half the units. 0x19 gives 19; 0x1A to 0x1F
// lie between 0x19 and 0x20, so they give 20 and are not exact.
SortedValue sortedValue(std::uint8_t b) {
    const int tens = b >> 4, units = b & 0x0F;
    if (units <= 9) return {tens * 10 + units, true};
    return {(tens + 1) * 10, false};
}

bool drawnAsPeriod(const std::uint8_t* r) {
    return (r[Field::Modes] & ModeFlag::Period) && r[Field::Type] != toByte(TimerType::Segment);
}

int nextDay(int day) {
    // Day 7 wraps to 1.
    return day % 7 + 1;
}

using Days = std::array<std::vector<PictureEntry>, 8>;

// The entries drawn on each day, without their place in the list.
Days byDay(const WeekPicture& picture) {
    // Indexed by day, 1 to 7; element 0 stays empty.
    Days days;
    for (PictureEntry e : picture.entries) {
        // Comparing entries takes in all their fields. One timer added early in the week shifts
        // these three positions for later entries, and without the reset days that look the same
        // would count as changed.
        e.entry = 0;
        e.listed = 0;
        e.record = 0;
        days[static_cast<std::size_t>(e.day)].push_back(e);
        if (e.crossesMidnight()) days[static_cast<std::size_t>(nextDay(e.day))].push_back(e);
    }
    return days;
}

std::string tracksNote(const Timer& t) {
    std::string note = "曲目";
    if (t.modes & ModeFlag::Range) {
        note += " " + threeDigits(t.firstTrack) + "-" + threeDigits(t.lastTrack);
    } else {
        int shown = 0;
        for (std::uint16_t track : t.tracks) {
            if (track == 0 || track > 999) continue;
            // Stops at the fourth usable track, so the ellipsis appears just when something is
            // left out. Tracks 5, 0, 12, 1000, 7, 9 give "曲目 005 012 007…".
            if (++shown > 3) {
                note += "…";
                break;
            }
            note += " " + threeDigits(track);
        }
    }
    return (t.modes & ModeFlag::Random) ? note + " 随机" : note;
}

std::string contentNote(const std::uint8_t* r) {
    const Timer t = decodeTimer(r);
    switch (t.type) {
        case TimerType::Tracks:
            return tracksNote(t);
        case TimerType::Device:
            return "外部设备";
        case TimerType::Segment:
            return "录音段落 " + twoDigits(t.segment);
        case TimerType::Radio:
            return "收音机台 " + twoDigits(t.station);
        case TimerType::None:
            break;
    }
    return {};
}

// Takes all but the day and the list position from the record, so it serves a hidden start, which
// has no entry, as well as a listed one. The caller sets mark and hidden.
PictureEntry drawnEntry(const WeekAnalysis& analysis, int listed, int record, int day) {
    const std::uint8_t* r = analysis.playable[static_cast<std::size_t>(record)].data();
    PictureEntry p;
    p.listed = listed;
    p.record = record;
    p.day = day;
    p.slot = analysis.playableSlots[static_cast<std::size_t>(record)];
    p.number = r[Field::Number];
    p.type = static_cast<TimerType>(r[Field::Type]);
    p.period = drawnAsPeriod(r);
    p.start = sortedSecond(r + Field::StartHour);
    p.end = p.period ? sortedSecond(r + Field::EndHour) : p.start;
    // Compares the stored bytes and not the drawn seconds, since different bytes can share a
    // second: minutes 0x1A and 0x1F are both drawn at 20.
    p.pastMidnight = p.period && clockKey(r + Field::EndHour) < clockKey(r + Field::StartHour);
    p.damaged = analysis.timer(p.slot).notes.contains(Note::NonDecimalTime);
    // Copies six bytes in one go, which needs the end time to follow directly after the start time
    // in the record.
    std::copy_n(r + Field::StartHour, p.times.size(), p.times.begin());
    p.note = contentNote(r);
    return p;
}

// Gives the position in playable, or -1 for a slot that has no playable record.
int recordOfSlot(const WeekAnalysis& analysis, int slot) {
    const auto& slots = analysis.playableSlots;
    const auto it = std::lower_bound(slots.begin(), slots.end(), slot);
    return it != slots.end() && *it == slot ? static_cast<int>(it - slots.begin()) : -1;
}

}  // namespace

int sortedSecond(const std::uint8_t* time) {
    if (time[0] > 0x23 || time[1] > 0x59 || time[2] > 0x59) return SecondsPerDay;
    const SortedValue hour = sortedValue(time[0]);
    // A rounded hour already lies after all its minutes: 0x0A 0x15 0x00 gives 10:00:00, second
    // 36000. Likewise 0x08 0x1A 0x30 gives 08:20:00, second 30000.
    if (!hour.exact) return hour.value * 3600;
    const SortedValue minute = sortedValue(time[1]);
    if (!minute.exact) return hour.value * 3600 + minute.value * 60;
    return hour.value * 3600 + minute.value * 60 + sortedValue(time[2]).value;
}

WeekPicture weekPicture(const WeekAnalysis& analysis) {
    WeekPicture picture;
    picture.program = analysis.program;
    picture.entries.reserve(analysis.entries.size());
    const auto add = [&picture](PictureEntry p) {
        // Taken before the push, so the number equals the index the entry is about to get.
        p.entry = static_cast<int>(picture.entries.size());
        picture.entries.push_back(std::move(p));
    };
    for (std::size_t i = 0; i < analysis.entries.size(); ++i) {
        const WeekEntry& e = analysis.entries[i];
        const int listed = static_cast<int>(i);
        PictureEntry own = drawnEntry(analysis, listed, e.order.index, e.order.day);
        own.mark = e.mark;
        add(std::move(own));
        for (const Finding& f : e.findings) {
            // Each start hidden by this entry becomes a drawn entry of its own. It keeps the
            // winner's list position, as it has none itself.
            if (f.kind != FindingKind::HidesSameStart) continue;
            const int record = recordOfSlot(analysis, f.otherSlot);
            if (record < 0) continue;
            PictureEntry twin = drawnEntry(analysis, listed, record, e.order.day);
            twin.hidden = true;
            twin.mark = Mark::NotExecuted;
            add(std::move(twin));
        }
    }
    return picture;
}

WeekPicture dayPicture(const WeekPicture& picture, int day) {
    WeekPicture one;
    one.program = picture.program;
    for (const PictureEntry& e : picture.entries) {
        if (e.day != day && !(e.crossesMidnight() && nextDay(e.day) == day)) continue;
        PictureEntry& kept = one.entries.emplace_back(e);
        // Renumbered for the smaller picture; listed and record still point into the analysis, and
        // day stays the start day even for a period carried over from the day before.
        kept.entry = static_cast<int>(one.entries.size()) - 1;
    }
    return one;
}

HourSpan hoursInUse(const WeekPicture& picture) {
    if (picture.entries.empty()) return {};
    int first = SecondsPerDay, last = 0;
    for (const PictureEntry& e : picture.entries) {
        if (e.crossesMidnight()) return {};
        first = std::min(first, e.start);
        // A moment counts as one second long. One at 10:00:00 ends at 36001, which rounds up to
        // hour 11; without the extra second its span would be empty.
        last = std::max(last, e.period ? e.end : e.start + 1);
    }
    HourSpan span{first / 3600, std::min(24, (last + 3599) / 3600)};
    // Widens a short span to later hours first and moves it back at the day's end: 22:10 to 22:40
    // gives 22 to 23, then 21 to 24.
    if (span.last - span.first < MinimumHours) {
        span.last = std::min(24, span.first + MinimumHours);
        span.first = span.last - MinimumHours;
    }
    return span;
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

std::uint8_t changedDays(const WeekPicture& before, const WeekPicture& after) {
    const Days old = byDay(before), now = byDay(after);
    std::uint8_t changed = 0;
    // The order within a day counts too, as do marks and notes. A changed Sunday period past
    // midnight sets both bit 6 and bit 0.
    for (int day = 1; day <= 7; ++day)
        if (old[static_cast<std::size_t>(day)] != now[static_cast<std::size_t>(day)])
            changed |= static_cast<std::uint8_t>(1u << (day - 1));
    return changed;
}
