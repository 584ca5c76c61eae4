#pragma once
// Timers by their names as well as their numbers: what a row's name column shows, a timer's
// number with its name, and a timer in one plain sentence, for a report or a tool tip.

#include <string>

#include "names/Names.h"
#include "schedule/Schedule.h"

struct TimerName {
    const NameEntry* entry = nullptr;  // nullptr: the slot has no entry
    bool stale = false;                // the record is not the one the name was given to
    bool named() const { return entry && !entry->name.empty(); }
};

TimerName timerNameOf(const Names& names, const Schedule& schedule, int program, int slot);

// "第一节 上课", or "第一节 上课（名称可能已过时）" where the record no longer matches; "" without
// a name.
std::string timerNameText(const TimerName& name);
// The label followed by the quoted name: "定时 05“第一节 上课”", with "（名称可能已过时）" after
// it where it applies; the label alone without a name.
std::string withTimerName(const std::string& label, const TimerName& name);

// "星期一至五 08:00 第一节 上课：内存曲目 001 → 分区 1、2": the days, the time, the name, what it
// plays or switches and where, the numbers with their names ("001（上课铃）"), and why it never
// runs where it does not. "" for a slot that holds no timer.
std::string timerSummary(const Schedule& schedule, int program, int slot, const Names& names);
