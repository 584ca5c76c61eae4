// The cell parsers over what spreadsheets and people write, and what each refuses and why.
#include <gtest/gtest.h>

#include <string>

#include "import/ContentCell.h"
#include "import/TimeCell.h"
#include "import/WeekdayCell.h"
#include "import/ZoneCell.h"

namespace {

// Seconds since midnight, the unit the time parsers return: at(8, 5, 30) is 29130.
int at(int h, int m, int s = 0) {
    return (h * 60 + m) * 60 + s;
}

// Twelve is the odd hour: 12:00 AM becomes 0 and 12:10 PM stays as it is, while other afternoon
// and evening hours gain 12, so 2:30 pm is 14:30.
TEST(TimeCell, ReadsTheFormsSpreadsheetsWrite) {
    // A bare fraction is a part of a day, and its number of decimals decides the rounding. In
    // these cases up to four places go to the nearest minute and five or more keep the seconds:
    // 0.99999 is about 86399 seconds and stays 23:59:59, where the nearest minute would be
    // midnight.
    const struct {
        const char* cell;
        int seconds;
    } cases[] = {
        {"8:00", at(8, 0)},
        {"08:00", at(8, 0)},
        {"08:00:00", at(8, 0)},
        {"8:05:30", at(8, 5, 30)},
        {"23:59:59", at(23, 59, 59)},
        {"0:00", 0},
        {" 7:55 ", at(7, 55)},
        {"８：００", at(8, 0)},  // full-width digits and colon
        {"１４：３０：１５", at(14, 30, 15)},
        {"8点", at(8, 0)},
        {"8点30分", at(8, 30)},
        {"8点30", at(8, 30)},
        {"8点5分", at(8, 5)},
        {"8点半", at(8, 30)},
        {"8点整", at(8, 0)},
        {"14时30分15秒", at(14, 30, 15)},
        {"8 点 30 分", at(8, 30)},
        {"8:00 AM", at(8, 0)},
        {"2:30 pm", at(14, 30)},
        {"12:00 AM", 0},
        {"12:10 PM", at(12, 10)},
        {"上午8:00", at(8, 0)},
        {"下午2点", at(14, 0)},
        {"中午12点", at(12, 0)},
        {"晚上7:30", at(19, 30)},
        {"0.3333", at(8, 0)},  // a third of a day to four places: 07:59:57, meant as 8:00
        {".5", at(12, 0)},
        {"0.75", at(18, 0)},
        {"0.35416666666666669", at(8, 30)},   // what a spreadsheet stores for 8:30
        {"0.333680555555556", at(8, 0, 30)},  // enough places to mean seconds
        {"0.99999", at(23, 59, 59)},
        {"0.34", at(8, 10)},  // 08:09:36 to two places: the nearest minute
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const Parsed<int> t = parseTimeOfDay(c.cell);
        // The value is read only once the parse is known to have worked; a failure prints the
        // parser's own reason.
        ASSERT_TRUE(t) << t.problem;
        EXPECT_EQ(*t.value, c.seconds);
    }
}

TEST(TimeCell, RefusesWithTheReason) {
    // With colons, minutes and seconds need two digits, so 8:5 is refused although 8点5分 is read. A
    // bare 8 is not taken for an hour but answered with the form to use. 0.9999 has four places
    // and would round up to 24:00, so it is refused, unlike 0.99999.
    const struct {
        const char* cell;
        const char* problem;
    } cases[] = {
        {"午休", "“午休”不是时间"},
        {"8", "“8”不是时间：请写成 8:00"},
        {"24:00", "“24:00”超过了 23:59"},
        {"25:10", "“25:10”超过了 23:59"},
        {"8:60", "“8:60”的分钟超过了 59"},
        {"8:00:61", "“8:00:61”的秒超过了 59"},
        {"8:5", "“8:5”的分钟应写两位数字，如 8:05"},
        {"8:00:5", "“8:00:5”的秒应写两位数字，如 8:05:00"},
        {"8:00:00:00", "“8:00:00:00”不是时间"},
        {"123:00", "“123:00”不是时间"},
        {"8点75分", "“8点75分”的分钟超过了 59"},
        {"8点分", "“8点分”不是时间"},
        {"13:00 PM", "“13:00 PM”：上午、下午的钟点应在 1 至 12 之间"},
        {"晚上12点", "“晚上12点”：晚上的钟点应在 1 至 11 之间，午夜请写 0:00"},
        {"0.9999", "“0.9999”是一天的末尾，超过了 23:59"},  // 23:59:51 to the nearest minute
        {"1.25", "“1.25”不是时间"},
        {"2024/9/1 8:00", "“2024/9/1 8:00”不是时间"},
        {"", "没有时间"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const Parsed<int> t = parseTimeOfDay(c.cell);
        EXPECT_FALSE(t);
        EXPECT_EQ(t.problem, c.problem);
    }
}

TEST(TimeCell, ASpanInOneCell) {
    // The half of the day holds for both times wherever it stands: after the second in 2:00-3:00
    // PM, before the first in 下午2:00-3:00. Both give 14:00 to 15:00.
    const struct {
        const char* cell;
        int start;
        int end;
    } cases[] = {
        {"8:00-8:45", at(8, 0), at(8, 45)},      {"8:00～8:45", at(8, 0), at(8, 45)},
        {"8:00 — 8:45", at(8, 0), at(8, 45)},    {"08:00:00-08:45:00", at(8, 0), at(8, 45)},
        {"8点至8点45分", at(8, 0), at(8, 45)},   {"13:30到14:15", at(13, 30), at(14, 15)},
        {"2:00-3:00 PM", at(14, 0), at(15, 0)},  // the half of the day said once for both
        {"下午2:00-3:00", at(14, 0), at(15, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const Parsed<TimeSpan> span = parseTimeCell(c.cell);
        ASSERT_TRUE(span) << span.problem;
        EXPECT_EQ(span.value->start, c.start);
        // An empty end is unequal to any number, so a span that lost its end fails here as well.
        EXPECT_EQ(span.value->end, c.end);
    }
    const Parsed<TimeSpan> one = parseTimeCell("8:00");
    ASSERT_TRUE(one);
    // A single time leaves the end empty; it is not a span that ends where it starts.
    EXPECT_FALSE(one.value->end.has_value());
    // The message quotes just the half that failed. With nothing after the dash, the second half
    // is reported like an empty cell.
    EXPECT_EQ(parseTimeCell("8:00-24:00").problem, "“24:00”超过了 23:59");
    EXPECT_EQ(parseTimeCell("8:00-").problem, "没有时间");
}

// Long cells are cut in the message, so that a preview row stays one line.
TEST(TimeCell, QuotesALongCellShort) {
    const std::string cell(200, 'x');
    EXPECT_EQ(parseTimeOfDay(cell).problem, "“" + std::string(20, 'x') + "…”不是时间");
}

// One bit for each day from Monday at bit 0 to Sunday at bit 6: 0x1F is Monday to Friday, 0x7F the
// whole week.
constexpr std::uint8_t Mon = 0x01, Wed = 0x04, Fri = 0x10, Sat = 0x20, Sun = 0x40;

TEST(WeekdayCell, ReadsTheFormsTimetablesWrite) {
    // A dash means two things. In 1-5 it spans a range, but in the lists' marks it separates seven
    // places that each hold a day or a blank, so 1-2-3-4-5- - is five marked days and not a chain
    // of ranges. The marks must still be recognised when trimming has removed an outer blank.
    const struct {
        const char* cell;
        std::uint8_t days;
    } cases[] = {
        {"一至五", 0x1F},
        {"周一至周五", 0x1F},
        {"星期一至星期五", 0x1F},
        {"周一到周五", 0x1F},
        {"周一、三", Mon | Wed},
        {"周一、周三、周五", Mon | Wed | Fri},
        {"一三五", Mon | Wed | Fri},
        {"1-5", 0x1F},
        {"1,3,5", Mon | Wed | Fri},
        {"１－５", 0x1F},
        {"1~3，6", 0x07 | Sat},
        {"六日", Sat | Sun},
        {"周六、周日", Sat | Sun},
        {"星期天", Sun},
        {"礼拜天", Sun},
        {"7", Sun},
        {"星期一", Mon},
        {"每天", 0x7F},
        {"全周", 0x7F},
        {"工作日", 0x1F},
        {"周末", Sat | Sun},
        {"周一至周日", 0x7F},
        {"1-2-3-4-5- - ", 0x1F},  // the lists' marks
        {"1-2-3-4-5- -", 0x1F},   // ... with the last blank trimmed off
        {" - -3- -5- -日", Wed | Fri | Sun},
        {"- -3- -5- -日", Wed | Fri | Sun},  // ... with the first trimmed off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const Parsed<std::uint8_t> d = parseWeekdayCell(c.cell);
        ASSERT_TRUE(d) << d.problem;
        EXPECT_EQ(*d.value, c.days);
    }
}

TEST(WeekdayCell, RefusesWithTheReason) {
    // A range does not wrap round the end of the week, so Friday to Monday is refused. A cell with
    // the bare word for weekday, or with blank marks only, is told apart from one whose text names
    // no valid day.
    const struct {
        const char* cell;
        const char* problem;
    } cases[] = {
        {"星期八", "“星期八”不是星期几"},
        {"0", "“0”不是星期几"},
        {"五至一", "“五至一”的范围前后颠倒：请从先到的一天写起，如 一至五"},
        {"一至", "“一至”不是星期几"},
        {"上课", "“上课”不是星期几"},
        {"星期", "没有星期"},
        {" - - - - - - ", "没有星期"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const Parsed<std::uint8_t> d = parseWeekdayCell(c.cell);
        EXPECT_FALSE(d);
        EXPECT_EQ(d.problem, c.problem);
    }
}

TEST(ZoneCell, ReadsAndRefuses) {
    // Zone n is bit n - 1. Digits written together are separate zones, so 123 gives 0x01 + 0x02 +
    // 0x04 = 0x07, and marks at 3 and 6 give 0x04 + 0x20 = 0x24. The word for none parses to 0,
    // which is a valid result and not a refusal.
    const struct {
        const char* cell;
        std::uint16_t zones;
    } read[] = {
        {"1", 0x01},           {"1、2、3", 0x07},     {"1-4", 0x0F},    {"分区1,分区3", 0x05},
        {"1区 2区", 0x03},     {"123", 0x07},         {"全部", 0x3F},   {"无", 0},
        {"1-2- - - - ", 0x03}, {" - -3- - -6", 0x24}, {"２，５", 0x12},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(c.cell);
        const Parsed<std::uint16_t> z = parseZoneCell(c.cell);
        ASSERT_TRUE(z) << z.problem;
        EXPECT_EQ(*z.value, c.zones);
    }
    // 10 fails although 1 alone is a zone and joined digits are otherwise read one by one.
    const struct {
        const char* cell;
        const char* problem;
    } refused[] = {
        {"7", "“7”：只有分区 1 至 6"},
        {"10", "“10”：只有分区 1 至 6"},
        {"4-2", "“4-2”的范围前后颠倒"},
        {"教学楼", "“教学楼”不是分区"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.cell);
        const Parsed<std::uint16_t> z = parseZoneCell(c.cell);
        EXPECT_FALSE(z);
        EXPECT_EQ(z.problem, c.problem);
    }
}

// std::copy does not check for room, so the list must fit c.tracks; the longest one below has ten
// numbers. The type is not set, so Content's default has to match what a track cell parses to.
Content tracks(std::initializer_list<std::uint16_t> numbers, bool random = false) {
    Content c;
    std::copy(numbers.begin(), numbers.end(), c.tracks.begin());
    c.random = random;
    return c;
}

// The track list keeps its default here, so a parser that also filled it for a range would fail
// the comparison.
Content trackRange(std::uint16_t first, std::uint16_t last, bool random = false) {
    Content c;
    c.range = true;
    c.firstTrack = first;
    c.lastTrack = last;
    c.random = random;
    return c;
}

// The conditional selects the member that is assigned, so every type other than Segment sets the
// station.
Content numbered(TimerType type, std::uint8_t n) {
    Content c;
    c.type = type;
    (type == TimerType::Segment ? c.segment : c.station) = n;
    return c;
}

// Comparing field by field makes a failure name the field. A field added to Content is not checked
// until it is added here. The failing line is the same for every cell, so the caller's
// SCOPED_TRACE has to say which one it was.
void expectContent(const Content& got, const Content& want) {
    EXPECT_EQ(got.type, want.type);
    EXPECT_EQ(got.range, want.range);
    EXPECT_EQ(got.random, want.random);
    EXPECT_EQ(got.tracks, want.tracks);
    EXPECT_EQ(got.firstTrack, want.firstTrack);
    EXPECT_EQ(got.lastTrack, want.lastTrack);
    EXPECT_EQ(got.segment, want.segment);
    EXPECT_EQ(got.station, want.station);
}

TEST(ContentCell, ReadsEveryKindOfContent) {
    Content device;
    device.type = TimerType::Device;
    // A zero inside a list holds its place, while trailing zeros equal unset places, so the line
    // of ten numbers matches tracks({1, 2}). A number after the external device is accepted and
    // leaves no trace in the content.
    const struct {
        const char* cell;
        Content content;
    } cases[] = {
        {"1", tracks({1})},
        {"001", tracks({1})},
        {"1、2、3", tracks({1, 2, 3})},
        {"曲目 5", tracks({5})},
        {"铃声：12", tracks({12})},
        {"5号", tracks({5})},
        {"1 0 3", tracks({1, 0, 3})},  // a zero keeps its place
        {"1,2,3,4,5,6,7,8,9,10", tracks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {"5-120", trackRange(5, 120)},
        {"10至30 随机", trackRange(10, 30, true)},
        {"随机播放 1、2", tracks({1, 2}, true)},
        {"内存曲目: 001 002 000 000 000 000 000 000 000 000 顺序播放", tracks({1, 2})},
        {"内存曲目: 010-030 随机播放", trackRange(10, 30, true)},
        {"录音段落 2", numbered(TimerType::Segment, 2)},
        {"录音段落: 03", numbered(TimerType::Segment, 3)},
        {"段落3", numbered(TimerType::Segment, 3)},
        {"电台 5", numbered(TimerType::Radio, 5)},
        {"收音机台: 99", numbered(TimerType::Radio, 99)},
        {"外部设备", device},
        {"外部设备: 1", device},
        {"外设", device},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const Parsed<Content> got = parseContentCell(c.cell);
        ASSERT_TRUE(got) << got.problem;
        expectContent(*got.value, c.content);
    }
}

TEST(ContentCell, RefusesWithTheReason) {
    // 99999999999 does not fit 32 bits and must get the same answer as 1000 instead of wrapping
    // into range. Zero may stand among listed tracks, but not alone or as the start of a range.
    // Eleven tracks are refused, not cut to ten; the quoted cell stops after 10 because 20
    // characters end there.
    const struct {
        const char* cell;
        const char* problem;
    } cases[] = {
        {"上课铃", "“上课铃”说不清播放什么：请写曲目号、录音段落、电台或外部设备"},
        {"1000", "“1000”：曲目号应在 0 至 999 之间"},
        {"99999999999", "“99999999999”：曲目号应在 0 至 999 之间"},
        {"1,2,3,4,5,6,7,8,9,10,11", "“1,2,3,4,5,6,7,8,9,10…”：最多 10 首曲目"},
        {"0", "“0”没有曲目（只有 0）"},
        {"曲目", "“曲目”没有曲目号"},
        {"30-10", "“30-10”：曲目范围应从小到大，且至少两首"},
        {"5-5", "“5-5”：曲目范围应从小到大，且至少两首"},
        {"0-10", "“0-10”：曲目范围应在 1 至 999 之间"},
        {"1-2-3", "“1-2-3”说不清播放什么：请写曲目号、录音段落、电台或外部设备"},
        {"录音段落 4", "“录音段落 4”：段落号应在 1 至 3 之间"},
        {"录音段落 0", "“录音段落 0”：段落号应在 1 至 3 之间"},
        {"录音", "“录音”没有段落号"},
        {"电台 100", "“电台 100”：电台号应在 1 至 99 之间"},
        {"电台 1、2", "“电台 1、2”：只能有一个电台号"},
        {"电台 5 随机", "“电台 5 随机”：只有内存曲目才分顺序和随机播放"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const Parsed<Content> got = parseContentCell(c.cell);
        EXPECT_FALSE(got);
        EXPECT_EQ(got.problem, c.problem);
    }
}

// The content replaces the timer's type and play modes and clears what the old type used.
TEST(ContentCell, AppliedToATimerKeepsTheRest) {
    Timer t;
    t.type = TimerType::Tracks;
    // Both flags are set to show the difference: Random belongs to the old tracks and goes, Period
    // belongs to the timer and stays.
    t.modes = ModeFlag::Period | ModeFlag::Random;
    t.tracks[0] = 7;
    t.weekDays = 0x1F;
    t.zones[0] = 0x03;
    applyContent(numbered(TimerType::Radio, 5), t);
    EXPECT_EQ(t.type, TimerType::Radio);
    EXPECT_EQ(t.station, 5);
    EXPECT_EQ(t.modes, ModeFlag::Period);
    EXPECT_EQ(t.tracks[0], 0);
    EXPECT_EQ(t.weekDays, 0x1F);
    EXPECT_EQ(t.zones[0], 0x03);
    // Applied to the same timer, which is a radio one by now, so station 5 has to be cleared and
    // Period has to survive a second change.
    applyContent(trackRange(10, 30), t);
    EXPECT_EQ(t.modes, ModeFlag::Period | ModeFlag::Range);
    EXPECT_EQ(t.station, 0);
    // What decoding the stored range gives, so that made and loaded timers compare equal.
    std::uint8_t record[RecordSize] = {};
    t.number = 1;
    encodeTimer(t, record);
    const Timer loaded = decodeTimer(record);
    EXPECT_EQ(loaded.firstTrack, 10);
    EXPECT_EQ(loaded.lastTrack, 30);
    // Compared with the timer itself and not with fixed numbers: whatever decoding puts in the
    // first two tracks of a range, applyContent must have put there too.
    EXPECT_EQ(loaded.tracks[0], t.tracks[0]);
    EXPECT_EQ(loaded.tracks[1], t.tracks[1]);
}

}  // namespace
