/*
 * Checks the one-line verdict on a timer slot: its mark, its wording and the details behind it.
 * Small helpers build raw records, which are copied into a cleared schedule at the slot each
 * record names; the week's analysis then feeds the verdict. The last test goes through a judge
 * that also takes an edited timer, and checks that neither the schedule nor a later verdict is
 * touched by it.
 */
#include "analysis/SlotVerdict.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int Prog = 1;
// Bit 0 is Monday, so Friday is bit 4 and Weekdays is bits 0 to 4.
constexpr std::uint8_t Friday = 0x10, Weekdays = 0x1F;

// A moment of tracks on the days at hh:mm (packed BCD), zones 1..6, as the editor stores it.
Record moment(int slot, std::uint8_t days, std::uint8_t h, std::uint8_t m) {
    // Zeroed first, so the mode flags and the end time stay 0 and the record is a moment until
    // period() changes it.
    Record r{};
    r[Field::Number] = static_cast<std::uint8_t>(slot);
    r[Field::Type] = toByte(TimerType::Tracks);
    r[Field::WeekDays] = days;
    r[Field::StartHour] = h;
    r[Field::StartMinute] = m;
    r[Field::Devices] = AllDevices;
    r[Field::TypeArea] = 1;
    writeWord(&r[Field::Zones], 0x3F);
    return r;
}

// Builds on moment() and adds the flag and the end; the seconds stay 0. An end earlier than the
// start means the next day, as in the case from 23:00 to 01:00.
Record period(int slot, std::uint8_t days, std::uint8_t h, std::uint8_t m, std::uint8_t eh,
              std::uint8_t em) {
    Record r = moment(slot, days, h, m);
    r[Field::Modes] |= ModeFlag::Period;
    r[Field::EndHour] = eh;
    r[Field::EndMinute] = em;
    return r;
}

// Only the type differs from a moment of tracks at 12:00, so the radio's note has no clash beside
// it.
Record radioMoment(int slot) {
    Record r = moment(slot, Weekdays, 0x12, 0x00);
    r[Field::Type] = toByte(TimerType::Radio);
    return r;
}

// The slot is the one judged and need not be among the timers; the line must match exactly.
struct Case {
    const char* what;
    std::vector<Record> timers;
    int slot;
    Mark mark;
    std::string line;
};

// Each case's timers in their own slots; the verdict of one of them.
TEST(SlotVerdictTest, TheMostSeriousThingInOneLine) {
    // What decides between NotExecuted and Silent is whether any start is left. Timer 6 at 08:30
    // on five weekdays loses only Friday to timer 18's period and is NotExecuted; on Friday alone
    // it loses its only start and is Silent. Seen from timer 18, two starts fall inside it: the
    // line names timer 6 and counts the other.
    const Case cases[] = {
        {"a slot without a timer", {moment(2, Weekdays, 0x08, 0x00)}, 3, Mark::None, ""},
        {"a timer with nothing to say",
         {moment(2, Weekdays, 0x08, 0x00)},
         2,
         Mark::None,
         "本周 5 次播放，没有冲突"},
        {"the first of two same starts hides the other",
         {moment(4, Weekdays, 0x08, 0x00), moment(5, Weekdays, 0x08, 0x00)},
         4,
         Mark::Clash,
         "！与定时 05 同时开始"},
        {"the hidden one: every start is hidden",
         {moment(4, Weekdays, 0x08, 0x00), moment(5, Weekdays, 0x08, 0x00)},
         5,
         Mark::Silent,
         "∅ 整周都被跳过：与定时 04 同时开始，定时 04 优先"},
        {"a start inside a period on some of its days",
         {period(18, Friday, 0x08, 0x00, 0x09, 0x00), moment(6, Weekdays, 0x08, 0x30)},
         6,
         Mark::NotExecuted,
         "↷ 星期五：开始时定时 18 的时段仍在播放"},
        {"a start inside a period on all of its days",
         {period(18, Weekdays, 0x08, 0x00, 0x09, 0x00), moment(6, Friday, 0x08, 0x30),
          moment(7, Friday, 0x08, 0x40)},
         6,
         Mark::Silent,
         "∅ 整周都被跳过：开始时定时 18 的时段仍在播放"},
        {"the period that takes the starts, with the count of the rest",
         {period(18, Weekdays, 0x08, 0x00, 0x09, 0x00), moment(6, Friday, 0x08, 0x30),
          moment(7, Friday, 0x08, 0x40)},
         18,
         Mark::Clash,
         "！星期五：定时 06 在本时段内开始（另有 1 项）"},
        {"a timer that cannot run",
         {moment(2, 0, 0x08, 0x00)},
         2,
         Mark::NeverRuns,
         "× 无效：没有选择星期"},
        {"a note", {radioMoment(9)}, 9, Mark::Note, "※收音机只能用时段定时开启和关闭"},
        {"a period past midnight",
         {period(3, Weekdays, 0x23, 0x00, 0x01, 0x00)},
         3,
         Mark::Note,
         "※时段跨过午夜"},
    };
    for (const Case& c : cases) {
        Schedule schedule;
        schedule.clear();
        // The record's own number picks its place, so two records with one number would overwrite
        // each other.
        for (const Record& r : c.timers)
            std::memcpy(schedule.record(Prog, r[Field::Number]), r.data(), RecordSize);
        const SlotVerdict verdict = slotVerdict(analyzeWeek(schedule, Prog), c.slot);
        EXPECT_EQ(verdict.mark, c.mark) << c.what;
        EXPECT_EQ(verdict.line, c.line) << c.what;
        // A timer without conflicts still has a line, but details come only with a mark.
        EXPECT_EQ(verdict.details.empty(), c.mark == Mark::None) << c.what;
    }
}

// The details say everything, with the days, as the lists' tool tips do.
TEST(SlotVerdictTest, DetailsAreTheSlotsExplanations) {
    Schedule schedule;
    schedule.clear();
    for (const Record& r :
         {period(18, Weekdays, 0x08, 0x00, 0x09, 0x00), moment(6, Weekdays, 0x08, 0x30)})
        std::memcpy(schedule.record(Prog, r[Field::Number]), r.data(), RecordSize);
    const WeekAnalysis analysis = analyzeWeek(schedule, Prog);
    EXPECT_EQ(slotVerdict(analysis, 6).details, slotExplanations(analysis, 6));
    // The wording is spelled out too, since two empty lists would also pass the comparison above.
    EXPECT_EQ(slotVerdict(analysis, 6).details,
              (std::vector<std::string>{
                  "星期一至五：开始时定时 18 的时段（08:00:00-09:00:00）仍在播放，本次被跳过"}));
}

// An edit is judged as stored without storing it, and leaves nothing behind for the next verdict.
TEST(SlotVerdictTest, EditedTimerJudgedAsStored) {
    Schedule schedule;
    schedule.clear();
    for (const Record& r :
         {period(18, Friday, 0x08, 0x00, 0x09, 0x00), moment(6, Weekdays, 0x07, 0x30)})
        std::memcpy(schedule.record(Prog, r[Field::Number]), r.data(), RecordSize);
    const Schedule before = schedule;
    Timer edited = decodeTimer(schedule.record(Prog, 6));
    // Moves the start from 07:30, before timer 18's period, to 08:30, inside it on Friday.
    edited.startHour = 0x08;

    // One judge serves all the calls below, so anything kept from an edit would show in the next
    // line.
    EditedTimerJudge judge;
    EXPECT_EQ(judge.judgeEdited(schedule, Prog, 6, edited).line,
              "↷ 星期五：开始时定时 18 的时段仍在播放");
    // Had the edited 08:30 start stayed, timer 18 would report a start inside its period instead
    // of one undisturbed play.
    EXPECT_EQ(judge.judgeEdited(schedule, Prog, 18, decodeTimer(schedule.record(Prog, 18))).line,
              "本周 1 次播放，没有冲突")
        << "the edit before is gone";
    EXPECT_EQ(judge.judgeStored(schedule, Prog, 6).line, "本周 5 次播放，没有冲突");
    EXPECT_EQ(schedule.image(), before.image());
    // A program without this timer, and slot 100 even with a valid edited timer, give an empty
    // line.
    EXPECT_EQ(judge.judgeStored(schedule, 9, 6).line, "");
    EXPECT_EQ(judge.judgeEdited(schedule, Prog, 100, edited).line, "");
}

}  // namespace
