#pragma once
// The weekly run order: the timers of one program that the machine would run, and the order in
// which it would start them, day by day.

#include <array>
#include <cstdint>
#include <vector>

#include "schedule/Schedule.h"

using Record = std::array<std::uint8_t, RecordSize>;

// Whether the record passes the filter of the run order: a timer none of whose never-run
// reasons excludes it (WeekAnalysis.h has the reasons).
bool isPlayable(const std::uint8_t* record);

// Three packed-BCD time bytes (hour, minute, second) as one number that orders them as raw
// bytes, which for well-formed times is chronological.
inline std::uint32_t clockKey(const std::uint8_t* time) {
    return static_cast<std::uint32_t>(time[0]) << 16 | static_cast<std::uint32_t>(time[1]) << 8 |
           time[2];
}

// The slots of the playable records of one program (1..8), 1..100 in order, and copies of
// those records.
std::vector<int> playableSlots(const Schedule& schedule, int program);
std::vector<Record> playableTimers(const Schedule& schedule, int program);

// One line of the weekly list: day 1 (Monday) .. 7, its ordinal within the day from 1, and the
// index of the record among the playable ones.
struct RunEntry {
    int day;
    int ordinal;
    int index;
};

// A record that starts on a day at the same time as the entry listed before it: the place of
// that entry in the order, and the record's index among the playable ones.
struct HiddenStart {
    int entry;
    int index;
};

// Monday first, each day by start time; of records that start at the same time only the
// first is listed, and the others go into hidden when it is given, day by day in index order.
std::vector<RunEntry> weeklyRunOrder(const std::vector<Record>& playable,
                                     std::vector<HiddenStart>* hidden = nullptr);
