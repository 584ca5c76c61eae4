#pragma once
// The worst case of the year plan's benchmarks: eight programs of 99 timers, and a school year of
// terms, exam weeks, holidays and make-up Saturdays.

#include "schedule/Timer.h"
#include "yearplan/YearPlan.h"

namespace yearbench {

inline Date on(int year, int month, int day) {
    return *Date::fromParts(year, month, day);
}

// Every program a school day of 99 bells and periods from 06:00 on, every 8 minutes, Monday
// to Friday, with an extra Friday afternoon; every fourth a 20-minute period.
inline Schedule fullSchool() {
    Schedule schedule;
    schedule.clear();
    for (int program = 1; program <= ProgramCount; ++program) {
        for (int slot = 1; slot <= TimersPerProgram; ++slot) {
            Timer t;
            t.number = static_cast<std::uint8_t>(slot);
            t.type = TimerType::Tracks;
            t.tracks[0] = static_cast<std::uint16_t>(slot);
            t.weekDays = slot % 10 == 0 ? 0x10 : 0x1F;
            t.devices = AllDevices;
            t.zones[0] = 0x0F;
            const int start = (6 * 60 + slot * 8 + program) * 60;
            t.startHour = toBcd(start / 3600);
            t.startMinute = toBcd(start / 60 % 60);
            if (slot % 4 == 0) {
                t.modes = ModeFlag::Period;
                const int end = start + 20 * 60;
                t.endHour = toBcd(end / 3600);
                t.endMinute = toBcd(end / 60 % 60);
            }
            auto p = static_cast<std::uint8_t>(program);
            storeTimer(t, schedule, p, slot);
        }
    }
    return schedule;
}

inline PlanPeriod period(Date first, Date last, int program, bool silent = false) {
    PlanPeriod p;
    p.first = first;
    p.last = last;
    p.program = program;
    p.silent = silent;
    p.name = "时段";
    return p;
}

// Two terms with four exam weeks, the holidays silent (on a program the plan names), and a
// make-up Saturday every month, none of whose programs fits: each looks through all eight.
inline YearPlan schoolYear() {
    YearPlan plan;
    plan.silentProgram = 8;
    plan.periods = {period(on(2027, 9, 1), on(2028, 1, 20), 1),
                    period(on(2028, 2, 20), on(2028, 7, 10), 1),
                    period(on(2027, 11, 8), on(2027, 11, 12), 2),
                    period(on(2028, 1, 10), on(2028, 1, 14), 3),
                    period(on(2028, 4, 24), on(2028, 4, 28), 2),
                    period(on(2028, 6, 26), on(2028, 6, 30), 3),
                    period(on(2027, 10, 1), on(2027, 10, 7), 1, true),
                    period(on(2028, 1, 21), on(2028, 2, 19), 1, true),
                    period(on(2028, 7, 11), on(2028, 8, 31), 1, true),
                    period(on(2028, 5, 1), on(2028, 5, 5), 1, true)};
    for (int month = 1; month <= 12; ++month) {
        PlanDay day;
        day.date = on(2028, month, 1);
        while (day.date.weekday() != 6) day.date = *day.date.plus(1);
        day.behavesAs = 5;
        plan.days.push_back(day);
    }
    sortPlan(plan);
    return plan;
}

}  // namespace yearbench
