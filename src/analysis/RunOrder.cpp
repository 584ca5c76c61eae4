#include "analysis/RunOrder.h"

#include <algorithm>
#include <cstring>

#include "analysis/WeekAnalysis.h"

namespace {

// Never more per day; a program has only 100 records, so the bound is not reached.
constexpr int MaxPerDay = 101;

// Later than every valid start time.
constexpr std::uint32_t NoTime = 0x246060;

}  // namespace

// The filter keeps a timer none of whose never-run reasons excludes it, so the rule lives once.
bool isPlayable(const std::uint8_t* r) {
    if (isEmptyRecord(r)) return false;
    const std::vector<Reason> reasons = neverRunReasons(r).list();
    return std::none_of(reasons.begin(), reasons.end(), excludesFromRunOrder);
}

std::vector<int> playableSlots(const Schedule& schedule, int program) {
    std::vector<int> slots;
    for (int slot = 1; slot <= SlotsPerProgram; ++slot)
        if (isPlayable(schedule.record(program, slot))) slots.push_back(slot);
    return slots;
}

std::vector<Record> playableTimers(const Schedule& schedule, int program) {
    std::vector<Record> playable;
    for (int slot : playableSlots(schedule, program)) {
        Record& copy = playable.emplace_back();
        std::memcpy(copy.data(), schedule.record(program, slot), RecordSize);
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
                const std::uint32_t start = clockKey(r + Field::StartHour);
                if (k > 1 && start <= previous) continue;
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
