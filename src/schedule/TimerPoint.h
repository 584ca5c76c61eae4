#pragma once
// The 64-byte timer record as the machine reads it from the timer file. Multi-byte numbers are
// little-endian; times are packed BCD (high nibble tens, low nibble units).

#include <cstddef>
#include <cstdint>

constexpr std::size_t PointSize = 64;

// Byte offsets inside one record.
constexpr std::size_t ofsPointNo = 0;
constexpr std::size_t ofsStartHour = 1;
constexpr std::size_t ofsStartMin = 2;
constexpr std::size_t ofsStartSec = 3;
constexpr std::size_t ofsEndHour = 4;
constexpr std::size_t ofsEndMin = 5;
constexpr std::size_t ofsEndSec = 6;
constexpr std::size_t ofsSongs = 7;  // ten 16-bit words, the type-dependent area
constexpr std::size_t SongCount = 10;
constexpr std::size_t TypeAreaSize = 2 * SongCount;
constexpr std::size_t ofsWeekDays = 27;
constexpr std::size_t ofsExtDevices = 28;
constexpr std::size_t ofsAmps = 29;
constexpr std::size_t ofsModeFlags = 30;
constexpr std::size_t ofsPointType = 31;
constexpr std::size_t ofsZones = 32;  // sixteen 16-bit zone masks, one per unit
constexpr std::size_t ZoneUnitCount = 16;

// PointType values; anything above ptRadio counts as no timer.
constexpr std::uint8_t ptNone = 0;
constexpr std::uint8_t ptMemSong = 1;
constexpr std::uint8_t ptExtDevice = 2;
constexpr std::uint8_t ptRecSeg = 3;
constexpr std::uint8_t ptRadio = 4;

// ModeFlags bits.
constexpr std::uint8_t mfPeriod = 0x01;
constexpr std::uint8_t mfRange = 0x02;
constexpr std::uint8_t mfRandom = 0x04;

constexpr std::uint8_t EraseByte = 0xFF;

inline std::uint16_t GetWord(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline void PutWord(std::uint8_t* p, std::uint16_t w) {
    p[0] = static_cast<std::uint8_t>(w & 0xFF);
    p[1] = static_cast<std::uint8_t>(w >> 8);
}

// A record holds no timer when its number is 0 or 0xFF or its type is 0 or above 4.
inline bool IsEmptyPoint(const std::uint8_t* point) {
    std::uint8_t no = point[ofsPointNo];
    std::uint8_t type = point[ofsPointType];
    return no == 0 || no == EraseByte || type == ptNone || type > ptRadio;
}
