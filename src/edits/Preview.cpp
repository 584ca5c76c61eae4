/*
 * Works out what a plan would do by applying it to a copy of the schedule and analysing the weeks
 * of the programs it touches. Rows come out program by program: first the written timers, then the
 * others whose mark differs between the week before and the week after. Both analyses are needed,
 * because a write in one slot can alter the verdict on another.
 */
#include "edits/Preview.h"

#include <algorithm>

#include "analysis/ScheduleDiff.h"

namespace {

// Cleared programs come first and count even without a write, since clearing alone can change
// marks. The search keeps a program from being analysed and listed twice.
std::vector<int> touchedPrograms(const EditPlan& plan) {
    std::vector<int> programs = plan.clearedPrograms;
    for (const TimerWrite& w : plan.writes)
        if (std::find(programs.begin(), programs.end(), w.program) == programs.end())
            programs.push_back(w.program);
    return programs;
}

bool writes(const EditPlan& plan, int program, int slot) {
    return std::any_of(plan.writes.begin(), plan.writes.end(),
                       [&](const TimerWrite& w) { return w.program == program && w.slot == slot; });
}

// A blank slot held nothing the user entered: its new timer is new, not a change of it.
std::vector<std::string> changesOf(const Schedule& before, const Schedule& after, int program,
                                   int slot) {
    const std::uint8_t* was = before.record(program, slot);
    if (isFreeSlot(before, program, slot)) return {};
    std::vector<std::string> lines;
    for (const FieldChange& f : timerFieldChanges(was, after.record(program, slot)))
        lines.push_back(fieldChangeText(f));
    return lines;
}

PreviewRow rowOf(const Schedule& after, const EditPlan& plan, const WeekAnalysis& analysis,
                 const std::vector<Mark>& marks, int slot, bool written) {
    PreviewRow row;
    row.program = analysis.program;
    row.slot = slot;
    row.written = written;
    row.original = plan.originalProgram == analysis.program && plan.originalSlot == slot;
    // Slots count from 1, while list rows and marks count from 0.
    row.row = checkListRow(slot - 1, decodeTimer(after.record(analysis.program, slot)));
    row.mark = marks[static_cast<std::size_t>(slot - 1)];
    row.explanations = slotExplanations(analysis, slot);
    return row;
}

}  // namespace

int freeSlotsAfter(const Schedule& schedule, const EditPlan& plan, int program) {
    // The plan is applied to a local copy, so the caller's schedule stays as it is.
    Schedule after = schedule;
    applyPlan(plan, after);
    return static_cast<int>(freeSlots(after, program).size());
}

Preview previewPlan(const Schedule& schedule, const EditPlan& plan, int shownProgram) {
    Preview preview;
    if (plan.refused()) {
        // A refused plan changes nothing, so the count comes from the schedule as it stands.
        preview.freeSlots = static_cast<int>(freeSlots(schedule, shownProgram).size());
        return preview;
    }
    Schedule after = schedule;
    applyPlan(plan, after);
    preview.freeSlots = static_cast<int>(freeSlots(after, shownProgram).size());
    for (int program : touchedPrograms(plan)) {
        const WeekAnalysis analysis = analyzeWeek(after, program);
        const std::vector<Mark> marks = slotMarks(analysis);
        for (const TimerWrite& w : plan.writes) {
            // Going through the writes once per program lets all rows of a program share one
            // analysis, and keeps them in the plan's order.
            if (w.program != program) continue;
            preview.rows.push_back(rowOf(after, plan, analysis, marks, w.slot, true));
            preview.rows.back().changes = changesOf(schedule, after, program, w.slot);
            if (w.name.kind == NameCarry::Kind::Give) preview.rows.back().name = w.name.name;
        }
        const std::vector<Mark> marksBefore = slotMarks(analyzeWeek(schedule, program));
        // If writing slot 5 changes the mark of slot 3, slot 3 gets a row with written false.
        // Slots the plan writes are skipped, as they already have their row.
        for (int slot = 1; slot <= SlotsPerProgram; ++slot)
            if (marksBefore[slot - 1] != marks[slot - 1] && !writes(plan, program, slot))
                preview.rows.push_back(rowOf(after, plan, analysis, marks, slot, false));
    }
    return preview;
}
