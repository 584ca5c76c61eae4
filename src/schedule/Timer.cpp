/*
 * Converts between 64-byte records and Timer values, field by field. loadTimer and storeTimer find
 * their slot through slotOf, then share decodeInto and encodeTimer with the callers that hold a
 * bare record. The type byte steers both directions: it settles whether there is a timer at all
 * and how the twenty bytes of the type area are used. Decoding can change the record it is given,
 * so decodeTimer works on a copy.
 */
#include "schedule/Timer.h"

#include <algorithm>

namespace {

// record() checks nothing, so both values are brought into range before the offset is computed:
// number 100 becomes 99, program 9 becomes 1.
std::uint8_t* slotOf(Schedule& schedule, std::uint8_t& program, int number) {
    number = std::clamp(number, 1, TimersPerProgram);
    if (program == 0 || program > ProgramCount) program = 1;
    return schedule.record(program, number);
}

std::uint8_t lowByte(std::uint16_t w) {
    return static_cast<std::uint8_t>(w & 0xFF);
}

// Decodes one record; an unknown type is made "no timer" in the record itself.
void decodeInto(Timer& timer, std::uint8_t* record) {
    // Done before the empty check, so that a type such as 9 takes the no-timer path and is not
    // cast to a TimerType without a name.
    if (record[Field::Type] > toByte(TimerType::Radio))
        record[Field::Type] = toByte(TimerType::None);
    timer.number = record[Field::Number];
    if (timer.number == EraseByte || timer.number == 0 ||
        record[Field::Type] == toByte(TimerType::None)) {
        // clearContent leaves modes and type alone, so both are reset here; otherwise a reused
        // Timer would keep those of the slot loaded before.
        timer.clearContent();
        timer.modes = 0;
        timer.type = TimerType::None;
        return;
    }
    timer.startHour = record[Field::StartHour];
    timer.startMinute = record[Field::StartMinute];
    timer.startSecond = record[Field::StartSecond];
    timer.endHour = record[Field::EndHour];
    timer.endMinute = record[Field::EndMinute];
    timer.endSecond = record[Field::EndSecond];
    // Read for each type of timer, because segment, station and track range are taken from these
    // words below.
    for (std::size_t i = 0; i < TrackCount; ++i)
        timer.tracks[i] = readWord(record + Field::TypeArea + 2 * i);
    timer.weekDays = record[Field::WeekDays];
    timer.devices = record[Field::Devices];
    timer.amps = record[Field::Amps];
    timer.modes = record[Field::Modes];
    timer.type = static_cast<TimerType>(record[Field::Type]);
    // Area bytes 05 01 give tracks[0] = 0x0105 = 261, of which a segment or station keeps the low
    // byte, 5.
    if (timer.type == TimerType::Segment) timer.segment = lowByte(timer.tracks[0]);
    if (timer.type == TimerType::Radio) timer.station = lowByte(timer.tracks[0]);
    if (timer.type == TimerType::Tracks && (timer.modes & ModeFlag::Range)) {
        timer.firstTrack = timer.tracks[0];
        timer.lastTrack = timer.tracks[1];
    }
    for (std::size_t u = 0; u < ZoneUnitCount; ++u)
        timer.zones[u] = readWord(record + Field::Zones + 2 * u);
}

// The type area as the timer's type uses it; unused bytes are zero.
void encodeTypeArea(const Timer& timer, std::uint8_t* area) {
    std::fill(area, area + TypeAreaSize, 0);
    switch (timer.type) {
        case TimerType::Segment:
            area[0] = timer.segment;
            break;
        case TimerType::Radio:
            area[0] = timer.station;
            break;
        case TimerType::Tracks:
            // A range fills the first four bytes and leaves tracks unused: 3 to 300 is stored as
            // 03 00 2C 01.
            if (timer.modes & ModeFlag::Range) {
                writeWord(area, timer.firstTrack);
                writeWord(area + 2, timer.lastTrack);
            } else {
                for (std::size_t i = 0; i < TrackCount; ++i)
                    writeWord(area + 2 * i, timer.tracks[i]);
            }
            break;
        default:
            break;
    }
}

}  // namespace

void Timer::clearContent() {
    startHour = startMinute = startSecond = 0;
    endHour = endMinute = endSecond = 0;
    std::fill(std::begin(tracks), std::end(tracks), 0);
    weekDays = devices = amps = 0;
    firstTrack = lastTrack = 0;
    segment = station = 0;
    std::fill(std::begin(zones), std::end(zones), 0);
}

void loadTimer(Timer& timer, Schedule& schedule, std::uint8_t& program, int number) {
    decodeInto(timer, slotOf(schedule, program, number));
}

Timer decodeTimer(const std::uint8_t* record) {
    std::uint8_t copy[RecordSize];
    std::copy(record, record + RecordSize, copy);
    Timer timer;
    decodeInto(timer, copy);
    return timer;
}

void storeTimer(const Timer& timer, Schedule& schedule, std::uint8_t& program, int number) {
    encodeTimer(timer, slotOf(schedule, program, number));
}

void encodeTimer(const Timer& timer, std::uint8_t* record) {
    if (timer.type == TimerType::None) {
        // An empty timer only marks the slot empty; the rest keeps what it held.
        record[Field::Number] = 0;
        record[Field::Type] = toByte(TimerType::None);
        return;
    }
    // The number comes from the timer, not from the slot storeTimer was given, so the caller must
    // have set it; with 0 or 0xFF the slot reads as empty whatever its type.
    record[Field::Number] = timer.number;
    record[Field::StartHour] = timer.startHour;
    record[Field::StartMinute] = timer.startMinute;
    record[Field::StartSecond] = timer.startSecond;
    record[Field::EndHour] = timer.endHour;
    record[Field::EndMinute] = timer.endMinute;
    record[Field::EndSecond] = timer.endSecond;
    record[Field::WeekDays] = timer.weekDays;
    record[Field::Devices] = timer.devices;
    record[Field::Amps] = timer.amps;
    record[Field::Modes] = timer.modes;
    record[Field::Type] = toByte(timer.type);
    encodeTypeArea(timer, record + Field::TypeArea);
    for (std::size_t u = 0; u < ZoneUnitCount; ++u)
        writeWord(record + Field::Zones + 2 * u, timer.zones[u]);
}
