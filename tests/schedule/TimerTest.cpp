#include "schedule/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "schedule/Schedule.h"

namespace {

class TimerRecord : public ::testing::Test {
protected:
    void SetUp() override { schedule.clear(); }

    std::uint8_t* slot(int p, int n) { return schedule.record(p, n); }
    std::vector<std::uint8_t> bytes(int p, int n) { return {slot(p, n), slot(p, n) + RecordSize}; }
    // Timer n, or the current one for 0, as the editor addresses them.
    void load(int n) { loadTimer(CP, schedule, CurProg, n == 0 ? CurPoint : n); }
    void save(int n) { storeTimer(CP, schedule, CurProg, n == 0 ? CurPoint : n); }

    // A filled record: every byte distinct, so misplaced fields show.
    void putRecord(int p, int n, std::uint8_t type, std::uint8_t mode) {
        std::uint8_t* s = slot(p, n);
        for (std::size_t i = 0; i < RecordSize; ++i) s[i] = static_cast<std::uint8_t>(0x40 + i);
        s[Field::Number] = static_cast<std::uint8_t>(n);
        s[Field::Modes] = mode;
        s[Field::Type] = type;
    }

    Schedule schedule;
    Timer CP;
    std::uint8_t CurProg = 1;
    std::uint8_t CurPoint = 1;
};

TEST_F(TimerRecord, UnknownTypeIsZeroedInTheImageAndLoadsEmpty) {
    putRecord(1, 1, 9, ModeFlag::Period);
    load(0);
    EXPECT_EQ(slot(1, 1)[Field::Type], 0);
    EXPECT_EQ(CP.type, TimerType::None);
    EXPECT_EQ(CP.modes, 0);
    EXPECT_EQ(CP.number, 1);
    EXPECT_EQ(CP.startHour, 0);
}

TEST_F(TimerRecord, ErasedSlotLoadsAsClearedRecordAndKeepsZoneUnit) {
    CP.zoneUnit = 3;
    CP.startHour = 0x12;
    CP.zones[5] = 0x1234;
    CP.segment = 7;
    load(0);
    EXPECT_EQ(CP.number, 0xFF);
    EXPECT_EQ(CP.type, TimerType::None);
    EXPECT_EQ(CP.modes, 0);
    EXPECT_EQ(CP.startHour, 0);
    EXPECT_EQ(CP.zones[5], 0);
    EXPECT_EQ(CP.segment, 0);
    EXPECT_EQ(CP.zoneUnit, 3);
}

TEST_F(TimerRecord, EmptyByNumberOrTypeWhateverTheRestHolds) {
    for (std::uint8_t no : {0x00, 0xFF}) {
        putRecord(1, 2, toByte(TimerType::Radio), ModeFlag::Period);
        slot(1, 2)[Field::Number] = no;
        load(2);
        EXPECT_EQ(CP.type, TimerType::None) << int(no);
        EXPECT_EQ(CP.number, no);
        EXPECT_EQ(CP.weekDays, 0);
    }
    putRecord(1, 2, toByte(TimerType::None), ModeFlag::Period);
    load(2);
    EXPECT_EQ(CP.type, TimerType::None);
    EXPECT_EQ(CP.number, 2);
}

TEST_F(TimerRecord, LoadDecodesEveryField) {
    putRecord(2, 7, toByte(TimerType::Tracks), ModeFlag::Period | ModeFlag::Random);
    CurProg = 2;
    CurPoint = 7;
    load(0);
    EXPECT_EQ(CP.number, 7);
    EXPECT_EQ(CP.startHour, 0x41);
    EXPECT_EQ(CP.endSecond, 0x46);
    EXPECT_EQ(CP.tracks[0], 0x4847);
    EXPECT_EQ(CP.tracks[9], 0x5A59);
    EXPECT_EQ(CP.weekDays, 0x5B);
    EXPECT_EQ(CP.devices, 0x5C);
    EXPECT_EQ(CP.amps, 0x5D);
    EXPECT_EQ(CP.modes, ModeFlag::Period | ModeFlag::Random);
    EXPECT_EQ(CP.type, TimerType::Tracks);
    EXPECT_EQ(CP.zones[0], 0x6160);
    EXPECT_EQ(CP.zones[15], 0x7F7E);
}

TEST_F(TimerRecord, SpecialFieldsComeOnlyFromTheirOwnType) {
    putRecord(1, 1, toByte(TimerType::Segment), 0);
    slot(1, 1)[7] = 2;
    load(1);
    EXPECT_EQ(CP.segment, 2);

    putRecord(1, 2, toByte(TimerType::Tracks), 0);  // ten tracks: RecSeg, range stay
    CP.firstTrack = 11;
    load(2);
    EXPECT_EQ(CP.segment, 2);
    EXPECT_EQ(CP.firstTrack, 11);

    putRecord(1, 3, toByte(TimerType::Tracks), ModeFlag::Range);
    writeWord(slot(1, 3) + 7, 12);
    writeWord(slot(1, 3) + 9, 300);
    load(3);
    EXPECT_EQ(CP.firstTrack, 12);
    EXPECT_EQ(CP.lastTrack, 300);
    EXPECT_EQ(CP.tracks[0], 12);
    EXPECT_EQ(CP.tracks[1], 300);
    EXPECT_EQ(CP.segment, 2);

    putRecord(1, 4, toByte(TimerType::Radio), ModeFlag::Period);
    slot(1, 4)[7] = 42;
    load(4);
    EXPECT_EQ(CP.station, 42);
    EXPECT_EQ(CP.segment, 2);
    EXPECT_EQ(CP.lastTrack, 300);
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
        putRecord(1, 5, toByte(r.type), r.mode);
        auto before = bytes(1, 5);
        load(5);
        save(5);
        auto after = bytes(1, 5);
        for (std::size_t i = 0; i < RecordSize; ++i) {
            bool zeroed =
                i >= Field::TypeArea + r.keptAreaBytes && i < Field::TypeArea + TypeAreaSize;
            EXPECT_EQ(after[i], zeroed ? 0 : before[i])
                << "type " << int(r.type) << " mode " << int(r.mode) << " byte " << i;
        }
    }
}

TEST_F(TimerRecord, TypeSpecificPacking) {
    CP.number = 1;
    CP.type = TimerType::Segment;
    CP.segment = 2;
    std::fill(std::begin(CP.tracks), std::end(CP.tracks), 0xABCD);
    save(1);
    EXPECT_EQ(slot(1, 1)[7], 0x02);
    EXPECT_EQ(slot(1, 1)[8], 0x00);
    for (int i = 9; i <= 26; ++i) EXPECT_EQ(slot(1, 1)[i], 0) << i;

    CP.type = TimerType::Tracks;
    CP.modes = ModeFlag::Range;
    CP.firstTrack = 12;
    CP.lastTrack = 300;
    save(2);
    const std::uint8_t range[] = {0x0C, 0x00, 0x2C, 0x01};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(slot(1, 2)[7 + i], range[i]) << i;
    for (int i = 11; i <= 26; ++i) EXPECT_EQ(slot(1, 2)[i], 0) << i;

    CP.modes = 0;
    for (int i = 0; i < 10; ++i) CP.tracks[i] = static_cast<std::uint16_t>(100 * i + 1);
    save(3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(readWord(slot(1, 3) + 7 + 2 * i), 100 * i + 1) << i;

    CP.type = TimerType::Device;
    save(4);
    for (int i = 7; i <= 26; ++i) EXPECT_EQ(slot(1, 4)[i], 0) << i;

    CP.type = TimerType::Radio;
    CP.station = 99;
    save(5);
    EXPECT_EQ(slot(1, 5)[7], 99);
    EXPECT_EQ(slot(1, 5)[8], 0);
}

TEST_F(TimerRecord, ZoneMasksAreLittleEndianPerUnit) {
    CP.number = 1;
    CP.type = TimerType::Tracks;
    CP.zones[0] = 0x8005;  // zones 1, 3 and G of unit 0
    CP.zones[15] = 0x0102;
    save(1);
    EXPECT_EQ(slot(1, 1)[32], 0x05);
    EXPECT_EQ(slot(1, 1)[33], 0x80);
    EXPECT_EQ(slot(1, 1)[62], 0x02);
    EXPECT_EQ(slot(1, 1)[63], 0x01);
}

TEST_F(TimerRecord, TypeZeroStoreTouchesOnlyNumberAndType) {
    CP = Timer{};
    CP.zones[0] = 0xFFFF;
    save(1);
    auto b = bytes(1, 1);
    for (std::size_t i = 0; i < RecordSize; ++i)
        EXPECT_EQ(b[i], (i == 0 || i == 31) ? 0x00 : 0xFF) << i;
    load(1);
    EXPECT_EQ(CP.type, TimerType::None);
    EXPECT_EQ(CP.number, 0);
}

// What the commit step makes of an erased slot that was shown and left untouched: the display
// turns it into a type-1 timer and the transfer sets the timer number and the device bits.
TEST_F(TimerRecord, ErasedSlotShownAndLeftIsStoredAsTypeOne) {
    CurPoint = 17;
    load(0);
    CP.type = TimerType::Tracks;
    CP.number = CurPoint;
    CP.devices |= 0x07;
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

TEST_F(TimerRecord, DeleteWithPointNoZeroEmptiesTheSlot) {
    putRecord(1, 8, toByte(TimerType::Tracks), 0);
    load(8);
    CP.number = 0;
    save(30);
    EXPECT_EQ(slot(1, 30)[0], 0);
    EXPECT_EQ(slot(1, 30)[Field::Type], toByte(TimerType::Tracks));
    EXPECT_TRUE(isEmptyRecord(slot(1, 30)));
    load(30);
    EXPECT_EQ(CP.type, TimerType::None);
}

TEST_F(TimerRecord, IndexClamps) {
    CP.number = 42;
    CP.type = TimerType::Radio;
    save(150);
    EXPECT_EQ(slot(1, 99)[0], 42);
    EXPECT_EQ(slot(1, 100)[0], 0xFF);  // slot 100 is never reached

    putRecord(1, 1, toByte(TimerType::Radio), ModeFlag::Period);
    CurPoint = 0;
    load(0);
    EXPECT_EQ(CP.number, 1);
    EXPECT_EQ(CurPoint, 0);

    CurPoint = 200;
    load(0);
    EXPECT_EQ(CP.number, 42);
    EXPECT_EQ(CurPoint, 200);

    putRecord(1, 3, toByte(TimerType::Segment), 0);
    CurProg = 9;
    load(3);
    EXPECT_EQ(CurProg, 1);
    EXPECT_EQ(CP.type, TimerType::Segment);

    CurProg = 0;
    CP.number = 77;
    save(4);
    EXPECT_EQ(CurProg, 1);
    EXPECT_EQ(slot(1, 4)[0], 77);
}

TEST_F(TimerRecord, DecodeLeavesTheRecordAloneAndMatchesTheLoad) {
    putRecord(1, 9, 9, ModeFlag::Range);
    auto before = bytes(1, 9);
    EXPECT_EQ(decodeTimer(slot(1, 9)).type, TimerType::None);
    EXPECT_EQ(bytes(1, 9), before);

    putRecord(1, 9, toByte(TimerType::Tracks), ModeFlag::Range | ModeFlag::Period);
    Timer decoded = decodeTimer(slot(1, 9));
    CP = Timer{};
    load(9);
    EXPECT_EQ(decoded.firstTrack, CP.firstTrack);
    EXPECT_EQ(decoded.lastTrack, CP.lastTrack);
    EXPECT_EQ(decoded.zones[15], CP.zones[15]);
    EXPECT_EQ(decoded.endSecond, CP.endSecond);
    EXPECT_EQ(decoded.modes, CP.modes);
}

TEST_F(TimerRecord, ClearKeepsNumberUnitModesAndType) {
    putRecord(1, 6, toByte(TimerType::Radio), ModeFlag::Period);
    load(6);
    CP.zoneUnit = 2;
    CP.clearContent();
    EXPECT_EQ(CP.type, TimerType::Radio);
    EXPECT_EQ(CP.modes, ModeFlag::Period);
    EXPECT_EQ(CP.number, 6);
    EXPECT_EQ(CP.zoneUnit, 2);
    EXPECT_EQ(CP.station, 0);
    EXPECT_EQ(
        CP.startHour | CP.startMinute | CP.startSecond | CP.endHour | CP.endMinute | CP.endSecond,
        0);
    EXPECT_EQ(CP.weekDays | CP.devices | CP.amps | CP.segment, 0);
    EXPECT_EQ(CP.firstTrack | CP.lastTrack, 0);
    EXPECT_TRUE(
        std::all_of(std::begin(CP.zones), std::end(CP.zones), [](auto z) { return z == 0; }));
    EXPECT_TRUE(
        std::all_of(std::begin(CP.tracks), std::end(CP.tracks), [](auto s) { return s == 0; }));
    // The image is untouched until the next store.
    EXPECT_EQ(slot(1, 6)[7], 0x47);
}

}  // namespace
