#pragma once
// A document and timers put into it, for the week view's tests and the editor's: a timer by its
// type, days and minutes of the day.

#include <cstdint>
#include <cstring>

#include "schedule/Schedule.h"

inline std::uint8_t bcdOf(int v) {
    return static_cast<std::uint8_t>((v / 10) << 4 | v % 10);
}

// A timer that plays: one track, segment 1, station 3 or device 1; a moment unless it has an
// end; zones 1..6. Minutes of the day.
inline void putTimer(Schedule& schedule, int program, int slot, TimerType type, std::uint8_t days,
                     int start, int end = -1) {
    std::uint8_t* r = schedule.record(program, slot);
    std::memset(r, 0, RecordSize);
    r[Field::Number] = static_cast<std::uint8_t>(slot == SlotsPerProgram ? 99 : slot);
    r[Field::Type] = toByte(type);
    r[Field::WeekDays] = days;
    r[Field::StartHour] = bcdOf(start / 60);
    r[Field::StartMinute] = bcdOf(start % 60);
    if (end >= 0) {
        r[Field::Modes] = ModeFlag::Period;
        r[Field::EndHour] = bcdOf(end / 60);
        r[Field::EndMinute] = bcdOf(end % 60);
    }
    r[Field::TypeArea] = type == TimerType::Radio ? 3 : 1;
    r[Field::Devices] = AllDevices;
    writeWord(r + Field::Zones, 0x3F);
}
