#pragma once
// A series of timers for a day of lessons: from the first start, lessons of one length with
// breaks between them, each ringing at its start, or at its start and its end. Some weekdays
// may have fewer lessons than the others, and the end of a lesson may play a sound of its own.
// The timers fill the program's free slots in time order.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edits/TimerEdits.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"

// The bounds the series dialog's boxes check.
constexpr int MaxLessons = TimersPerProgram;
constexpr int MaxMinutesOfDay = 24 * 60 - 1;
constexpr int DaysPerWeek = 7;

enum class Rings : std::uint8_t { AtStart, AtStartAndEnd };

struct SeriesPlan {
    int firstStart = 8 * 3600;  // seconds of the day
    int lessonMinutes = 45;
    std::vector<int> breakMinutes = {10};  // one for every break, or one per break in order
    int lessons = 8;
    // The lessons of each weekday, Monday first, where it has a count of its own ("Friday only
    // the first 6"); 0 for the count above.
    std::array<int, DaysPerWeek> dayLessons{};
    Rings rings = Rings::AtStart;
    // What every timer of the series plays, on which weekdays, to which zones: type, modes,
    // tracks, segment or station, weekdays, zones, devices and amplifiers.
    Timer content;
    // What the end of a lesson plays, when it is not the content: its type, modes and tracks,
    // segment or station count; weekdays, zones, devices and amplifiers are the content's. A
    // sound that plays over a period (the radio) plays through the break after the lesson.
    std::optional<Timer> endSound;
    // The names of the timers at a lesson's start and at its end, "{n}" standing for the
    // lesson's number: "第{n}节 上课". Empty: the timers get no name.
    std::string startName;
    std::string endName;
};

// The pattern with "{n}" replaced by the lesson's number.
std::string lessonName(const std::string& pattern, int lesson);

// The lessons of a weekday (0 Monday .. 6 Sunday).
int lessonsOn(const SeriesPlan& plan, int day);
// The most lessons any weekday of the content has: how many lessons the series spans.
int longestDay(const SeriesPlan& plan);

// The start of each lesson of the longest day, in seconds of the day (past midnight when the
// series crosses it).
std::vector<int> lessonStarts(const SeriesPlan& plan);

// The box of the dialog a refusal asks the user to change.
enum class SeriesBox : std::uint8_t { None, FirstStart, Breaks, Lessons };

struct SeriesRefusal {
    SeriesBox box = SeriesBox::None;
    std::string message;
};

// Why the series cannot be made: breaks that do not fit the lessons, a timer past midnight, or
// fewer free slots than the series has timers. nullopt when it can.
std::optional<SeriesRefusal> seriesRefusal(const Schedule& schedule, int program,
                                           const SeriesPlan& plan);

// The timers of the series, in time order, placed in the program's free slots. A content that
// plays over a period makes one period per lesson, from its start to its end; a moment rings at
// each lesson's start, and at its end too when asked. Each timer is named from its pattern. Each
// lesson's timers run on the weekdays that have that lesson. A list of more breaks than the lessons
// have uses the first ones, and says so in a note. Refused as seriesRefusal says, with nothing
// written.
EditPlan planSeries(const Schedule& schedule, int program, const SeriesPlan& plan);
