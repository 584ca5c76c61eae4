#pragma once
// The working record: one decoded timer that the editor shows and edits, with its load from
// and store into the current program's slot.

#include <cstdint>

#include "TimerPoint.h"

struct TWorkPoint {
    std::uint8_t PointNo = EraseByte;
    std::uint8_t StartHour = 0, StartMin = 0, StartSec = 0;
    std::uint8_t EndHour = 0, EndMin = 0, EndSec = 0;
    std::uint16_t Songs[SongCount] = {};
    std::uint8_t WeekDays = 0;
    std::uint16_t Zones[ZoneUnitCount] = {};
    std::uint8_t ZoneUnit = 0;  // unit whose mask the zone boxes show; never stored
    std::uint8_t ExtDevices = 0;
    std::uint8_t Amps = 0;
    std::uint8_t ModeFlags = 0;
    std::uint8_t PointType = ptNone;
    std::uint16_t SongFrom = 0, SongTo = 0;  // track range of a type-1 timer
    std::uint8_t RecSeg = 0;                 // segment of a type-3 timer
    std::uint8_t RadioNo = 0;                // station of a type-4 timer
};

// Both slot operations work on program CurProg (reset to 1 when outside 1..8) and timer n,
// where 0 stands for CurPoint; the timer number is clamped to 1..99 without touching CurPoint.
void LoadBuftoCP(TWorkPoint& CP, std::uint8_t& CurProg, std::uint8_t CurPoint, std::uint8_t n);
void SaveCPtoBuf(const TWorkPoint& CP, std::uint8_t& CurProg, std::uint8_t CurPoint,
                 std::uint8_t n);
// The timer of one record as LoadBuftoCP decodes it into a fresh working record, without
// touching the record.
TWorkPoint DecodePoint(const std::uint8_t* record);
// Empties the content; keeps PointNo, ZoneUnit, ModeFlags and PointType.
void ClearCP(TWorkPoint& CP);
