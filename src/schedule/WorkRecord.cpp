/*
 * Converts timers between their 64-byte slots in the shared image and the decoded TWorkPoint.
 * LoadBuftoCP and DecodePoint run the same decoder, the first on the slot itself and the second on
 * a copy. SaveCPtoBuf goes the other way and rebuilds the type-dependent area from the fields that
 * the timer's type uses. Load and save find their slot in the same way, so a save with the same
 * arguments lands where the load read.
 */
#include "WorkRecord.h"

#include <algorithm>

#include "TimerBuf.h"

namespace {

// Writes a corrected program number back to the caller but keeps the clamped timer number to
// itself. With n 0 and CurPoint 0 the slot is 1; with n 120 it is 99, so slot 100 is out of reach.
std::uint8_t* normalisedSlot(std::uint8_t& CurProg, std::uint8_t CurPoint, std::uint8_t n) {
    int t = n == 0 ? CurPoint : n;
    t = std::clamp(t, 1, MaxPoint);
    if (CurProg == 0 || CurProg > ProgCount) CurProg = 1;
    return SlotOf(CurProg, t);
}

std::uint8_t lowByte(std::uint16_t w) {
    return static_cast<std::uint8_t>(w & 0xFF);
}

}  // namespace

void ClearCP(TWorkPoint& CP) {
    CP.StartHour = CP.StartMin = CP.StartSec = 0;
    CP.EndHour = CP.EndMin = CP.EndSec = 0;
    std::fill(std::begin(CP.Songs), std::end(CP.Songs), 0);
    CP.WeekDays = CP.ExtDevices = CP.Amps = 0;
    CP.SongFrom = CP.SongTo = 0;
    CP.RecSeg = CP.RadioNo = 0;
    std::fill(std::begin(CP.Zones), std::end(CP.Zones), 0);
}

namespace {

// Decodes one slot into CP; an unknown type is made "no timer" in the slot itself.
void loadPoint(TWorkPoint& CP, std::uint8_t* slot) {
    if (slot[ofsPointType] > ptRadio) slot[ofsPointType] = ptNone;
    CP.PointNo = slot[ofsPointNo];
    // PointNo has already been taken from the slot, so an empty record still shows its stored
    // number: number 5 with type 9 gives PointNo 5 and PointType 0.
    if (CP.PointNo == EraseByte || CP.PointNo == 0 || slot[ofsPointType] == ptNone) {
        ClearCP(CP);
        CP.ModeFlags = 0;
        CP.PointType = ptNone;
        return;
    }
    CP.StartHour = slot[ofsStartHour];
    CP.StartMin = slot[ofsStartMin];
    CP.StartSec = slot[ofsStartSec];
    CP.EndHour = slot[ofsEndHour];
    CP.EndMin = slot[ofsEndMin];
    CP.EndSec = slot[ofsEndSec];
    for (std::size_t i = 0; i < SongCount; ++i) CP.Songs[i] = GetWord(slot + ofsSongs + 2 * i);
    CP.WeekDays = slot[ofsWeekDays];
    CP.ExtDevices = slot[ofsExtDevices];
    CP.Amps = slot[ofsAmps];
    CP.ModeFlags = slot[ofsModeFlags];
    CP.PointType = slot[ofsPointType];
    if (CP.PointType == ptRecSeg) CP.RecSeg = lowByte(CP.Songs[0]);
    if (CP.PointType == ptRadio) CP.RadioNo = lowByte(CP.Songs[0]);
    if (CP.PointType == ptMemSong && (CP.ModeFlags & mfRange)) {
        CP.SongFrom = CP.Songs[0];
        CP.SongTo = CP.Songs[1];
    }
    for (std::size_t u = 0; u < ZoneUnitCount; ++u) CP.Zones[u] = GetWord(slot + ofsZones + 2 * u);
}

}  // namespace

void LoadBuftoCP(TWorkPoint& CP, std::uint8_t& CurProg, std::uint8_t CurPoint, std::uint8_t n) {
    loadPoint(CP, normalisedSlot(CurProg, CurPoint, n));
}

TWorkPoint DecodePoint(const std::uint8_t* record) {
    // The decoder may overwrite the type byte, so it gets a copy and the caller's record stays
    // const.
    std::uint8_t copy[PointSize];
    std::copy(record, record + PointSize, copy);
    TWorkPoint P;
    loadPoint(P, copy);
    return P;
}

void SaveCPtoBuf(const TWorkPoint& CP, std::uint8_t& CurProg, std::uint8_t CurPoint,
                 std::uint8_t n) {
    std::uint8_t* slot = normalisedSlot(CurProg, CurPoint, n);
    // Only the two bytes that mark a slot as empty change; the rest of the old record stays in
    // place.
    if (CP.PointType == ptNone) {
        slot[ofsPointNo] = 0;
        slot[ofsPointType] = ptNone;
        return;
    }
    slot[ofsPointNo] = CP.PointNo;
    slot[ofsStartHour] = CP.StartHour;
    slot[ofsStartMin] = CP.StartMin;
    slot[ofsStartSec] = CP.StartSec;
    slot[ofsEndHour] = CP.EndHour;
    slot[ofsEndMin] = CP.EndMin;
    slot[ofsEndSec] = CP.EndSec;
    slot[ofsWeekDays] = CP.WeekDays;
    slot[ofsExtDevices] = CP.ExtDevices;
    slot[ofsAmps] = CP.Amps;
    slot[ofsModeFlags] = CP.ModeFlags;
    slot[ofsPointType] = CP.PointType;
    std::uint8_t* area = slot + ofsSongs;
    // Cleared first so that words the new type doesn't use hold no remains of the previous timer;
    // a range fills two of the ten words.
    std::fill(area, area + TypeAreaSize, 0);
    switch (CP.PointType) {
        case ptRecSeg:
            area[0] = CP.RecSeg;
            break;
        case ptRadio:
            area[0] = CP.RadioNo;
            break;
        case ptMemSong:
            if (CP.ModeFlags & mfRange) {
                PutWord(area, CP.SongFrom);
                PutWord(area + 2, CP.SongTo);
            } else {
                for (std::size_t i = 0; i < SongCount; ++i) PutWord(area + 2 * i, CP.Songs[i]);
            }
            break;
        default:
            break;
    }
    for (std::size_t u = 0; u < ZoneUnitCount; ++u) PutWord(slot + ofsZones + 2 * u, CP.Zones[u]);
}
