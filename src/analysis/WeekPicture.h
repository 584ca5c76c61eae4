#pragma once
// The week as a picture: every entry of the weekly run order where the machine runs it on the
// day's clock, what kind it is and how it is marked, and each start that a same-start twin
// hides beside that twin. The week view and the sheet's first page draw it; plain C++, no Qt.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/WeekAnalysis.h"

struct PictureEntry {
    int entry = 0;   // its place in WeekPicture::entries
    int listed = 0;  // into WeekAnalysis::entries: its own, or the twin's that hides it
    int record = 0;  // into WeekAnalysis::playable
    int day = 1;     // of its start, 1 (Monday) .. 7
    int slot = 0;
    std::uint8_t number = 0;
    TimerType type = TimerType::None;
    // A start the weekly order leaves out: a timer listed before it starts at the same time on
    // this day and is played instead. Its mark says it is skipped.
    bool hidden = false;
    // A block from start to end; otherwise a marker at its start, since a moment's length is
    // unknown (a segment stops by itself, whatever end it has).
    bool period = false;
    int start = 0;              // second of the day where the start bytes sort
    int end = 0;                // a period's, likewise
    bool pastMidnight = false;  // a period whose end bytes lie before its start: the next day
    // A time byte with a digit above 9: drawn where its bytes sort, never at a time made up.
    bool damaged = false;
    Mark mark = Mark::None;
    std::array<std::uint8_t, 6> times{};  // the start and end bytes as stored
    // What it plays or switches, in a few words: "外部设备", "曲目 010-030 随机".
    std::string note;
    // The note is the timer's name, which a moment's label also shows where it fits.
    bool named = false;

    bool crossesMidnight() const { return period && pastMidnight; }
    bool operator==(const PictureEntry&) const = default;
};

struct WeekPicture {
    int program = 0;
    std::vector<PictureEntry> entries;  // in the weekly order, a hidden start after its twin
};

WeekPicture weekPicture(const WeekAnalysis& analysis);
// What the picture's column of one day (1..7) shows: the entries that start on it, and the
// periods of the day before that go on past midnight into it, in the picture's order.
WeekPicture dayPicture(const WeekPicture& picture, int day);

// The hours a picture needs, [first, last): from the hour of its earliest start to the end of
// the hour of its latest end (a moment's start counts as its end), at least MinimumHours long.
// The whole day when it is empty or has a period past midnight.
struct HourSpan {
    int first = 0;
    int last = 24;
    bool operator==(const HourSpan&) const = default;
};
constexpr int MinimumHours = 3;
HourSpan hoursInUse(const WeekPicture& picture);

// "内存曲目", "外部设备", "录音段落", "收音机"; "" for no type.
std::string typeName(TimerType type);

// The second of the day at which three time bytes sort among the times of a day: the first
// time of day not before them, as the lists order them; SecondsPerDay for bytes past 23:59:59.
int sortedSecond(const std::uint8_t* time);

// The days (bit 0 Monday) whose drawing differs between two pictures; a period past midnight
// is drawn on its next day too.
std::uint8_t changedDays(const WeekPicture& before, const WeekPicture& after);
