/*
 * Selects the records of a program that can run and lays them out as a week of starts.
 * playableTimers filters the slots through isPlayable and copies those that pass; weeklyRunOrder
 * takes that vector and returns entries that refer to it by index, so the vector must keep its
 * order while the entries are in use. The ordering relies on the filter, as it compares start
 * times without checking them again.
 */
#include "RunOrder.h"

#include <cstring>

namespace {

constexpr std::uint16_t MaxTrack = 999;
constexpr std::uint16_t MaxRecSeg = 10;
// Never more per day; a program has only 100 records, so the bound is not reached.
constexpr int MaxPerDay = 101;

bool inTracks(std::uint16_t w) {
    return w >= 1 && w <= MaxTrack;
}

bool validClock(const std::uint8_t* t) {
    return t[0] <= 0x23 && t[1] <= 0x59 && t[2] <= 0x59;
}

// Packed-BCD bytes compared as raw bytes: hour, then minute, then second.
std::uint32_t timeKey(const std::uint8_t* t) {
    // 08:30:15 becomes 0x083015, so comparing two keys compares the clock times.
    return static_cast<std::uint32_t>(t[0]) << 16 | static_cast<std::uint32_t>(t[1]) << 8 | t[2];
}

// Later than every valid start time.
constexpr std::uint32_t NoTime = 0x246060;

// Called for records whose type byte is a type.
bool validContent(const std::uint8_t* r) {
    const auto type = static_cast<TimerType>(r[Field::Type]);
    const std::uint8_t* area = r + Field::TypeArea;
    if (type == TimerType::Tracks && (r[Field::Modes] & ModeFlag::Range)) {
        const std::uint16_t from = readWord(area);
        const std::uint16_t to = readWord(area + 2);
        // A range needs two different tracks in rising order; 5 to 5 is refused.
        return inTracks(from) && inTracks(to) && from < to;
    }
    if (type == TimerType::Tracks) {
        // One track within 1..999 is enough; the other entries may be out of range.
        for (std::size_t i = 0; i < TrackCount; ++i)
            if (inTracks(readWord(area + 2 * i))) return true;
        return false;
    }
    if (type == TimerType::Segment) {
        const std::uint16_t seg = readWord(area);
        return seg >= 1 && seg <= MaxRecSeg;
    }
    return true;
}

}  // namespace

bool isPlayable(const std::uint8_t* r) {
    const std::uint8_t no = r[Field::Number];
    const std::uint8_t type = r[Field::Type];
    if (no == 0 || no == EraseByte) return false;
    if (type < toByte(TimerType::Tracks) || type > toByte(TimerType::Radio)) return false;
    if (r[Field::WeekDays] == 0) return false;
    if (!validClock(r + Field::StartHour)) return false;
    if (r[Field::Modes] & ModeFlag::Period) {
        if (!validClock(r + Field::EndHour)) return false;
        // Only equal times are refused. An end before the start passes, such as 22:00:00 to
        // 06:00:00.
        if (timeKey(r + Field::EndHour) == timeKey(r + Field::StartHour)) return false;
    }
    return validContent(r);
}

std::vector<Record> playableTimers(const Schedule& schedule, int program) {
    std::vector<Record> playable;
    for (int slot = 1; slot <= SlotsPerProgram; ++slot) {
        const std::uint8_t* r = schedule.record(program, slot);
        if (!isPlayable(r)) continue;
        // The bytes are copied, so later changes to the schedule do not reach the list.
        Record& copy = playable.emplace_back();
        std::memcpy(copy.data(), r, RecordSize);
    }
    return playable;
}

std::vector<RunEntry> weeklyRunOrder(const std::vector<Record>& playable) {
    const int n = static_cast<int>(playable.size());
    std::vector<RunEntry> entries;
    for (int day = 1; day <= 7; ++day) {
        const std::uint8_t dayBit = static_cast<std::uint8_t>(1u << (day - 1));
        std::uint32_t previous = 0;
        for (int k = 1; k <= MaxPerDay; ++k) {
            // One pass per entry: the earliest start strictly after the previous entry's.
            std::uint32_t best = NoTime;
            int chosen = -1;
            for (int i = 0; i < n; ++i) {
                const std::uint8_t* r = playable[static_cast<std::size_t>(i)].data();
                if (!(r[Field::WeekDays] & dayBit)) continue;
                const std::uint32_t start = timeKey(r + Field::StartHour);
                // A start at 00:00:00 has key 0, equal to the initial previous, so the day's first
                // pass must skip this test.
                if (k > 1 && start <= previous) continue;
                // Strictly less keeps the lower index on a tie. The next pass then skips the other
                // one, so two timers starting at 08:00:00 on the same day give one entry.
                if (start < best) {
                    best = start;
                    chosen = i;
                }
            }
            if (chosen < 0) break;
            previous = best;
            entries.push_back({day, k, chosen});
        }
    }
    return entries;
}
