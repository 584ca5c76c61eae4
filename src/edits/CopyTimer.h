#pragma once
// Copies of one timer: to the next free slot, to chosen slots, or to another program; and the
// split by weekday, in which the copy takes the chosen weekdays and the original gives them up.

#include <cstdint>
#include <string>
#include <vector>

#include "edits/TimerEdits.h"
#include "schedule/Schedule.h"

enum class CopyPlace : std::uint8_t { NextFree, SameNumber, ChosenSlots };

struct CopyRequest {
    int program = 1;  // where the copies go
    CopyPlace place = CopyPlace::NextFree;
    std::vector<int> chosenSlots;
    bool split = false;
    std::uint8_t splitDays = 0;  // the copy's weekdays when split
};

// The copies of the timer in (program, slot), each with its own slot's number; with a split the
// original follows them, without the copy's weekdays. The next free slot is the first free one
// after the timer's number, from slot 1 on when none follows. Refused when there is no free
// slot, a copy would land on the timer itself, or a split leaves either part without a weekday.
EditPlan planCopy(const Schedule& schedule, int program, int slot, const CopyRequest& request);

// The copies that would replace a timer, which the user confirms first.
std::vector<TimerWrite> replacedTimers(const Schedule& schedule, const EditPlan& plan, int program,
                                       int slot);
// "定时 06、定时 07"; another program's with the program: "程序（2）定时 05".
std::string replacedNames(const std::vector<TimerWrite>& replaced, int shownProgram);
// "定时 06、定时 07 已有内容，确认用复制的定时覆盖？"
std::string replaceQuestion(const std::vector<TimerWrite>& replaced, int shownProgram);
