/*
 * Checks the two steps behind the weekly list. Records go into the slots of a program,
 * TransEffectPiont copies those that pass its rules to the front of EffectBuf and returns their
 * number, and OrderRunList turns that many records into entries sorted by day and start time. The
 * steps share EffectBuf, and an entry refers to its record by position there, so the filter must
 * run before the ordering and must not run again while entries are in use. SetUp clears the
 * schedule and marks EffectBuf before each test.
 */
#include "RunOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "ListTexts.h"

namespace {

using TRecord = std::array<std::uint8_t, PointSize>;

// Neither the first program nor one at number 0, so a wrong offset to the program's slots shows.
constexpr int Prog = 3;
// Monday is bit 0 and the seventh day bit 6; EveryDay leaves bit 7 clear.
constexpr std::uint8_t Mon = 0x01, Wed = 0x04, Fri = 0x10, EveryDay = 0x7F;

// A record as the editor stores it: content that passes the filter, one moment on the days given.
TRecord timer(std::uint8_t no, std::uint8_t type, std::uint8_t days, std::uint8_t h, std::uint8_t m,
              std::uint8_t s = 0) {
    // Starts from zeros, so a record is a moment with an empty track list until a case says
    // otherwise.
    TRecord r{};
    r[ofsPointNo] = no;
    r[ofsPointType] = type;
    r[ofsWeekDays] = days;
    r[ofsStartHour] = h;
    r[ofsStartMin] = m;
    r[ofsStartSec] = s;
    r[ofsExtDevices] = 0x07;
    // Tracks, segment and station begin at the same bytes. Value 1 is valid for each of them, and
    // a case that writes ofsSongs changes whichever its type reads.
    if (type == ptMemSong || type == ptRecSeg || type == ptRadio) r[ofsSongs] = 1;
    return r;
}

// Slots count from 1. The record's own number is not adjusted to the slot, so the two may differ.
void put(int slot, const TRecord& r) {
    std::memcpy(SlotOf(Prog, slot), r.data(), PointSize);
}

void setPeriod(TRecord& r, std::uint8_t h, std::uint8_t m, std::uint8_t s) {
    // Adds the flag and keeps the other mode bits; the times are packed decimal.
    r[ofsModeFlags] |= mfPeriod;
    r[ofsEndHour] = h;
    r[ofsEndMin] = m;
    r[ofsEndSec] = s;
}

void setRange(TRecord& r, std::uint16_t from, std::uint16_t to) {
    // The range takes the place of the first two track words, so it overwrites the track that
    // timer() put there.
    r[ofsModeFlags] |= mfRange;
    PutWord(&r[ofsSongs], from);
    PutWord(&r[ofsSongs + 2], to);
}

class RunOrder : public ::testing::Test {
protected:
    void SetUp() override {
        ClearBuf();
        // A pattern that no test expects as a result, so bytes the filter did not write can be
        // told apart.
        EffectBuf.fill(0xAA);
    }
};

TEST_F(RunOrder, FilterRules) {
    using Edit = std::function<void(TRecord&)>;
    // Each case starts from a valid record on Monday at 08:00:00 and edits what its rule is about.
    // The time limits act on the raw byte and not on single digits: 0x1A passes as an hour because
    // it is below 0x23, while 0x5A fails as a minute because it is above 0x59. A period's end may
    // lie before its start, but may not equal it.
    const struct {
        const char* what;
        std::uint8_t type;
        Edit edit;
        bool valid;
    } cases[] = {
        {"track list", ptMemSong, [](TRecord&) {}, true},
        {"device", ptExtDevice, [](TRecord& r) { r[ofsExtDevices] = 0; }, true},
        {"segment", ptRecSeg, [](TRecord&) {}, true},
        {"radio, station 0", ptRadio, [](TRecord& r) { r[ofsSongs] = 0; }, true},
        {"radio, station 200", ptRadio, [](TRecord& r) { r[ofsSongs] = 200; }, true},
        // 1: timer number
        {"number 0", ptRadio, [](TRecord& r) { r[ofsPointNo] = 0; }, false},
        {"number 0xFF", ptRadio, [](TRecord& r) { r[ofsPointNo] = 0xFF; }, false},
        {"number 200", ptRadio, [](TRecord& r) { r[ofsPointNo] = 200; }, true},
        // 2: type
        {"type 0", ptNone, [](TRecord&) {}, false},
        {"type 5", 5, [](TRecord&) {}, false},
        // 3: weekdays
        {"no weekday", ptRadio, [](TRecord& r) { r[ofsWeekDays] = 0; }, false},
        {"only bit 7", ptRadio, [](TRecord& r) { r[ofsWeekDays] = 0x80; }, true},
        // 4: start time
        {"start 23:59:59", ptRadio,
         [](TRecord& r) { r[ofsStartHour] = 0x23, r[ofsStartMin] = 0x59, r[ofsStartSec] = 0x59; },
         true},
        {"start hour 0x24", ptRadio, [](TRecord& r) { r[ofsStartHour] = 0x24; }, false},
        {"start minute 0x60", ptRadio, [](TRecord& r) { r[ofsStartMin] = 0x60; }, false},
        {"start second 0x5A", ptRadio, [](TRecord& r) { r[ofsStartSec] = 0x5A; }, false},
        {"start hour 0x1A", ptRadio, [](TRecord& r) { r[ofsStartHour] = 0x1A; }, true},
        // 5: end time of a period
        {"moment with a garbage end", ptMemSong,
         [](TRecord& r) { r[ofsEndHour] = r[ofsEndMin] = r[ofsEndSec] = 0xFF; }, true},
        {"end equals start", ptRadio, [](TRecord& r) { setPeriod(r, 0x08, 0x00, 0x00); }, false},
        {"end differs in the second", ptRadio, [](TRecord& r) { setPeriod(r, 0x08, 0x00, 0x01); },
         true},
        {"end before start", ptExtDevice, [](TRecord& r) { setPeriod(r, 0x07, 0x00, 0x00); }, true},
        {"end hour 0x24", ptRadio, [](TRecord& r) { setPeriod(r, 0x24, 0x00, 0x00); }, false},
        {"end minute 0x5A", ptRadio, [](TRecord& r) { setPeriod(r, 0x09, 0x5A, 0x00); }, false},
        {"end second 0x60", ptRadio, [](TRecord& r) { setPeriod(r, 0x09, 0x00, 0x60); }, false},
        {"segment as a period with end equal to start", ptRecSeg,
         [](TRecord& r) { setPeriod(r, 0x08, 0x00, 0x00); }, false},
        // 6: track range
        {"range 5-120", ptMemSong, [](TRecord& r) { setRange(r, 5, 120); }, true},
        {"range 998-999", ptMemSong, [](TRecord& r) { setRange(r, 998, 999); }, true},
        {"range first equals last", ptMemSong, [](TRecord& r) { setRange(r, 7, 7); }, false},
        {"range first above last", ptMemSong, [](TRecord& r) { setRange(r, 8, 7); }, false},
        {"range from 0", ptMemSong, [](TRecord& r) { setRange(r, 0, 7); }, false},
        {"range to 1000", ptMemSong, [](TRecord& r) { setRange(r, 1, 1000); }, false},
        // 7: track list
        {"no track", ptMemSong, [](TRecord& r) { r[ofsSongs] = 0; }, false},
        {"tracks all above 999", ptMemSong,
         [](TRecord& r) {
             // Fills the whole list, since a single track from 1 to 999 is enough to make it
             // valid.
             for (std::size_t i = 0; i < SongCount; ++i) PutWord(&r[ofsSongs + 2 * i], 1000);
         },
         false},
        {"only the tenth track", ptMemSong,
         [](TRecord& r) { r[ofsSongs] = 0, PutWord(&r[ofsSongs + 18], 999); }, true},
        // 8: recorded segment, a 16-bit word
        {"segment 0", ptRecSeg, [](TRecord& r) { r[ofsSongs] = 0; }, false},
        {"segment 10", ptRecSeg, [](TRecord& r) { r[ofsSongs] = 10; }, true},
        {"segment 11", ptRecSeg, [](TRecord& r) { r[ofsSongs] = 11; }, false},
        {"segment 1 with byte 8 set", ptRecSeg, [](TRecord& r) { r[ofsSongs + 1] = 1; }, false},
    };
    int slot = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBuf();
        // Steps of 7 from slot 8 reach 99; the next, 106, is cut to 100. From 100 the remainder is
        // 0, so the walk goes on at slot 7 and meets other slots.
        slot = slot % SlotCount + 7;  // various slots, slot 100 among them
        if (slot > SlotCount) slot = SlotCount;
        // The number equals the slot here, and the cases of the first rule then overwrite it.
        TRecord r = timer(static_cast<std::uint8_t>(slot), c.type, Mon, 0x08, 0x00);
        c.edit(r);
        put(slot, r);
        // The buffer holds this one record, so the count is 1 or 0.
        ASSERT_EQ(TransEffectPiont(Prog), c.valid ? 1 : 0) << "slot " << slot;
        if (c.valid) {
            // The copy is byte for byte, the unused end time of 0xFF included.
            EXPECT_EQ(std::memcmp(EffectBuf.data(), r.data(), PointSize), 0);
        }
    }
}

TEST_F(RunOrder, FilterCopiesValidRecordsOfTheProgramInSlotOrder) {
    // The numbers 42, 1 and 77 match neither their slots nor a rising order, so a sort by number
    // would fail here.
    const TRecord a = timer(42, ptRadio, Fri, 0x09, 0x00);
    const TRecord b = timer(1, ptRecSeg, Mon, 0x10, 0x00);
    const TRecord c = timer(77, ptMemSong, Wed, 0x11, 0x00);  // slot 100 keeps its own number
    // Number 0 fails the filter; the records after it close up and leave no gap in EffectBuf.
    put(2, a);
    put(3, timer(0, ptRadio, Mon, 0x08, 0x00));
    put(50, b);
    put(100, c);
    std::memcpy(SlotOf(Prog + 1, 1), a.data(), PointSize);  // other programs do not count
    // Three of the five records count: one is not valid and one lies in the next program.
    ASSERT_EQ(TransEffectPiont(Prog), 3);
    EXPECT_EQ(std::memcmp(EffectBuf.data(), a.data(), PointSize), 0);
    EXPECT_EQ(std::memcmp(EffectBuf.data() + PointSize, b.data(), PointSize), 0);
    EXPECT_EQ(std::memcmp(EffectBuf.data() + 2 * PointSize, c.data(), PointSize), 0);
    // The first byte after the third record still has the mark from SetUp.
    EXPECT_EQ(EffectBuf[3 * PointSize], 0xAA);  // the rest is left as it was
}

// Gives the entries as one line, such as "1-01 [05] ", with a space after each. The timer's number
// is read from EffectBuf through the entry's Index, so the text must be made before the filter
// runs again.
std::string listOf(const std::vector<TRunEntry>& entries) {
    std::string text;
    for (const auto& e : entries)
        text += ListHeadTS(e.Day, e.Ordinal, EffectBuf[e.Index * PointSize]) + " ";
    return text;
}

TEST_F(RunOrder, OrderOfADay) {
    const struct {
        const char* what;
        std::function<void()> fill;
        const char* entries;
    } cases[] = {
        {"one timer on two days", [] { put(5, timer(5, ptRadio, Mon | Wed, 0x08, 0x00)); },
         "1-01 [05] 3-01 [05] "},
        {"same start in two slots: the lower slot is listed, the other not at all",
         [] {
             // Timers 4 and 9 both start at 08:00:00. Slot 4 comes first and takes the entry; 9 is
             // dropped rather than placed after it, and timer 2 becomes number 2 of the day.
             put(2, timer(2, ptRadio, Mon, 0x09, 0x00));
             put(4, timer(4, ptRadio, Mon, 0x08, 0x00));
             put(9, timer(9, ptRadio, Mon, 0x08, 0x00));
         },
         "1-01 [04] 1-02 [02] "},
        {"midnight comes first",
         [] {
             // A start of 00:00:00 is an ordinary time, not an empty one. Two timers have it, and
             // again the lower slot, 50, is the one listed.
             put(1, timer(1, ptRadio, Mon, 0x06, 0x00));
             put(50, timer(50, ptRadio, Mon, 0x00, 0x00));
             put(60, timer(60, ptRadio, Mon, 0x00, 0x00));
         },
         "1-01 [50] 1-02 [01] "},
        {"hour, minute, second compared in turn; end times ignored",
         [] {
             // The starts are 09:00:00, 08:59:59 and 08:59:58, so the hour puts timer 1 last and
             // the second puts 3 before 2. By end time timer 1 would come before timer 2, which
             // ends at 23:00:00.
             auto late = timer(1, ptRadio, Fri, 0x09, 0x00, 0x00);
             setPeriod(late, 0x09, 0x01, 0x00);
             auto early = timer(2, ptRadio, Fri, 0x08, 0x59, 0x59);
             setPeriod(early, 0x23, 0x00, 0x00);
             put(1, late);
             put(2, early);
             put(3, timer(3, ptRadio, Fri, 0x08, 0x59, 0x58));
         },
         "5-01 [03] 5-02 [02] 5-03 [01] "},
        {"slot 100 takes part", [] { put(100, timer(99, ptRadio, 0x40, 0x12, 0x00)); },
         "7-01 [99] "},
        {"bit 7 alone belongs to no day", [] { put(1, timer(1, ptRadio, 0x80, 0x12, 0x00)); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBuf();
        c.fill();
        const int n = TransEffectPiont(Prog);
        // Holds for the bit 7 case too: its timer passes the filter, and the empty list comes from
        // the ordering.
        ASSERT_GT(n, 0);
        EXPECT_EQ(listOf(OrderRunList(n)), c.entries);
    }
}

TEST_F(RunOrder, EveryEntryOfAFullWeek) {
    // Fifteen daily timers in reverse slot order of their start times.
    for (int i = 0; i < 15; ++i) {
        // The hours fall from 20 in slot 1 to 6 in slot 15, in packed decimal: 20 is 0x20, 6 is
        // 0x06. The order of the day is thus the reverse of the slots.
        const auto hour = static_cast<std::uint8_t>(((20 - i) / 10) << 4 | (20 - i) % 10);
        put(i + 1, timer(static_cast<std::uint8_t>(i + 1), ptRadio, EveryDay, hour, 0x00));
    }
    const int n = TransEffectPiont(Prog);
    ASSERT_EQ(n, 15);
    const auto entries = OrderRunList(n);
    // Fifteen entries on each of seven days. The loop relies on this count to work out day and
    // place from the row.
    ASSERT_EQ(entries.size(), 105u);
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const int day = static_cast<int>(row / 15) + 1;
        const int ordinal = static_cast<int>(row % 15) + 1;
        EXPECT_EQ(entries[row].Day, day);
        EXPECT_EQ(entries[row].Ordinal, ordinal);
        // Index counts from 0 in EffectBuf: the first entry of a day is the 06:00 timer of slot
        // 15, at index 14, and the fifteenth is slot 1, at index 0.
        EXPECT_EQ(entries[row].Index, 15 - ordinal) << "row " << row;
    }
}

TEST_F(RunOrder, HundredTimersAtTheSameTimeGiveOneEntryPerDay) {
    // Fills the program to its last slot, the largest input the filter can get from one program.
    for (int slot = 1; slot <= SlotCount; ++slot)
        put(slot, timer(static_cast<std::uint8_t>(slot), ptRadio, EveryDay, 0x08, 0x00));
    const int n = TransEffectPiont(Prog);
    ASSERT_EQ(n, 100);
    // The filter keeps all 100 records; the ordering then leaves one for each day, from the lowest
    // slot.
    EXPECT_EQ(listOf(OrderRunList(n)),
              "1-01 [01] 2-01 [01] 3-01 [01] 4-01 [01] 5-01 [01] 6-01 [01] 7-01 [01] ");
}

}  // namespace
