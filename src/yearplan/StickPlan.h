#pragma once
// The year plan against the schedule: which program the machine's stick must carry on each
// date, what sounds then, the dates on which the stick must change, what to write onto it for
// the coming days, and what the plan needs of the schedule that it lacks: a program with no
// valid timer for silent dates, a program whose own weekday runs what a make-up day should run.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/RunOrder.h"
#include "analysis/WeekAnalysis.h"
#include "names/Names.h"
#include "schedule/Schedule.h"
#include "yearplan/PlanResolution.h"

// What the machine runs on a date as the plan has it.
struct DayRun {
    DatePlan plan;
    // 1..8: the program the stick must carry; 0 when the plan needs one the schedule lacks.
    int runProgram = 0;
    // The plan says nothing of the date: the stick keeps what it carried on the last planned
    // date before it, or the file's run program before the first.
    bool carried = false;
    // A day that behaves as another weekday names no program for the stick; this one fits.
    bool carrierFound = false;
    // The plan needs what the schedule does not give: a program with no valid timer for a
    // silent date, or one that runs the day as it should.
    bool unmet = false;
    // Whose timers sound on which weekday: the run program on the date's own. Without a run
    // program, what the plan means: the program on the weekday the day behaves as, or nothing
    // (program 0) for silence.
    int soundsProgram = 0;
    int soundsWeekday = 1;
};

class StickPlan final {
public:
    // Both must outlive it; the names give the programs' names in what it says.
    StickPlan(const YearPlan& plan, const Schedule& schedule, const Names& names);

    const YearPlan& plan() const { return m_plan; }
    const Schedule& schedule() const { return m_schedule; }
    const Names& names() const { return m_names; }

    // Whether the weekly list would list a timer of the program.
    bool hasValidTimer(int program) const;
    // 1..8: the program silent dates run, the plan's or the first without a valid timer; 0
    // when the plan names none and every program has one.
    int silentProgram() const { return m_silentProgram; }

    DayRun run(Date date) const;
    // Whether the program runs on its own weekday `weekday` what `program` runs on `asWeekday`:
    // the same timers in the same order, whatever their numbers and other days.
    bool runsDayAs(int carrier, int weekday, int program, int asWeekday) const;
    // What the plan needs of the schedule and does not find, one line each.
    std::vector<std::string> warnings() const;

private:
    // The masked records the program runs on a weekday, in the order it starts them.
    const std::vector<Record>& dayTimers(int program, int weekday) const;
    int findCarrier(int weekday, int program, int asWeekday) const;
    DayRun runPlanned(const DatePlan& plan) const;

    const YearPlan& m_plan;
    const Schedule& m_schedule;
    const Names& m_names;
    std::array<bool, ProgramCount> m_valid{};
    int m_silentProgram = 0;
    // [program - 1][weekday - 1], made when first asked for.
    mutable std::array<std::array<std::optional<std::vector<Record>>, 7>, ProgramCount> m_days;
};

// A date from which the stick must carry another program.
struct StickChange {
    Date date;
    DayRun run;
    // When the caretaker changes it: the last working day before it since the change before;
    // where there is none, the day before.
    Date remindOn;
    bool remindOnWorkingDay = true;
};

// A day when someone is at school: not silent, and one of Monday to Friday or a day that
// behaves as one.
bool isWorkingDay(const DayRun& run);
// Every date of the plan's span whose run program differs from the day before's, the first
// planned date first.
std::vector<StickChange> stickChanges(const StickPlan& plan);

// What to write onto the stick now: the program for today and the coming days, and the next
// change after today.
struct StickProposal {
    Date today;
    std::vector<DayRun> days;  // today first
    std::optional<StickChange> next;
    int daysToNext = 0;
    int runProgram() const { return days.front().runProgram; }
};
StickProposal proposeStick(const StickPlan& plan, Date today, int days = 7);

// What sounds on a date: the day's entries of the week analysis of the program that sounds,
// marks included.
struct DaySounds {
    DayRun run;
    WeekAnalysis analysis;             // of run.soundsProgram; empty for none
    std::vector<std::size_t> entries;  // of analysis.entries, on run.soundsWeekday
};
DaySounds soundsOn(const StickPlan& plan, Date date);

// One date of a year's calendar, coloured by the program it runs.
struct YearDay {
    Date date;
    int program = 0;  // the run program, 0 for none
    DateRule rule = DateRule::None;
    bool silent = false;
    bool changesWeekday = false;  // a single day that behaves as another weekday
    bool overlapped = false;      // more than one period covers it
    bool carried = false;
    bool unmet = false;
    bool changeDay = false;  // the stick must change to it
};
// Every date of the year, 1 January first.
std::vector<YearDay> yearDays(const StickPlan& plan, int year);
// Every date from first to last, both included, first first; none when last is before first.
std::vector<YearDay> calendarDays(const StickPlan& plan, Date first, Date last);
