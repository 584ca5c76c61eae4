#pragma once
// A program made silent for the year plan's silent dates: emptied, so that it has no valid
// timer and the machine rings nothing while the stick carries it.

#include "edits/TimerEdits.h"
#include "schedule/Schedule.h"

// Program `program` erased as "清除程序" erases it, the timers it loses named. Refused for a
// program outside 1..8.
EditPlan planSilentProgram(const Schedule& schedule, int program);
