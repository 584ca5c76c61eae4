/*
 * Checks how one program's week is worked out from raw timer records, and how the outcome is put
 * into words. Helpers build records byte by byte and the fixture stores them in a schedule;
 * analyzeWeek then judges the slots, lists the week's starts in order and marks those that are
 * skipped. The tests compare compact codes for entries and verdicts first, then the sentences and
 * counts derived from the same analysis. The fixture analyses afresh on request, so records must
 * be in place before a result is taken. The last tests feed it arbitrary and non-decimal bytes.
 */
#include "analysis/WeekAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "analysis/ListRows.h"
#include "analysis/WeekSheet.h"

namespace {

constexpr int Prog = 2;
// Monday is bit 0 and Sunday bit 6. Bit 7 belongs to no day: a timer with only 0x80 set gets no
// entry in the week.
constexpr std::uint8_t Mon = 0x01, Tue = 0x02, Sun = 0x40, EveryDay = 0x7F;

// A timer as the editor stores it: ten tracks, 1 in the first, one moment, zones 1..6.
Record timer(int slot, std::uint8_t days, std::uint8_t h, std::uint8_t m, std::uint8_t s = 0) {
    // Zeroing first matters: tracks 2 to 10, the mode flags and the end time stay 0, so the record
    // is a single moment until a test changes it.
    Record r{};
    r[Field::Number] = static_cast<std::uint8_t>(slot);
    r[Field::Type] = toByte(TimerType::Tracks);
    r[Field::WeekDays] = days;
    r[Field::StartHour] = h;
    r[Field::StartMinute] = m;
    r[Field::StartSecond] = s;
    r[Field::Devices] = 0x07;
    // This area is shared by the timer types. The same 1 serves as segment 1 or station 1 when
    // as() changes the type, so the record stays valid.
    r[Field::TypeArea] = 1;
    // Bits 0 to 5 are zones 1 to 6 of the first unit.
    writeWord(&r[Field::Zones], 0x3F);
    return r;
}

Record period(int slot, std::uint8_t days, std::uint8_t h, std::uint8_t m, std::uint8_t eh,
              std::uint8_t em) {
    Record r = timer(slot, days, h, m);
    // Without this flag the end bytes are not read. The end second is left at 0, so the times
    // given are whole minutes.
    r[Field::Modes] |= ModeFlag::Period;
    r[Field::EndHour] = eh;
    r[Field::EndMinute] = em;
    return r;
}

Record as(TimerType type, Record r) {
    // Only the type byte changes; times, days and the 1 in the type area are then read under the
    // new type.
    r[Field::Type] = toByte(type);
    return r;
}

// What the editor stores for an empty slot that the user only paged past.
Record blank(int slot) {
    // Blank means exactly these bytes in the slot of that number. One zone bit, or another slot's
    // number, turns the record into a timer that never runs, as the week's table shows.
    Record r{};
    r[Field::Number] = static_cast<std::uint8_t>(slot);
    r[Field::Devices] = AllDevices;
    r[Field::Type] = toByte(TimerType::Tracks);
    return r;
}

// Walks the text one encoded character at a time and fails on a byte below 0x20, a bad lead byte,
// a cut-off sequence or a wrong continuation byte. Empty text passes.
bool validUtf8WithoutControls(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the number of bytes that follow: 110 gives 1, 1110 gives
        // 2, 11110 gives 3. 0xE4, for instance, shifted right by 4 is 14, so two more are
        // expected. A stray continuation byte yields -1.
        int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The negative test comes first, so the sum with the unsigned index is never formed from
        // -1. The last part demands that the whole sequence lies inside the text: three bytes
        // starting at 0 need a size of at least 3. For a single byte the added 1 makes that part
        // always false.
        if (more < 0 || (more == 0 && c < 0x20) || i + more >= s.size() + (more == 0)) return false;
        // Continuation bytes must begin with the bits 10, which is the value 2 after the shift.
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

class WeekAnalysisTest : public ::testing::Test {
protected:
    // Slot 0 means the slot named by the record's own number. Pass a slot explicitly to store a
    // record whose number differs from its place.
    void put(const Record& r, int slot = 0) {
        std::memcpy(schedule.record(Prog, slot ? slot : r[Field::Number]), r.data(), RecordSize);
    }
    // Computes a new result from the schedule as it stands, so a test that compares several parts
    // of one week keeps the result in a local.
    WeekAnalysis analysis() const { return analyzeWeek(schedule, Prog); }

    // Each entry as "day slot" with "x" when not executed and its findings.
    std::vector<std::string> entries() const {
        const WeekAnalysis a = analysis();
        std::vector<std::string> lines;
        // Days run from 1 for Monday to 7 for Sunday. A start skipped because timer 1's period is
        // running on Monday reads "1 2 x inside:1".
        for (const WeekEntry& e : a.entries) {
            std::string line = std::to_string(e.order.day) + " " + std::to_string(e.slot);
            if (!e.executed) line += " x";
            for (const Finding& f : e.findings) line += findingCode(f);
            lines.push_back(line);
        }
        return lines;
    }

    // A "?" after the kind: the words say "may".
    static std::string findingCode(const Finding& f) {
        const std::string may = f.inferred ? "?" : "";
        // Appended only for the kinds that involve a second timer; crossing midnight and varying
        // by week concern the entry alone.
        const std::string other = ":" + std::to_string(f.otherSlot);
        switch (f.kind) {
            case FindingKind::HidesSameStart:
                return " hides" + may + other;
            case FindingKind::StartsWhileRunning:
                return " inside" + may + other + (f.otherDayBefore ? "(day before)" : "");
            case FindingKind::CrossesMidnight:
                return " midnight" + may;
            case FindingKind::BlocksStart:
                return " blocks" + may + other + (f.otherDayAfter ? "(day after)" : "");
            case FindingKind::VariesByWeek:
                return " varies" + may;
        }
        // Reached only by a kind without a case above. The code then matches no expected entry, so
        // a new kind shows up as a failure.
        return " ?";
    }

    // The timers that are blank or marked, as "slot what".
    std::vector<std::string> timerCodes() const {
        std::vector<std::string> codes;
        // Looping over a data member of the temporary result keeps that whole result alive until
        // the loop ends. Going through a function that returns a reference would not give that
        // guarantee in older language versions.
        for (const TimerVerdict& v : analysis().timers) {
            const std::string slot = std::to_string(v.slot) + " ";
            if (v.blank) codes.push_back(slot + "blank");
            // Blank is reported apart from the mark, since a blank slot is expected to give "5
            // blank" and no second code.
            switch (v.mark) {
                case Mark::NeverRuns:
                    codes.push_back(slot + "invalid");
                    break;
                case Mark::Silent:
                    codes.push_back(slot + "silent");
                    break;
                case Mark::Note:
                    codes.push_back(slot + "note");
                    break;
                default:
                    break;
            }
        }
        return codes;
    }

    // Starts out with no timers, which the tests rely on; assigning a new Schedule is how some of
    // them reset it halfway.
    Schedule schedule;
};

TEST_F(WeekAnalysisTest, VerdictGivesEveryReasonAndAgreesWithTheFilter) {
    using Edit = std::function<void(Record&)>;
    // Builds an edit for a track range: the first and last track are the first two words of the
    // type area, over the bytes that otherwise hold tracks 1 and 2. The numbers are captured by
    // copy because the edit outlives this call.
    const auto range = [](std::uint16_t from, std::uint16_t to) {
        return [=](Record& r) {
            r[Field::Modes] |= ModeFlag::Range;
            writeWord(&r[Field::TypeArea], from);
            writeWord(&r[Field::TypeArea + 2], to);
        };
    };
    // Takes a whole word so that its upper byte can be tested too: 0x0101 is 257, outside 1 to 10,
    // although one of its bytes is a valid 1.
    const auto segment = [](std::uint16_t word) {
        return [=](Record& r) {
            r[Field::Type] = toByte(TimerType::Segment);
            writeWord(&r[Field::TypeArea], word);
        };
    };
    // Time bytes are compared as raw values against bounds: hour 0x1F lies below 0x24 and passes,
    // while hour 0x24 and second 0x60 do not. An end before the start is no reason against
    // running, but an end equal to it is.
    const struct {
        const char* what;
        Edit edit;
        std::vector<Reason> reasons;
    } cases[] = {
        {"as stored", [](Record&) {}, {}},
        {"no weekday", [](Record& r) { r[Field::WeekDays] = 0; }, {Reason::NoWeekday}},
        {"only bit 7", [](Record& r) { r[Field::WeekDays] = 0x80; }, {Reason::OnlyUnusedWeekday}},
        {"bit 7 and Monday", [](Record& r) { r[Field::WeekDays] = 0x81; }, {}},
        {"hour 0x24", [](Record& r) { r[Field::StartHour] = 0x24; }, {Reason::StartNotTime}},
        {"second 0x60", [](Record& r) { r[Field::StartSecond] = 0x60; }, {Reason::StartNotTime}},
        {"hour 0x1F passes the bounds", [](Record& r) { r[Field::StartHour] = 0x1F; }, {}},
        {"end equal to start",
         [](Record& r) { r = period(1, Mon, 0x08, 0x00, 0x08, 0x00); },
         {Reason::EndEqualsStart}},
        {"end minute 0x60",
         [](Record& r) { r = period(1, Mon, 0x08, 0x00, 0x09, 0x60); },
         {Reason::EndNotTime}},
        {"end before start", [](Record& r) { r = period(1, Mon, 0x08, 0x00, 0x07, 0x00); }, {}},
        {"end bytes of a moment are not read", [](Record& r) { r[Field::EndHour] = 0xFF; }, {}},
        {"ten tracks 0 or above 999",
         [](Record& r) {
             // Offset 4 is the third track word. With one track 0 and another 1000, neither value
             // counts as playable and the timer has none left.
             r[Field::TypeArea] = 0;
             writeWord(&r[Field::TypeArea + 4], 1000);
         },
         {Reason::NoTrack}},
        {"range 5-120", range(5, 120), {}},
        {"range 7-7", range(7, 7), {Reason::RangeNotAscending}},
        {"range 0-5", range(0, 5), {Reason::RangeOutside}},
        {"range 1000-2", range(1000, 2), {Reason::RangeOutside, Reason::RangeNotAscending}},
        {"segment 10", segment(10), {}},
        {"segment 0", segment(0), {Reason::SegmentOutside}},
        {"segment 11", segment(11), {Reason::SegmentOutside}},
        {"segment byte 1, byte 8 set", segment(0x0101), {Reason::SegmentOutside}},
        {"radio station 0",
         [](Record& r) {
             // Station 0 does not keep a radio timer from running; a later test expects it as a
             // note.
             r[Field::Type] = toByte(TimerType::Radio);
             r[Field::TypeArea] = 0;
         },
         {}},
        {"everything at once",
         [](Record& r) {
             // Every check is made even after one has failed, and the reasons come in a fixed
             // order. The two times are equal as bytes, so EndEqualsStart is listed although 0x99
             // is no hour.
             r = period(1, 0, 0x99, 0x00, 0x99, 0x00);
             r[Field::TypeArea] = 0;
         },
         {Reason::NoWeekday, Reason::StartNotTime, Reason::EndNotTime, Reason::EndEqualsStart,
          Reason::NoTrack}},
    };
    for (const auto& c : cases) {
        Record r = timer(1, Mon, 0x08, 0x00);
        c.edit(r);
        const TimerVerdict v = judgeTimer(r.data(), 1);
        EXPECT_EQ(v.reasons.list(), c.reasons) << c.what;
        EXPECT_TRUE(v.defined) << c.what;
        // isPlayable accepts a timer whose only day is bit 7, while the verdict gives that a
        // reason. Leaving this reason out makes the two comparable: for 0x80 the remaining set is
        // empty and isPlayable is true.
        const bool listed = v.reasons.without(Reason::OnlyUnusedWeekday).empty();
        EXPECT_EQ(isPlayable(r.data()), listed) << c.what;
    }
}

TEST_F(WeekAnalysisTest, EmptySlotsHaveNoVerdict) {
    // Number 0 or 0xFF and type 0 or 7 each make a slot empty by themselves. The first element
    // spells out std::pair because the type of the list is deduced from it; the braced ones alone
    // could not supply it.
    for (const auto& [number, type] : {std::pair{0, 1}, {0xFF, 1}, {5, 0}, {5, 7}}) {
        // No weekday and times of 0x99 would give several reasons if the slot were judged, so
        // empty sets show that judging stopped at the number or type.
        Record r = timer(5, 0, 0x99, 0x99);
        r[Field::Number] = static_cast<std::uint8_t>(number);
        r[Field::Type] = static_cast<std::uint8_t>(type);
        const TimerVerdict v = judgeTimer(r.data(), 5);
        EXPECT_FALSE(v.defined);
        EXPECT_TRUE(v.reasons.empty() && v.notes.empty());
        EXPECT_EQ(v.mark, Mark::None);
    }
}

TEST_F(WeekAnalysisTest, NotesOnTimersThatRun) {
    using Edit = std::function<void(Record&)>;
    // With asPeriod the whole record is replaced by one for slot 1, so these edits belong to cases
    // for slot 1 and must come before further byte changes.
    const auto type = [](TimerType t, bool asPeriod) {
        return [=](Record& r) {
            if (asPeriod) r = period(1, Mon, 0x08, 0x00, 0x09, 0x00);
            r[Field::Type] = toByte(t);
        };
    };
    // Each record keeps something that lets it run: track 1000 sits in the tenth word, at offset
    // 18, beside a valid track 1. The notes are expected in a fixed order, NoDevice before
    // DeviceMoment.
    const struct {
        const char* what;
        int slot;
        Edit edit;
        std::vector<Note> notes;
    } cases[] = {
        {"as stored", 1, [](Record&) {}, {}},
        {"radio period, station 1", 1, type(TimerType::Radio, true), {}},
        {"radio moment", 1, type(TimerType::Radio, false), {Note::RadioMoment}},
        {"radio period, station 0",
         1,
         [&](Record& r) {
             type(TimerType::Radio, true)(r);
             r[Field::TypeArea] = 0;
         },
         {Note::NoStation}},
        {"device moment, no device",
         1,
         [&](Record& r) {
             type(TimerType::Device, false)(r);
             // Sets bits 3 to 7 only. The devices are bits 0 to 2, so nonzero bits here still
             // select none.
             r[Field::Devices] = 0xF8;
         },
         {Note::NoDevice, Note::DeviceMoment}},
        {"segment period", 1, type(TimerType::Segment, true), {Note::SegmentPeriod}},
        {"track 1000 beside track 1",
         1,
         [](Record& r) { writeWord(&r[Field::TypeArea + 18], 1000); },
         {Note::TrackAbove999}},
        {"hour 0x1F", 1, [](Record& r) { r[Field::StartHour] = 0x1F; }, {Note::NonDecimalTime}},
        {"zones of unit 1 only",
         1,
         [](Record& r) {
             // Bit 6 is not one of zones 1 to 6, and the next word belongs to unit 1, whose zones
             // do not count here. The timer still runs, with a note that it has no zone.
             writeWord(&r[Field::Zones], 0x40);
             writeWord(&r[Field::Zones + 2], 0x3F);
         },
         {Note::NoZone}},
        {"number 7 in slot 5", 5, [](Record& r) { r[Field::Number] = 7; }, {Note::NumberNotSlot}},
        {"slot 100", 100, [](Record& r) { r[Field::Number] = 100; }, {Note::LastSlot}},
    };
    for (const auto& c : cases) {
        Record r = timer(c.slot, Mon, 0x08, 0x00);
        c.edit(r);
        const TimerVerdict v = judgeTimer(r.data(), c.slot);
        EXPECT_EQ(v.notes.list(), c.notes) << c.what;
        // Notes never stop a timer: each of these cases must still count as running.
        EXPECT_TRUE(v.runs()) << c.what;
    }
}

TEST_F(WeekAnalysisTest, TheWeekAsTheMachineRunsIt) {
    // Used for the week that never settles. If timer 1 runs from 00:30 to 12:00 it blocks timer 2
    // at 06:00, so timer 3 starts at 23:00 and lasts until 01:00. The next day timer 1 is blocked,
    // timer 2 runs until 23:30 and blocks timer 3. The pattern flips daily, and seven being odd,
    // Monday flips from week to week.
    const auto everyDay = [](int slot, std::uint8_t h, std::uint8_t m, std::uint8_t eh,
                             std::uint8_t em) { return period(slot, EveryDay, h, m, eh, em); };
    Record wrongSlot = blank(6);  // the blank bytes, but not its own slot's number
    Record zoned = blank(8);
    writeWord(&zoned[Field::Zones], 0x01);
    // A period holds the player from its start up to but not including its end: after 08:00-09:00
    // a timer at 09:00 runs. A skipped period holds nothing, so one blocked at 08:30 does not stop
    // a start at 09:10. Device periods and segments do not hold the player; track and radio
    // periods do. The week is a circle, so Sunday's late period can reach Monday morning.
    const struct {
        const char* what;
        // The slot is given apart from the record because one case stores number 6 in slot 7.
        std::vector<std::pair<int, Record>> timers;  // slot, record
        // Timers tied on one start share a single entry, that of the lowest slot; the others
        // appear only as "hides". Starts skipped by a running period keep an entry of their own,
        // with "x".
        std::vector<std::string> entries;
        // The first count is the entries, executed or not; the second adds skipped entries and
        // hidden ties. With slots 4, 9 and 30 at 08:00 and slot 2 at 09:00, that is 2 entries and
        // 2 skipped.
        std::string summary;
        // Silent means that every start is lost. A timer that still runs on Tuesday is not listed,
        // and neither are timers whose starts vary by week, although those 21 starts count as
        // skipped.
        std::vector<std::string> marked;
    } cases[] = {
        {"ties across three slots: the lowest slot is the entry",
         {{30, timer(30, Mon, 0x08, 0x00)},
          {9, timer(9, Mon, 0x08, 0x00)},
          {4, timer(4, Mon, 0x08, 0x00)},
          {2, timer(2, Mon, 0x09, 0x00)}},
         {"1 4 hides:9 hides:30", "1 2"},
         "本周 2 次播放，跳过 2 次，整周都被跳过 2 条",
         {"9 silent", "30 silent"}},
        {"a period covers several later starts; a start it blocked holds nothing",
         {{1, period(1, Mon, 0x08, 0x00, 0x09, 0x00)},
          {2, timer(2, Mon, 0x08, 0x10)},
          {3, period(3, Mon, 0x08, 0x30, 0x09, 0x30)},
          {4, timer(4, Mon, 0x09, 0x00)},
          {5, timer(5, Mon, 0x09, 0x10)}},
         {"1 1 blocks:2 blocks:3", "1 2 x inside:1", "1 3 x inside:1", "1 4", "1 5"},
         "本周 5 次播放，跳过 2 次，整周都被跳过 2 条",
         {"2 silent", "3 silent"}},
        {"a tie hides a period as well",
         {{1, timer(1, Mon, 0x08, 0x00)}, {2, period(2, Mon, 0x08, 0x00, 0x08, 0x01)}},
         {"1 1 hides:2"},
         "本周 1 次播放，跳过 1 次，整周都被跳过 1 条",
         {"2 silent"}},
        {"after a moment the next start runs",
         {{1, timer(1, Mon, 0x08, 0x00)}, {2, timer(2, Mon, 0x08, 0x00, 0x01)}},
         {"1 1", "1 2"},
         "本周 2 次播放，跳过 0 次",
         {}},
        {"a radio period holds the player",
         {{1, as(TimerType::Radio, period(1, Mon, 0x07, 0x30, 0x07, 0x50))},
          {2, timer(2, Mon, 0x07, 0x40)}},
         {"1 1 blocks:2", "1 2 x inside:1"},
         "本周 2 次播放，跳过 1 次，整周都被跳过 1 条",
         {"2 silent"}},
        {"device periods, across midnight too, power equipment around the bells",
         {{1, as(TimerType::Device, period(1, Mon, 0x07, 0x20, 0x17, 0x30))},
          {2, timer(2, Mon, 0x08, 0x00)},
          {3, timer(3, Mon, 0x12, 0x00)},
          {4, as(TimerType::Device, period(4, Sun, 0x22, 0x00, 0x06, 0x00))},
          {5, timer(5, Mon, 0x01, 0x00)}},
         {"1 5", "1 1", "1 2", "1 3", "7 4 midnight?"},
         "本周 5 次播放，跳过 0 次",
         {}},
        {"a segment stored as a period plays once and stops by itself",
         {{1, as(TimerType::Segment, period(1, Mon, 0x08, 0x00, 0x09, 0x00))},
          {2, timer(2, Mon, 0x08, 0x30)},
          {3, as(TimerType::Segment, period(3, Mon, 0x23, 0x00, 0x01, 0x00))},
          {4, timer(4, Tue, 0x00, 0x30)}},
         {"1 1", "1 2", "1 3", "2 4"},
         "本周 4 次播放，跳过 0 次",
         {"1 note", "3 note"}},
        {"a period crossing midnight may hold the rest of its day and the next morning",
         {{1, period(1, Mon, 0x23, 0x00, 0x01, 0x00)},
          {2, timer(2, Mon, 0x23, 0x30)},
          {3, timer(3, Tue, 0x00, 0x30)},
          {4, timer(4, Tue, 0x01, 0x00)}},
         {"1 1 midnight? blocks?:2 blocks?:3(day after)", "1 2 x inside?:1",
          "2 3 x inside?:1(day before)", "2 4"},
         "本周 4 次播放，跳过 2 次，整周都被跳过 2 条",
         {"2 silent", "3 silent"}},
        {"Sunday's period runs into Monday: the week settles with it",
         {{1, timer(1, Mon, 0x01, 0x00)}, {7, period(7, Sun, 0x22, 0x00, 0x02, 0x00)}},
         {"1 1 x inside?:7(day before)", "7 7 midnight? blocks?:1(day after)"},
         "本周 2 次播放，跳过 1 次，整周都被跳过 1 条",
         {"1 silent"}},
        {"a week that never settles: each day's carry-over alternates, so Monday does",
         {{1, everyDay(1, 0x00, 0x30, 0x12, 0x00)},
          {2, everyDay(2, 0x06, 0x00, 0x23, 0x30)},
          {3, everyDay(3, 0x23, 0x00, 0x01, 0x00)}},
         {"1 1 x blocks?:2 varies?",
          "1 2 x inside?:1 varies?",
          "1 3 x midnight? blocks?:1(day after) varies?",
          "2 1 x inside?:3(day before) varies?",
          "2 2 x blocks?:3 varies?",
          "2 3 x inside?:2 varies?",
          "3 1 x blocks?:2 varies?",
          "3 2 x inside?:1 varies?",
          "3 3 x midnight? blocks?:1(day after) varies?",
          "4 1 x inside?:3(day before) varies?",
          "4 2 x blocks?:3 varies?",
          "4 3 x inside?:2 varies?",
          "5 1 x blocks?:2 varies?",
          "5 2 x inside?:1 varies?",
          "5 3 x midnight? blocks?:1(day after) varies?",
          "6 1 x inside?:3(day before) varies?",
          "6 2 x blocks?:3 varies?",
          "6 3 x inside?:2 varies?",
          "7 1 x blocks?:2 varies?",
          "7 2 x inside?:1 varies?",
          "7 3 x midnight? varies?"},
         "本周 21 次播放，跳过 21 次",
         {}},
        {"a valid record in slot 100 takes part, with its stored number",
         {{100, timer(100, Mon, 0x07, 0x00)}, {3, period(3, Mon, 0x06, 0x00, 0x07, 0x30)}},
         {"1 3 blocks:100", "1 100 x inside:3"},
         "本周 2 次播放，跳过 1 次，整周都被跳过 1 条",
         {"100 silent"}},
        {"slot 100 loses a tie to a lower slot",
         {{100, timer(100, Mon, 0x07, 0x00)}, {3, timer(3, Mon, 0x07, 0x00)}},
         {"1 3 hides:100"},
         "本周 1 次播放，跳过 1 次，整周都被跳过 1 条",
         {"100 silent"}},
        {"on other days the same timers do not clash",
         {{1, period(1, Mon, 0x08, 0x00, 0x09, 0x00)}, {2, timer(2, Mon | Tue, 0x08, 0x30)}},
         {"1 1 blocks:2", "1 2 x inside:1", "2 2"},
         "本周 3 次播放，跳过 1 次",
         {}},
        {"a slot paged past is blank; the same bytes anywhere else are a timer that never runs",
         {{5, blank(5)}, {7, wrongSlot}, {8, zoned}, {9, timer(9, Mon, 0x08, 0x00)}},
         {"1 9"},
         "本周 1 次播放，跳过 0 次，无效定时 2 条，空白定时 1 条",
         {"5 blank", "7 invalid", "8 invalid"}},
    };
    for (const auto& c : cases) {
        // Starts the case from an empty schedule; otherwise timers of the previous case would
        // still take part.
        schedule = Schedule();
        for (const auto& [slot, r] : c.timers) put(r, slot);
        EXPECT_EQ(entries(), c.entries) << c.what;
        EXPECT_EQ(summaryText(analysis().summary), c.summary) << c.what;
        EXPECT_EQ(timerCodes(), c.marked) << c.what;
    }
}

TEST_F(WeekAnalysisTest, EntriesParallelTheRunOrder) {
    // Seven starts here and two from the next timer give the 9 entries. Timer 2 falls inside this
    // period on both its days, which makes 2 clashes and one silent timer. Timer 3 has only bit 7
    // and is the one that never runs.
    put(period(1, EveryDay, 0x08, 0x00, 0x09, 0x00));
    put(timer(2, Mon | Sun, 0x08, 0x30));
    put(timer(3, 0x80, 0x10, 0x00));
    const WeekAnalysis a = analysis();
    // Timer 3 passes the playable filter but has no day to start on, so it holds a place in the
    // list that index refers to without adding an entry.
    const auto order = weeklyRunOrder(playableTimers(schedule, Prog));
    // An assertion rather than an expectation, because the loop reads both lists by the same
    // index.
    ASSERT_EQ(a.entries.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(a.entries[i].order.day, order[i].day);
        EXPECT_EQ(a.entries[i].order.ordinal, order[i].ordinal);
        EXPECT_EQ(a.entries[i].order.index, order[i].index);
    }
    // One verdict per slot of the program, empty slots included.
    EXPECT_EQ(a.timers.size(), 100u);
    EXPECT_EQ(a.timer(3).reasons.list(), std::vector{Reason::OnlyUnusedWeekday});
    EXPECT_EQ(a.summary.entries, 9);
    EXPECT_EQ(a.summary.clashes, 2);
    EXPECT_EQ(a.summary.neverRun, 1);
    EXPECT_EQ(a.summary.silent, 1);
    EXPECT_EQ(summaryText(a.summary), "本周 9 次播放，跳过 2 次，无效定时 1 条，整周都被跳过 1 条");
}

TEST_F(WeekAnalysisTest, ExplanationsNameTheOtherTimer) {
    put(period(1, Mon, 0x08, 0x00, 0x09, 0x00));
    put(timer(2, Mon, 0x08, 0x30));
    Record hidden = timer(12, Mon, 0x08, 0x00);
    hidden[Field::Number] = 40;  // stored number unlike its slot, as in a damaged file
    // Without the explicit slot the record would go to slot 40. The words must then name both, 定时
    // 40（第 12 条）, whereas a timer whose number matches its slot is named by number alone.
    put(hidden, 12);
    const WeekAnalysis a = analysis();
    ASSERT_EQ(a.entries.size(), 2u);
    // Clash marks a start that is executed at another timer's cost; NotExecuted marks the one that
    // loses.
    EXPECT_EQ(a.entries[0].mark, Mark::Clash);
    EXPECT_EQ(a.entries[1].mark, Mark::NotExecuted);
    EXPECT_EQ(entryExplanations(a, a.entries[0]),
              (std::vector<std::string>{
                  "与定时 40（第 12 条）同时开始：位置在前的本条优先，定时 40（第 12 条）被跳过",
                  "定时 02 在 08:30:00 开始，仍在本时段内，被跳过"}));
    EXPECT_EQ(
        entryExplanations(a, a.entries[1]),
        std::vector<std::string>{"开始时定时 01 的时段（08:00:00-09:00:00）仍在播放，本次被跳过"});
}

// What the machine may do is said so: a period past midnight, a week that changes.
TEST_F(WeekAnalysisTest, InferredFindingsSayMay) {
    put(period(1, Sun, 0x23, 0x00, 0x01, 0x00));
    put(timer(2, Mon, 0x00, 0x30));
    const WeekAnalysis a = analysis();
    ASSERT_EQ(a.entries.size(), 2u);
    // Entries are ordered by day from Monday, so the blocked start comes first and Sunday's
    // period, which causes it, second.
    EXPECT_EQ(entryExplanations(a, a.entries[0]),
              std::vector<std::string>{"开始时定时 01 自前一天延续的时段（23:00:00-01:00:00）"
                                       "可能仍在播放，本次可能被跳过"});
    EXPECT_EQ(
        entryExplanations(a, a.entries[1]),
        (std::vector<std::string>{"结束时间早于开始时间：时段可能跨过午夜，到次日 01:00:00 才结束",
                                  "定时 02 在次日 00:30:00 开始，可能仍在本时段内，可能被跳过"}));

    schedule = Schedule();
    put(period(1, EveryDay, 0x00, 0x30, 0x12, 0x00));
    put(period(2, EveryDay, 0x06, 0x00, 0x23, 0x30));
    put(period(3, EveryDay, 0x23, 0x00, 0x01, 0x00));
    const WeekAnalysis unsettled = analysis();
    // Entry 0 is Monday's start of timer 1. Its effect on timer 2 is worded as possible only,
    // since whether it runs depends on what Sunday carries over in that week.
    EXPECT_EQ(
        entryExplanations(unsettled, unsettled.entries[0]),
        (std::vector<std::string>{
            "定时 02 在 06:00:00 开始，可能仍在本时段内，可能被跳过",
            "各周不同：星期日延续到星期一的时段逐周变化，本次开始有的周执行，有的周可能被跳过"}));
}

// Why every start of a silent timer is skipped, each cause once with the days it recurs on.
TEST_F(WeekAnalysisTest, SilentTimersSayWhyWithTheDaysGrouped) {
    constexpr std::uint8_t Weekdays = 0x1F, Wed = 0x04, Sat = 0x20;
    put(timer(4, Weekdays, 0x08, 0x45));
    put(timer(20, Weekdays, 0x08, 0x45));
    put(period(19, Weekdays, 0x12, 0x00, 0x12, 0x40));
    put(timer(21, Weekdays, 0x12, 0x10));
    put(period(23, Sat, 0x12, 0x00, 0x12, 0x30));
    // At 12:20 it falls inside timer 19's period on Monday and Wednesday and inside timer 23's on
    // Saturday: two causes, hence two lines, the first covering both of its days.
    put(timer(22, Mon | Wed | Sat, 0x12, 0x20));
    const WeekAnalysis a = analysis();
    EXPECT_EQ(skippedStartLines(a, 20),
              std::vector<std::string>{
                  "星期一至五：与定时 04 同时开始：位置在前的定时 04 优先，本次被跳过"});
    EXPECT_EQ(skippedStartLines(a, 21),
              std::vector<std::string>{
                  "星期一至五：开始时定时 19 的时段（12:00:00-12:40:00）仍在播放，本次被跳过"});
    EXPECT_EQ(skippedStartLines(a, 22),
              (std::vector<std::string>{
                  "星期一、三：开始时定时 19 的时段（12:00:00-12:40:00）仍在播放，本次被跳过",
                  "星期六：开始时定时 23 的时段（12:00:00-12:30:00）仍在播放，本次被跳过"}));
    for (int slot : {20, 21, 22}) EXPECT_EQ(a.timer(slot).mark, Mark::Silent) << slot;
    // Timers that win over others get no mark on their verdict, even though their entries carry
    // the findings.
    for (int slot : {4, 19, 23}) EXPECT_EQ(a.timer(slot).mark, Mark::None) << slot;
}

// The summary's counts in names: the timers that lose some starts, then those that never run
// and those that lose every start, each with why.
TEST_F(WeekAnalysisTest, SummaryDetailsNameTheTimersBehindTheCounts) {
    constexpr std::uint8_t Weekdays = 0x1F;
    put(timer(4, Weekdays, 0x08, 0x45));
    put(timer(20, Weekdays, 0x08, 0x45));
    put(period(19, Mon, 0x12, 0x00, 0x12, 0x40));
    put(timer(21, Mon | Tue, 0x12, 0x10));
    put(timer(12, 0, 0x09, 0x00));
    const WeekAnalysis a = analysis();
    // Timer 4 gives 5 entries, timer 19 one and timer 21 two: 8 in all. Skipped are the 5 hidden
    // starts of timer 20 and timer 21's Monday; its Tuesday start runs, so timer 21 is not silent.
    ASSERT_EQ(summaryText(a.summary), "本周 8 次播放，跳过 6 次，无效定时 1 条，整周都被跳过 1 条");
    EXPECT_EQ(summaryDetails(a),
              "有开始被跳过的定时：\n"
              "定时 21，星期一：开始时定时 19 的时段（12:00:00-12:40:00）仍在播放，本次被跳过\n"
              "无效的定时：\n定时 12：没有选择星期\n"
              "整周都被跳过的定时：\n"
              "定时 20，星期一至五：与定时 04 同时开始：位置在前的定时 04 优先，本次被跳过");
    // The same text without its first section: only timers that are not heard at all are listed,
    // not those that lose some starts.
    EXPECT_EQ(leftOutText(a),
              "无效的定时：\n定时 12：没有选择星期\n"
              "整周都被跳过的定时：\n"
              "定时 20，星期一至五：与定时 04 同时开始：位置在前的定时 04 优先，本次被跳过");

    schedule.clearProgram(Prog);
    put(timer(4, Weekdays, 0x08, 0x45));
    // With nothing skipped and nothing invalid there are no sections, and no headings either.
    EXPECT_EQ(summaryDetails(analysis()), "");
}

TEST_F(WeekAnalysisTest, AHiddenStartSaysWhichTwinIsPlayed) {
    put(timer(4, Mon, 0x08, 0x45));
    Record hidden = timer(20, Mon, 0x08, 0x45);
    // Gives the hidden timer a note of its own, which must follow the reason for the skipped
    // start.
    writeWord(&hidden[Field::Zones], 0);
    put(hidden);
    const WeekAnalysis a = analysis();
    ASSERT_EQ(a.entries.size(), 1u);
    // The hidden timer has no entry, so the winner's entry is passed together with the slot of the
    // one that lost.
    EXPECT_EQ(hiddenStartExplanations(a, a.entries[0], 20),
              (std::vector<std::string>{"与定时 04 同时开始：位置在前的定时 04 优先，本次被跳过",
                                        noteText(Note::NoZone)}));
}

TEST(DaysText, RunsOfThreeDaysOrMoreAreRanges) {
    // Two neighbouring days are listed singly, as in 0x60; a range needs three. 0x77 lacks only
    // bit 3, Thursday, and splits into two ranges of three.
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0x1F, "星期一至五"},
        {0x01, "星期一"},
        {0x05, "星期一、三"},
        {0x60, "星期六、日"},
        {0x77, "星期一至三、五至日"},
        {0x7F, "星期一至日"},
        {0x6B, "星期一、二、四、六、日"},
    };
    // Converted to int so that a failure prints a number; the byte type would be streamed as a
    // character.
    for (const auto& [bits, text] : cases) EXPECT_EQ(daysText(bits), text) << int{bits};
}

TEST_F(WeekAnalysisTest, EveryWordIsDistinct) {
    std::vector<std::string> words;
    // Walks the enumerators by value from 0, so both enums must stay without gaps. A value added
    // after the one named here is reached only if this bound moves with it.
    for (int i = 0; i <= static_cast<int>(Reason::OnlyUnusedWeekday); ++i)
        words.push_back(reasonText(static_cast<Reason>(i)));
    for (int i = 0; i <= static_cast<int>(Note::LastSlot); ++i)
        words.push_back(noteText(static_cast<Note>(i)));
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_FALSE(words[i].empty());
        // Reasons and notes share one list, so a reason may not be worded like a note either.
        for (std::size_t k = 0; k < i; ++k) EXPECT_NE(words[i], words[k]);
    }
}

// Damaged files: any bytes give an analysis, and its words are sane text.
TEST_F(WeekAnalysisTest, AnyBytesGiveSaneWords) {
    // The fixed seed makes the engine yield the same sequence on each run, so a failing round can
    // be repeated.
    std::mt19937 random(12);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::uint8_t typical[] = {0x01, 0x02, 0x03, 0x04, 0x7F, 0x80, 0x00, 0xFF};
    for (int round = 0; round < 40; ++round) {
        // Odd rounds take any byte; even rounds draw from a few small or extreme values, which
        // give valid days, hours and tracks far more often.
        for (auto& b : schedule.image())
            b = round % 2 ? static_cast<std::uint8_t>(byte(random)) : typical[byte(random) % 8];
        // Draws the type from 0 to 5. A free byte would land there in only 6 of 256 cases, and
        // most slots would then be empty and leave little to analyse.
        for (int slot = 1; slot <= SlotsPerProgram; ++slot)
            schedule.record(Prog, slot)[Field::Type] = static_cast<std::uint8_t>(byte(random) % 6);
        const WeekAnalysis a = analysis();
        for (const TimerVerdict& v : a.timers) {
            // Ties the verdict to the filter for arbitrary bytes: a timer runs if it is playable
            // and its days are not just bit 7.
            EXPECT_EQ(v.runs(), isPlayable(schedule.record(Prog, v.slot)) &&
                                    !v.reasons.contains(Reason::OnlyUnusedWeekday));
            for (const std::string& line : timerExplanations(v))
                EXPECT_TRUE(validUtf8WithoutControls(line)) << line;
        }
        for (const WeekEntry& e : a.entries)
            for (const std::string& line : entryExplanations(a, e))
                EXPECT_TRUE(validUtf8WithoutControls(line)) << line;
        std::string csv = weekSheetCsv(buildWeekSheet(a, "f.mtf", 1, "d"));
        // The line ends of the sheet are below 0x20 and would fail the check, so they are taken
        // out before it.
        std::erase(csv, '\r');
        std::erase(csv, '\n');
        EXPECT_TRUE(validUtf8WithoutControls(csv));
    }
    // The schedule still holds the last round's bytes, so the empty results come from the program
    // number alone. Outside the range there are not even verdicts for empty slots.
    EXPECT_TRUE(analyzeWeek(schedule, 0).entries.empty());
    EXPECT_TRUE(analyzeWeek(schedule, 9).timers.empty());
}

// A damaged time byte reads in the words as it reads in the list's cells.
TEST_F(WeekAnalysisTest, TimesInWordsReadAsInTheCells) {
    // The end hour byte 0x0B is below the start's 0x1F, so the period is taken to end the next day
    // and may still be running when timer 2 starts at minute 0x3A.
    put(period(1, Mon, 0x1F, 0x0A, 0x0B, 0x00));  // non-decimal within the bounds; ends next day
    put(timer(2, Mon, 0x1F, 0x3A));
    const WeekAnalysis a = analysis();
    const std::vector<ListRow> rows = runOrderRows(a.playable);
    ASSERT_EQ(a.entries.size(), 2u);
    ASSERT_EQ(rows.size(), 2u);
    // From here on this name is the cell's text and hides the helper of the same name, so records
    // must be built above this line.
    const std::string period = rows[0].texts.detail->time;
    const std::string end = period.substr(period.find('-') + 1);
    const std::string start2 = rows[1].texts.detail->time;
    // Digits above 9 continue in the character table after '9': 10 gives ':', 11 gives ';' and 15
    // gives '?'. That turns hour 0x1F into "1?", minute 0x0A into ":" and end hour 0x0B into ";".
    EXPECT_EQ(period, "1?:::00-;:00:00");
    const auto says = [](const std::vector<std::string>& lines, const std::string& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    const std::vector<std::string> first = entryExplanations(a, a.entries[0]);
    // The word before the time and the space after it make sure that the whole time was matched,
    // not a piece of a longer one.
    EXPECT_TRUE(says(first, "次日 " + end + " ")) << first[0];
    EXPECT_TRUE(says(first, " " + start2 + " ")) << first[1];
    EXPECT_TRUE(says(entryExplanations(a, a.entries[1]), "（" + period + "）"));
}

}  // namespace
