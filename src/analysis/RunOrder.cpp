#include "analysis/RunOrder.h"

#include <algorithm>
#include <cstring>

#include "analysis/WeekAnalysis.h"

namespace {

// Never more per day; a program has only 100 records, so the bound is not reached.
constexpr int MaxPerDay = 101;

// Later than every valid start time; a start byte beyond it is never listed.
constexpr std::uint32_t NoTime = 0x246060;

}  // namespace

// The filter keeps a timer none of whose never-run reasons excludes it, so the rule lives once.
bool isPlayable(const std::uint8_t* r) {
    return !isEmptyRecord(r) && !neverRunReasons(r).any(excludesFromRunOrder);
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

// Every record in one sort by start and then index, which is the order in which the machine's
// day-by-day passes find them: the earliest start first, of equal starts the lowest index.
std::vector<RunEntry> weeklyRunOrder(const std::vector<Record>& playable,
                                     std::vector<HiddenStart>* hidden) {
    std::vector<std::pair<std::uint32_t, int>> byStart;
    byStart.reserve(playable.size());
    for (std::size_t i = 0; i < playable.size(); ++i) {
        const std::uint32_t start = clockKey(playable[i].data() + Field::StartHour);
        if (start < NoTime) byStart.emplace_back(start, static_cast<int>(i));
    }
    std::sort(byStart.begin(), byStart.end());
    std::vector<RunEntry> entries;
    entries.reserve(byStart.size());
    for (int day = 1; day <= 7; ++day) {
        const std::uint8_t dayBit = static_cast<std::uint8_t>(1u << (day - 1));
        int ordinal = 0;
        std::uint32_t previous = 0;
        for (const auto& [start, index] : byStart) {
            if (!(playable[static_cast<std::size_t>(index)][Field::WeekDays] & dayBit)) continue;
            if (ordinal > 0 && start == previous) {
                if (hidden) hidden->push_back({static_cast<int>(entries.size()) - 1, index});
                continue;
            }
            if (ordinal == MaxPerDay) break;
            previous = start;
            entries.push_back({day, ++ordinal, index});
        }
    }
    return entries;
}
