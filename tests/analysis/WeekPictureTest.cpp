/*
 * Writes raw timer records into a schedule and checks the week picture drawn from them: which
 * entries it holds, in what order, at which seconds of the day, and with which marks and notes.
 * Data goes from put() into the schedule and through analyzeWeek() to weekPicture(), so tests that
 * compare indices or marks keep the analysis beside the picture. Time bytes are BCD written as
 * hex, 0x45 being 45 minutes, while expected values are seconds since midnight. Other tests feed
 * sortedSecond() bytes directly, give hoursInUse() entries made by hand, and compare two pictures
 * with changedDays().
 */
#include "analysis/WeekPicture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int Prog = 4;
// Bit n of the weekday byte is day n + 1 of the picture: 0x01 is day 1, 0x04 day 3 and 0x40 day 7.
constexpr std::uint8_t Mon = 0x01, Wed = 0x04, Sun = 0x40;

// A track timer as the editor stores it: one track, zones 1..6, a moment at h:m:s.
Record timer(int slot, std::uint8_t days, std::uint8_t h, std::uint8_t m, std::uint8_t s = 0) {
    // Zeroed first, so a timer has no Period flag and an end time of 00:00:00 until period() sets
    // them.
    Record r{};
    r[Field::Number] = static_cast<std::uint8_t>(slot);
    r[Field::Type] = toByte(TimerType::Tracks);
    r[Field::WeekDays] = days;
    r[Field::StartHour] = h;
    r[Field::StartMinute] = m;
    r[Field::StartSecond] = s;
    r[Field::Devices] = AllDevices;
    r[Field::TypeArea] = 1;
    writeWord(&r[Field::Zones], 0x3F);
    return r;
}

// Works on its own copy, so the record passed in stays a plain moment. The flag is or-ed in to
// keep other modes, and the end second stays as timer() left it, zero.
Record period(Record r, std::uint8_t h, std::uint8_t m) {
    r[Field::Modes] |= ModeFlag::Period;
    r[Field::EndHour] = h;
    r[Field::EndMinute] = m;
    return r;
}

// Changes the type byte alone; the type area still holds what timer() put there, so tests that
// read the content write it again.
Record as(TimerType type, Record r) {
    r[Field::Type] = toByte(type);
    return r;
}

class WeekPictureTest : public ::testing::Test {
protected:
    void put(int slot, const Record& r) {
        // Overwrites the whole record, which lets a test put the same slot twice to change a timer
        // between two pictures.
        std::memcpy(schedule.record(Prog, slot), r.data(), RecordSize);
    }
    // Analyses the schedule afresh on each call, so it shows whatever has been put up to then.
    WeekPicture picture() const { return weekPicture(analyzeWeek(schedule, Prog)); }

    Schedule schedule;
};

int at(int h, int m = 0, int s = 0) {
    return h * 3600 + m * 60 + s;
}

// A units digit above 9 moves the time up to the next ten and drops the finer bytes: 0x0F 0x30
// gives 10:00, not 10:30, and 0x09 0x3A 0x10 gives 9:40:00. SecondsPerDay, one past the last
// second, is the answer for bytes that are no time.
TEST(SortedSecond, TimesOfDayAndDamagedBytesWhereTheListsSortThem) {
    const struct {
        std::uint8_t h, m, s;
        int second;
    } cases[] = {
        {0x00, 0x00, 0x00, 0},
        {0x08, 0x45, 0x30, at(8, 45, 30)},
        {0x23, 0x59, 0x59, at(23, 59, 59)},
        // A units digit above 9 sorts after every time of its tens and before the next ten.
        {0x1A, 0x00, 0x00, at(20, 0)},
        {0x0F, 0x30, 0x00, at(10, 0)},
        {0x09, 0x3A, 0x10, at(9, 40)},
        {0x09, 0x59, 0x4B, at(9, 59, 50)},
        // Past 23:59:59 is no time of the day at all.
        {0x24, 0x00, 0x00, SecondsPerDay},
        {0x12, 0x60, 0x00, SecondsPerDay},
    };
    for (const auto& c : cases) {
        const std::uint8_t bytes[] = {c.h, c.m, c.s};
        // The casts to int make the message print hex numbers; a std::uint8_t would be streamed as
        // a character.
        EXPECT_EQ(sortedSecond(bytes), c.second)
            << std::hex << int(c.h) << ":" << int(c.m) << ":" << int(c.s);
    }
}

// Every byte triple the filter lets through, in the order of its raw value: drawn never
// before one that sorts earlier, and a real time exactly where it is.
TEST(SortedSecond, FollowsTheRawOrderOfEveryAcceptedTime) {
    int previous = 0;
    // The loops count raw bytes, not decimal values, so 0x0A to 0x0F are visited too: 36 hours by
    // 90 minutes by 90 seconds.
    for (int h = 0; h <= 0x23; ++h)
        for (int m = 0; m <= 0x59; ++m)
            for (int s = 0; s <= 0x59; ++s) {
                const std::uint8_t bytes[] = {static_cast<std::uint8_t>(h),
                                              static_cast<std::uint8_t>(m),
                                              static_cast<std::uint8_t>(s)};
                const int second = sortedSecond(bytes);
                // Equal neighbours are allowed, since 0x1A to 0x1F in the hour all land on 20:00.
                // ASSERT stops at the first break instead of reporting thousands.
                ASSERT_GE(second, previous) << h << " " << m << " " << s;
                ASSERT_LT(second, SecondsPerDay + 1);
                // Testing the low digits is enough, because the loop bounds already keep the high
                // digits within 2, 5 and 5.
                const bool decimal = (h & 15) <= 9 && (m & 15) <= 9 && (s & 15) <= 9;
                if (decimal) {
                    ASSERT_EQ(second, at((h >> 4) * 10 + (h & 15), (m >> 4) * 10 + (m & 15),
                                         (s >> 4) * 10 + (s & 15)));
                }
                previous = second;
            }
}

TEST_F(WeekPictureTest, EachEntryWhereAndHowTheMachineRunsIt) {
    // Two weekdays make two entries, so five timers give the six entries expected below, ordered
    // by day and then by start.
    put(3, period(timer(3, Mon | Wed, 0x08, 0x00), 0x08, 0x45));
    put(5, timer(5, Mon, 0x07, 0x30));
    // A segment stops by itself, so its end bytes draw nothing.
    put(6, period(as(TimerType::Segment, timer(6, Wed, 0x09, 0x00)), 0x10, 0x00));
    // The end lies before the start, so the period runs into the next day. It stays one entry on
    // day 7, with its end kept as 1:30 and not raised by a day.
    put(7, period(as(TimerType::Radio, timer(7, Sun, 0x23, 0x00)), 0x01, 0x30));
    // Hour byte 0x1A: drawn at 20:00, where the lists sort it, and said to be damaged.
    put(8, period(timer(8, Wed, 0x1A, 0x00), 0x21, 0x00));
    const WeekPicture p = picture();
    EXPECT_EQ(p.program, Prog);
    // Must stop the test on a mismatch, because the loop indexes expected by the picture's own
    // size.
    ASSERT_EQ(p.entries.size(), 6u);
    const struct {
        int day, slot;
        TimerType type;
        bool period;
        int start, end;
        bool pastMidnight, damaged;
    } expected[] = {
        {1, 5, TimerType::Tracks, false, at(7, 30), at(7, 30), false, false},
        {1, 3, TimerType::Tracks, true, at(8, 0), at(8, 45), false, false},
        {3, 3, TimerType::Tracks, true, at(8, 0), at(8, 45), false, false},
        {3, 6, TimerType::Segment, false, at(9, 0), at(9, 0), false, false},
        {3, 8, TimerType::Tracks, true, at(20, 0), at(21, 0), false, true},
        {7, 7, TimerType::Radio, true, at(23, 0), at(1, 30), true, false},
    };
    for (std::size_t i = 0; i < p.entries.size(); ++i) {
        SCOPED_TRACE(i);
        const PictureEntry& e = p.entries[i];
        EXPECT_EQ(e.entry, static_cast<int>(i));
        EXPECT_EQ(e.day, expected[i].day);
        EXPECT_EQ(e.slot, expected[i].slot);
        EXPECT_EQ(e.number, expected[i].slot);
        EXPECT_EQ(e.type, expected[i].type);
        EXPECT_EQ(e.period, expected[i].period);
        EXPECT_EQ(e.start, expected[i].start);
        EXPECT_EQ(e.end, expected[i].end);
        EXPECT_EQ(e.crossesMidnight(), expected[i].pastMidnight);
        EXPECT_EQ(e.damaged, expected[i].damaged);
    }
    // The picture also keeps the six raw bytes, start then end, beside the decoded seconds.
    EXPECT_EQ(p.entries[1].times,
              (std::array<std::uint8_t, 6>{0x08, 0x00, 0x00, 0x08, 0x45, 0x00}));
}

// A start that a twin hides is not in the weekly order, yet it is drawn beside its twin, on
// each day, marked skipped, pointing at the twin's entry and at its own record.
TEST_F(WeekPictureTest, AHiddenStartStandsBesideItsTwin) {
    // Slots 4, 20 and 21 all start at 08:45. The lowest slot runs and is marked as a clash; the
    // others are hidden behind it, one on Monday and two on Wednesday.
    put(4, timer(4, Mon | Wed, 0x08, 0x45));
    put(20, timer(20, Mon | Wed, 0x08, 0x45));
    put(21, period(as(TimerType::Radio, timer(21, Wed, 0x08, 0x45)), 0x09, 0x00));
    put(3, timer(3, Mon, 0x08, 0x00));
    const WeekAnalysis analysis = analyzeWeek(schedule, Prog);
    // The analysis lists slot 3 on Monday and slot 4 on both days; the picture adds the three
    // hidden starts to make six.
    ASSERT_EQ(analysis.entries.size(), 3u);
    const WeekPicture p = weekPicture(analysis);
    const struct {
        int day, slot, listed;
        bool hidden, period;
        Mark mark;
    } expected[] = {
        {1, 3, 0, false, false, Mark::None},        {1, 4, 1, false, false, Mark::Clash},
        {1, 20, 1, true, false, Mark::NotExecuted}, {3, 4, 2, false, false, Mark::Clash},
        {3, 20, 2, true, false, Mark::NotExecuted}, {3, 21, 2, true, true, Mark::NotExecuted},
    };
    ASSERT_EQ(p.entries.size(), std::size(expected));
    for (std::size_t i = 0; i < p.entries.size(); ++i) {
        SCOPED_TRACE(i);
        const PictureEntry& e = p.entries[i];
        EXPECT_EQ(e.entry, static_cast<int>(i));
        EXPECT_EQ(e.day, expected[i].day);
        EXPECT_EQ(e.slot, expected[i].slot);
        // For a hidden entry this is the twin's index in the analysis: slot 20 on Monday has 1,
        // the same as slot 4.
        EXPECT_EQ(e.listed, expected[i].listed);
        EXPECT_EQ(e.hidden, expected[i].hidden);
        EXPECT_EQ(e.period, expected[i].period);
        EXPECT_EQ(e.mark, expected[i].mark);
        // The record field is an index into playableSlots, not a slot number, and it leads to the
        // entry's own slot even when the entry is hidden.
        EXPECT_EQ(analysis.playableSlots[static_cast<std::size_t>(e.record)], e.slot);
        EXPECT_EQ(e.start, e.slot == 3 ? at(8) : at(8, 45));
    }
}

TEST_F(WeekPictureTest, NotesSayWhatAnEntryPlaysOrSwitches) {
    Record ten = timer(1, Mon, 0x08, 0x00);
    writeWord(&ten[Field::TypeArea], 12);
    // A zero between two tracks is left out of the note, which reads 012 007.
    writeWord(&ten[Field::TypeArea + 2], 0);
    writeWord(&ten[Field::TypeArea + 4], 7);
    Record many = timer(2, Mon, 0x09, 0x00);
    // Five tracks are more than a note shows: the first three are written and an ellipsis stands
    // for the rest.
    for (int k = 0; k < 5; ++k) writeWord(&many[Field::TypeArea + 2 * k], k + 1);
    Record range = period(timer(3, Mon, 0x10, 0x00), 0x10, 0x40);
    // With Range set, the first two words are the bounds of a span, read as 010-030, rather than
    // two single tracks.
    range[Field::Modes] |= ModeFlag::Range | ModeFlag::Random;
    writeWord(&range[Field::TypeArea], 10);
    writeWord(&range[Field::TypeArea + 2], 30);
    Record radio = period(as(TimerType::Radio, timer(4, Mon, 0x11, 0x00)), 0x11, 0x30);
    radio[Field::TypeArea] = 3;
    Record segment = as(TimerType::Segment, timer(5, Mon, 0x12, 0x00));
    segment[Field::TypeArea] = 2;
    const Record device = period(as(TimerType::Device, timer(6, Mon, 0x13, 0x00)), 0x14, 0x00);
    for (const Record& r : {ten, many, range, radio, segment, device}) put(r[Field::Number], r);
    std::vector<std::string> notes;
    // The loop's range is a data member of the temporary picture, which keeps that whole picture
    // alive until the loop ends.
    for (const PictureEntry& e : picture().entries) notes.push_back(e.note);
    EXPECT_EQ(notes,
              (std::vector<std::string>{"曲目 012 007", "曲目 001 002 003…", "曲目 010-030 随机",
                                        "收音机台 03", "录音段落 02", "外部设备"}));
}

// The span runs from the hour of the earliest start to the hour that closes the last end: 7:20 to
// 17:30 gives 7 to 18. It is at least three hours long, growing downwards where the day ends, so
// 23:30 gives 21 to 24. No entries, or a period past midnight, give the whole day.
TEST(HoursInUse, FromTheFirstStartToTheEndOfTheLastHour) {
    const auto moment = [](int day, int second) {
        PictureEntry e;
        e.day = day;
        e.start = e.end = second;
        return e;
    };
    const auto block = [](int start, int end, bool pastMidnight = false) {
        PictureEntry e;
        e.period = true;
        e.start = start;
        e.end = end;
        e.pastMidnight = pastMidnight;
        return e;
    };
    const struct {
        const char* what;
        std::vector<PictureEntry> entries;
        HourSpan span;
    } cases[] = {
        {"nothing", {}, {0, 24}},
        {"a school day",
         {block(at(7, 20), at(17, 30)), moment(1, at(8)), moment(5, at(17, 10))},
         {7, 18}},
        {"a period that ends on the hour", {block(at(7), at(18)), moment(1, at(9))}, {7, 18}},
        // Its marker at the bottom edge would be half out of sight.
        {"a moment on the hour", {moment(1, at(8)), moment(1, at(18))}, {8, 19}},
        {"one bell", {moment(3, at(8, 30))}, {8, 11}},
        {"late at night", {moment(7, at(23, 30))}, {21, 24}},
        {"a period past midnight", {block(at(22), at(1), true), moment(1, at(8))}, {0, 24}},
    };
    for (const auto& c : cases) {
        WeekPicture p;
        p.entries = c.entries;
        EXPECT_EQ(hoursInUse(p), c.span) << c.what;
    }
}

TEST_F(WeekPictureTest, MarksAreTheAnalysisMarks) {
    // The moment at 08:30 falls inside this period, so the period is marked as clashing and the
    // moment as not executed.
    put(1, period(timer(1, Mon, 0x08, 0x00), 0x09, 0x00));
    put(2, timer(2, Mon, 0x08, 0x30));
    const WeekAnalysis analysis = analyzeWeek(schedule, Prog);
    const WeekPicture p = weekPicture(analysis);
    ASSERT_EQ(p.entries.size(), 2u);
    EXPECT_EQ(p.entries[0].mark, Mark::Clash);
    EXPECT_EQ(p.entries[1].mark, Mark::NotExecuted);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(p.entries[i].mark, analysis.entries[i].mark);
}

// The result is a mask with the same bits as the weekday byte, so it can be compared with Mon, Wed
// and Sun directly.
TEST_F(WeekPictureTest, ChangedDaysAreTheDaysDrawnDifferently) {
    put(1, timer(1, Mon, 0x08, 0x00));
    put(2, timer(2, Wed, 0x09, 0x00));
    put(3, period(as(TimerType::Radio, timer(3, Sun, 0x22, 0x00)), 0x23, 0x00));
    const WeekPicture before = picture();
    EXPECT_EQ(changedDays(before, before), 0);

    put(1, timer(1, Mon, 0x08, 0x05));
    EXPECT_EQ(changedDays(before, picture()), Mon);
    // A Sunday period that now runs past midnight is drawn on Monday too.
    put(1, timer(1, Mon, 0x08, 0x00));
    put(3, period(as(TimerType::Radio, timer(3, Sun, 0x22, 0x00)), 0x02, 0x00));
    EXPECT_EQ(changedDays(before, picture()), Sun | Mon);
    // A new timer on Wednesday before the one there: Wednesday only, though entries moved.
    put(3, period(as(TimerType::Radio, timer(3, Sun, 0x22, 0x00)), 0x23, 0x00));
    // The new entry pushes Sunday's from index 2 to 3, so the comparison must not count an entry's
    // index as a difference.
    put(4, timer(4, Wed, 0x06, 0x00));
    EXPECT_EQ(changedDays(before, picture()), Wed);
}

// These words are not the ones the notes use: a track timer's type is 内存曲目, while its note begins
// with 曲目.
TEST(TypeName, TheEditorsWords) {
    EXPECT_EQ(typeName(TimerType::Tracks), "内存曲目");
    EXPECT_EQ(typeName(TimerType::Device), "外部设备");
    EXPECT_EQ(typeName(TimerType::Segment), "录音段落");
    EXPECT_EQ(typeName(TimerType::Radio), "收音机");
    EXPECT_EQ(typeName(TimerType::None), "");
}

}  // namespace
