/*
 * Tests planCopy() with every kind of target, with a split by weekday and with requests it
 * refuses. planCopy() reads the schedule and returns a plan, which holds writes or a refusal;
 * applyPlan() then carries the writes out. In between, replacedTimers() and replaceQuestion() turn
 * the same plan into the question about timers it would overwrite. The tests start from the slots
 * that SetUp() stores in program 1.
 */
#include "edits/CopyTimer.h"

#include "EditsFixture.h"

namespace {

class CopyTimer : public EditsTest {
protected:
    void SetUp() override {
        // The minute is the slot number, so no two of these start together: slot 98 gets 7:00 plus
        // 98 minutes, 08:38. Slot 4 stays erased and slot 3 gets a blank record, so both kinds of
        // free slot occur.
        for (int slot : {1, 2, 5, 6, 98, 99}) put(slot, bell(7, slot));
        putBlank(3);
    }
    static CopyRequest to(int program, CopyPlace place, std::vector<int> slots = {}) {
        CopyRequest r;
        r.program = program;
        r.place = place;
        r.chosenSlots = std::move(slots);
        return r;
    }
};

// The next free slot follows the copied timer, and wraps to the first free one after slot 99; a
// blank timer's slot counts as free.
TEST_F(CopyTimer, ToTheNextFreeSlot) {
    // From 98 the search passes 99, wraps, passes 1 and 2 and ends at the blank 3. In the empty
    // program 2 it still begins after the source's number, so 6 leads to 7 and not to 1.
    const struct {
        int from;
        int program;
        int slot;
        const char* step;
    } cases[] = {
        {1, 1, 3, "复制定时 01 到 03"},
        {5, 1, 7, "复制定时 05 到 07"},
        {98, 1, 3, "复制定时 98 到 03"},
        {6, 2, 7, "复制定时 06 到程序（2）的 07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const EditPlan plan = planCopy(schedule, 1, c.from, to(c.program, CopyPlace::NextFree));
        ASSERT_EQ(plan.writes.size(), 1u) << plan.refusal;
        EXPECT_EQ(plan.writes[0].program, c.program);
        EXPECT_EQ(plan.writes[0].slot, c.slot);
        EXPECT_EQ(plan.stepName, c.step);
    }
}

// A copy is the timer's record with its own slot's number; the original stays.
TEST_F(CopyTimer, CopiesTheRecordUnderItsOwnNumber) {
    Timer radio = periodOf(bell(12, 0), 12, 30);
    radio.type = TimerType::Radio;
    radio.station = 7;
    radio.amps = 0x02;
    radio.zones[5] = 0x0101;
    put(5, radio);
    const auto original = bytes(5);
    applyPlan(planCopy(schedule, 1, 5, to(1, CopyPlace::ChosenSlots, {10, 11})), schedule);
    applyPlan(planCopy(schedule, 1, 5, to(4, CopyPlace::SameNumber)), schedule);
    EXPECT_EQ(bytes(5), original);
    for (const auto& [program, slot] : {std::pair{1, 10}, std::pair{1, 11}, std::pair{4, 5}}) {
        auto expected = original;
        // The number is the one byte that may differ; comparing whole records catches a field lost
        // on the way.
        expected[Field::Number] = static_cast<std::uint8_t>(slot);
        EXPECT_EQ(bytes(slot, program), expected) << program << "/" << slot;
    }
}

// A copy onto a timer replaces it only once the user confirms; the question names them all.
TEST_F(CopyTimer, NamesTheTimersItWouldReplace) {
    // Slots 3 and 4 are free, so just 2 and 6 of the four targets are named.
    const EditPlan plan = planCopy(schedule, 1, 1, to(1, CopyPlace::ChosenSlots, {2, 3, 4, 6}));
    EXPECT_EQ(plan.stepName, "复制定时 01 到 4 个序号");
    const auto replaced = replacedTimers(schedule, plan, 1, 1);
    EXPECT_EQ(replaceQuestion(replaced, 1), "定时 02、定时 06 已有内容，确认用复制的定时覆盖？");
    const EditPlan other = planCopy(schedule, 1, 5, to(2, CopyPlace::SameNumber));
    EXPECT_TRUE(replacedTimers(schedule, other, 1, 5).empty());
    // The plan was made while this slot was free. replacedTimers() goes by the schedule at the
    // time of the call, so it now finds the timer.
    put(5, bell(), 2);
    EXPECT_EQ(replaceQuestion(replacedTimers(schedule, other, 1, 5), 1),
              "程序（2）定时 05 已有内容，确认用复制的定时覆盖？");
}

// Split by weekday: the copy takes the chosen days, the original gives them up.
TEST_F(CopyTimer, SplitByWeekday) {
    CopyRequest request = to(1, CopyPlace::NextFree);
    request.split = true;
    // Timer 5 has Monday to Friday, 0x1F. The copy gets all of the chosen 0x30, even the Saturday
    // the original never had; the original keeps 0x1F without 0x30, which is 0x0F.
    request.splitDays = Fri | Sat;
    const EditPlan plan = planCopy(schedule, 1, 5, request);
    EXPECT_EQ(plan.stepName, "拆分定时 05 到 07");
    EXPECT_EQ(slotsOf(plan), (std::vector<int>{7, 5}));
    EXPECT_TRUE(replacedTimers(schedule, plan, 1, 5).empty()) << "the original is no copy";
    applyPlan(plan, schedule);
    EXPECT_EQ(at(7).weekDays, Fri | Sat);
    EXPECT_EQ(at(5).weekDays, MonToThu);
    EXPECT_EQ(start(at(7)), start(at(5)));
}

TEST_F(CopyTimer, RefusesWhatCannotBeCopied) {
    CopyRequest noDays = to(1, CopyPlace::NextFree);
    noDays.split = true;
    CopyRequest allDays = noDays;
    // These are all the days timer 5 has, so the original would be left with none.
    allDays.splitDays = MonToFri;
    Schedule full = schedule;
    for (int slot = 1; slot <= TimersPerProgram; ++slot) {
        Timer t = bell();
        t.number = static_cast<std::uint8_t>(slot);
        std::uint8_t p = 2;
        storeTimer(t, full, p, slot);
    }
    const struct {
        const Schedule& schedule;
        int from;
        CopyRequest request;
        std::string refusal;
    } cases[] = {
        {schedule, 5, to(1, CopyPlace::SameNumber), "不能复制到定时本身（05）。"},
        {schedule, 5, to(1, CopyPlace::ChosenSlots, {4, 5}), "不能复制到定时本身（05）。"},
        {schedule, 5, to(1, CopyPlace::ChosenSlots), "请填写要复制到的序号。"},
        {full, 5, to(2, CopyPlace::NextFree), "程序（2）没有空闲序号。"},
        {schedule, 4, to(1, CopyPlace::NextFree), "定时 04 没有内容可以复制。"},
        {schedule, 3, to(1, CopyPlace::NextFree), "定时 03 没有内容可以复制。"},
        {schedule, 5, noDays, "拆分时请选择副本的星期。"},
        {schedule, 5, allDays, "拆分后原定时 05 就没有星期了：请少选几天，或直接复制。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        const EditPlan plan = planCopy(c.schedule, 1, c.from, c.request);
        EXPECT_EQ(plan.refusal, c.refusal);
        EXPECT_TRUE(plan.writes.empty());
    }
}

}  // namespace
