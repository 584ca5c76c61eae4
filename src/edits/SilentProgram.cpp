/*
 * Plans the emptying of one program as a single clear with no writes, and lists in a note the
 * slots whose timers go.
 */
#include "edits/SilentProgram.h"

#include <string>

EditPlan planSilentProgram(const Schedule& schedule, int program) {
    EditPlan plan;
    if (program < 1 || program > ProgramCount) {
        // Returned before a clear is added, so a refused plan holds nothing to apply.
        plan.refusal = "没有程序 " + std::to_string(program) + "。";
        return plan;
    }
    plan.stepName = "清空程序 " + std::to_string(program) + " 作静音程序";
    plan.clearedPrograms.push_back(program);
    std::vector<int> lost;
    for (int slot = 1; slot <= TimersPerProgram; ++slot)
        if (!isFreeSlot(schedule, program, slot)) lost.push_back(slot);
    if (!lost.empty())
        plan.notes.push_back("程序 " + std::to_string(program) + " 的定时 " + slotList(lost) +
                             " 被清除");
    return plan;
}
