/*
 * Checks the texts of a timer's list row piece by piece: the marks for weekdays and zones, the
 * content, time, days and zones columns, the shorter content text, and the labels of column zero.
 * Tables pair an input with its exact text, spaces included, so a change in padding or separators
 * fails as surely as a wrong number. Timers are built in memory by one helper and then adjusted by
 * each case; no schedule takes part.
 */
#include "analysis/ListTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "schedule/Schedule.h"

namespace {

// Bit 0 is the first mark, and a clear bit leaves a space in its place so that columns line up.
// With SixMarks the seventh place goes: 0x22 has bits 1 and 5 set, which gives " -2- - - -6".
TEST(numberMarks, MarksOfWeekdaysAndZones) {
    const struct {
        std::uint32_t flags;
        const char* text;
    } cases[] = {
        {0x7F, "1-2-3-4-5-6-日"},         {0x1F, "1-2-3-4-5- - "},
        {0x00, " - - - - - - "},          {0x41, "1- - - - - -日"},
        {0x80 | 0xFF00, " - - - - - - "},  // bits above 6 never show
        {0x3F | SixMarks, "1-2-3-4-5-6"}, {SixMarks, " - - - - - "},
        {0x40 | SixMarks, " - - - - - "},  // the seventh mark is left out, not blanked
        {0x22 | SixMarks, " -2- - - -6"},
    };
    // The flags are printed in hex on failure, so they can be found in the table as written there.
    for (const auto& c : cases) EXPECT_EQ(numberMarks(c.flags), c.text) << std::hex << c.flags;
}

// The six times are start hour, minute, second, then end hour, minute, second, in packed BCD: 0x23
// stands for 23 and shows as "23". Fields not set here keep Timer's defaults, and the cases rely
// on those for their "000" tracks and blank zones.
Timer timer(TimerType type, std::uint8_t mode, std::array<std::uint8_t, 6> times) {
    Timer P;
    P.number = 1;
    P.type = type;
    P.modes = mode;
    P.startHour = times[0];
    P.startMinute = times[1];
    P.startSecond = times[2];
    P.endHour = times[3];
    P.endMinute = times[4];
    P.endSecond = times[5];
    return P;
}

// Each case makes its timer in a function, run only when its turn comes under the trace that names
// it.
TEST(rowTexts, ColumnsOfEachKindOfTimer) {
    const struct {
        const char* what;
        std::function<Timer()> make;
        const char* content;
        const char* time;
        const char* days;
        const char* zones;
    } cases[] = {
        {"track list, moment",
         [] {
             auto P = timer(TimerType::Tracks, 0, {0x08, 0x00, 0x00, 0x09, 0x10, 0x11});
             P.tracks[0] = 1, P.tracks[1] = 2, P.tracks[2] = 3;
             P.weekDays = 0x7F;
             P.zones[0] = 0x3F;
             return P;
         },
         "内存曲目: 001 002 003 000 000 000 000 000 000 000 顺序播放", "08:00:00", "1-2-3-4-5-6-日",
         "1-2-3-4-5-6"},
        {"random range, period",
         [] {
             auto P =
                 timer(TimerType::Tracks, ModeFlag::Period | ModeFlag::Range | ModeFlag::Random,
                       {0x07, 0x30, 0x00, 0x08, 0x15, 0x00});
             // Both ends are padded to three digits, so 5 shows as 005 while 120 stays as it is.
             P.firstTrack = 5, P.lastTrack = 120;
             P.tracks[0] = 9, P.tracks[1] = 9;  // the range fields decide, not Songs
             P.weekDays = 0x1F;
             return P;
         },
         "内存曲目: 005-120 随机播放", "07:30:00-08:15:00", "1-2-3-4-5- - ", " - - - - - "},
        {"track numbers of four and five digits",
         [] {
             auto P = timer(TimerType::Tracks, 0, {0x23, 0x59, 0x59, 0, 0, 0});
             // Three digits are a minimum width, not a limit: 1000 and 65535 show whole. Setting
             // the last of the ten tracks also shows that the zeros between are kept.
             P.tracks[0] = 1000, P.tracks[9] = 65535;
             return P;
         },
         "内存曲目: 1000 000 000 000 000 000 000 000 000 65535 顺序播放", "23:59:59",
         " - - - - - - ", " - - - - - "},
        {"device timer with device 1",
         [] {
             auto P =
                 timer(TimerType::Device, ModeFlag::Period, {0x12, 0x00, 0x00, 0x13, 0x30, 0x00});
             // Of the three bits set, only bit 0 shows, as "1".
             P.devices = 0x07;
             P.weekDays = 0x60;
             P.zones[0] = 0x01;
             return P;
         },
         "外部设备: 1", "12:00:00-13:30:00", " - - - - -6-日", "1- - - - - "},
        {"device timer without device 1",
         [] {
             auto P =
                 timer(TimerType::Device, ModeFlag::Period, {0x12, 0x00, 0x00, 0x13, 0x30, 0x00});
             // The counterpart of the case above: every bit but 0 is set, and the content still
             // stays blank after its label.
             P.devices = 0xFE;
             return P;
         },
         "外部设备:  ", "12:00:00-13:30:00", " - - - - - - ", " - - - - - "},
        {"recorded segment, moment with a stale end time",
         [] {
             // An end time is stored, but without ModeFlag::Period only the start may show.
             auto P = timer(TimerType::Segment, 0, {0x07, 0x55, 0x00, 0x08, 0x00, 0x00});
             P.segment = 3;
             P.weekDays = 0x01;
             return P;
         },
         "录音段落: 03", "07:55:00", "1- - - - - - ", " - - - - - "},
        {"recorded segment stored as a period",
         [] {
             // The same times as the case before; the flag alone adds the end, whatever the type.
             auto P =
                 timer(TimerType::Segment, ModeFlag::Period, {0x07, 0x55, 0x00, 0x08, 0x00, 0x00});
             P.segment = 12;
             return P;
         },
         "录音段落: 12", "07:55:00-08:00:00", " - - - - - - ", " - - - - - "},
        {"radio",
         [] {
             auto P =
                 timer(TimerType::Radio, ModeFlag::Period, {0x06, 0x30, 0x00, 0x07, 0x00, 0x00});
             P.station = 7;
             P.weekDays = 0x80 | 0x04;  // bit 7 never shows
             P.zones[0] = 0xFFC2;       // zones above 6 never show
             P.zones[1] = 0xFFFF;       // nor other units
             return P;
         },
         "收音机台: 07", "06:30:00-07:00:00", " - -3- - - - ", " -2- - - - "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RowTexts row = rowTexts(c.make());
        EXPECT_EQ(row.content, c.content);
        // Stops the test here when the detail is missing, since the lines below dereference it.
        ASSERT_TRUE(row.detail.has_value());
        EXPECT_EQ(row.detail->time, c.time);
        EXPECT_EQ(row.detail->days, c.days);
        EXPECT_EQ(row.detail->zones, c.zones);
    }
}

TEST(rowTexts, TimerWithoutTypeHasOnlyItsFirstColumn) {
    // Times, the period flag and the weekdays are all filled in, so the missing detail can only
    // come from the type.
    auto P = timer(TimerType::None, ModeFlag::Period, {0x08, 0, 0, 0x09, 0, 0});
    P.weekDays = 0x7F;
    const RowTexts row = rowTexts(P);
    EXPECT_EQ(row.content, "尚未定义");
    EXPECT_FALSE(row.detail.has_value());
}

// The sheet's content leaves out the zeros after the last track, and the play order of one
// track; a zero between two tracks keeps its place.
TEST(compactContent, WithoutTheUnusedTracks) {
    const auto tracks = [](std::initializer_list<std::uint16_t> numbers, std::uint8_t modes = 0) {
        auto P = timer(TimerType::Tracks, modes, {0x08, 0, 0, 0, 0, 0});
        // Nothing checks the length here: a list must not hold more numbers than the timer has
        // tracks.
        std::copy(numbers.begin(), numbers.end(), P.tracks);
        return P;
    };
    // The tracks hold 9 while the range is 10 to 30, so a text made from the wrong fields would
    // show.
    Timer range = tracks({9, 9}, ModeFlag::Range | ModeFlag::Random);
    range.firstTrack = 10, range.lastTrack = 30;
    Timer segment = timer(TimerType::Segment, 0, {0x08, 0, 0, 0, 0, 0});
    segment.segment = 2;
    // Trimming stops at the first number: a timer with no track still shows one 000. The play
    // order appears from two tracks on, so a single track at random has none.
    const struct {
        const char* what;
        Timer timer;
        const char* text;
    } cases[] = {
        {"one track", tracks({1}), "内存曲目: 001"},
        {"one track at random", tracks({1}, ModeFlag::Random), "内存曲目: 001"},
        {"two tracks", tracks({1, 2}), "内存曲目: 001 002 顺序播放"},
        {"a gap between tracks", tracks({1, 0, 5}, ModeFlag::Random),
         "内存曲目: 001 000 005 随机播放"},
        {"all ten", tracks({1, 2, 3, 4, 5, 6, 7, 8, 9, 1000}),
         "内存曲目: 001 002 003 004 005 006 007 008 009 1000 顺序播放"},
        {"no track", tracks({}), "内存曲目: 000"},
        {"a range", range, "内存曲目: 010-030 随机播放"},
        {"a segment, as the list", segment, "录音段落: 02"},
    };
    for (const auto& c : cases) EXPECT_EQ(compactContent(c.timer), c.text) << c.what;
}

// The check list's label counts from zero, so 0 gives "01". In the run order only the second and
// third numbers are padded, to at least two digits: (1, 1, 7) gives "1-01 [07]", and 101 keeps its
// three.
TEST(rowTexts, ColumnZeroTexts) {
    EXPECT_EQ(checkListLabel(0), "01");
    EXPECT_EQ(checkListLabel(98), "99");
    EXPECT_EQ(runOrderLabel(5, 12, 80), "5-12 [80]");
    EXPECT_EQ(runOrderLabel(1, 1, 7), "1-01 [07]");
    EXPECT_EQ(runOrderLabel(7, 101, 200), "7-101 [200]");
}

}  // namespace
