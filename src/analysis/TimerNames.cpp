/*
 * Turns one timer record into a Chinese sentence and puts timer names beside numbers. The summary
 * rejects slots that hold no timer or a blank one, decodes the record, then joins days, time,
 * name, content, zones and amplifiers, with the reasons it never runs last. The helpers look up
 * names by key and fall back to the bare number, so an unnamed track or zone still reads properly.
 * Nothing here changes the schedule or the names.
 */
#include "analysis/TimerNames.h"

#include "analysis/WeekAnalysis.h"
#include "platform/TextFormat.h"
#include "schedule/Timer.h"

namespace {

std::string staleSuffix(const TimerName& name) {
    return name.stale ? std::string("（") + StaleNameText + "）" : std::string();
}

// The number as the editor writes it, with its name where it has one: "001（上课铃）".
std::string named(const std::string& number, const Names& names, const NameKey& key) {
    const std::string name = names.nameOf(key);
    return name.empty() ? number : number + "（" + name + "）";
}

// The separator depends on text being empty before the first item, so callers collect into a fresh
// string and add their heading afterwards.
void appendListed(std::string& text, const std::string& item) {
    if (!text.empty()) text += "、";
    text += item;
}

// "08:00", with the seconds where they are not zero; the bytes as they stand when they are no
// time of day.
std::string clockText(std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
    std::string text = bcdToText(hour) + ":" + bcdToText(minute);
    if (second != 0) text += ":" + bcdToText(second);
    return text;
}

std::string timeText(const Timer& t) {
    std::string text = clockText(t.startHour, t.startMinute, t.startSecond);
    if (t.modes & ModeFlag::Period) text += "-" + clockText(t.endHour, t.endMinute, t.endSecond);
    return text;
}

// A range names only its two ends. A list skips zero entries, so tracks 1, 0, 5 give "001、005".
std::string tracksText(const Timer& t, const Names& names) {
    const auto track = [&](std::uint16_t n) { return named(threeDigits(n), names, trackKey(n)); };
    std::string text = "内存曲目 ";
    if (t.modes & ModeFlag::Range) {
        text += track(t.firstTrack) + " 至 " + track(t.lastTrack);
    } else {
        std::string listed;
        for (std::uint16_t n : t.tracks)
            if (n != 0) appendListed(listed, track(n));
        // Replaces the heading as well, whose trailing space is there for a list to follow.
        text = listed.empty() ? "内存曲目（没有曲目）" : text + listed;
    }
    if (t.modes & ModeFlag::Random) text += "，随机播放";
    return text;
}

// Bit d - 1 stands for device d: a mask of 0x05 lists devices 1 and 3.
std::string devicesText(const Timer& t, const Names& names) {
    std::string listed;
    for (int d = 1; d <= DeviceCount; ++d)
        if (t.devices & (1u << (d - 1)))
            appendListed(listed, named("外设" + std::to_string(d), names, deviceKey(d)));
    return listed.empty() ? "外部设备（没有外设）" : "外部设备 " + listed;
}

std::string contentText(const Timer& t, const Names& names) {
    switch (t.type) {
        case TimerType::Tracks:
            return tracksText(t, names);
        case TimerType::Device:
            return devicesText(t, names);
        case TimerType::Segment:
            return "录音段落 " + named(std::to_string(t.segment), names, segmentKey(t.segment));
        case TimerType::Radio:
            return "收音机 电台 " + named(twoDigits(t.station), names, stationKey(t.station));
        default:
            return "";
    }
}

// As the editor's boxes name them: 1 to 9, then A to G.
std::string zoneNumber(int zone) {
    if (zone < 10) return std::to_string(zone);
    return std::string(1, static_cast<char>('A' + zone - 10));
}

// Units with no zone set are left out, and only units other than 0 get a prefix. A mask of 0x0201
// has bits 0 and 9 set, so it lists zones 1 and A.
std::string zonesText(const Timer& t, const Names& names) {
    std::string text;
    for (int unit = 0; unit < static_cast<int>(ZoneUnitCount); ++unit) {
        const std::uint16_t mask = t.zones[unit];
        if (mask == 0) continue;
        std::string listed;
        for (int zone = 1; zone <= ZonesPerUnit; ++zone)
            if (mask & (1u << (zone - 1)))
                appendListed(listed, named(zoneNumber(zone), names, zoneKey(unit, zone)));
        if (!text.empty()) text += "；";
        text += (unit == 0 ? "" : "从机 " + twoDigits(unit) + " ") + "分区 " + listed;
    }
    return text.empty() ? "没有分区" : text;
}

// Empty when no pair is set, which lets the summary drop the whole clause.
std::string ampsText(const Timer& t, const Names& names) {
    std::string listed;
    for (int pair = 1; pair <= AmplifierPairCount; ++pair)
        if (t.amps & (1u << (pair - 1)))
            appendListed(listed,
                         named(pair == 1 ? "功放1/2" : "功放3/4", names, amplifierKey(pair)));
    return listed;
}

std::string reasonsText(const Reasons& reasons) {
    std::string text;
    for (Reason reason : reasons.list()) {
        if (!text.empty()) text += "；";
        text += reasonText(reason);
    }
    return text;
}

}  // namespace

// The result keeps the pointer that the lookup gave, not a copy of the entry, so use it before
// names changes.
TimerName timerNameOf(const Names& names, const Schedule& schedule, int program, int slot) {
    const NameEntry* entry = names.find(timerKey(program, slot));
    if (!entry) return {};
    return {entry, isStaleName(*entry, schedule, program, slot)};
}

std::string timerNameText(const TimerName& name) {
    if (!name.named()) return "";
    return name.entry->name + staleSuffix(name);
}

// The stale mark stands outside the quotes, so that it doesn't read as part of the name.
std::string withTimerName(const std::string& label, const TimerName& name) {
    if (!name.named()) return label;
    return label + "“" + name.entry->name + "”" + staleSuffix(name);
}

std::string timerSummary(const Schedule& schedule, int program, int slot, const Names& names) {
    const std::uint8_t* record = schedule.record(program, slot);
    // Both checks come before decoding. The blank one is needed here because neverRunReasons can't
    // tell a blank timer without its slot.
    if (isEmptyRecord(record)) return "";
    if (isBlankRecord(record, slot)) return "空白定时";
    const Timer t = decodeTimer(record);
    // Drops bit 7, which is no day: 0x9F becomes 0x1F, Monday to Friday, while 0x80 alone leaves
    // no day.
    const std::uint8_t days = t.weekDays & 0x7F;
    std::string text = days ? daysText(days) : "没有选择星期";
    text += " " + timeText(t);
    const std::string name = timerNameText(timerNameOf(names, schedule, program, slot));
    if (!name.empty()) text += " " + name;
    text += "：" + contentText(t, names) + " → " + zonesText(t, names);
    const std::string amps = ampsText(t, names);
    if (!amps.empty()) text += "，" + amps;
    // Judged from the raw record, not the decoded timer.
    const Reasons reasons = neverRunReasons(record);
    if (!reasons.empty()) text += "（不会运行：" + reasonsText(reasons) + "）";
    return text;
}
