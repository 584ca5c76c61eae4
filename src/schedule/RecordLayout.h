#pragma once
// The 64-byte timer record as the machine reads it from the timer file. Multi-byte numbers are
// little-endian; times are packed BCD (high nibble tens, low nibble units).

#include <cstddef>
#include <cstdint>

constexpr std::size_t RecordSize = 64;

// Times of day in seconds run from 0 to this, exclusive.
constexpr int SecondsPerDay = 24 * 60 * 60;

// One packed BCD time byte; a nibble above 9 reads as its raw value.
constexpr int fromBcd(std::uint8_t b) {
    return (b >> 4) * 10 + (b & 0x0F);
}
constexpr std::uint8_t toBcd(int v) {
    return static_cast<std::uint8_t>((v / 10) << 4 | v % 10);
}

// Byte offsets inside one record.
namespace Field {
constexpr std::size_t Number = 0;  // the timer's number; 0 and 0xFF mark an empty slot
constexpr std::size_t StartHour = 1;
constexpr std::size_t StartMinute = 2;
constexpr std::size_t StartSecond = 3;
constexpr std::size_t EndHour = 4;
constexpr std::size_t EndMinute = 5;
constexpr std::size_t EndSecond = 6;
constexpr std::size_t TypeArea = 7;  // ten 16-bit words whose use depends on the type
constexpr std::size_t WeekDays = 27;
constexpr std::size_t Devices = 28;
constexpr std::size_t Amps = 29;
constexpr std::size_t Modes = 30;
constexpr std::size_t Type = 31;
constexpr std::size_t Zones = 32;  // sixteen 16-bit zone masks, one per unit
}  // namespace Field

constexpr std::size_t TrackCount = 10;
constexpr std::size_t TypeAreaSize = 2 * TrackCount;
constexpr std::size_t ZoneUnitCount = 16;

// A stored type byte may hold any value; anything above Radio counts as no timer.
enum class TimerType : std::uint8_t { None, Tracks, Device, Segment, Radio };

constexpr std::uint8_t toByte(TimerType type) {
    return static_cast<std::uint8_t>(type);
}

// Bits of the mode byte.
namespace ModeFlag {
constexpr std::uint8_t Period = 0x01;  // from start to end time; else a moment
constexpr std::uint8_t Range = 0x02;   // a range of tracks; else ten track numbers
constexpr std::uint8_t Random = 0x04;  // random play; else in sequence
}  // namespace ModeFlag

constexpr std::uint8_t EraseByte = 0xFF;

inline std::uint16_t readWord(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline void writeWord(std::uint8_t* p, std::uint16_t w) {
    p[0] = static_cast<std::uint8_t>(w & 0xFF);
    p[1] = static_cast<std::uint8_t>(w >> 8);
}

// A record holds no timer when its number is 0 or 0xFF or its type is None or above Radio.
inline bool isEmptyRecord(const std::uint8_t* record) {
    const std::uint8_t number = record[Field::Number];
    const std::uint8_t type = record[Field::Type];
    return number == 0 || number == EraseByte || type == toByte(TimerType::None) ||
           type > toByte(TimerType::Radio);
}

// Devices 1 to 3: every commit of a timer sets these bits.
constexpr std::uint8_t AllDevices = 0x07;

// Exactly what committing an untouched empty slot stores: a track timer with its slot's
// number, no track, no weekday, no zone, all three device bits. Paging past a slot leaves one.
inline bool isBlankRecord(const std::uint8_t* record, int slot) {
    if (record[Field::Number] != slot || record[Field::Devices] != AllDevices ||
        record[Field::Type] != toByte(TimerType::Tracks))
        return false;
    for (std::size_t i = 1; i < RecordSize; ++i)
        if (i != Field::Devices && i != Field::Type && record[i] != 0) return false;
    return true;
}
