/*
 * Checks the schedule image in memory: where programs, records and fields lie, which records count
 * as empty, and which bytes clearing and copying touch. The tests of ranges fill an image with a
 * pattern, run the operation and compare all 51200 bytes with values computed afresh. Expected
 * positions are plain numbers, so a changed constant fails here and cannot move the expectation
 * along with it. Each test builds its own data, so their order does not matter.
 */
#include "schedule/Schedule.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every byte gets a value that depends on its position, so a copy or erase of the wrong range
// shows.
Schedule patterned() {
    Schedule schedule;
    // i * 7 alone repeats every 256 bytes, and a program is 25 such blocks long, so all programs
    // would look alike. With i / 256 program 1 starts with 0, program 2 with 25.
    for (std::size_t i = 0; i < ImageSize; ++i)
        schedule.image()[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    return schedule;
}

// Must stay the same formula as in patterned().
std::uint8_t pattern(std::size_t i) {
    return static_cast<std::uint8_t>(i * 7 + i / 256);
}

// Programs and slots count from 1: program 3, slot 45 is 2 * 6400 + 44 * 64 = 15616. The last
// record starts at 51136 and ends at 51200, the size of the image.
TEST(Schedule, SizesAndSlotOffsets) {
    EXPECT_EQ(sizeof(ScheduleImage), 51200u);
    EXPECT_EQ(ProgramSize, 6400u);
    EXPECT_EQ(recordOffset(1, 1), 0u);
    EXPECT_EQ(recordOffset(1, 100), 6336u);
    EXPECT_EQ(recordOffset(2, 1), 6400u);
    EXPECT_EQ(recordOffset(3, 45), 12800u + 44 * 64);
    EXPECT_EQ(recordOffset(8, 100), 51136u);
}

TEST(Schedule, RecordFieldOffsets) {
    // The last two rows tie sizes to offsets: the zones end with the record, and the type area
    // ends where the week days begin.
    const struct {
        std::size_t offset, expected;
    } rows[] = {
        {Field::Number, 0},
        {Field::StartHour, 1},
        {Field::StartMinute, 2},
        {Field::StartSecond, 3},
        {Field::EndHour, 4},
        {Field::EndMinute, 5},
        {Field::EndSecond, 6},
        {Field::TypeArea, 7},
        {Field::WeekDays, 27},
        {Field::Devices, 28},
        {Field::Amps, 29},
        {Field::Modes, 30},
        {Field::Type, 31},
        {Field::Zones, 32},
        {Field::Zones + 2 * ZoneUnitCount, RecordSize},
        {Field::TypeArea + TypeAreaSize, Field::WeekDays},
    };
    for (const auto& r : rows) EXPECT_EQ(r.offset, r.expected);
}

// A record is in use when its number is neither 0 nor 0xFF and its type is 1 to 4. The number has
// no upper limit here: 200 counts as used.
TEST(Schedule, EmptySlotVariants) {
    const struct {
        std::uint8_t no, type;
        bool empty;
    } rows[] = {
        {0xFF, 0xFF, true}, {0, 1, true},  {0, 0xFF, true}, {5, 7, true}, {5, 0, true},
        {0xFF, 1, true},    {5, 1, false}, {99, 4, false},  {1, 5, true}, {200, 2, false},
    };
    for (const auto& r : rows) {
        std::uint8_t point[RecordSize] = {};
        point[Field::Number] = r.no;
        point[Field::Type] = r.type;
        EXPECT_EQ(isEmptyRecord(point), r.empty) << int(r.no) << "/" << int(r.type);
    }
}

TEST(Schedule, ClearErasesEverything) {
    Schedule schedule = patterned();
    schedule.clear();
    EXPECT_TRUE(std::all_of(schedule.image().begin(), schedule.image().end(),
                            [](auto b) { return b == 0xFF; }));
}

TEST(Schedule, ClearProgramThreeChangesOnlyItsBlock) {
    Schedule schedule = patterned();
    schedule.clearProgram(3);
    for (std::size_t i = 0; i < ImageSize; ++i) {
        // Program 3 covers 2 * 6400 = 12800 up to 19199, both included.
        bool inside = i >= 12800 && i <= 19199;
        ASSERT_EQ(schedule.image()[i], inside ? 0xFF : pattern(i)) << i;
    }
}

TEST(Schedule, CopyProgramTwoToFiveIncludesSlot100) {
    Schedule schedule = patterned();
    schedule.copyProgram(2, 5);
    for (std::size_t i = 0; i < ImageSize; ++i) {
        // Byte 25600 must hold what stood at 6400, and byte 31999, the end of slot 100, what stood
        // at 12799.
        bool target = i >= 25600 && i <= 31999;
        ASSERT_EQ(schedule.image()[i], target ? pattern(i - 25600 + 6400) : pattern(i)) << i;
    }
}

TEST(Schedule, ProgramOperationsIgnoreNumbersOutsideTheRange) {
    Schedule schedule = patterned();
    // 0 and 9 lie just outside 1 to 8; block 9 would begin at 51200, right behind the image.
    schedule.clearProgram(0);
    schedule.clearProgram(9);
    schedule.copyProgram(0, 1);
    schedule.copyProgram(1, 9);
    schedule.copyProgram(4, 4);
    for (std::size_t i = 0; i < ImageSize; ++i) ASSERT_EQ(schedule.image()[i], pattern(i)) << i;
}

}  // namespace
