#pragma once
// Timer files for the tool's benchmarks, made with a fixed seed: most as a school or a shop
// keeps them (one to three programs of a few dozen timers, some faults the analysis reports),
// some full; with dense, every file the worst case, eight programs of 99 timers.

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "schedule/RecordLayout.h"
#include "schedule/Schedule.h"
#include "schedule/TimerFile.h"

namespace bench_files {

using Random = std::mt19937;

inline int uniform(Random& random, int from, int to) {
    return std::uniform_int_distribution<int>(from, to)(random);
}

inline bool chance(Random& random, int percent) {
    return uniform(random, 1, 100) <= percent;
}

inline std::uint8_t bcd(int n) {
    return static_cast<std::uint8_t>((n / 10) << 4 | n % 10);
}

inline std::uint8_t weekdays(Random& random) {
    const int roll = uniform(random, 1, 100);
    if (roll <= 5) return 0;
    if (roll <= 60) return 0x1F;
    if (roll <= 75) return 0x7F;
    return static_cast<std::uint8_t>(uniform(random, 1, 127));
}

// A period of a few minutes to an hour and a half, sometimes across midnight.
inline void setPeriod(Random& random, std::uint8_t* r, int startMinutes) {
    r[Field::Modes] |= ModeFlag::Period;
    const int end = (startMinutes + uniform(random, 1, 90)) % (24 * 60);
    r[Field::EndHour] = bcd(end / 60);
    r[Field::EndMinute] = bcd(end % 60);
}

inline void setTracks(Random& random, std::uint8_t* r) {
    if (chance(random, 15)) {
        r[Field::Modes] |= ModeFlag::Range;
        writeWord(r + Field::TypeArea, static_cast<std::uint16_t>(uniform(random, 0, 500)));
        writeWord(r + Field::TypeArea + 2, static_cast<std::uint16_t>(uniform(random, 1, 1000)));
        return;
    }
    const int tracks = uniform(random, 0, 10);
    for (int i = 0; i < tracks; ++i)
        writeWord(r + Field::TypeArea + 2 * i,
                  static_cast<std::uint16_t>(uniform(random, 0, 1100)));
}

// Mostly well-formed timers as the editor writes them, some with faults the analysis reports.
inline void randomTimer(Random& random, std::uint8_t* r, int slot) {
    r[Field::Number] = static_cast<std::uint8_t>(slot);
    r[Field::Type] = static_cast<std::uint8_t>(chance(random, 3) ? uniform(random, 5, 255)
                                                                 : uniform(random, 1, 4));
    const int start = uniform(random, 6 * 12, 22 * 12) * 5;
    r[Field::StartHour] = chance(random, 2) ? 0x24 : bcd(start / 60);
    r[Field::StartMinute] = bcd(start % 60);
    if (chance(random, 35)) setPeriod(random, r, start);
    setTracks(random, r);
    if (chance(random, 30)) r[Field::Modes] |= ModeFlag::Random;
    r[Field::WeekDays] = weekdays(random);
    r[Field::Devices] = static_cast<std::uint8_t>(uniform(random, 0, 7));
    r[Field::Amps] = static_cast<std::uint8_t>(uniform(random, 0, 3));
    for (std::size_t u = 0; u < ZoneUnitCount; ++u)
        writeWord(r + Field::Zones + 2 * u, static_cast<std::uint16_t>(uniform(random, 0, 65535)));
}

// How many programs a file uses and how many timers each holds: most files as a school or a
// shop keeps them (one to three programs of a few dozen timers), some full ones; with dense,
// every file is the worst case, eight programs of 99 timers.
inline int programsInUse(Random& random, bool dense) {
    if (dense) return ProgramCount;
    const int roll = uniform(random, 1, 100);
    return roll <= 50 ? 1 : roll <= 85 ? uniform(random, 2, 3) : uniform(random, 4, ProgramCount);
}

inline int timersInProgram(Random& random, bool dense) {
    if (dense) return TimersPerProgram;
    return chance(random, 85) ? uniform(random, 5, 40) : uniform(random, 41, TimersPerProgram);
}

// A few files are short or long.
inline std::vector<std::uint8_t> randomFile(Random& random, bool dense) {
    Schedule schedule = scheduleBeforeReading();
    schedule.setRunProgram(static_cast<std::uint8_t>(uniform(random, 0, 9)));
    const int programs = programsInUse(random, dense);
    for (int p = 1; p <= programs; ++p) {
        const int timers = timersInProgram(random, dense);
        for (int slot = 1; slot <= timers; ++slot) {
            std::uint8_t* r = schedule.record(p, slot);
            std::fill(r, r + RecordSize, 0);
            randomTimer(random, r, slot);
        }
    }
    std::vector<std::uint8_t> file(TimerFileSize, 0);
    for (int k = 0; k < SectorCount; ++k)
        std::copy_n(schedule.image().data() + k * SectorDataSize, SectorDataSize,
                    file.data() + k * SectorSize);
    file[RunProgramOffset] = schedule.runProgram();
    if (chance(random, 2)) file.resize(static_cast<std::size_t>(uniform(random, 0, TimerFileSize)));
    if (chance(random, 2))
        file.resize(TimerFileSize + static_cast<std::size_t>(uniform(random, 1, 4096)));
    return file;
}

}  // namespace bench_files
