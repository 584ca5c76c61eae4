#pragma once
// One timer decoded from its record: what the editor shows and edits, with its load from and
// store into a slot of a schedule.

#include <cstdint>

#include "schedule/RecordLayout.h"
#include "schedule/Schedule.h"

struct Timer {
    std::uint8_t number = EraseByte;
    std::uint8_t startHour = 0, startMinute = 0, startSecond = 0;  // packed BCD
    std::uint8_t endHour = 0, endMinute = 0, endSecond = 0;
    std::uint16_t tracks[TrackCount] = {};  // the type area read as ten track numbers
    std::uint8_t weekDays = 0;
    std::uint16_t zones[ZoneUnitCount] = {};
    std::uint8_t zoneUnit = 0;  // unit whose mask the zone boxes show; never stored
    std::uint8_t devices = 0;
    std::uint8_t amps = 0;
    std::uint8_t modes = 0;
    TimerType type = TimerType::None;
    std::uint16_t firstTrack = 0, lastTrack = 0;  // the track range of a Tracks timer
    std::uint8_t segment = 0;                     // of a Segment timer
    std::uint8_t station = 0;                     // of a Radio timer

    // Empties the content; keeps the number, the zone unit, the modes and the type.
    void clearContent();
};

// Both slot operations work on timer `number` of `program`. A program outside 1..8 is reset to
// 1 in the caller's variable; the number is clamped to 1..99, so slot 100 is never reached.
// Loading makes an unknown type byte "no timer" in the slot itself.
void loadTimer(Timer& timer, Schedule& schedule, std::uint8_t& program, int number);
void storeTimer(const Timer& timer, Schedule& schedule, std::uint8_t& program, int number);
// The timer of one record as loadTimer decodes it into a fresh Timer, without touching the
// record.
Timer decodeTimer(const std::uint8_t* record);
// The timer into one record as storeTimer stores it into a slot.
void encodeTimer(const Timer& timer, std::uint8_t* record);
