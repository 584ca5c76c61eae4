#pragma once
// One timer record as the text form says it: the fields a person reads and writes, and the
// bytes of the record those fields do not make, so that the two together give the record back.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "schedule/RecordLayout.h"

struct TextTimer {
    int slot = 1;
    std::uint8_t number = 1;
    TimerType type = TimerType::Tracks;
    std::optional<int> start;  // seconds of the day; nothing when the bytes are no time of day
    bool hasEnd = false;       // the end is said: a period's, or a moment's that is not zero
    std::optional<int> end;
    bool period = false;
    std::uint8_t days = 0;  // bit 0 Monday .. bit 6 Sunday
    // Memory tracks: the ten tracks in their places (trailing zeros left out), or a range.
    std::vector<std::uint16_t> tracks;
    bool range = false;
    std::uint16_t firstTrack = 0, lastTrack = 0;
    bool random = false;
    std::uint8_t segment = 0;
    std::uint8_t station = 0;
    std::array<std::uint16_t, ZoneUnitCount> zones{};  // bit n: zone n + 1, per unit
    std::uint8_t devices = AllDevices;                 // devices 1 to 3
    std::uint8_t amps = 0;                             // bit 0 amplifiers 1/2, bit 1 3/4
    // Offsets in the record and the bytes there that the fields above do not make.
    std::vector<std::pair<int, std::uint8_t>> otherBytes;
};

// The record of a timer (number not 0 or 0xFF, type 1 to 4) as the text says it.
TextTimer textTimerOf(const std::uint8_t* record, int slot);
// The record the fields make, as the editor stores a timer, with the other bytes over them.
void encodeTextTimer(const TextTimer& timer, std::uint8_t* record);

// "08:00:00".
std::string clockOf(int seconds);
