#pragma once
// A series of timers for a day of lessons: from the first start, lessons of one length with
// breaks between them, each ringing at its start, or at its start and its end. The timers fill
// the program's free slots in time order.

#include <cstdint>
#include <vector>

#include "edits/TimerEdits.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"

// The bounds the series dialog's boxes check.
constexpr int MaxLessons = TimersPerProgram;
constexpr int MaxMinutesOfDay = 24 * 60 - 1;

enum class Rings : std::uint8_t { AtStart, AtStartAndEnd };

struct SeriesPlan {
    int firstStart = 8 * 3600;  // seconds of the day
    int lessonMinutes = 45;
    std::vector<int> breakMinutes = {10};  // one for every break, or one per break in order
    int lessons = 8;
    Rings rings = Rings::AtStart;
    // What every timer of the series plays, on which weekdays, to which zones: type, modes,
    // tracks, segment or station, weekdays, zones, devices and amplifiers.
    Timer content;
};

// The start of each lesson, in seconds of the day (past midnight when the series crosses it).
std::vector<int> lessonStarts(const SeriesPlan& plan);

// The timers of the series, in time order, placed in the program's free slots. A content that
// plays over a period makes one period per lesson, from its start to its end; a moment rings at
// each lesson's start, and at its end too when asked. Refused when the breaks do not fit the
// lessons, when a timer would fall past midnight, or when the program has fewer free slots than
// the series has timers.
EditPlan planSeries(const Schedule& schedule, int program, const SeriesPlan& plan);
