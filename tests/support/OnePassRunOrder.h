#pragma once
// The weekly run order as the machine's own listing makes it: one pass over the records per
// entry, each pass taking the earliest start after the previous entry's, the lowest index
// among equal starts. The reference the sorted order must equal; tests and fuzzing use it.

#include <cstdint>
#include <vector>

#include "analysis/RunOrder.h"

inline std::vector<RunEntry> onePassRunOrder(const std::vector<Record>& playable) {
    constexpr int MaxPerDay = 101;
    constexpr std::uint32_t NoTime = 0x246060;
    const int n = static_cast<int>(playable.size());
    std::vector<RunEntry> entries;
    for (int day = 1; day <= 7; ++day) {
        const std::uint8_t dayBit = static_cast<std::uint8_t>(1u << (day - 1));
        std::uint32_t previous = 0;
        for (int k = 1; k <= MaxPerDay; ++k) {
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
