#pragma once
// A change to many timers, planned before it is made: which slots get which timer, or why
// nothing can be made. The document applies a plan as one step; a preview applies it to a copy.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "schedule/Schedule.h"
#include "schedule/Timer.h"

// What a write does to the name of the timer in its slot, so that names follow their timers.
struct NameCarry {
    enum class Kind : std::uint8_t {
        Drop,      // a new timer: whatever name the slot had goes
        Keep,      // the timer changed where it is goes on with its name
        CopyFrom,  // a copy of the timer in (fromProgram, fromSlot) takes its name
        Give,      // the plan names the timer
    };
    Kind kind = Kind::Drop;
    int fromProgram = 0;
    int fromSlot = 0;
    std::string name;  // Give
};

struct TimerWrite {
    int program = 1;
    int slot = 1;
    Timer timer;
    NameCarry name = {};
};

struct EditPlan {
    std::string stepName;  // what the undo command calls it
    // Programs erased before the writes, as "清除程序" erases one: a plan that replaces them.
    std::vector<int> clearedPrograms;
    std::vector<TimerWrite> writes;  // in the order a preview lists them
    std::string refusal;             // why nothing is made; empty when the plan can be applied
    std::vector<std::string> notes;  // what the plan leaves alone or out, and why
    // The timer that copies are made of, which stays in its slot (0 for none): a preview names
    // it as the timer already there, changed by a split or not.
    int originalProgram = 0;
    int originalSlot = 0;
    bool refused() const { return !refusal.empty(); }
};

// Erases the cleared programs, then stores every write as the editor's commit stores a timer.
// A refused plan changes nothing.
void applyPlan(const EditPlan& plan, Schedule& schedule);

// A slot without a timer. A blank timer, what paging past an empty slot stores, holds nothing
// the user entered, so it is free too: filling it loses nothing.
bool isFreeSlot(const Schedule& schedule, int program, int slot);
// The free slots among 1..99 of the program, in order.
std::vector<int> freeSlots(const Schedule& schedule, int program);

// Three packed-BCD time bytes as seconds of the day; nullopt when they are no time of day.
std::optional<int> clockSeconds(std::uint8_t hour, std::uint8_t minute, std::uint8_t second);
std::optional<int> startSeconds(const Timer& timer);
std::optional<int> endSeconds(const Timer& timer);
// Seconds of the day (0..86399) into the timer's packed-BCD start or end.
void setStart(Timer& timer, int seconds);
void setEnd(Timer& timer, int seconds);
// "07:55:00"; a time past midnight counts on: "24:10:00".
std::string clockText(int seconds);

// "定时 05" in the shown program, "程序（2）定时 05" in another.
std::string slotName(int program, int slot, int shownProgram);
// "05、07、09", or the first few and how many: "05、07、09 等 12 条".
std::string slotList(const std::vector<int>& numbers);
