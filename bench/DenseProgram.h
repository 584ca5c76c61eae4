#pragma once
// A dense program for the week view's benchmarks: 99 periods on every day, each overlapping the
// next.

#include <cstdint>
#include <cstring>

#include "schedule/RecordLayout.h"
#include "schedule/Schedule.h"

constexpr int DenseProgramNumber = 1;

inline std::uint8_t bcd(int v) {
    return static_cast<std::uint8_t>((v / 10) << 4 | v % 10);
}

// 99 periods every day of all four types, 20 minutes each, one starting every 14 minutes in
// descending slot order: every start but the first falls inside the period before it.
inline Schedule denseProgram() {
    Schedule schedule;
    for (int slot = 1; slot <= TimersPerProgram; ++slot) {
        std::uint8_t* r = schedule.record(DenseProgramNumber, slot);
        std::memset(r, 0, RecordSize);
        r[Field::Number] = static_cast<std::uint8_t>(slot);
        r[Field::Type] = static_cast<std::uint8_t>(toByte(TimerType::Tracks) + slot % 4);
        r[Field::Modes] = ModeFlag::Period;
        const int start = (TimersPerProgram - slot) * 14 + 5;
        const int end = (start + 20) % (24 * 60);
        r[Field::StartHour] = bcd(start / 60);
        r[Field::StartMinute] = bcd(start % 60);
        r[Field::EndHour] = bcd(end / 60);
        r[Field::EndMinute] = bcd(end % 60);
        r[Field::WeekDays] = 0x7F;
        r[Field::Devices] = 0x07;
        r[Field::TypeArea] = 3;
        writeWord(r + Field::TypeArea + 2, 200);
        writeWord(r + Field::Zones, 0x3F);
    }
    return schedule;
}
