/*
 * Checks the global timer buffer: the layout of blocks, slots and fields, the rule for empty
 * points, and the reach of clearing and copying. The buffer is shared by the tests, so those that
 * change it first fill it with a pattern and do not rely on what an earlier test left. Afterwards
 * they compare it byte by byte with the same pattern computed from the position.
 */
#include "TimerBuf.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every byte gets a value that depends on its position, so a copy or erase of the wrong range
// shows.
void fillPattern() {
    // The quotient sets blocks of 256 bytes apart: positions 0, 256 and 512 get 0, 1 and 2, where
    // i * 7 alone would give 0 three times.
    for (std::size_t i = 0; i < TimerBufSize; ++i)
        TimerBuf[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
}

// Has to match the formula in fillPattern(), as it stands for the buffer before the operation.
std::uint8_t pattern(std::size_t i) {
    return static_cast<std::uint8_t>(i * 7 + i / 256);
}

// Both arguments count from 1. Slot 100 starts at 99 * 64 = 6336, and its 64 bytes end at 6400,
// where the next program begins.
TEST(TimerBuf, SizesAndSlotOffsets) {
    EXPECT_EQ(sizeof(TTimerBuf), 51200u);
    EXPECT_EQ(ProgBlockSize, 6400u);
    EXPECT_EQ(SlotOffset(1, 1), 0u);
    EXPECT_EQ(SlotOffset(1, 100), 6336u);
    EXPECT_EQ(SlotOffset(2, 1), 6400u);
    EXPECT_EQ(SlotOffset(3, 45), 12800u + 44 * 64);
    EXPECT_EQ(SlotOffset(8, 100), 51136u);
}

TEST(TimerBuf, RecordFieldOffsets) {
    // The last two rows check that the fields fill the point: 32 plus the zones gives its size,
    // and 7 plus the type area gives 27.
    const struct {
        std::size_t offset, expected;
    } rows[] = {
        {ofsPointNo, 0},
        {ofsStartHour, 1},
        {ofsStartMin, 2},
        {ofsStartSec, 3},
        {ofsEndHour, 4},
        {ofsEndMin, 5},
        {ofsEndSec, 6},
        {ofsSongs, 7},
        {ofsWeekDays, 27},
        {ofsExtDevices, 28},
        {ofsAmps, 29},
        {ofsModeFlags, 30},
        {ofsPointType, 31},
        {ofsZones, 32},
        {ofsZones + 2 * ZoneUnitCount, PointSize},
        {ofsSongs + TypeAreaSize, ofsWeekDays},
    };
    for (const auto& r : rows) EXPECT_EQ(r.offset, r.expected);
}

// Either byte alone can make a point empty: number 0 or 0xFF, or a type outside 1 to 4. Thus 5
// with type 7 is empty, while 200 with type 2 is not.
TEST(TimerBuf, EmptySlotVariants) {
    const struct {
        std::uint8_t no, type;
        bool empty;
    } rows[] = {
        {0xFF, 0xFF, true}, {0, 1, true},  {0, 0xFF, true}, {5, 7, true}, {5, 0, true},
        {0xFF, 1, true},    {5, 1, false}, {99, 4, false},  {1, 5, true}, {200, 2, false},
    };
    for (const auto& r : rows) {
        // Zeroed, so the two bytes set below are the only ones that vary between rows.
        std::uint8_t point[PointSize] = {};
        point[ofsPointNo] = r.no;
        point[ofsPointType] = r.type;
        EXPECT_EQ(IsEmptyPoint(point), r.empty) << int(r.no) << "/" << int(r.type);
    }
}

TEST(TimerBuf, ClearBufErasesEverything) {
    fillPattern();
    ClearBuf();
    EXPECT_TRUE(std::all_of(TimerBuf.begin(), TimerBuf.end(), [](auto b) { return b == 0xFF; }));
}

TEST(TimerBuf, ClearProgThreeChangesOnlyItsBlock) {
    fillPattern();
    ClearProg(3);
    for (std::size_t i = 0; i < TimerBufSize; ++i) {
        // Both ends are included: 6400 bytes from 12800. A mistake of one byte at either end
        // fails.
        bool inside = i >= 12800 && i <= 19199;
        ASSERT_EQ(TimerBuf[i], inside ? 0xFF : pattern(i)) << i;
    }
}

TEST(TimerBuf, CopyProgTwoToFiveIncludesSlot100) {
    fillPattern();
    CopyProg(2, 5);
    for (std::size_t i = 0; i < TimerBufSize; ++i) {
        // The target is block 5, from 4 * 6400; the source, block 2, starts at 6400 and must
        // itself stay unchanged.
        bool target = i >= 25600 && i <= 31999;
        ASSERT_EQ(TimerBuf[i], target ? pattern(i - 25600 + 6400) : pattern(i)) << i;
    }
}

TEST(TimerBuf, ProgramOperationsIgnoreNumbersOutsideTheRange) {
    fillPattern();
    ClearProg(0);
    ClearProg(9);
    CopyProg(0, 1);
    CopyProg(1, 9);
    // Copying a program onto itself is within the range, and must leave it as it is.
    CopyProg(4, 4);
    for (std::size_t i = 0; i < TimerBufSize; ++i) ASSERT_EQ(TimerBuf[i], pattern(i)) << i;
}

}  // namespace
