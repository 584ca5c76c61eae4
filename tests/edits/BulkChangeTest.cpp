#include "edits/BulkChange.h"

#include <functional>

#include "EditsFixture.h"

namespace {

// The tests share three timers in program 1: slot 2 is a moment at 08:00, slot 3 a period from
// 09:00 to 09:45, and slot 4 a radio period from 12:00 to 12:30. Slot 1 stays erased.
class BulkChangeTest : public EditsTest {
protected:
    void SetUp() override {
        put(2, bell(8, 0));
        put(3, periodOf(bell(9, 0), 9, 45));
        Timer radio = periodOf(bell(12, 0), 12, 30);
        radio.type = TimerType::Radio;
        radio.station = 4;
        put(4, radio);
    }
    // Slot 1 is passed in on purpose, although it holds no timer: the plan has to leave it out.
    EditPlan plan(const BulkChange& change) const {
        return planBulkChange(schedule, 1, {1, 2, 3, 4}, change);
    }
};

// Each field the user fills changes that field of every selected timer, and nothing else.
TEST_F(BulkChangeTest, EachFieldChangesOnlyItself) {
    const struct {
        const char* what;
        std::function<void(BulkChange&)> fill;
        std::function<void(Timer&)> expect;  // of every timer
    } cases[] = {
        {"weekdays set and cleared",
         [](BulkChange& c) {
             c.weekDays = {Sat, Mon | Tue};
         },
         [](Timer& t) { t.weekDays = Wed | Thu | Fri | Sat; }},
        {"zones of unit 0",
         [](BulkChange& c) {
             c.zones = {0x30, 0x01};
         },
         [](Timer& t) { t.zones[0] = 0x3E; }},
        {"zones of unit 3",
         [](BulkChange& c) {
             c.zoneUnit = 3;
             c.zones = {0x8001, 0};
         },
         [](Timer& t) { t.zones[3] = 0x8001; }},
        {"amplifiers",
         [](BulkChange& c) {
             c.amps = {0x02, 0};
         },
         [](Timer& t) { t.amps = 0x02; }},
        {"later by 5 minutes", [](BulkChange& c) { c.shiftMinutes = 5; },
         [](Timer& t) {
             setStart(t, *startSeconds(t) + 300);
             if (t.modes & ModeFlag::Period) setEnd(t, *endSeconds(t) + 300);
         }},
        {"earlier by 90 minutes", [](BulkChange& c) { c.shiftMinutes = -90; },
         [](Timer& t) {
             setStart(t, *startSeconds(t) - 5400);
             if (t.modes & ModeFlag::Period) setEnd(t, *endSeconds(t) - 5400);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BulkChange change;
        c.fill(change);
        const EditPlan edit = plan(change);
        ASSERT_FALSE(edit.refused()) << edit.refusal;
        EXPECT_EQ(slotsOf(edit), (std::vector<int>{2, 3, 4})) << "slot 1 holds no timer";
        EXPECT_EQ(edit.stepName, "批量修改 3 条定时");
        Schedule expected = schedule;
        for (int slot : {2, 3, 4}) {
            Timer t = at(slot);
            c.expect(t);
            std::uint8_t p = 1;
            storeTimer(t, expected, p, slot);
        }
        Schedule changed = schedule;
        applyPlan(edit, changed);
        EXPECT_TRUE(changed == expected);
    }
}

// Devices are only switched on, never off: the editor switches devices 1 to 3 on again whenever
// it stores a timer it shows. A timer from a file without one gains it.
TEST_F(BulkChangeTest, DevicesAreOnlySwitchedOn) {
    Timer fromFile = bell(10, 0);
    fromFile.devices = 0x05;
    put(5, fromFile);
    BulkChange change;
    change.devicesOn = 0x02;
    const EditPlan edit = planBulkChange(schedule, 1, {2, 5}, change);
    EXPECT_EQ(slotsOf(edit), std::vector<int>{5}) << "timer 2 has every device on";
    applyPlan(edit, schedule);
    EXPECT_EQ(at(5).devices, AllDevices);
}

// Tracks change for memory-track timers, in either form; others keep theirs and are named.
TEST_F(BulkChangeTest, TracksOfMemoryTrackTimersOnly) {
    TrackChoice list;
    list.tracks = {5, 6};
    TrackChoice range;
    range.range = true;
    range.first = 10;
    range.last = 20;
    BulkChange change;
    change.tracks = list;
    EditPlan edit = plan(change);
    EXPECT_EQ(slotsOf(edit), (std::vector<int>{2, 3}));
    EXPECT_EQ(edit.notes, (std::vector<std::string>{"定时 04 不是内存曲目，曲目不变。"}));
    // Applied to the shared schedule, so timer 3 goes from a list to a range and back to a list in
    // the steps below.
    applyPlan(edit, schedule);
    EXPECT_EQ(at(2).tracks[0], 5);
    EXPECT_EQ(at(2).tracks[1], 6);
    EXPECT_EQ(at(4).station, 4);

    change.tracks = range;
    applyPlan(plan(change), schedule);
    const Timer ranged = at(3);
    EXPECT_TRUE(ranged.modes & ModeFlag::Range);
    EXPECT_EQ(ranged.firstTrack, 10);
    EXPECT_EQ(ranged.lastTrack, 20);
    change.tracks = list;
    applyPlan(plan(change), schedule);
    EXPECT_FALSE(at(3).modes & ModeFlag::Range) << "back to ten tracks";
    EXPECT_EQ(at(3).tracks[1], 6);
}

// A shift that would take a time out of the day changes no timer and names each such time; a
// moment's stored end does not count.
TEST_F(BulkChangeTest, ShiftOutOfTheDayIsRefused) {
    // Moved by 11 minutes, the start 23:00 would still fit, but the end 23:50 would become 24:01,
    // so the message names the end.
    put(5, periodOf(bell(23, 0), 23, 50));
    Timer late = bell(23, 58);
    setEnd(late, 0);
    put(6, late);
    BulkChange change;
    change.shiftMinutes = 11;
    EditPlan edit = planBulkChange(schedule, 1, {2, 5, 6}, change);
    EXPECT_EQ(edit.refusal,
              "移动后的时间超出 00:00–23:59，没有修改任何定时：定时 05（结束 23:50:00）、"
              "定时 06（开始 23:58:00）。");
    EXPECT_TRUE(edit.writes.empty());
    // 08:00 less 481 minutes is one minute before midnight. Timer 6 moves to 15:57 and is not
    // named, although its stored end of 0 would fall below zero.
    change.shiftMinutes = -481;
    EXPECT_EQ(planBulkChange(schedule, 1, {2, 6}, change).refusal,
              "移动后的时间超出 00:00–23:59，没有修改任何定时：定时 02（开始 08:00:00）。");
    // The limit itself is allowed: 08:00 less 480 minutes is exactly 00:00.
    change.shiftMinutes = -480;
    EXPECT_FALSE(planBulkChange(schedule, 1, {2, 6}, change).refused());
}

// Damaged records stay byte for byte and are named; a field left empty writes nothing.
TEST_F(BulkChangeTest, DamagedTimersAreLeftAlone) {
    put(7, bell(10, 0));
    // The low digit A is not a decimal digit, so the byte cannot be read as a minute.
    schedule.record(1, 7)[Field::StartMinute] = 0x6A;  // no minute
    Timer third = bell(10, 30);
    third.tracks[2] = 9;
    put(8, third);
    schedule.record(1, 8)[Field::Modes] |= ModeFlag::Range;  // a third track a range leaves
    put(9, periodOf(bell(11, 0), 11, 30));
    // Both digits are decimal here, but hour 24 is past the last hour, 23.
    schedule.record(1, 9)[Field::EndHour] = 0x24;
    const auto seventh = bytes(7), eighth = bytes(8), ninth = bytes(9);
    for (int slot : {2, 7, 8, 9}) EXPECT_EQ(isDamaged(schedule.record(1, slot)), slot != 2);
    BulkChange change;
    change.weekDays = {Sun, 0};
    const EditPlan edit = planBulkChange(schedule, 1, {2, 7, 8, 9}, change);
    EXPECT_EQ(slotsOf(edit), (std::vector<int>{2}));
    EXPECT_EQ(edit.notes, (std::vector<std::string>{"定时 07、08、09 已损坏，保持不变。"}));
    applyPlan(edit, schedule);
    EXPECT_EQ(bytes(7), seventh);
    EXPECT_EQ(bytes(8), eighth);
    EXPECT_EQ(bytes(9), ninth);
    EXPECT_EQ(at(2).weekDays, MonToFri | Sun);

    EXPECT_TRUE(planBulkChange(schedule, 1, {2, 3, 4}, BulkChange{}).writes.empty());
    // The timer already runs on Monday, so the record would not change and the plan holds no write
    // for it.
    change.weekDays = {Mon, 0};
    EXPECT_TRUE(planBulkChange(schedule, 1, {3}, change).writes.empty()) << "Monday is set";
}

// Deleting marks each selected timer's slot empty, as the check list's delete of an emptied
// working timer does: number and type 0, the rest kept for undo to find.
TEST_F(BulkChangeTest, DeleteEmptiesTheSelectedTimers) {
    // Slot 5 counts as a timer for the delete while the erased slot 1 does not, hence three timers
    // from four selected slots.
    putBlank(5);
    const EditPlan edit = planDelete(schedule, 1, {1, 2, 4, 5});
    EXPECT_EQ(edit.stepName, "删除 3 条定时");
    EXPECT_EQ(slotsOf(edit), (std::vector<int>{2, 4, 5}));
    auto second = bytes(2);
    const auto third = bytes(3);
    applyPlan(edit, schedule);
    for (int slot : {2, 4, 5}) EXPECT_TRUE(isEmptyRecord(schedule.record(1, slot)));
    // The expected record is the old one with just these two bytes cleared; the other bytes must
    // survive the delete.
    second[Field::Number] = 0;
    second[Field::Type] = 0;
    EXPECT_EQ(bytes(2), second);
    EXPECT_EQ(bytes(3), third);
    // The skipped slot keeps its erase bytes, without even the number and type set to 0.
    EXPECT_EQ(bytes(1), std::vector<std::uint8_t>(RecordSize, EraseByte));
}

// The question names the timers the delete takes, the first ten of a long selection.
TEST_F(BulkChangeTest, DeleteQuestionNamesTheTimers) {
    EditPlan edit;
    for (int slot : {5, 7}) edit.writes.push_back({1, slot, Timer{}});
    EXPECT_EQ(deleteQuestion(edit), "确认清除所选的 2 条定时（定时 05、07）的设置？");
    for (int slot = 10; slot <= 19; ++slot) edit.writes.push_back({1, slot, Timer{}});
    EXPECT_EQ(deleteQuestion(edit),
              "确认清除所选的 12 条定时（定时 05、07、10、11、12、13、14、15、16、17 等）的设置？");
}

}  // namespace
