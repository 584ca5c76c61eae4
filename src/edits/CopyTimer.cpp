/*
 * Plans the copying of one timer and words the question asked before copies overwrite others. The
 * request is first resolved to a list of target slots, then checked for a refusal, and only then
 * turned into writes, one per target. A split adds a last write that takes the chosen weekdays
 * from the original. The schedule is only read; replacedTimers compares the finished plan with it
 * to find the slots that already hold something.
 */
#include "edits/CopyTimer.h"

#include <algorithm>

#include "platform/TextFormat.h"

namespace {

// The binary search needs the free slots in ascending order. With 2, 5 and 9 free, a copy from 5
// goes to 9 and one from 9 wraps round to 2. 0 means no free slot, which targetSlots turns into an
// empty list.
int nextFreeSlot(const Schedule& schedule, int program, int after) {
    const std::vector<int> free = freeSlots(schedule, program);
    const auto later = std::upper_bound(free.begin(), free.end(), after);
    if (later != free.end()) return *later;
    return free.empty() ? 0 : free.front();
}

std::vector<int> targetSlots(const Schedule& schedule, int slot, const CopyRequest& request) {
    switch (request.place) {
        case CopyPlace::NextFree: {
            const int free = nextFreeSlot(schedule, request.program, slot);
            return free ? std::vector<int>{free} : std::vector<int>{};
        }
        case CopyPlace::SameNumber:
            return {slot};
        case CopyPlace::ChosenSlots:
            return request.chosenSlots;
    }
    return {};
}

std::string targetsText(const std::vector<int>& slots, int program, int shownProgram) {
    const std::string where =
        program == shownProgram ? "" : "程序（" + std::to_string(program) + "）的 ";
    // Up to three slots are named; from four on only their count is given, which keeps the step
    // name short.
    if (slots.size() > 3) return where + std::to_string(slots.size()) + " 个序号";
    std::string text;
    for (int s : slots) text += (text.empty() ? "" : "、") + twoDigits(s);
    return where + text;
}

// The first reason that applies is returned, and an empty text means none. The split checks come
// last because they matter only once source and targets are usable.
std::string refusalOf(const Schedule& schedule, const Timer& original, int program, int slot,
                      const CopyRequest& request, const std::vector<int>& targets) {
    if (isFreeSlot(schedule, program, slot))
        return "定时 " + twoDigits(slot) + " 没有内容可以复制。";
    if (targets.empty())
        return request.place == CopyPlace::NextFree
                   ? "程序（" + std::to_string(request.program) + "）没有空闲序号。"
                   : "请填写要复制到的序号。";
    // The same slot number in another program is a different timer, so only a copy within the
    // program can land on itself.
    if (request.program == program &&
        std::find(targets.begin(), targets.end(), slot) != targets.end())
        return "不能复制到定时本身（" + twoDigits(slot) + "）。";
    if (!request.split) return {};
    if ((request.splitDays & 0x7F) == 0) return "拆分时请选择副本的星期。";
    // Bit 7 is masked out because it is no weekday. An original on 0x1F split by 0x10 keeps 0x0F;
    // split by 0x1F it keeps nothing and is refused.
    if ((original.weekDays & ~request.splitDays & 0x7F) == 0)
        return "拆分后原定时 " + twoDigits(slot) + " 就没有星期了：请少选几天，或直接复制。";
    return {};
}

}  // namespace

EditPlan planCopy(const Schedule& schedule, int program, int slot, const CopyRequest& request) {
    EditPlan edit;
    Timer original = decodeTimer(schedule.record(program, slot));
    const std::vector<int> targets = targetSlots(schedule, slot, request);
    edit.refusal = refusalOf(schedule, original, program, slot, request, targets);
    // The original was decoded before it was known whether the slot holds a timer, so nothing may
    // use it above this return.
    if (edit.refused()) return edit;
    edit.originalProgram = program;
    edit.originalSlot = slot;
    edit.stepName = std::string(request.split ? "拆分定时 " : "复制定时 ") + twoDigits(slot) +
                    " 到" + (request.program == program ? " " : "") +
                    targetsText(targets, request.program, program);
    for (int target : targets) {
        TimerWrite& w = edit.writes.emplace_back(TimerWrite{request.program, target, original});
        w.timer.number = static_cast<std::uint8_t>(target);
        w.name = {NameCarry::Kind::CopyFrom, program, slot, {}};
        // The copy takes the chosen days as they are, including any that the original does not
        // have.
        if (request.split) w.timer.weekDays = request.splitDays & 0x7F;
    }
    if (!request.split) return edit;
    original.weekDays &= static_cast<std::uint8_t>(~request.splitDays);
    edit.writes.push_back({program, slot, original, {NameCarry::Kind::Keep, 0, 0, {}}});
    return edit;
}

std::vector<TimerWrite> replacedTimers(const Schedule& schedule, const EditPlan& plan, int program,
                                       int slot) {
    std::vector<TimerWrite> replaced;
    // The original's own write in a split is left out, since it changes that timer and does not
    // replace another.
    for (const TimerWrite& w : plan.writes)
        if (!(w.program == program && w.slot == slot) && !isFreeSlot(schedule, w.program, w.slot))
            replaced.push_back(w);
    return replaced;
}

std::string replacedNames(const std::vector<TimerWrite>& replaced, int shownProgram) {
    std::string names;
    for (const TimerWrite& w : replaced)
        names += (names.empty() ? "" : "、") + slotName(w.program, w.slot, shownProgram);
    return names;
}

// Expects at least one timer; an empty list would give a question without names.
std::string replaceQuestion(const std::vector<TimerWrite>& replaced, int shownProgram) {
    return replacedNames(replaced, shownProgram) + " 已有内容，确认用复制的定时覆盖？";
}
