/*
 * Builds timers in memory and compares the strings made from them for a list row: the day and zone
 * marks, the content and time columns, and the head texts of column 0. No window and no stored
 * schedule takes part, so a failure points at the text functions. Times go in as packed decimal
 * bytes, 0x23 showing as 23. A helper fills type, modes and times, and a case then adds the fields
 * its row needs or has to ignore.
 */
#include "ListTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "TimerBuf.h"

namespace {

// Bit n gives mark n + 1 and a clear bit leaves a blank in its place: 0x41 has bits 0 and 6 set,
// so the first and seventh marks show with five blanks between them.
TEST(LinkStr, MarksOfWeekdaysAndZones) {
    const struct {
        std::uint32_t flags;
        const char* text;
    } cases[] = {
        {0x7F, "1-2-3-4-5-6-日"},
        {0x1F, "1-2-3-4-5- - "},
        {0x00, " - - - - - - "},
        {0x41, "1- - - - - -日"},
        {0x80 | 0xFF00, " - - - - - - "},  // bits above 6 never show
        {0x3F | lsSixMarks, "1-2-3-4-5-6"},
        {lsSixMarks, " - - - - - "},
        {0x40 | lsSixMarks, " - - - - - "},  // the seventh mark is left out, not blanked
        {0x22 | lsSixMarks, " -2- - - -6"},
    };
    // A failure prints the flags in hex, as the table writes them.
    for (const auto& c : cases) EXPECT_EQ(LinkStr(c.flags), c.text) << std::hex << c.flags;
}

// Times are hour, minute, second of the start and then of the end. Fields not set here are
// expected to be zero: the first case sets three tracks and its text has 000 for the other seven.
TWorkPoint timer(std::uint8_t type, std::uint8_t mode, std::array<std::uint8_t, 6> times) {
    TWorkPoint P;
    P.PointNo = 1;
    P.PointType = type;
    P.ModeFlags = mode;
    P.StartHour = times[0];
    P.StartMin = times[1];
    P.StartSec = times[2];
    P.EndHour = times[3];
    P.EndMin = times[4];
    P.EndSec = times[5];
    return P;
}

// The mode flags decide the form of the time column, whatever the type: with mfPeriod it is start
// and end, without it the start alone.
TEST(RowTexts, ColumnsOfEachKindOfTimer) {
    const struct {
        const char* what;
        std::function<TWorkPoint()> make;
        const char* content;
        const char* time;
        const char* days;
        const char* zones;
    } cases[] = {
        {"track list, moment",
         [] {
             // The end time 09:10:11 is filled in without mfPeriod and must not appear.
             auto P = timer(ptMemSong, 0, {0x08, 0x00, 0x00, 0x09, 0x10, 0x11});
             P.Songs[0] = 1, P.Songs[1] = 2, P.Songs[2] = 3;
             P.WeekDays = 0x7F;
             P.Zones[0] = 0x3F;
             return P;
         },
         "内存曲目: 001 002 003 000 000 000 000 000 000 000 顺序播放", "08:00:00", "1-2-3-4-5-6-日",
         "1-2-3-4-5-6"},
        {"random range, period",
         [] {
             auto P = timer(ptMemSong, mfPeriod | mfRange | mfRandom,
                            {0x07, 0x30, 0x00, 0x08, 0x15, 0x00});
             P.SongFrom = 5, P.SongTo = 120;
             P.Songs[0] = 9, P.Songs[1] = 9;  // the range fields decide, not Songs
             P.WeekDays = 0x1F;
             return P;
         },
         "内存曲目: 005-120 随机播放", "07:30:00-08:15:00", "1-2-3-4-5- - ", " - - - - - "},
        {"track numbers of four and five digits",
         [] {
             // Three digits are the least width, not a limit: 1000 and 65535 come out whole.
             auto P = timer(ptMemSong, 0, {0x23, 0x59, 0x59, 0, 0, 0});
             P.Songs[0] = 1000, P.Songs[9] = 65535;
             return P;
         },
         "内存曲目: 1000 000 000 000 000 000 000 000 000 65535 顺序播放", "23:59:59",
         " - - - - - - ", " - - - - - "},
        {"device timer with device 1",
         [] {
             // Devices 1 to 3 are set here, yet the text names device 1 alone.
             auto P = timer(ptExtDevice, mfPeriod, {0x12, 0x00, 0x00, 0x13, 0x30, 0x00});
             P.ExtDevices = 0x07;
             P.WeekDays = 0x60;
             P.Zones[0] = 0x01;
             return P;
         },
         "外部设备: 1", "12:00:00-13:30:00", " - - - - -6-日", "1- - - - - "},
        {"device timer without device 1",
         [] {
             // Bit 0 is the one clear bit, so a blank stands where the 1 would be.
             auto P = timer(ptExtDevice, mfPeriod, {0x12, 0x00, 0x00, 0x13, 0x30, 0x00});
             P.ExtDevices = 0xFE;
             return P;
         },
         "外部设备:  ", "12:00:00-13:30:00", " - - - - - - ", " - - - - - "},
        {"recorded segment, moment with a stale end time",
         [] {
             auto P = timer(ptRecSeg, 0, {0x07, 0x55, 0x00, 0x08, 0x00, 0x00});
             P.RecSeg = 3;
             P.WeekDays = 0x01;
             return P;
         },
         "录音段落: 03", "07:55:00", "1- - - - - - ", " - - - - - "},
        {"recorded segment stored as a period",
         [] {
             auto P = timer(ptRecSeg, mfPeriod, {0x07, 0x55, 0x00, 0x08, 0x00, 0x00});
             P.RecSeg = 12;
             return P;
         },
         "录音段落: 12", "07:55:00-08:00:00", " - - - - - - ", " - - - - - "},
        {"radio",
         [] {
             auto P = timer(ptRadio, mfPeriod, {0x06, 0x30, 0x00, 0x07, 0x00, 0x00});
             P.RadioNo = 7;
             P.WeekDays = 0x80 | 0x04;  // bit 7 never shows
             P.Zones[0] = 0xFFC2;       // zones above 6 never show
             P.Zones[1] = 0xFFFF;       // nor other units
             return P;
         },
         "收音机台: 07", "06:30:00-07:00:00", " - -3- - - - ", " -2- - - - "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TRowTexts row = RowTexts(c.make());
        EXPECT_EQ(row.Content, c.content);
        // Detail is optional; stopping here keeps the lines below from reading an empty one.
        ASSERT_TRUE(row.Detail.has_value());
        EXPECT_EQ(row.Detail->Time, c.time);
        EXPECT_EQ(row.Detail->Days, c.days);
        EXPECT_EQ(row.Detail->Zones, c.zones);
    }
}

// Days and times are filled in on purpose: the type alone must suppress the other columns.
TEST(RowTexts, TimerWithoutTypeHasOnlyItsFirstColumn) {
    auto P = timer(ptNone, mfPeriod, {0x08, 0, 0, 0x09, 0, 0});
    P.WeekDays = 0x7F;
    const TRowTexts row = RowTexts(P);
    EXPECT_EQ(row.Content, "尚未定义");
    EXPECT_FALSE(row.Detail.has_value());
}

// ListHead takes a row counted from 0, so row 98 is timer 99. ListHeadTS takes day, place within
// the day and timer number; the last two are padded to two digits and may grow to three.
TEST(RowTexts, ColumnZeroTexts) {
    EXPECT_EQ(ListHead(0), "01");
    EXPECT_EQ(ListHead(98), "99");
    EXPECT_EQ(ListHeadTS(5, 12, 80), "5-12 [80]");
    EXPECT_EQ(ListHeadTS(1, 1, 7), "1-01 [07]");
    EXPECT_EQ(ListHeadTS(7, 101, 200), "7-101 [200]");
}

}  // namespace
