#include "RunOrder.h"

#include <cstring>

TEffectBuf EffectBuf{};

namespace {

constexpr std::uint16_t MaxTrack = 999;
constexpr std::uint16_t MaxRecSeg = 10;
// Never more per day; EffectBuf holds only 100 records, so the bound is not reached.
constexpr int MaxPerDay = 101;

bool inTracks(std::uint16_t w) {
    return w >= 1 && w <= MaxTrack;
}

bool validClock(const std::uint8_t* t) {
    return t[0] <= 0x23 && t[1] <= 0x59 && t[2] <= 0x59;
}

// Packed-BCD bytes compared as raw bytes: hour, then minute, then second.
std::uint32_t timeKey(const std::uint8_t* t) {
    return static_cast<std::uint32_t>(t[0]) << 16 | static_cast<std::uint32_t>(t[1]) << 8 | t[2];
}

// Later than every valid start time.
constexpr std::uint32_t NoTime = 0x246060;

bool validContent(const std::uint8_t* r) {
    const std::uint8_t type = r[ofsPointType];
    const std::uint8_t* area = r + ofsSongs;
    if (type == ptMemSong && (r[ofsModeFlags] & mfRange)) {
        const std::uint16_t from = GetWord(area);
        const std::uint16_t to = GetWord(area + 2);
        return inTracks(from) && inTracks(to) && from < to;
    }
    if (type == ptMemSong) {
        for (std::size_t i = 0; i < SongCount; ++i)
            if (inTracks(GetWord(area + 2 * i))) return true;
        return false;
    }
    if (type == ptRecSeg) {
        const std::uint16_t seg = GetWord(area);
        return seg >= 1 && seg <= MaxRecSeg;
    }
    return true;
}

}  // namespace

bool IsEffectPoint(const std::uint8_t* r) {
    const std::uint8_t no = r[ofsPointNo];
    const std::uint8_t type = r[ofsPointType];
    if (no == 0 || no == EraseByte) return false;
    if (type < ptMemSong || type > ptRadio) return false;
    if (r[ofsWeekDays] == 0) return false;
    if (!validClock(r + ofsStartHour)) return false;
    if (r[ofsModeFlags] & mfPeriod) {
        if (!validClock(r + ofsEndHour)) return false;
        if (timeKey(r + ofsEndHour) == timeKey(r + ofsStartHour)) return false;
    }
    return validContent(r);
}

int TransEffectPiont(int prog) {
    int n = 0;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const std::uint8_t* r = SlotOf(prog, slot);
        if (!IsEffectPoint(r)) continue;
        std::memcpy(EffectBuf.data() + n * PointSize, r, PointSize);
        ++n;
    }
    return n;
}

std::vector<TRunEntry> OrderRunList(int n) {
    std::vector<TRunEntry> entries;
    for (int day = 1; day <= 7; ++day) {
        const std::uint8_t dayBit = static_cast<std::uint8_t>(1u << (day - 1));
        std::uint32_t previous = 0;
        for (int k = 1; k <= MaxPerDay; ++k) {
            // One pass per entry: the earliest start strictly after the previous entry's.
            std::uint32_t best = NoTime;
            int chosen = -1;
            for (int i = 0; i < n; ++i) {
                const std::uint8_t* r = EffectBuf.data() + i * PointSize;
                if (!(r[ofsWeekDays] & dayBit)) continue;
                const std::uint32_t start = timeKey(r + ofsStartHour);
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
