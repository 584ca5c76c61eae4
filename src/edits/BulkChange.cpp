/*
 * Plans changes to a selection of slots without touching the schedule: the result is an EditPlan
 * of writes, notes or a refusal. For a change, each record is decoded into a working Timer,
 * altered field by field, checked against the bounds of the day, shifted, and kept as a write only
 * if encoding it gives other bytes. The damage check has to come first, because the later steps
 * read times that must exist. A single time out of the day refuses the whole plan, so a selection
 * is not shifted in part.
 */
#include "edits/BulkChange.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/TextFormat.h"

namespace {

constexpr int SecondsPerMinute = 60;

bool isPeriod(const Timer& timer) {
    return (timer.modes & ModeFlag::Period) != 0;
}

// Set runs before clear, so a bit in both ends up clear. With set 0x01 and clear 0x40, 0x42
// becomes 0x43 and then 0x03. The cast drops the mask's upper eight bits.
std::uint8_t applied(const BitChange& change, std::uint8_t bits) {
    return static_cast<std::uint8_t>(change.applied(bits));
}

void setTracks(Timer& timer, const TrackChoice& choice) {
    if (choice.range) {
        timer.modes |= ModeFlag::Range;
        timer.firstTrack = choice.first;
        timer.lastTrack = choice.last;
        return;
    }
    // The range bit decides which form applies, so the first and last track stay in the timer
    // unread by this branch.
    timer.modes &= static_cast<std::uint8_t>(~ModeFlag::Range);
    std::copy(choice.tracks.begin(), choice.tracks.end(), timer.tracks);
}

// "定时 07（开始 23:50:00）" for each time the shift takes out of the day.
std::vector<std::string> timesOutOfDay(const Timer& timer, int slot, int shift) {
    std::vector<std::string> out;
    const auto check = [&](std::optional<int> seconds, const char* which) {
        // Both times must be valid here, which isDamaged has settled for the caller. 23:50:00 is
        // 85800; a shift of 15 minutes adds 900 and gives 86700, which is past the day and is
        // listed with its old time.
        const int moved = *seconds + shift;
        if (moved >= 0 && moved < SecondsPerDay) return;
        out.push_back("定时 " + twoDigits(slot) + "（" + which + " " + clockText(*seconds) + "）");
    };
    check(startSeconds(timer), "开始");
    if (isPeriod(timer)) check(endSeconds(timer), "结束");
    return out;
}

void shift(Timer& timer, int seconds) {
    setStart(timer, *startSeconds(timer) + seconds);
    if (isPeriod(timer)) setEnd(timer, *endSeconds(timer) + seconds);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : "、") + p;
    return text;
}

bool changesRecord(const std::uint8_t* record, const Timer& timer) {
    // Encoding over a copy of the record, not over a blank buffer, means that a byte encodeTimer
    // leaves alone compares as unchanged.
    std::uint8_t stored[RecordSize];
    std::memcpy(stored, record, RecordSize);
    encodeTimer(timer, stored);
    return std::memcmp(stored, record, RecordSize) != 0;
}

}  // namespace

bool isDamaged(const std::uint8_t* record) {
    const Timer timer = decodeTimer(record);
    // The end counts only for a period, as in timesOutOfDay and shift. A record that passes has
    // each time those two dereference.
    if (!startSeconds(timer) || (isPeriod(timer) && !endSeconds(timer))) return true;
    return changesRecord(record, timer);
}

EditPlan planBulkChange(const Schedule& schedule, int program, const std::vector<int>& selected,
                        const BulkChange& change) {
    EditPlan edit;
    std::vector<int> damaged, withoutTracks;
    std::vector<std::string> outOfDay;
    const int shiftSeconds = change.shiftMinutes * SecondsPerMinute;
    for (int slot : selected) {
        const std::uint8_t* record = schedule.record(program, slot);
        if (isEmptyRecord(record)) continue;
        if (isDamaged(record)) {
            damaged.push_back(slot);
            continue;
        }
        Timer timer = decodeTimer(record);
        timer.weekDays = applied(change.weekDays, timer.weekDays);
        timer.zones[change.zoneUnit] = change.zones.applied(timer.zones[change.zoneUnit]);
        timer.devices |= change.devicesOn;
        timer.amps = applied(change.amps, timer.amps);
        if (change.tracks && timer.type == TimerType::Tracks) setTracks(timer, *change.tracks);
        // The timer still gets the other changes; only its tracks are left out.
        if (change.tracks && timer.type != TimerType::Tracks) withoutTracks.push_back(slot);
        const std::vector<std::string> out = timesOutOfDay(timer, slot, shiftSeconds);
        outOfDay.insert(outOfDay.end(), out.begin(), out.end());
        // The loop goes on after a time out of the day, so that the refusal names all such timers
        // and not just the first.
        if (!out.empty()) continue;
        shift(timer, shiftSeconds);
        if (changesRecord(record, timer))
            edit.writes.push_back({program, slot, timer, {NameCarry::Kind::Keep, 0, 0, {}}});
    }
    if (!outOfDay.empty()) {
        edit.writes.clear();
        // Returning here also leaves the notes out, since they describe changes that are not made.
        edit.refusal = "移动后的时间超出 00:00–23:59，没有修改任何定时：" + joined(outOfDay) + "。";
        return edit;
    }
    if (!damaged.empty()) edit.notes.push_back("定时 " + slotList(damaged) + " 已损坏，保持不变。");
    if (!withoutTracks.empty())
        edit.notes.push_back("定时 " + slotList(withoutTracks) + " 不是内存曲目，曲目不变。");
    edit.stepName = "批量修改 " + std::to_string(edit.writes.size()) + " 条定时";
    return edit;
}

EditPlan planDelete(const Schedule& schedule, int program, const std::vector<int>& selected) {
    EditPlan edit;
    for (int slot : selected) {
        if (isEmptyRecord(schedule.record(program, slot))) continue;
        // Damage is not checked, so a damaged record can be deleted although it cannot be changed
        // in bulk.
        Timer emptied;
        emptied.number = 0;
        emptied.type = TimerType::None;
        edit.writes.push_back({program, slot, emptied});
    }
    edit.stepName = "删除 " + std::to_string(edit.writes.size()) + " 条定时";
    return edit;
}

std::string deleteQuestion(const EditPlan& plan) {
    constexpr std::size_t NamedTimers = 10;
    std::string names;
    for (std::size_t i = 0; i < plan.writes.size() && i < NamedTimers; ++i)
        names += (i ? "、" : "") + twoDigits(plan.writes[i].slot);
    // With 12 writes the text names ten slots and ends in 等, while the count before it still says
    // 12.
    if (plan.writes.size() > NamedTimers) names += " 等";
    return "确认清除所选的 " + std::to_string(plan.writes.size()) + " 条定时（定时 " + names +
           "）的设置？";
}
