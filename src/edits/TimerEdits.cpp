/*
 * Carries out edit plans and supplies what the planners share: which slots are free, times between
 * packed BCD and seconds, and texts that name slots. A planner works on a const schedule;
 * applyPlan is the step here that changes one.
 */
#include "edits/TimerEdits.h"

#include "analysis/WeekAnalysis.h"
#include "platform/TextFormat.h"

namespace {

bool isDecimal(std::uint8_t b) {
    // Both nibbles must be digits: 0x2A is turned away before fromBcd could make a number of it.
    return (b >> 4) <= 9 && (b & 0x0F) <= 9;
}

constexpr int ListedSlots = 3;

}  // namespace

void applyPlan(const EditPlan& plan, Schedule& schedule) {
    if (plan.refused()) return;
    // Erasing comes first because the writes may go to the same program; the other way round they
    // would be lost.
    for (int program : plan.clearedPrograms) schedule.clearProgram(program);
    for (const TimerWrite& w : plan.writes) {
        // Only the timer is stored here; w.name is not read.
        auto program = static_cast<std::uint8_t>(w.program);
        storeTimer(w.timer, schedule, program, w.slot);
    }
}

// The week analysis decides what counts as a timer, so that the lists and the plans agree.
bool isFreeSlot(const Schedule& schedule, int program, int slot) {
    return !judgeTimer(schedule.record(program, slot), slot).defined;
}

std::vector<int> freeSlots(const Schedule& schedule, int program) {
    std::vector<int> slots;
    for (int slot = 1; slot <= TimersPerProgram; ++slot)
        if (isFreeSlot(schedule, program, slot)) slots.push_back(slot);
    return slots;
}

std::optional<int> clockSeconds(std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
    if (!isDecimal(hour) || !isDecimal(minute) || !isDecimal(second)) return std::nullopt;
    const int h = fromBcd(hour), m = fromBcd(minute), s = fromBcd(second);
    if (h > 23 || m > 59 || s > 59) return std::nullopt;
    // The bytes 0x07, 0x55, 0x00 give (7 * 60 + 55) * 60 = 28500.
    return (h * 60 + m) * 60 + s;
}

std::optional<int> startSeconds(const Timer& timer) {
    return clockSeconds(timer.startHour, timer.startMinute, timer.startSecond);
}

std::optional<int> endSeconds(const Timer& timer) {
    return clockSeconds(timer.endHour, timer.endMinute, timer.endSecond);
}

void setStart(Timer& timer, int seconds) {
    timer.startHour = toBcd(seconds / 3600);
    // Minutes past the full hour: 28500 / 60 is 475, and 475 % 60 is 55.
    timer.startMinute = toBcd(seconds / 60 % 60);
    timer.startSecond = toBcd(seconds % 60);
}

void setEnd(Timer& timer, int seconds) {
    timer.endHour = toBcd(seconds / 3600);
    timer.endMinute = toBcd(seconds / 60 % 60);
    timer.endSecond = toBcd(seconds % 60);
}

std::string clockText(int seconds) {
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" +
           twoDigits(seconds % 60);
}

std::string slotName(int program, int slot, int shownProgram) {
    const std::string name = "定时 " + twoDigits(slot);
    if (program == shownProgram) return name;
    return "程序（" + std::to_string(program) + "）" + name;
}

std::string slotList(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size() && i < ListedSlots; ++i)
        text += (i ? "、" : "") + twoDigits(numbers[i]);
    // The count is of all numbers, not of those left out: four slots show three and "等 4 条".
    if (numbers.size() > ListedSlots) text += " 等 " + std::to_string(numbers.size()) + " 条";
    return text;
}
