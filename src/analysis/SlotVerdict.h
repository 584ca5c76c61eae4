#pragma once
// What the week says of one slot's timer: its most serious mark, why in words, and the same in
// one short line for the place beside the timer while it is edited. Plain C++, no Qt.

#include <string>
#include <vector>

#include "analysis/WeekAnalysis.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"

// For every slot 1..100 (index slot - 1) the most serious thing the week says of its timer: its
// own verdict, the marks of its entries, and a start of it that another timer hides.
std::vector<Mark> slotMarks(const WeekAnalysis& analysis);
// Why, in words: what the week says of it, then its reasons and notes.
std::vector<std::string> slotExplanations(const WeekAnalysis& analysis, int slot);

struct SlotVerdict {
    Mark mark = Mark::None;
    // The most serious thing in a few words after its mark's symbol ("！与定时 04 同时开始"),
    // with the days it concerns when it is not all of the timer's; how many other things the
    // week says of it follow. A timer with nothing to say reads how often it plays; a slot
    // without a timer reads "".
    std::string line;
    // Everything, one line each, as slotExplanations words it.
    std::vector<std::string> details;
};

// The verdict of the timer in slot 1..100 of the analysed program.
SlotVerdict slotVerdict(const WeekAnalysis& analysis, int slot);

// The verdict of a timer before it is stored: the week of its program analysed with the timer in
// its slot as the editor's store would put it there. It keeps a copy of the program between
// verdicts, so that one costs the week's analysis and little more.
class EditedTimerJudge final {
public:
    // The timer as stored in (program 1..8, slot 1..99) of the schedule, or edited as it would be
    // stored there.
    SlotVerdict judgeStored(const Schedule& schedule, int program, int slot);
    SlotVerdict judgeEdited(const Schedule& schedule, int program, int slot, const Timer& timer);

private:
    void copyProgram(const Schedule& schedule, int program);

    Schedule m_week;
};
