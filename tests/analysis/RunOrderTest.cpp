/*
 * Checks which stored records may play and in what order they start through the week. Tests write
 * raw records into slots of one program, playableTimers() filters them into a vector in slot
 * order, and weeklyRunOrder() turns that vector into entries of day, ordinal and index. The index
 * points into the filtered vector, not at a slot, so the two results must be kept together. The
 * last test compares the order with that of onePassRunOrder() on random records.
 */
#include "analysis/RunOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "OnePassRunOrder.h"
#include "analysis/ListTexts.h"

namespace {

constexpr int Prog = 3;
// Bit 0 is Monday and bit 6 Sunday; bit 7 belongs to no day.
constexpr std::uint8_t Mon = 0x01, Wed = 0x04, Fri = 0x10, EveryDay = 0x7F;

// A record as the editor stores it: content that passes the filter, one moment on the days given.
Record timer(std::uint8_t no, std::uint8_t type, std::uint8_t days, std::uint8_t h, std::uint8_t m,
             std::uint8_t s = 0) {
    // Starting from zeros leaves the mode byte clear: a moment, with a track list rather than a
    // range, until an edit says otherwise.
    Record r{};
    r[Field::Number] = no;
    r[Field::Type] = type;
    r[Field::WeekDays] = days;
    r[Field::StartHour] = h;
    r[Field::StartMinute] = m;
    r[Field::StartSecond] = s;
    r[Field::Devices] = 0x07;
    // The value 1 is a valid track, segment and station, so the untouched record passes the filter
    // and a case can break one rule at a time.
    if (type == toByte(TimerType::Tracks) || type == toByte(TimerType::Segment) ||
        type == toByte(TimerType::Radio))
        r[Field::TypeArea] = 1;
    return r;
}

// The flag must go with the end bytes: without it the filter does not look at them, as the garbage
// end case shows.
void setPeriod(Record& r, std::uint8_t h, std::uint8_t m, std::uint8_t s) {
    r[Field::Modes] |= ModeFlag::Period;
    r[Field::EndHour] = h;
    r[Field::EndMinute] = m;
    r[Field::EndSecond] = s;
}

// The range shares the type area with the track list and overwrites its first two words; the Range
// flag tells which reading holds.
void setRange(Record& r, std::uint16_t from, std::uint16_t to) {
    r[Field::Modes] |= ModeFlag::Range;
    writeWord(&r[Field::TypeArea], from);
    writeWord(&r[Field::TypeArea + 2], to);
}

// Tests that run a table of cases share one schedule among them, so they assign a new Schedule
// before each case; otherwise records left in other slots would be counted too.
class RunOrder : public ::testing::Test {
protected:
    // The slot counts from 1 and is independent of the number stored in the record. The caller
    // must keep it within SlotsPerProgram.
    void put(int slot, const Record& r) {
        std::memcpy(schedule.record(Prog, slot), r.data(), RecordSize);
    }
    std::vector<Record> playable() const { return playableTimers(schedule, Prog); }

    Schedule schedule;
};

// Cases edit a record that would pass, so a rejection comes from the rule named above them. Time
// bytes are bounded as raw values, not digit by digit: hour 0x1A is below 0x24 and passes though A
// is no decimal digit, while minute 0x5A lies just above 0x59 and fails.
TEST_F(RunOrder, FilterRules) {
    using Edit = std::function<void(Record&)>;
    const struct {
        const char* what;
        std::uint8_t type;
        Edit edit;
        bool valid;
    } cases[] = {
        {"track list", toByte(TimerType::Tracks), [](Record&) {}, true},
        {"device", toByte(TimerType::Device), [](Record& r) { r[Field::Devices] = 0; }, true},
        {"segment", toByte(TimerType::Segment), [](Record&) {}, true},
        {"radio, station 0", toByte(TimerType::Radio), [](Record& r) { r[Field::TypeArea] = 0; },
         true},
        {"radio, station 200", toByte(TimerType::Radio),
         [](Record& r) { r[Field::TypeArea] = 200; }, true},
        // 1: timer number
        {"number 0", toByte(TimerType::Radio), [](Record& r) { r[Field::Number] = 0; }, false},
        {"number 0xFF", toByte(TimerType::Radio), [](Record& r) { r[Field::Number] = 0xFF; },
         false},
        {"number 200", toByte(TimerType::Radio), [](Record& r) { r[Field::Number] = 200; }, true},
        // 2: type
        {"type 0", toByte(TimerType::None), [](Record&) {}, false},
        {"type 5", 5, [](Record&) {}, false},
        // 3: weekdays
        {"no weekday", toByte(TimerType::Radio), [](Record& r) { r[Field::WeekDays] = 0; }, false},
        {"only bit 7", toByte(TimerType::Radio), [](Record& r) { r[Field::WeekDays] = 0x80; },
         true},
        // 4: start time
        {"start 23:59:59", toByte(TimerType::Radio),
         [](Record& r) {
             r[Field::StartHour] = 0x23, r[Field::StartMinute] = 0x59, r[Field::StartSecond] = 0x59;
         },
         true},
        {"start hour 0x24", toByte(TimerType::Radio), [](Record& r) { r[Field::StartHour] = 0x24; },
         false},
        {"start minute 0x60", toByte(TimerType::Radio),
         [](Record& r) { r[Field::StartMinute] = 0x60; }, false},
        {"start second 0x5A", toByte(TimerType::Radio),
         [](Record& r) { r[Field::StartSecond] = 0x5A; }, false},
        {"start hour 0x1A", toByte(TimerType::Radio), [](Record& r) { r[Field::StartHour] = 0x1A; },
         true},
        // 5: end time of a period
        {"moment with a garbage end", toByte(TimerType::Tracks),
         [](Record& r) { r[Field::EndHour] = r[Field::EndMinute] = r[Field::EndSecond] = 0xFF; },
         true},
        {"end equals start", toByte(TimerType::Radio),
         [](Record& r) { setPeriod(r, 0x08, 0x00, 0x00); }, false},
        {"end differs in the second", toByte(TimerType::Radio),
         [](Record& r) { setPeriod(r, 0x08, 0x00, 0x01); }, true},
        {"end before start", toByte(TimerType::Device),
         [](Record& r) { setPeriod(r, 0x07, 0x00, 0x00); }, true},
        {"end hour 0x24", toByte(TimerType::Radio),
         [](Record& r) { setPeriod(r, 0x24, 0x00, 0x00); }, false},
        {"end minute 0x5A", toByte(TimerType::Radio),
         [](Record& r) { setPeriod(r, 0x09, 0x5A, 0x00); }, false},
        {"end second 0x60", toByte(TimerType::Radio),
         [](Record& r) { setPeriod(r, 0x09, 0x00, 0x60); }, false},
        {"segment as a period with end equal to start", toByte(TimerType::Segment),
         [](Record& r) { setPeriod(r, 0x08, 0x00, 0x00); }, false},
        // 6: track range
        {"range 5-120", toByte(TimerType::Tracks), [](Record& r) { setRange(r, 5, 120); }, true},
        {"range 998-999", toByte(TimerType::Tracks), [](Record& r) { setRange(r, 998, 999); },
         true},
        {"range first equals last", toByte(TimerType::Tracks), [](Record& r) { setRange(r, 7, 7); },
         false},
        {"range first above last", toByte(TimerType::Tracks), [](Record& r) { setRange(r, 8, 7); },
         false},
        {"range from 0", toByte(TimerType::Tracks), [](Record& r) { setRange(r, 0, 7); }, false},
        {"range to 1000", toByte(TimerType::Tracks), [](Record& r) { setRange(r, 1, 1000); },
         false},
        // 7: track list
        {"no track", toByte(TimerType::Tracks), [](Record& r) { r[Field::TypeArea] = 0; }, false},
        {"tracks all above 999", toByte(TimerType::Tracks),
         [](Record& r) {
             // All ten words must be bad for the list to fail; the next case shows that one good
             // track, even in the last place, is enough.
             for (std::size_t i = 0; i < TrackCount; ++i)
                 writeWord(&r[Field::TypeArea + 2 * i], 1000);
         },
         false},
        {"only the tenth track", toByte(TimerType::Tracks),
         [](Record& r) { r[Field::TypeArea] = 0, writeWord(&r[Field::TypeArea + 18], 999); }, true},
        // 8: recorded segment, a 16-bit word
        {"segment 0", toByte(TimerType::Segment), [](Record& r) { r[Field::TypeArea] = 0; }, false},
        {"segment 10", toByte(TimerType::Segment), [](Record& r) { r[Field::TypeArea] = 10; },
         true},
        {"segment 11", toByte(TimerType::Segment), [](Record& r) { r[Field::TypeArea] = 11; },
         false},
        {"segment 1 with byte 8 set", toByte(TimerType::Segment),
         [](Record& r) { r[Field::TypeArea + 1] = 1; }, false},
    };
    int slot = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        schedule = Schedule();
        // The slots go 8, 15, 22 and so on to 99; the next step gives 106, which is cut to 100,
        // and after that 100 % 100 + 7 starts again at 7.
        slot = slot % SlotsPerProgram + 7;  // various slots, slot 100 among them
        if (slot > SlotsPerProgram) slot = SlotsPerProgram;
        Record r = timer(static_cast<std::uint8_t>(slot), c.type, Mon, 0x08, 0x00);
        c.edit(r);
        put(slot, r);
        const auto found = playable();
        // The schedule holds one record, so the count is the filter's verdict. The assertion also
        // guards found[0] below.
        ASSERT_EQ(found.size(), c.valid ? 1u : 0u) << "slot " << slot;
        if (c.valid) {
            // The whole record is compared: the filter hands out the stored bytes unchanged.
            EXPECT_EQ(found[0], r);
        }
    }
}

// The stored numbers 42, 1 and 77 are out of order and unlike their slots 2, 50 and 100, so only
// slot order can give a, b, c. The record in slot 3 drops out because its number is 0.
TEST_F(RunOrder, FilterCopiesValidRecordsOfTheProgramInSlotOrder) {
    const Record a = timer(42, toByte(TimerType::Radio), Fri, 0x09, 0x00);
    const Record b = timer(1, toByte(TimerType::Segment), Mon, 0x10, 0x00);
    const Record c =
        timer(77, toByte(TimerType::Tracks), Wed, 0x11, 0x00);  // slot 100 keeps its own number
    put(2, a);
    put(3, timer(0, toByte(TimerType::Radio), Mon, 0x08, 0x00));
    put(50, b);
    put(100, c);
    std::memcpy(schedule.record(Prog + 1, 1), a.data(), RecordSize);  // other programs do not count
    EXPECT_EQ(playable(), (std::vector<Record>{a, b, c}));
}

// The labels of the week's entries.
std::string listOf(const std::vector<Record>& playable) {
    std::string text;
    // The label shows the number stored in the record, found through e.index; the caller must pass
    // the same vector that the order was made from.
    for (const auto& e : weeklyRunOrder(playable))
        text += runOrderLabel(e.day, e.ordinal, playable[e.index][Field::Number]) + " ";
    return text;
}

TEST_F(RunOrder, OrderOfADay) {
    const struct {
        const char* what;
        // Writes through the captured fixture into its schedule, so it must run after the reset in
        // the loop.
        std::function<void()> fill;
        const char* entries;
    } cases[] = {
        {"one timer on two days",
         [this] { put(5, timer(5, toByte(TimerType::Radio), Mon | Wed, 0x08, 0x00)); },
         "1-01 [05] 3-01 [05] "},
        {"same start in two slots: the lower slot is listed, the other not at all",
         [this] {
             // Slots 4 and 9 tie at 08:00, so slot 9 gets no entry and uses up no ordinal: slot 2
             // at 09:00 becomes the second of the day, not the third.
             put(2, timer(2, toByte(TimerType::Radio), Mon, 0x09, 0x00));
             put(4, timer(4, toByte(TimerType::Radio), Mon, 0x08, 0x00));
             put(9, timer(9, toByte(TimerType::Radio), Mon, 0x08, 0x00));
         },
         "1-01 [04] 1-02 [02] "},
        {"midnight comes first",
         [this] {
             // A start of 00:00:00 is a time like others, not a sign of an unset timer, and ties
             // there are settled by slot too.
             put(1, timer(1, toByte(TimerType::Radio), Mon, 0x06, 0x00));
             put(50, timer(50, toByte(TimerType::Radio), Mon, 0x00, 0x00));
             put(60, timer(60, toByte(TimerType::Radio), Mon, 0x00, 0x00));
         },
         "1-01 [50] 1-02 [01] "},
        {"hour, minute, second compared in turn; end times ignored",
         [this] {
             // The starts 08:59:58, 08:59:59 and 09:00:00 differ first in the second, then in the
             // hour. Slot 2 ends long after slot 1, at 23:00, and still comes before it.
             auto late = timer(1, toByte(TimerType::Radio), Fri, 0x09, 0x00, 0x00);
             setPeriod(late, 0x09, 0x01, 0x00);
             auto early = timer(2, toByte(TimerType::Radio), Fri, 0x08, 0x59, 0x59);
             setPeriod(early, 0x23, 0x00, 0x00);
             put(1, late);
             put(2, early);
             put(3, timer(3, toByte(TimerType::Radio), Fri, 0x08, 0x59, 0x58));
         },
         "5-01 [03] 5-02 [02] 5-03 [01] "},
        {"slot 100 takes part",
         [this] { put(100, timer(99, toByte(TimerType::Radio), 0x40, 0x12, 0x00)); }, "7-01 [99] "},
        {"bit 7 alone belongs to no day",
         [this] { put(1, timer(1, toByte(TimerType::Radio), 0x80, 0x12, 0x00)); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        schedule = Schedule();
        c.fill();
        const auto found = playable();
        // This keeps the last case honest: its record passes the filter, so its lack of entries is
        // the work of the ordering.
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(listOf(found), c.entries);
    }
}

TEST_F(RunOrder, EveryEntryOfAFullWeek) {
    // Fifteen daily timers in reverse slot order of their start times.
    for (int i = 0; i < 15; ++i) {
        // Packs the hour as two decimal digits: i = 0 gives 20 and so 0x20, i = 14 gives 6 and so
        // 0x06.
        const auto hour = static_cast<std::uint8_t>(((20 - i) / 10) << 4 | (20 - i) % 10);
        put(i + 1, timer(static_cast<std::uint8_t>(i + 1), toByte(TimerType::Radio), EveryDay, hour,
                         0x00));
    }
    const auto found = playable();
    ASSERT_EQ(found.size(), 15u);
    const auto entries = weeklyRunOrder(found);
    // Fifteen different starts on seven days give 15 * 7 entries.
    ASSERT_EQ(entries.size(), 105u);
    for (std::size_t row = 0; row < entries.size(); ++row) {
        // Rows run day by day. Row 0 is day 1, ordinal 1 and index 14, since slot 15 has the
        // earliest start, 06:00; row 16 is day 2, ordinal 2 and index 13.
        const int day = static_cast<int>(row / 15) + 1;
        const int ordinal = static_cast<int>(row % 15) + 1;
        EXPECT_EQ(entries[row].day, day);
        EXPECT_EQ(entries[row].ordinal, ordinal);
        EXPECT_EQ(entries[row].index, 15 - ordinal) << "row " << row;
    }
}

// The filter keeps all hundred records, since ties are settled only in the ordering, where slot 1
// wins on each day.
TEST_F(RunOrder, HundredTimersAtTheSameTimeGiveOneEntryPerDay) {
    for (int slot = 1; slot <= SlotsPerProgram; ++slot)
        put(slot,
            timer(static_cast<std::uint8_t>(slot), toByte(TimerType::Radio), EveryDay, 0x08, 0x00));
    const auto found = playable();
    ASSERT_EQ(found.size(), 100u);
    EXPECT_EQ(listOf(found),
              "1-01 [01] 2-01 [01] 3-01 [01] 4-01 [01] 5-01 [01] 6-01 [01] 7-01 [01] ");
}

// The sorted order must be the one-pass order entry for entry, ties and all: start times from
// a few values so that many records start together, any weekday bits, and the bytes that the
// filter keeps out as well, so that the order is the same whatever it is given.
TEST_F(RunOrder, SortedOrderIsTheOnePassOrderOnRandomSchedules) {
    // The fixed seed repeats the same schedules on each run with the same library, so a failing
    // round can be found again by its number.
    std::mt19937 random(20261216);
    const auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    // The hours 0x24 and 0xFF fail the filter, while 0x1A passes it without being decimal.
    const std::uint8_t starts[] = {0x00, 0x07, 0x08, 0x12, 0x23, 0x24, 0x1A, 0xFF};
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        const int count = pick(0, 100);
        std::vector<Record> given(static_cast<std::size_t>(count));
        for (Record& r : given) {
            // All bytes are random first, then the start is narrowed to 8 hours, 3 minutes and 2
            // seconds. That is at most 48 different starts for up to 100 records, so ties are
            // common.
            for (std::uint8_t& b : r) b = static_cast<std::uint8_t>(pick(0, 255));
            r[Field::StartHour] = starts[pick(0, 7)];
            // Gives 0x00, 0x30 or 0x60, the last of which the filter rejects.
            r[Field::StartMinute] = static_cast<std::uint8_t>(pick(0, 2) * 0x30);
            r[Field::StartSecond] = static_cast<std::uint8_t>(pick(0, 1));
        }
        schedule = Schedule();
        for (int slot = 1; slot <= count; ++slot)
            put(slot, given[static_cast<std::size_t>(slot - 1)]);
        // Both orderings get the raw records first and then the filtered ones, because they must
        // agree on input that the filter would never let through.
        for (const std::vector<Record>& records : {given, playable()}) {
            const std::vector<RunEntry> sorted = weeklyRunOrder(records);
            const std::vector<RunEntry> passes = onePassRunOrder(records);
            // Differing sizes must end the test here, as the loop reads passes by the length of
            // sorted.
            ASSERT_EQ(sorted.size(), passes.size()) << "round " << round;
            for (std::size_t i = 0; i < sorted.size(); ++i) {
                EXPECT_EQ(sorted[i].day, passes[i].day) << "round " << round << " entry " << i;
                EXPECT_EQ(sorted[i].ordinal, passes[i].ordinal) << "round " << round;
                EXPECT_EQ(sorted[i].index, passes[i].index) << "round " << round;
            }
            compared += static_cast<int>(sorted.size());
        }
    }
    // The rounds must have given real weeks to compare, not empty ones.
    EXPECT_GT(compared, 40000);
}

}  // namespace
