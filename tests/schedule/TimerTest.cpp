/*
 * Moves timers between the byte records of a schedule and the unpacked Timer, and checks both
 * directions at the level of single bytes. A test usually fills a slot through putRecord, loads it
 * into the fixture's timer, changes or saves that timer, then inspects the raw slot. The schedule,
 * the timer and the current program and timer number are shared by the fixture's helpers, so a
 * load leaves its result for the next save. Several tests rely on this reuse to show which fields
 * a load replaces and which it leaves alone.
 */
#include "schedule/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "schedule/Schedule.h"

namespace {

class TimerRecord : public ::testing::Test {
protected:
    // Clearing leaves the slots erased: the tests read 0xFF from bytes that nothing has written,
    // so a stored zero can be told from an untouched byte.
    void SetUp() override { schedule.clear(); }

    std::uint8_t* slot(int p, int n) { return schedule.record(p, n); }
    // A copy, unlike slot(), which points into the live record. A snapshot taken before a load or
    // save therefore keeps the old bytes for comparison.
    std::vector<std::uint8_t> bytes(int p, int n) { return {slot(p, n), slot(p, n) + RecordSize}; }
    // Timer n, or the current one for 0, as the editor addresses them.
    void load(int n) { loadTimer(timer, schedule, program, n == 0 ? timerNumber : n); }
    // The conditional mixes a std::uint8_t with an int and yields a plain int value, so
    // timerNumber itself can't be changed by the call. The program is passed as the variable and
    // can come back corrected.
    void save(int n) { storeTimer(timer, schedule, program, n == 0 ? timerNumber : n); }

    // A filled record: every byte distinct, so misplaced fields show.
    void putRecord(int p, int n, std::uint8_t type, std::uint8_t mode) {
        // The pattern goes in first and the three meaningful bytes after it, or the loop would
        // overwrite them. Byte 7, for example, holds 0x47. The type is a raw byte so that values
        // outside TimerType can be written too.
        std::uint8_t* s = slot(p, n);
        for (std::size_t i = 0; i < RecordSize; ++i) s[i] = static_cast<std::uint8_t>(0x40 + i);
        s[Field::Number] = static_cast<std::uint8_t>(n);
        s[Field::Modes] = mode;
        s[Field::Type] = type;
    }

    Schedule schedule;
    Timer timer;
    std::uint8_t program = 1;
    std::uint8_t timerNumber = 1;
};

// Loading is not read-only: type 9 is unknown, so the load also writes 0 over the type byte in the
// schedule. The number survives, but the start hour reads 0 although its byte held 0x41.
TEST_F(TimerRecord, UnknownTypeIsZeroedInTheImageAndLoadsEmpty) {
    putRecord(1, 1, 9, ModeFlag::Period);
    load(0);
    EXPECT_EQ(slot(1, 1)[Field::Type], 0);
    EXPECT_EQ(timer.type, TimerType::None);
    EXPECT_EQ(timer.modes, 0);
    EXPECT_EQ(timer.number, 1);
    EXPECT_EQ(timer.startHour, 0);
}

TEST_F(TimerRecord, ErasedSlotLoadsAsClearedRecordAndKeepsZoneUnit) {
    // Stale values are planted first, because loading an empty slot has to wipe what the previous
    // timer left. The zone unit is not part of the record and must survive.
    timer.zoneUnit = 3;
    timer.startHour = 0x12;
    timer.zones[5] = 0x1234;
    timer.segment = 7;
    load(0);
    EXPECT_EQ(timer.number, 0xFF);
    EXPECT_EQ(timer.type, TimerType::None);
    EXPECT_EQ(timer.modes, 0);
    EXPECT_EQ(timer.startHour, 0);
    EXPECT_EQ(timer.zones[5], 0);
    EXPECT_EQ(timer.segment, 0);
    EXPECT_EQ(timer.zoneUnit, 3);
}

TEST_F(TimerRecord, EmptyByNumberOrTypeWhateverTheRestHolds) {
    // Both numbers mark a slot as empty even with a valid type behind them. The raw number is
    // still handed over, while the weekdays read 0 instead of the 0x5B in the record.
    for (std::uint8_t no : {0x00, 0xFF}) {
        putRecord(1, 2, toByte(TimerType::Radio), ModeFlag::Period);
        slot(1, 2)[Field::Number] = no;
        load(2);
        EXPECT_EQ(timer.type, TimerType::None) << int(no);
        EXPECT_EQ(timer.number, no);
        EXPECT_EQ(timer.weekDays, 0);
    }
    // The other way to be empty: a usable number with type None.
    putRecord(1, 2, toByte(TimerType::None), ModeFlag::Period);
    load(2);
    EXPECT_EQ(timer.type, TimerType::None);
    EXPECT_EQ(timer.number, 2);
}

TEST_F(TimerRecord, LoadDecodesEveryField) {
    // Expected values follow from the fill, where byte i holds 0x40 + i and words have their low
    // byte first. Track 0 sits in bytes 7 and 8, 0x47 and 0x48, and so reads 0x4847; zone word 15
    // takes bytes 62 and 63.
    putRecord(2, 7, toByte(TimerType::Tracks), ModeFlag::Period | ModeFlag::Random);
    program = 2;
    timerNumber = 7;
    load(0);
    EXPECT_EQ(timer.number, 7);
    EXPECT_EQ(timer.startHour, 0x41);
    EXPECT_EQ(timer.endSecond, 0x46);
    EXPECT_EQ(timer.tracks[0], 0x4847);
    EXPECT_EQ(timer.tracks[9], 0x5A59);
    EXPECT_EQ(timer.weekDays, 0x5B);
    EXPECT_EQ(timer.devices, 0x5C);
    EXPECT_EQ(timer.amps, 0x5D);
    EXPECT_EQ(timer.modes, ModeFlag::Period | ModeFlag::Random);
    EXPECT_EQ(timer.type, TimerType::Tracks);
    EXPECT_EQ(timer.zones[0], 0x6160);
    EXPECT_EQ(timer.zones[15], 0x7F7E);
}

// Segment, track range and station share the bytes from 7 on, so the type decides which field they
// fill. A load of a non-empty record leaves the fields of other types as they were, which is why
// one timer is carried through all four loads.
TEST_F(TimerRecord, SpecialFieldsComeOnlyFromTheirOwnType) {
    putRecord(1, 1, toByte(TimerType::Segment), 0);
    slot(1, 1)[7] = 2;
    load(1);
    EXPECT_EQ(timer.segment, 2);

    putRecord(1, 2, toByte(TimerType::Tracks), 0);  // ten tracks: segment, range stay
    timer.firstTrack = 11;
    load(2);
    EXPECT_EQ(timer.segment, 2);
    EXPECT_EQ(timer.firstTrack, 11);

    // With the Range flag the words at bytes 7 and 9 become first and last track. The track list
    // is decoded from the same bytes as well, so its first two entries show 12 and 300.
    putRecord(1, 3, toByte(TimerType::Tracks), ModeFlag::Range);
    writeWord(slot(1, 3) + 7, 12);
    writeWord(slot(1, 3) + 9, 300);
    load(3);
    EXPECT_EQ(timer.firstTrack, 12);
    EXPECT_EQ(timer.lastTrack, 300);
    EXPECT_EQ(timer.tracks[0], 12);
    EXPECT_EQ(timer.tracks[1], 300);
    EXPECT_EQ(timer.segment, 2);

    putRecord(1, 4, toByte(TimerType::Radio), ModeFlag::Period);
    slot(1, 4)[7] = 42;
    load(4);
    EXPECT_EQ(timer.station, 42);
    EXPECT_EQ(timer.segment, 2);
    EXPECT_EQ(timer.lastTrack, 300);
}

// Storing back what was loaded zeroes only the part of bytes 7..26 that the type leaves unused.
TEST_F(TimerRecord, RoundTripZeroesOnlyTheUnusedTypeArea) {
    const struct {
        TimerType type;
        std::uint8_t mode;
        std::size_t keptAreaBytes;  // leading bytes of the type area that survive
    } rows[] = {
        {TimerType::Tracks, 0, 20},
        {TimerType::Tracks, ModeFlag::Range, 4},
        {TimerType::Tracks, ModeFlag::Range | ModeFlag::Period, 4},
        {TimerType::Device, ModeFlag::Period, 0},
        {TimerType::Segment, 0, 1},
        {TimerType::Radio, ModeFlag::Period, 1},
    };
    for (const auto& r : rows) {
        // Refilling the slot in each row gives the area non-zero bytes again, so a zero found
        // after the save was put there by the save.
        putRecord(1, 5, toByte(r.type), r.mode);
        auto before = bytes(1, 5);
        load(5);
        save(5);
        auto after = bytes(1, 5);
        for (std::size_t i = 0; i < RecordSize; ++i) {
            // With 4 bytes kept, bytes 7 to 10 survive and 11 to 26 must be zero. With 20 kept the
            // range is empty and the whole record must come back unchanged.
            bool zeroed =
                i >= Field::TypeArea + r.keptAreaBytes && i < Field::TypeArea + TypeAreaSize;
            EXPECT_EQ(after[i], zeroed ? 0 : before[i])
                << "type " << int(r.type) << " mode " << int(r.mode) << " byte " << i;
        }
    }
}

TEST_F(TimerRecord, TypeSpecificPacking) {
    // The number stays 1 while the saves go to slots 1 to 5: the argument picks the slot, not the
    // number inside the timer.
    timer.number = 1;
    timer.type = TimerType::Segment;
    timer.segment = 2;
    // Tracks are filled with a marker so that any of them leaking into a segment record would show
    // up in bytes 8 to 26.
    std::fill(std::begin(timer.tracks), std::end(timer.tracks), 0xABCD);
    save(1);
    EXPECT_EQ(slot(1, 1)[7], 0x02);
    EXPECT_EQ(slot(1, 1)[8], 0x00);
    for (int i = 9; i <= 26; ++i) EXPECT_EQ(slot(1, 1)[i], 0) << i;

    timer.type = TimerType::Tracks;
    timer.modes = ModeFlag::Range;
    timer.firstTrack = 12;
    timer.lastTrack = 300;
    save(2);
    // Two words, low byte first: 12 is 0C 00, and 300 is 0x012C, stored as 2C 01.
    const std::uint8_t range[] = {0x0C, 0x00, 0x2C, 0x01};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(slot(1, 2)[7 + i], range[i]) << i;
    for (int i = 11; i <= 26; ++i) EXPECT_EQ(slot(1, 2)[i], 0) << i;

    timer.modes = 0;
    // Gives 1, 101, 201 up to 901. From 301 on the high byte is used too, so a lost or swapped
    // byte is noticed.
    for (int i = 0; i < 10; ++i) timer.tracks[i] = static_cast<std::uint16_t>(100 * i + 1);
    save(3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(readWord(slot(1, 3) + 7 + 2 * i), 100 * i + 1) << i;

    // A device timer has no data of its own in this area, so the track numbers still held by the
    // timer must not reach the record.
    timer.type = TimerType::Device;
    save(4);
    for (int i = 7; i <= 26; ++i) EXPECT_EQ(slot(1, 4)[i], 0) << i;

    timer.type = TimerType::Radio;
    timer.station = 99;
    save(5);
    EXPECT_EQ(slot(1, 5)[7], 99);
    EXPECT_EQ(slot(1, 5)[8], 0);
}

TEST_F(TimerRecord, ZoneMasksAreLittleEndianPerUnit) {
    timer.number = 1;
    timer.type = TimerType::Tracks;
    // The word for unit u starts at byte 32 + 2 * u, low byte first, so unit 15 ends up in bytes
    // 62 and 63.
    timer.zones[0] = 0x8005;  // zones 1, 3 and G of unit 0
    timer.zones[15] = 0x0102;
    save(1);
    EXPECT_EQ(slot(1, 1)[32], 0x05);
    EXPECT_EQ(slot(1, 1)[33], 0x80);
    EXPECT_EQ(slot(1, 1)[62], 0x02);
    EXPECT_EQ(slot(1, 1)[63], 0x01);
}

// Without a type the remaining bytes keep the 0xFF of the erased slot. Such a slot still loads as
// empty, now with number 0 instead of 0xFF.
TEST_F(TimerRecord, TypeZeroStoreTouchesOnlyNumberAndType) {
    timer = Timer{};
    timer.zones[0] = 0xFFFF;
    save(1);
    auto b = bytes(1, 1);
    for (std::size_t i = 0; i < RecordSize; ++i)
        EXPECT_EQ(b[i], (i == 0 || i == 31) ? 0x00 : 0xFF) << i;
    load(1);
    EXPECT_EQ(timer.type, TimerType::None);
    EXPECT_EQ(timer.number, 0);
}

// What the commit step makes of an erased slot that was shown and left untouched: the display
// turns it into a type-1 timer and the transfer sets the timer number and the device bits.
TEST_F(TimerRecord, ErasedSlotShownAndLeftIsStoredAsTypeOne) {
    timerNumber = 17;
    // The load of the erased slot zeroes the timer, which is why the bytes not set below are
    // expected as 0 and not 0xFF. The type must be set before saving, since a timer of type None
    // would write just its number and type.
    load(0);
    timer.type = TimerType::Tracks;
    timer.number = timerNumber;
    timer.devices |= 0x07;
    save(0);
    auto b = bytes(1, 17);
    for (std::size_t i = 0; i < RecordSize; ++i) {
        std::uint8_t expected = 0;
        if (i == 0) expected = 17;
        if (i == 28) expected = 0x07;
        if (i == 31) expected = 0x01;
        EXPECT_EQ(b[i], expected) << i;
    }
}

TEST_F(TimerRecord, DeleteWithNumberZeroEmptiesTheSlot) {
    putRecord(1, 8, toByte(TimerType::Tracks), 0);
    load(8);
    // Zeroing the number is enough to delete: the type byte is still stored as Tracks, yet the
    // slot counts as empty.
    timer.number = 0;
    save(30);
    EXPECT_EQ(slot(1, 30)[0], 0);
    EXPECT_EQ(slot(1, 30)[Field::Type], toByte(TimerType::Tracks));
    EXPECT_TRUE(isEmptyRecord(slot(1, 30)));
    load(30);
    EXPECT_EQ(timer.type, TimerType::None);
}

TEST_F(TimerRecord, IndexClamps) {
    timer.number = 42;
    timer.type = TimerType::Radio;
    // Numbers above 99 fall back to 99, so 150 lands there.
    save(150);
    EXPECT_EQ(slot(1, 99)[0], 42);
    EXPECT_EQ(slot(1, 100)[0], 0xFF);  // slot 100 is never reached

    putRecord(1, 1, toByte(TimerType::Radio), ModeFlag::Period);
    // Number 0 as the current timer gives slot 1, and 200 below gives slot 99, where the 42 was
    // stored above.
    timerNumber = 0;
    load(0);
    EXPECT_EQ(timer.number, 1);
    EXPECT_EQ(timerNumber, 0);

    timerNumber = 200;
    load(0);
    EXPECT_EQ(timer.number, 42);
    EXPECT_EQ(timerNumber, 200);

    putRecord(1, 3, toByte(TimerType::Segment), 0);
    // An invalid program becomes 1, not the nearest valid one, and the caller's variable is
    // corrected as well. Saving does the same for program 0 below.
    program = 9;
    load(3);
    EXPECT_EQ(program, 1);
    EXPECT_EQ(timer.type, TimerType::Segment);

    program = 0;
    timer.number = 77;
    save(4);
    EXPECT_EQ(program, 1);
    EXPECT_EQ(slot(1, 4)[0], 77);
}

TEST_F(TimerRecord, DecodeLeavesTheRecordAloneAndMatchesTheLoad) {
    // Decoding alone reports the unknown type as None but, unlike load, leaves the 9 in the
    // record.
    putRecord(1, 9, 9, ModeFlag::Range);
    auto before = bytes(1, 9);
    EXPECT_EQ(decodeTimer(slot(1, 9)).type, TimerType::None);
    EXPECT_EQ(bytes(1, 9), before);

    putRecord(1, 9, toByte(TimerType::Tracks), ModeFlag::Range | ModeFlag::Period);
    Timer decoded = decodeTimer(slot(1, 9));
    // Starts from a fresh timer because a load keeps the fields of other types, and leftovers
    // would blur the comparison.
    timer = Timer{};
    load(9);
    EXPECT_EQ(decoded.firstTrack, timer.firstTrack);
    EXPECT_EQ(decoded.lastTrack, timer.lastTrack);
    EXPECT_EQ(decoded.zones[15], timer.zones[15]);
    EXPECT_EQ(decoded.endSecond, timer.endSecond);
    EXPECT_EQ(decoded.modes, timer.modes);
}

TEST_F(TimerRecord, ClearKeepsNumberUnitModesAndType) {
    putRecord(1, 6, toByte(TimerType::Radio), ModeFlag::Period);
    load(6);
    timer.zoneUnit = 2;
    timer.clearContent();
    EXPECT_EQ(timer.type, TimerType::Radio);
    EXPECT_EQ(timer.modes, ModeFlag::Period);
    EXPECT_EQ(timer.number, 6);
    EXPECT_EQ(timer.zoneUnit, 2);
    EXPECT_EQ(timer.station, 0);
    // The bitwise OR is 0 exactly when every operand is 0, so one check covers the whole group.
    EXPECT_EQ(timer.startHour | timer.startMinute | timer.startSecond | timer.endHour |
                  timer.endMinute | timer.endSecond,
              0);
    EXPECT_EQ(timer.weekDays | timer.devices | timer.amps | timer.segment, 0);
    EXPECT_EQ(timer.firstTrack | timer.lastTrack, 0);
    EXPECT_TRUE(
        std::all_of(std::begin(timer.zones), std::end(timer.zones), [](auto z) { return z == 0; }));
    EXPECT_TRUE(std::all_of(std::begin(timer.tracks), std::end(timer.tracks),
                            [](auto s) { return s == 0; }));
    // The image is untouched until the next store.
    EXPECT_EQ(slot(1, 6)[7], 0x47);
}

}  // namespace
