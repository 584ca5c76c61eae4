#pragma once
// The week of one program as the machine runs it: a verdict for every timer, and for every
// entry of the weekly run order the clashes and notes that concern it. Plain C++, no Qt.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/InlineVector.h"
#include "analysis/RunOrder.h"
#include "schedule/Schedule.h"

// Why a defined timer never runs. All but OnlyUnusedWeekday keep it out of the run order.
enum class Reason : std::uint8_t {
    NoWeekday,          // weekday byte 0
    StartNotTime,       // a start byte above 23 h, 59 min or 59 s
    EndNotTime,         // a period whose end byte is above those bounds
    EndEqualsStart,     // a period of no length
    NoTrack,            // ten tracks all 0 or above 999
    RangeOutside,       // a range whose first or last track lies outside 1..999
    RangeNotAscending,  // a range whose first track is not below its last
    SegmentOutside,     // a segment number outside 1..10
    OnlyUnusedWeekday,  // only weekday bit 7: listed by the filter but active on no day
};

// Things the machine does that a user would not expect, though the timer runs.
enum class Note : std::uint8_t {
    NonDecimalTime,  // a time byte with a digit above 9 that the bounds let through
    NoStation,       // radio station 0: the radio plays nothing
    NoDevice,        // external-device timer that switches no device
    RadioMoment,     // a radio is switched on at a moment and never off
    DeviceMoment,    // a device is switched on at a moment and never off
    SegmentPeriod,   // a segment plays once and stops by itself, whatever end it has
    TrackAbove999,   // some of the ten tracks lie above 999 and are skipped
    NoZone,          // no zone 1..6 of unit 0
    NumberNotSlot,   // the stored number differs from the slot
    LastSlot,        // slot 100, which the editor cannot open
};

// A small set of reasons or notes, without allocation.
template <typename E>
class FlagSet final {
public:
    void add(E e) { m_bits |= bit(e); }
    bool contains(E e) const { return (m_bits & bit(e)) != 0; }
    bool empty() const { return m_bits == 0; }
    FlagSet without(E e) const {
        FlagSet rest = *this;
        rest.m_bits &= ~bit(e);
        return rest;
    }
    // Whether a member satisfies pred, without making the list.
    template <typename Pred>
    bool any(Pred pred) const {
        for (std::uint32_t bits = m_bits; bits != 0; bits &= bits - 1)
            if (pred(static_cast<E>(std::countr_zero(bits)))) return true;
        return false;
    }
    // The members in the order of the enumeration.
    std::vector<E> list() const {
        std::vector<E> members;
        for (unsigned i = 0; i < 32; ++i)
            if (m_bits & (1u << i)) members.push_back(static_cast<E>(i));
        return members;
    }
    bool operator==(const FlagSet&) const = default;

private:
    static std::uint32_t bit(E e) { return 1u << static_cast<unsigned>(e); }
    std::uint32_t m_bits = 0;
};
using Reasons = FlagSet<Reason>;
using Notes = FlagSet<Note>;

// Every reason the record's timer never runs; empty for a timer that runs. A record without a
// timer (number 0 or 0xFF, type outside 1..4) has none: there is nothing to run. judgeTimer
// also spares a blank timer, which only the slot tells apart.
Reasons neverRunReasons(const std::uint8_t* record);
// What a user should know about a timer that runs (and of one that does not).
Notes timerNotes(const std::uint8_t* record, int slot);
// Whether a reason keeps the timer out of the weekly run order.
bool excludesFromRunOrder(Reason reason);
std::string reasonText(Reason reason);
std::string noteText(Note note);

// How an entry or a timer is marked: the most serious thing about it. NotExecuted is a start
// skipped this time, Silent a timer none of whose starts runs, NeverRuns a timer that cannot.
enum class Mark : std::uint8_t { None, Note, Clash, NotExecuted, Silent, NeverRuns };

struct TimerVerdict {
    int slot = 0;  // 1..100
    std::uint8_t number = 0;
    bool defined = false;  // a timer at all; a blank one is not
    bool blank = false;    // what paging past an empty slot stores: no finding, counted apart
    Reasons reasons;       // empty: it runs
    Notes notes;
    bool silent = false;  // it runs, yet every start of it in the week is skipped
    Mark mark = Mark::None;
    bool runs() const { return defined && reasons.empty(); }
};

// The verdict of one record alone; analyzeWeek adds what the week tells: silent, and its mark.
TimerVerdict judgeTimer(const std::uint8_t* record, int slot);

// Only periods that play (tracks, radio) hold the player: a device period switches power, and
// a segment plays once and stops by itself, so neither keeps a start from running.
enum class FindingKind : std::uint8_t {
    HidesSameStart,      // other starts at the same time on this day and is skipped
    StartsWhileRunning,  // this start falls inside other's playing period: skipped
    CrossesMidnight,     // the period ends the next day
    BlocksStart,         // other starts inside this playing period and is skipped
    VariesByWeek,        // skipped in some weeks only: the period carried into Monday changes
};

struct Finding {
    FindingKind kind = FindingKind::HidesSameStart;
    int otherSlot = 0;            // the other timer, 0 when there is none
    bool otherDayBefore = false;  // StartsWhileRunning: a period left over from the day before
    bool otherDayAfter = false;   // BlocksStart: the blocked start lies on the next day
    // What the machine does here is inferred, not a stated rule: a period past midnight, a
    // week that changes from one to the next. Its words say "may".
    bool inferred = false;
};

// One entry of the weekly run order with what concerns it.
struct WeekEntry {
    RunEntry order;        // as weeklyRunOrder gives it
    int slot = 0;          // of the entry's record
    bool executed = true;  // in every week; an entry that varies by week is not
    Mark mark = Mark::None;
    InlineVector<Finding, 2> findings;
};

// Whether the entry's start runs in some week at least.
bool runsSomeWeek(const WeekEntry& entry);

struct WeekSummary {
    int entries = 0;
    int clashes = 0;   // starts that are skipped: hidden, inside a period, in some weeks
    int neverRun = 0;  // defined timers with a reason
    int silent = 0;    // timers in the run order none of whose starts runs in any week
    int notes = 0;     // entries marked with a note only
    int blank = 0;     // blank timers, which are not defined ones
};

struct WeekAnalysis {
    int program = 0;
    std::vector<TimerVerdict> timers;  // slots 1..100, index slot - 1
    std::vector<Record> playable;      // what playableTimers gives
    std::vector<int> playableSlots;    // the slot of each
    std::vector<WeekEntry> entries;    // parallel to weeklyRunOrder(playable)
    WeekSummary summary;

    const TimerVerdict& timer(int slot) const { return timers[static_cast<std::size_t>(slot - 1)]; }
};

// The analysis of program 1..8; any other program gives an empty analysis.
WeekAnalysis analyzeWeek(const Schedule& schedule, int program);

// A symbol that stands for the mark without its colour ("" for None).
std::string markSymbol(Mark mark);
std::string markName(Mark mark);
// One line per finding and note of the entry, in words, naming the other timer by its number.
std::vector<std::string> entryExplanations(const WeekAnalysis& analysis, const WeekEntry& entry);
// The line of one finding of the entry. Its words depend on the finding's fields and the
// entry's timer alone, never on the entry's day.
std::string findingText(const WeekAnalysis& analysis, const WeekEntry& entry,
                        const Finding& finding);
// One line per reason and note of a timer.
std::vector<std::string> timerExplanations(const TimerVerdict& verdict);
// Why starts of the timer in slot are skipped, one line per cause with the days it recurs on:
// "星期一至五：…".
std::vector<std::string> skippedStartLines(const WeekAnalysis& analysis, int slot);
// Everything the week says of the timer in slot, one line per cause with the days it recurs on:
// the starts it loses, the starts it takes from others, its periods past midnight.
std::vector<std::string> slotFindingLines(const WeekAnalysis& analysis, int slot);
// Weekday bits (bit 0 Monday) in words, runs of three days or more as a range: "星期一至五",
// "星期一、三", "星期六、日".
std::string daysText(std::uint8_t dayBits);
// "定时 05", with the slot when the stored number is another.
std::string timerName(const TimerVerdict& verdict);
// Why a start that a same-start twin hides is skipped, then the hidden timer's notes.
std::vector<std::string> hiddenStartExplanations(const WeekAnalysis& analysis,
                                                 const WeekEntry& twin, int hiddenSlot);
// The week in one line: entries, skipped starts, and the timers that never run, are silent
// or blank.
std::string summaryText(const WeekSummary& summary);
// The timers the weekly list leaves out because they never run, each with its reasons, and
// those none of whose starts runs, with why; "" when there are none.
std::string leftOutText(const WeekAnalysis& analysis);
// The timers behind the summary's counts: those that lose some of their starts, with the days
// and why, then what leftOutText names; "" when the week has none.
std::string summaryDetails(const WeekAnalysis& analysis);
// One line per mark of the weekly list: symbol and meaning, and what is not judged.
std::vector<std::string> legendLines();
