/*
 * Turns a timer record into a TextTimer and back without losing a byte. textTimerOf decodes the
 * fields, encodes them again with encodeFields, and keeps each byte that comes out different with
 * its offset. encodeTextTimer makes the same fields and lays those bytes over them. Both
 * directions share encodeFields, so they have to keep agreeing on it.
 */
#include "textform/TextTimer.h"

#include <string>

#include "platform/TextFormat.h"
#include "schedule/Timer.h"

namespace {

constexpr std::uint8_t DayBits = 0x7F;
constexpr std::uint8_t AmpBits = 0x03;

// Both digits of each byte are tested before fromBcd, so 0x1A is refused instead of being
// converted. The bytes 08 30 00 give (8 * 60 + 30) * 60 = 30600.
std::optional<int> clockSeconds(const std::uint8_t* bytes) {
    for (int i = 0; i < 3; ++i)
        if ((bytes[i] >> 4) > 9 || (bytes[i] & 0x0F) > 9) return std::nullopt;
    const int h = fromBcd(bytes[0]), m = fromBcd(bytes[1]), s = fromBcd(bytes[2]);
    if (h > 23 || m > 59 || s > 59) return std::nullopt;
    return (h * 60 + m) * 60 + s;
}

// A missing time becomes 00:00:00. Unreadable bytes differ from that and so end up in otherBytes.
void setClock(std::uint8_t& hour, std::uint8_t& minute, std::uint8_t& second,
              std::optional<int> seconds) {
    const int s = seconds.value_or(0);
    hour = toBcd(s / 3600);
    minute = toBcd(s / 60 % 60);
    second = toBcd(s % 60);
}

// The fields alone, without the other bytes.
void encodeFields(const TextTimer& t, std::uint8_t* record) {
    Timer timer;
    timer.number = t.number;
    timer.type = t.type;
    setClock(timer.startHour, timer.startMinute, timer.startSecond, t.start);
    setClock(timer.endHour, timer.endMinute, timer.endSecond, t.end);
    const bool tracks = t.type == TimerType::Tracks;
    // Range and random are set for tracks only. If another type has these bits in its record, the
    // modes byte differs and is kept whole.
    timer.modes = static_cast<std::uint8_t>((t.period ? ModeFlag::Period : 0) |
                                            (tracks && t.range ? ModeFlag::Range : 0) |
                                            (tracks && t.random ? ModeFlag::Random : 0));
    for (std::size_t i = 0; i < t.tracks.size() && i < TrackCount; ++i)
        timer.tracks[i] = t.tracks[i];
    timer.firstTrack = t.firstTrack;
    timer.lastTrack = t.lastTrack;
    timer.segment = t.segment;
    timer.station = t.station;
    timer.weekDays = t.days & DayBits;
    for (std::size_t u = 0; u < ZoneUnitCount; ++u) timer.zones[u] = t.zones[u];
    timer.devices = t.devices & AllDevices;
    timer.amps = t.amps & AmpBits;
    encodeTimer(timer, record);
}

bool anyByte(const std::uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i)
        if (bytes[i]) return true;
    return false;
}

}  // namespace

TextTimer textTimerOf(const std::uint8_t* record, int slot) {
    TextTimer t;
    t.slot = slot;
    t.number = record[Field::Number];
    t.type = static_cast<TimerType>(record[Field::Type]);
    const std::uint8_t modes = record[Field::Modes];
    t.start = clockSeconds(record + Field::StartHour);
    t.period = (modes & ModeFlag::Period) != 0;
    // A moment has an end only when one of its end bytes is not zero; a period has one even at
    // 00:00:00.
    t.hasEnd = t.period || anyByte(record + Field::EndHour, 3);
    if (t.hasEnd) t.end = clockSeconds(record + Field::EndHour);
    t.days = record[Field::WeekDays] & DayBits;
    if (t.type == TimerType::Tracks) {
        t.range = (modes & ModeFlag::Range) != 0;
        t.random = (modes & ModeFlag::Random) != 0;
        if (t.range) {
            t.firstTrack = readWord(record + Field::TypeArea);
            t.lastTrack = readWord(record + Field::TypeArea + 2);
        } else {
            // Only zeros at the end are dropped: 5, 0, 7, 0 and zeros after it become 5, 0, 7, so
            // each track keeps its place.
            for (std::size_t i = 0; i < TrackCount; ++i)
                t.tracks.push_back(readWord(record + Field::TypeArea + 2 * i));
            while (!t.tracks.empty() && t.tracks.back() == 0) t.tracks.pop_back();
        }
    }
    if (t.type == TimerType::Segment) t.segment = record[Field::TypeArea];
    if (t.type == TimerType::Radio) t.station = record[Field::TypeArea];
    for (std::size_t u = 0; u < ZoneUnitCount; ++u)
        t.zones[u] = readWord(record + Field::Zones + 2 * u);
    t.devices = record[Field::Devices] & AllDevices;
    t.amps = record[Field::Amps] & AmpBits;
    // encodeTimer has to fill the whole record, since this array starts without values and every
    // byte is compared. A day byte of 0x83 gives days 0x03, and the byte 0x83 is kept beside it.
    std::uint8_t made[RecordSize];
    encodeFields(t, made);
    for (std::size_t i = 0; i < RecordSize; ++i)
        if (made[i] != record[i]) t.otherBytes.emplace_back(static_cast<int>(i), record[i]);
    return t;
}

void encodeTextTimer(const TextTimer& timer, std::uint8_t* record) {
    // The fields come first because they write the whole record and would wipe out the other
    // bytes. Offsets must lie below RecordSize.
    encodeFields(timer, record);
    for (const auto& [offset, byte] : timer.otherBytes)
        record[static_cast<std::size_t>(offset)] = byte;
}

// Expects seconds within one day: 30600 gives "08:30:00".
std::string clockOf(int seconds) {
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" +
           twoDigits(seconds % 60);
}
