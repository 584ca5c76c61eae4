/*
 * Pins down the byte layout of a work point by moving records between the shared buffer and the
 * unpacked CP. Tests prepare a slot byte by byte, call load, and compare CP, or set up CP, call
 * save, and compare the slot. The load and save helpers pass the current program and point along
 * with an explicit number, where 0 selects the current point. CP lives through a whole test, so
 * values left by one load are visible to the next load or save.
 */
#include "WorkRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TimerBuf.h"

namespace {

class WorkRecord : public ::testing::Test {
protected:
    // The buffer is reached through free functions and belongs to no fixture object, so without
    // this, records written by one test would still be there in the next.
    void SetUp() override { ClearBuf(); }

    std::uint8_t* slot(int p, int n) { return SlotOf(p, n); }
    // Copies the slot, so the result stays as it was when a later load or save changes the buffer.
    std::vector<std::uint8_t> bytes(int p, int n) { return {slot(p, n), slot(p, n) + PointSize}; }
    // The choice between n and CurPoint is left to the called function, so the tests that use
    // load(0) also cover the rule that 0 means the current point.
    void load(std::uint8_t n) { LoadBuftoCP(CP, CurProg, CurPoint, n); }
    void save(std::uint8_t n) { SaveCPtoBuf(CP, CurProg, CurPoint, n); }

    // A filled record: every byte distinct, so misplaced fields show.
    void putRecord(int p, int n, std::uint8_t type, std::uint8_t mode) {
        // Fill first, then the number, mode and type bytes, which would otherwise be lost under
        // the pattern. Byte 27, for instance, ends up as 0x5B.
        std::uint8_t* s = slot(p, n);
        for (std::size_t i = 0; i < PointSize; ++i) s[i] = static_cast<std::uint8_t>(0x40 + i);
        s[ofsPointNo] = static_cast<std::uint8_t>(n);
        s[ofsModeFlags] = mode;
        s[ofsPointType] = type;
    }

    TWorkPoint CP;
    std::uint8_t CurProg = 1;
    std::uint8_t CurPoint = 1;
};

TEST_F(WorkRecord, UnknownTypeIsZeroedInTheImageAndLoadsEmpty) {
    // Type 9 matches no known type. The load replaces it with 0 in the buffer itself and hands
    // back an empty point that still carries its number.
    putRecord(1, 1, 9, mfPeriod);
    load(0);
    EXPECT_EQ(slot(1, 1)[ofsPointType], 0);
    EXPECT_EQ(CP.PointType, ptNone);
    EXPECT_EQ(CP.ModeFlags, 0);
    EXPECT_EQ(CP.PointNo, 1);
    EXPECT_EQ(CP.StartHour, 0);
}

TEST_F(WorkRecord, ErasedSlotLoadsAsClearedRecordAndKeepsZoneUnit) {
    // Leftovers of an earlier point, planted to prove that an empty slot clears them. ZoneUnit has
    // no place in the record, so the load must not touch it.
    CP.ZoneUnit = 3;
    CP.StartHour = 0x12;
    CP.Zones[5] = 0x1234;
    CP.RecSeg = 7;
    load(0);
    EXPECT_EQ(CP.PointNo, 0xFF);
    EXPECT_EQ(CP.PointType, ptNone);
    EXPECT_EQ(CP.ModeFlags, 0);
    EXPECT_EQ(CP.StartHour, 0);
    EXPECT_EQ(CP.Zones[5], 0);
    EXPECT_EQ(CP.RecSeg, 0);
    EXPECT_EQ(CP.ZoneUnit, 3);
}

TEST_F(WorkRecord, EmptyByNumberOrTypeWhateverTheRestHolds) {
    // Number 0 and number 0xFF both mean empty, whatever type follows. PointNo still reports the
    // byte found, so a caller can tell the two apart.
    for (std::uint8_t no : {0x00, 0xFF}) {
        putRecord(1, 2, ptRadio, mfPeriod);
        slot(1, 2)[ofsPointNo] = no;
        load(2);
        EXPECT_EQ(CP.PointType, ptNone) << int(no);
        EXPECT_EQ(CP.PointNo, no);
        EXPECT_EQ(CP.WeekDays, 0);
    }
    // Here the number is fine and the missing type alone makes the slot empty.
    putRecord(1, 2, ptNone, mfPeriod);
    load(2);
    EXPECT_EQ(CP.PointType, ptNone);
    EXPECT_EQ(CP.PointNo, 2);
}

TEST_F(WorkRecord, LoadDecodesEveryField) {
    // Program 2 and point 7 are used so that a load that ignored the current position and read
    // slot 1 of program 1 would fail. Words are low byte first: bytes 25 and 26 hold 0x59 and
    // 0x5A, giving 0x5A59 for the last song.
    putRecord(2, 7, ptMemSong, mfPeriod | mfRandom);
    CurProg = 2;
    CurPoint = 7;
    load(0);
    EXPECT_EQ(CP.PointNo, 7);
    EXPECT_EQ(CP.StartHour, 0x41);
    EXPECT_EQ(CP.EndSec, 0x46);
    EXPECT_EQ(CP.Songs[0], 0x4847);
    EXPECT_EQ(CP.Songs[9], 0x5A59);
    EXPECT_EQ(CP.WeekDays, 0x5B);
    EXPECT_EQ(CP.ExtDevices, 0x5C);
    EXPECT_EQ(CP.Amps, 0x5D);
    EXPECT_EQ(CP.ModeFlags, mfPeriod | mfRandom);
    EXPECT_EQ(CP.PointType, ptMemSong);
    EXPECT_EQ(CP.Zones[0], 0x6160);
    EXPECT_EQ(CP.Zones[15], 0x7F7E);
}

TEST_F(WorkRecord, SpecialFieldsComeOnlyFromTheirOwnType) {
    // RecSeg, once read as 2, is checked after each later load: the other types use the same bytes
    // but must not overwrite it.
    putRecord(1, 1, ptRecSeg, 0);
    slot(1, 1)[7] = 2;
    load(1);
    EXPECT_EQ(CP.RecSeg, 2);

    putRecord(1, 2, ptMemSong, 0);  // ten tracks: RecSeg, range stay
    CP.SongFrom = 11;
    load(2);
    EXPECT_EQ(CP.RecSeg, 2);
    EXPECT_EQ(CP.SongFrom, 11);

    putRecord(1, 3, ptMemSong, mfRange);
    // The two words of a range lie at bytes 7 and 9, where the song list also begins. Both views
    // are filled, so Songs starts with 12 and 300 as well.
    PutWord(slot(1, 3) + 7, 12);
    PutWord(slot(1, 3) + 9, 300);
    load(3);
    EXPECT_EQ(CP.SongFrom, 12);
    EXPECT_EQ(CP.SongTo, 300);
    EXPECT_EQ(CP.Songs[0], 12);
    EXPECT_EQ(CP.Songs[1], 300);
    EXPECT_EQ(CP.RecSeg, 2);

    putRecord(1, 4, ptRadio, mfPeriod);
    slot(1, 4)[7] = 42;
    load(4);
    EXPECT_EQ(CP.RadioNo, 42);
    EXPECT_EQ(CP.RecSeg, 2);
    EXPECT_EQ(CP.SongTo, 300);
}

// Storing back what was loaded zeroes only the part of bytes 7..26 that the type leaves unused.
TEST_F(WorkRecord, RoundTripZeroesOnlyTheUnusedTypeArea) {
    const struct {
        std::uint8_t type, mode;
        std::size_t keptAreaBytes;  // leading bytes of the type area that survive
    } rows[] = {
        {ptMemSong, 0, 20},         {ptMemSong, mfRange, 4}, {ptMemSong, mfRange | mfPeriod, 4},
        {ptExtDevice, mfPeriod, 0}, {ptRecSeg, 0, 1},        {ptRadio, mfPeriod, 1},
    };
    for (const auto& r : rows) {
        // The same slot serves every row, and the refill removes the zeros left by the previous
        // save.
        putRecord(1, 5, r.type, r.mode);
        auto before = bytes(1, 5);
        load(5);
        save(5);
        auto after = bytes(1, 5);
        for (std::size_t i = 0; i < PointSize; ++i) {
            // A radio point keeps 1 byte, so byte 7 must survive and bytes 8 to 26 must be zero.
            // Everything outside the area has to come back unchanged.
            bool zeroed = i >= ofsSongs + r.keptAreaBytes && i < ofsSongs + TypeAreaSize;
            EXPECT_EQ(after[i], zeroed ? 0 : before[i])
                << "type " << int(r.type) << " mode " << int(r.mode) << " byte " << i;
        }
    }
}

TEST_F(WorkRecord, TypeSpecificPacking) {
    CP.PointNo = 1;
    CP.PointType = ptRecSeg;
    CP.RecSeg = 2;
    // A marker in the song list, which must not appear in the record of a segment point. The zeros
    // expected below are real writes, as the erased slot held 0xFF.
    std::fill(std::begin(CP.Songs), std::end(CP.Songs), 0xABCD);
    save(1);
    EXPECT_EQ(slot(1, 1)[7], 0x02);
    EXPECT_EQ(slot(1, 1)[8], 0x00);
    for (int i = 9; i <= 26; ++i) EXPECT_EQ(slot(1, 1)[i], 0) << i;

    CP.PointType = ptMemSong;
    CP.ModeFlags = mfRange;
    CP.SongFrom = 12;
    CP.SongTo = 300;
    save(2);
    // Low byte first: 300 equals 0x012C and is stored as 2C 01.
    const std::uint8_t range[] = {0x0C, 0x00, 0x2C, 0x01};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(slot(1, 2)[7 + i], range[i]) << i;
    for (int i = 11; i <= 26; ++i) EXPECT_EQ(slot(1, 2)[i], 0) << i;

    CP.ModeFlags = 0;
    // Distinct values, the later ones above 255, so that both bytes and the order of all ten
    // entries are checked.
    for (int i = 0; i < 10; ++i) CP.Songs[i] = static_cast<std::uint16_t>(100 * i + 1);
    save(3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(GetWord(slot(1, 3) + 7 + 2 * i), 100 * i + 1) << i;

    // The song list is still filled from the step above, yet a device point must store zeros in
    // the whole area.
    CP.PointType = ptExtDevice;
    save(4);
    for (int i = 7; i <= 26; ++i) EXPECT_EQ(slot(1, 4)[i], 0) << i;

    CP.PointType = ptRadio;
    CP.RadioNo = 99;
    save(5);
    EXPECT_EQ(slot(1, 5)[7], 99);
    EXPECT_EQ(slot(1, 5)[8], 0);
}

TEST_F(WorkRecord, ZoneMasksAreLittleEndianPerUnit) {
    CP.PointNo = 1;
    CP.PointType = ptMemSong;
    // Value 0x8005 splits into 0x05 at byte 32 and 0x80 at byte 33. Every further unit lies two
    // bytes on.
    CP.Zones[0] = 0x8005;  // zones 1, 3 and G of unit 0
    CP.Zones[15] = 0x0102;
    save(1);
    EXPECT_EQ(slot(1, 1)[32], 0x05);
    EXPECT_EQ(slot(1, 1)[33], 0x80);
    EXPECT_EQ(slot(1, 1)[62], 0x02);
    EXPECT_EQ(slot(1, 1)[63], 0x01);
}

TEST_F(WorkRecord, TypeZeroStoreTouchesOnlyNumberAndType) {
    CP = TWorkPoint{};
    // Saving a point without a type must leave the rest of the erased slot at 0xFF; bytes 0 and 31
    // alone become 0.
    CP.Zones[0] = 0xFFFF;
    save(1);
    auto b = bytes(1, 1);
    for (std::size_t i = 0; i < PointSize; ++i)
        EXPECT_EQ(b[i], (i == 0 || i == 31) ? 0x00 : 0xFF) << i;
    load(1);
    EXPECT_EQ(CP.PointType, ptNone);
    EXPECT_EQ(CP.PointNo, 0);
}

// What the commit step makes of an erased slot that was shown and left untouched: the display
// turns it into a type-1 timer and the transfer sets the timer number and the device bits.
TEST_F(WorkRecord, ErasedSlotShownAndLeftIsStoredAsTypeOne) {
    CurPoint = 17;
    // Reading the erased slot sets the fields of CP to 0, so the OR below starts from no device
    // bits and yields exactly 0x07.
    load(0);
    // Must come before the save: with type ptNone just the number and type would be written, and
    // the other bytes would stay 0xFF.
    CP.PointType = ptMemSong;
    CP.PointNo = CurPoint;
    CP.ExtDevices |= 0x07;
    save(0);
    auto b = bytes(1, 17);
    for (std::size_t i = 0; i < PointSize; ++i) {
        std::uint8_t expected = 0;
        if (i == 0) expected = 17;
        if (i == 28) expected = 0x07;
        if (i == 31) expected = 0x01;
        EXPECT_EQ(b[i], expected) << i;
    }
}

TEST_F(WorkRecord, DeleteWithPointNoZeroEmptiesTheSlot) {
    putRecord(1, 8, ptMemSong, 0);
    load(8);
    // A deleted point is marked by its number alone. Its type is still written to byte 31, and the
    // slot nevertheless counts as empty.
    CP.PointNo = 0;
    save(30);
    EXPECT_EQ(slot(1, 30)[0], 0);
    EXPECT_EQ(slot(1, 30)[31], ptMemSong);
    EXPECT_TRUE(IsEmptyPoint(slot(1, 30)));
    load(30);
    EXPECT_EQ(CP.PointType, ptNone);
}

TEST_F(WorkRecord, IndexClamps) {
    CP.PointNo = 42;
    CP.PointType = ptRadio;
    // Points end at 99: number 150 is stored there, and reading point 200 below finds the same 42
    // again.
    save(150);
    EXPECT_EQ(slot(1, 99)[0], 42);
    EXPECT_EQ(slot(1, 100)[0], 0xFF);  // slot 100 is never reached

    putRecord(1, 1, ptRadio, mfPeriod);
    // A current point of 0 reads slot 1. CurPoint keeps its out-of-range value after the load, in
    // contrast to CurProg, which is corrected below.
    CurPoint = 0;
    load(0);
    EXPECT_EQ(CP.PointNo, 1);
    EXPECT_EQ(CurPoint, 0);

    CurPoint = 200;
    load(0);
    EXPECT_EQ(CP.PointNo, 42);
    EXPECT_EQ(CurPoint, 200);

    putRecord(1, 3, ptRecSeg, 0);
    // Program 9 is replaced by 1 in the caller's variable, and the record is then taken from
    // program 1.
    CurProg = 9;
    load(3);
    EXPECT_EQ(CurProg, 1);
    EXPECT_EQ(CP.PointType, ptRecSeg);

    CurProg = 0;
    CP.PointNo = 77;
    save(4);
    EXPECT_EQ(CurProg, 1);
    EXPECT_EQ(slot(1, 4)[0], 77);
}

TEST_F(WorkRecord, DecodeLeavesTheRecordAloneAndMatchesTheLoad) {
    putRecord(1, 9, 9, mfRange);
    // The snapshot proves that DecodePoint doesn't repair the unknown type in the buffer, as the
    // load does.
    auto before = bytes(1, 9);
    EXPECT_EQ(DecodePoint(slot(1, 9)).PointType, ptNone);
    EXPECT_EQ(bytes(1, 9), before);

    putRecord(1, 9, ptMemSong, mfRange | mfPeriod);
    TWorkPoint decoded = DecodePoint(slot(1, 9));
    // Resets CP so that the fields compared below come from this load and not from earlier
    // contents.
    CP = TWorkPoint{};
    load(9);
    EXPECT_EQ(decoded.SongFrom, CP.SongFrom);
    EXPECT_EQ(decoded.SongTo, CP.SongTo);
    EXPECT_EQ(decoded.Zones[15], CP.Zones[15]);
    EXPECT_EQ(decoded.EndSec, CP.EndSec);
    EXPECT_EQ(decoded.ModeFlags, CP.ModeFlags);
}

TEST_F(WorkRecord, ClearKeepsNumberUnitModesAndType) {
    putRecord(1, 6, ptRadio, mfPeriod);
    load(6);
    CP.ZoneUnit = 2;
    ClearCP(CP);
    EXPECT_EQ(CP.PointType, ptRadio);
    EXPECT_EQ(CP.ModeFlags, mfPeriod);
    EXPECT_EQ(CP.PointNo, 6);
    EXPECT_EQ(CP.ZoneUnit, 2);
    EXPECT_EQ(CP.RadioNo, 0);
    // Any non-zero field would leave a bit set in the combined value, so comparing with 0 checks
    // them together.
    EXPECT_EQ(CP.StartHour | CP.StartMin | CP.StartSec | CP.EndHour | CP.EndMin | CP.EndSec, 0);
    EXPECT_EQ(CP.WeekDays | CP.ExtDevices | CP.Amps | CP.RecSeg, 0);
    EXPECT_EQ(CP.SongFrom | CP.SongTo, 0);
    EXPECT_TRUE(
        std::all_of(std::begin(CP.Zones), std::end(CP.Zones), [](auto z) { return z == 0; }));
    EXPECT_TRUE(
        std::all_of(std::begin(CP.Songs), std::end(CP.Songs), [](auto s) { return s == 0; }));
    // The image is untouched until the next store.
    EXPECT_EQ(slot(1, 6)[7], 0x47);
}

}  // namespace
