/*
 * Checks how far a timer's start or end may be moved by whole minutes, and what the move writes.
 * allowedMinutes() cuts the asked minutes to what the limits permit, moveTimer() changes the time
 * bytes of the record in place, and moveRefusal() gives the reason why a slot cannot be moved.
 * Results are compared byte by byte, and a moved record must still pass isPlayable().
 */
#include "analysis/TimerMove.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "analysis/RunOrder.h"

namespace {

using Times = std::array<std::uint8_t, 6>;

// A radio timer, a period unless the end is left out.
Record timer(const Times& times, bool period = true) {
    Record r{};
    r[Field::Number] = 5;
    r[Field::Type] = toByte(TimerType::Radio);
    r[Field::Modes] = period ? ModeFlag::Period : 0;
    // Relies on the six time bytes lying in a row from StartHour to EndSecond. A moment gets its
    // end bytes as well, so a test can see that they stay as they were.
    for (std::size_t i = 0; i < times.size(); ++i) r[Field::StartHour + i] = times[i];
    r[Field::WeekDays] = 0x1F;
    r[Field::TypeArea] = 3;
    return r;
}

Times timesOf(const Record& r) {
    Times t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = r[Field::StartHour + i];
    return t;
}

// Moving the start shifts the end with it, but the start must stay in its day: 00:03:20 asked to
// go back 10 minutes goes back 3, to 00:00:20. Moving the end changes the length, which must stay
// above zero and below a day: 45 minutes can lose 44, and 23 hours can gain 59 minutes.
TEST(TimerMove, WholeMinutesWithinTheDayAndTheLengthKept) {
    const struct {
        const char* what;
        Times before;
        bool period;
        MoveEdge edge;
        int asked, allowed;
        Times after;
    } cases[] = {
        {"later, seconds kept",
         {0x08, 0x00, 0x30, 0x08, 0x45, 0x30},
         true,
         MoveEdge::Start,
         5,
         5,
         {0x08, 0x05, 0x30, 0x08, 0x50, 0x30}},
        {"earlier over the hour",
         {0x09, 0x05, 0x00, 0x09, 0x50, 0x00},
         true,
         MoveEdge::Start,
         -10,
         -10,
         {0x08, 0x55, 0x00, 0x09, 0x40, 0x00}},
        {"not before midnight",
         {0x00, 0x03, 0x20, 0x01, 0x00, 0x00},
         true,
         MoveEdge::Start,
         -10,
         -3,
         {0x00, 0x00, 0x20, 0x00, 0x57, 0x00}},
        {"the start stays in its day, the end goes past midnight",
         {0x23, 0x30, 0x00, 0x23, 0x50, 0x00},
         true,
         MoveEdge::Start,
         45,
         29,
         {0x23, 0x59, 0x00, 0x00, 0x19, 0x00}},
        {"a moment's end bytes are not its",
         {0x07, 0x00, 0x00, 0x12, 0x34, 0x56},
         false,
         MoveEdge::Start,
         1,
         1,
         {0x07, 0x01, 0x00, 0x12, 0x34, 0x56}},
        {"a longer period",
         {0x08, 0x00, 0x00, 0x08, 0x45, 0x00},
         true,
         MoveEdge::End,
         20,
         20,
         {0x08, 0x00, 0x00, 0x09, 0x05, 0x00}},
        {"never shorter than nothing",
         {0x08, 0x00, 0x00, 0x08, 0x45, 0x00},
         true,
         MoveEdge::End,
         -60,
         -44,
         {0x08, 0x00, 0x00, 0x08, 0x01, 0x00}},
        {"the end past midnight",
         {0x23, 0x00, 0x00, 0x23, 0x30, 0x00},
         true,
         MoveEdge::End,
         60,
         60,
         {0x23, 0x00, 0x00, 0x00, 0x30, 0x00}},
        {"a period past midnight back into its day",
         {0x22, 0x00, 0x00, 0x00, 0x30, 0x00},
         true,
         MoveEdge::End,
         -60,
         -60,
         {0x22, 0x00, 0x00, 0x23, 0x30, 0x00}},
        {"never a day long",
         {0x08, 0x00, 0x00, 0x07, 0x00, 0x00},
         true,
         MoveEdge::End,
         90,
         59,
         {0x08, 0x00, 0x00, 0x07, 0x59, 0x00}},
        {"a moment has no end to move",
         {0x07, 0x00, 0x00, 0x07, 0x00, 0x00},
         false,
         MoveEdge::End,
         5,
         0,
         {0x07, 0x00, 0x00, 0x07, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record r = timer(c.before, c.period);
        EXPECT_EQ(allowedMinutes(r.data(), c.edge, c.asked), c.allowed);
        const Record untouched = r;
        // Gets the asked minutes, not the allowed ones, so the same limits must hold inside the
        // move.
        moveTimer(r.data(), c.edge, c.asked);
        EXPECT_EQ(timesOf(r), c.after);
        // Only the time bytes change.
        for (std::size_t i = 0; i < RecordSize; ++i) {
            if (i < Field::StartHour || i > Field::EndSecond) {
                EXPECT_EQ(r[i], untouched[i]) << i;
            }
        }
        // The limits keep the end from meeting the start, which the filter would reject.
        EXPECT_TRUE(isPlayable(r.data()));
    }
}

// Slot 100 is refused even with good times. The damaged times show that a move needs true decimal
// digits: hour 0x0A and minute 0x3C lie within the filter's bounds but cannot be counted in
// minutes, and an end hour of 0x24 is outside the day.
TEST(TimerMove, SlotHundredAndDamagedTimesCannotMove) {
    const Record fine = timer({0x08, 0x00, 0x00, 0x09, 0x00, 0x00});
    EXPECT_EQ(moveRefusal(fine.data(), 5), "");
    EXPECT_EQ(moveRefusal(fine.data(), 100), "第 100 条定时在编辑器中打不开，不能拖动");
    for (const Times& damaged :
         {Times{0x0A, 0x00, 0x00, 0x11, 0x00, 0x00}, Times{0x08, 0x00, 0x00, 0x09, 0x3C, 0x00},
          Times{0x08, 0x00, 0x00, 0x24, 0x00, 0x00}})
        EXPECT_EQ(moveRefusal(timer(damaged).data(), 5), "时间字节不是有效的时间，不能拖动");
    // A moment's end bytes are not its times.
    EXPECT_EQ(moveRefusal(timer({0x08, 0x00, 0x00, 0xFF, 0xFF, 0xFF}, false).data(), 5), "");
}

}  // namespace
