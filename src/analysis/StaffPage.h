#pragma once
// The week sheet's first page, the one a school pins up in the staff room: the hours in use, the
// days that run the same timers in one column, each bell at its time with what it plays, each
// period as a bar with its times, and the marks of the lists with what they mean. Plain C++;
// print/StaffPagePainter draws it.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/WeekAnalysis.h"
#include "analysis/WeekPicture.h"


// A bell or a period on one day.
struct StaffItem {
    // A bar from start to end; otherwise a bell at its start, since a moment's length is unknown.
    bool period = false;
    // The part after midnight of a period that started the day before: a bar from 00:00.
    bool continued = false;
    int start = 0;        // second of the day where it is drawn
    int end = 0;          // a period's; SecondsPerDay for one that goes on past midnight
    std::string time;     // "08:00", "07:20–17:30"; the seconds only where they are not zero
    std::string number;   // the stored timer number: "04"
    std::string name;     // the timer's name; "" while timers have none
    std::string content;  // "内存曲目: 001"
    TimerType type = TimerType::None;
    Mark mark = Mark::None;
    // The lists' words for the mark, one line; "" for no mark.
    std::string explanation;

    bool operator==(const StaffItem&) const = default;
};

struct StaffColumn {
    std::uint8_t days = 0;         // bit 0 Monday
    std::vector<StaffItem> items;  // by the time they are drawn at
};

struct StaffPage {
    HourSpan hours;
    std::vector<StaffColumn> columns;  // days that play, in the order of their first day
    std::uint8_t idleDays = 0;         // days on which nothing plays
    // One line per marked bell or period, its days and time first, what it means after.
    std::vector<std::string> notes;
};

// timerNames[slot - 1]: the name of that slot's timer, "" for none; empty for a sheet without
// names. A start hidden by its twin is named too, as it has a bell of its own on the page.
StaffPage staffPage(const WeekAnalysis& analysis, const std::vector<std::string>& timerNames);
// The words beside a bell or bar: its name once it has one, else what it plays; a period
// carried over from the day before says so.
std::string staffItemWords(const StaffItem& item);
// Times as the staff page writes them: "08:00", "08:00:30".
std::string staffTime(const std::uint8_t* time);
