#pragma once
// What a plan would make, shown before it is applied: the rows of the timers it writes as the
// check list would show them, each with the mark the week would then give it, and the rows of
// other timers whose mark it changes.

#include <string>
#include <vector>

#include "analysis/ListRows.h"
#include "analysis/SlotVerdict.h"
#include "analysis/WeekAnalysis.h"
#include "edits/TimerEdits.h"
#include "schedule/Schedule.h"

struct PreviewRow {
    int program = 1;
    int slot = 1;
    bool written = true;    // false: a timer the plan leaves alone whose mark it changes
    bool original = false;  // the timer the plan copies, which stays where it is
    ListRow row;
    // Of a timer the plan changes, each changed field before → after ("功放 功放1/2 → 无"); a
    // new timer in a free slot has none.
    std::vector<std::string> changes;
    Mark mark = Mark::None;
    std::vector<std::string> explanations;
    std::string name;  // the name the plan gives the timer; "" where it gives none
};

struct Preview {
    std::vector<PreviewRow> rows;
    int freeSlots = 0;  // of the shown program, once the plan is applied
};

// How many free slots the program has once the plan is applied.
int freeSlotsAfter(const Schedule& schedule, const EditPlan& plan, int program);

// The plan applied to a copy of the schedule and the week analysed there; the schedule itself
// is not touched. A refused plan previews no row.
Preview previewPlan(const Schedule& schedule, const EditPlan& plan, int shownProgram);
