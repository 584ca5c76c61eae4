#pragma once
// The rows of both lists as texts, without a window: the list window writes them into its grid
// and the timer-file tool prints them, so both show the same.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/ListTexts.h"
#include "analysis/RunOrder.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"

// What the weekly list says instead of opening when a program has no playable timer.
inline constexpr const char* NoPlayableTimersText = "没有有效的定时！";

// Column 0 and columns 1..4 of one row.
struct ListRow {
    std::string label;
    RowTexts texts;
};

// Row r (0-based) of the check list, showing the decoded timer r + 1.
ListRow checkListRow(int row, const Timer& timer);
// The 99 rows of the check list: timers 1..99 of the program loaded in turn into timer, which
// holds timer 99 afterwards.
std::vector<ListRow> checkListRows(Schedule& schedule, Timer& timer, std::uint8_t& program);
// The same with timer n loaded by load(timer, n), which may do more than decode its slot.
using TimerLoader = std::function<void(Timer& timer, int number)>;
std::vector<ListRow> checkListRows(const TimerLoader& load, Timer& timer);

// One row of the weekly list from a playable record.
ListRow runOrderRow(int day, int ordinal, const Record& record);
// The weekly list: one row per entry of the week's run order.
std::vector<ListRow> runOrderRows(const std::vector<Record>& playable);
