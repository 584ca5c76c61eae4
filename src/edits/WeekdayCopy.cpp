/*
 * Plans the replacement of one program by a copy of another with its weekdays remapped.
 * planWeekdayCopy checks its arguments, clears the target, then walks the source slots and writes
 * their timers to the same slots with the days that remapped gives them. The schedule is only
 * read.
 */
#include "edits/WeekdayCopy.h"

#include <string>

#include "platform/TextFormat.h"

namespace {

const char* const DayNames[] = {"星期一", "星期二", "星期三", "星期四",
                                "星期五", "星期六", "星期日"};

// Looks up each day of the copy in the original. With the sixth entry 5, a Friday timer 0x10
// becomes 0x30, and a Saturday-only timer 0x20 becomes 0. Entries must be 1..7 for the shift,
// which planWeekdayCopy checks first; bit 7 is not carried over.
std::uint8_t remapped(std::uint8_t days, const WeekdayMap& map) {
    std::uint8_t copy = 0;
    for (int d = 0; d < 7; ++d)
        if (days & (1u << (map[static_cast<std::size_t>(d)] - 1)))
            copy = static_cast<std::uint8_t>(copy | 1u << d);
    return copy;
}

bool isDay(int day) {
    return day >= 1 && day <= 7;
}

}  // namespace

WeekdayMap weekdayAs(int day, int asDay) {
    WeekdayMap map{1, 2, 3, 4, 5, 6, 7};
    if (isDay(day) && isDay(asDay)) map[static_cast<std::size_t>(day - 1)] = asDay;
    return map;
}

std::string weekdayMapText(const WeekdayMap& map) {
    std::string text;
    for (int d = 0; d < 7; ++d) {
        const int as = map[static_cast<std::size_t>(d)];
        if (as == d + 1 || !isDay(as)) continue;
        if (!text.empty()) text += "，";
        text += std::string(DayNames[d]) + "按" + DayNames[as - 1];
    }
    return text;
}

EditPlan planWeekdayCopy(const Schedule& schedule, int from, int to, const WeekdayMap& map) {
    EditPlan plan;
    // A later check overwrites an earlier refusal, so the last one that fails is shown.
    for (int as : map)
        if (!isDay(as)) plan.refusal = "星期的对应不完整。";
    if (from == to) plan.refusal = "按星期复制要复制到另一个程序。";
    const std::vector<int> free = freeSlots(schedule, from);
    if (static_cast<int>(free.size()) == TimersPerProgram)
        plan.refusal = "程序 " + std::to_string(from) + " 没有定时可以复制。";
    if (plan.refused()) return plan;
    const std::string mapText = weekdayMapText(map);
    plan.stepName = "按星期复制程序 " + std::to_string(from) + " 到程序 " + std::to_string(to) +
                    (mapText.empty() ? "" : "（" + mapText + "）");
    plan.clearedPrograms.push_back(to);
    const int replaced = TimersPerProgram - static_cast<int>(freeSlots(schedule, to).size());
    if (replaced > 0)
        plan.notes.push_back("程序 " + std::to_string(to) + " 原有的 " + std::to_string(replaced) +
                             " 条定时被替换");
    std::vector<int> dayless;
    for (int slot = 1; slot <= TimersPerProgram; ++slot) {
        if (isFreeSlot(schedule, from, slot)) continue;
        Timer timer = decodeTimer(schedule.record(from, slot));
        const std::uint8_t days = remapped(timer.weekDays, map);
        // Left out only if the remapping took its last day; a timer that had no day to begin with
        // is copied.
        if (days == 0 && (timer.weekDays & 0x7F) != 0) {
            dayless.push_back(slot);
            continue;
        }
        // Bit 7 is no weekday and is taken over from the original.
        timer.weekDays = static_cast<std::uint8_t>((timer.weekDays & 0x80) | days);
        plan.writes.push_back({to, slot, timer, {NameCarry::Kind::CopyFrom, from, slot, {}}});
    }
    if (!dayless.empty())
        plan.notes.push_back("定时 " + slotList(dayless) + " 在副本中不在任何一天运行，没有复制");
    return plan;
}
