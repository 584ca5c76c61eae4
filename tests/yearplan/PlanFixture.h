#pragma once
// Year plans and schedules for the plan's tests: dates by their text, periods and days as a
// user enters them, and a school's programs stored byte by byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "analysis/RunOrder.h"
#include "schedule/RecordLayout.h"
#include "schedule/Schedule.h"
#include "yearplan/YearPlan.h"

inline Date date(const std::string& text) {
    const DateRead read = readDate(text);
    if (!read.date) ADD_FAILURE() << text << ": " << read.problem;
    return read.date.value_or(Date());
}

inline PlanPeriod period(const std::string& first, const std::string& last, int program,
                         const std::string& name = {}) {
    PlanPeriod p;
    p.first = date(first);
    p.last = date(last);
    p.program = program;
    p.name = name;
    return p;
}

inline PlanPeriod silentPeriod(const std::string& first, const std::string& last,
                               const std::string& name = {}) {
    PlanPeriod p = period(first, last, 1, name);
    p.silent = true;
    return p;
}

// A make-up day: the date runs `asWeekday` of the periods' program, on the stick in `carrier`.
inline PlanDay makeUpDay(const std::string& when, int asWeekday, int carrier = 0,
                         const std::string& name = {}) {
    PlanDay d;
    d.date = date(when);
    d.behavesAs = asWeekday;
    d.carrier = carrier;
    d.name = name;
    return d;
}

inline PlanDay programDay(const std::string& when, int program, const std::string& name = {}) {
    PlanDay d;
    d.date = date(when);
    d.program = program;
    d.name = name;
    return d;
}

inline PlanDay silentDay(const std::string& when, const std::string& name = {}) {
    PlanDay d;
    d.date = date(when);
    d.silent = true;
    d.name = name;
    return d;
}

constexpr std::uint8_t MonToFri = 0x1F, FridayOnly = 0x10, MonToSat = 0x3F, FriSat = 0x30;

// A track timer at h:m (packed BCD) on the days, stored as the editor stores it.
inline void putBell(Schedule& s, int program, int slot, std::uint8_t days, std::uint8_t h,
                    std::uint8_t m) {
    std::uint8_t* r = s.record(program, slot);
    std::fill(r, r + RecordSize, 0);
    r[Field::Number] = static_cast<std::uint8_t>(slot);
    r[Field::Type] = toByte(TimerType::Tracks);
    r[Field::StartHour] = h;
    r[Field::StartMinute] = m;
    r[Field::TypeArea] = 1;
    r[Field::WeekDays] = days;
    r[Field::Devices] = AllDevices;
    writeWord(r + Field::Zones, 0x0F);
}

// Program 1 a school week whose Friday ends early with an assembly at 14:00; program 2 the exam
// week; program 4 program 1 with its Saturday running the Friday, for a make-up day; the other
// programs empty, program 3 first among them.
inline Schedule schoolPrograms() {
    Schedule s;
    s.clear();
    putBell(s, 1, 1, MonToFri, 0x08, 0x00);
    putBell(s, 1, 2, MonToFri, 0x08, 0x45);
    putBell(s, 1, 3, FridayOnly, 0x14, 0x00);
    putBell(s, 2, 1, MonToFri, 0x08, 0x30);
    putBell(s, 2, 2, MonToFri, 0x10, 0x30);
    putBell(s, 4, 1, MonToSat, 0x08, 0x00);
    putBell(s, 4, 2, MonToSat, 0x08, 0x45);
    putBell(s, 4, 3, FriSat, 0x14, 0x00);
    s.setRunProgram(1);
    return s;
}
