/*
 * Tests planSeries(), which lays out a school day's timers from a first start, a lesson length and
 * the breaks. It works out the ring times, gives them free slots of the program in time order and
 * returns a plan that applyPlan() can store. If the breaks don't fit, the day runs past midnight
 * or slots run out, the plan carries a refusal and no writes at all.
 */
#include "edits/Series.h"

#include "EditsFixture.h"

namespace {

using Series = EditsTest;

// The content is a bell() with its own start at 08:00, which the series has to replace with the
// time of each ring.
SeriesPlan lessons(int hour, int minute, int length, std::vector<int> breaks, int count,
                   Rings rings = Rings::AtStart) {
    SeriesPlan plan;
    plan.firstStart = (hour * 60 + minute) * 60;
    plan.lessonMinutes = length;
    plan.breakMinutes = std::move(breaks);
    plan.lessons = count;
    plan.rings = rings;
    plan.content = bell();
    return plan;
}

TEST_F(Series, LessonLengthsBreaksAndRings) {
    // The next start is the last one plus lesson and break: 07:55 + 40 + 10 = 08:45, then + 40 +
    // 20 = 09:45, then + 40 + 60 = 11:25. A single break value serves for all gaps. With a break
    // of 0 and rings at both ends, 08:45 comes twice, because the end and the next start stay two
    // timers. In the last case the second lesson would end at 24:59, but no timer rings then, so
    // the plan stands.
    const struct {
        const char* what;
        SeriesPlan plan;
        std::vector<std::string> starts;
    } cases[] = {
        {"one break for all", lessons(8, 0, 45, {10}, 3), {"08:00:00", "08:55:00", "09:50:00"}},
        {"a break after each lesson",
         lessons(7, 55, 40, {10, 20, 60}, 4),
         {"07:55:00", "08:45:00", "09:45:00", "11:25:00"}},
        {"no break", lessons(13, 30, 30, {0}, 3), {"13:30:00", "14:00:00", "14:30:00"}},
        {"one lesson takes no break", lessons(9, 0, 45, {10, 10, 10}, 1), {"09:00:00"}},
        {"start and end",
         lessons(8, 0, 45, {10}, 2, Rings::AtStartAndEnd),
         {"08:00:00", "08:45:00", "08:55:00", "09:40:00"}},
        {"end and next start at once",
         lessons(8, 0, 45, {0}, 2, Rings::AtStartAndEnd),
         {"08:00:00", "08:45:00", "08:45:00", "09:30:00"}},
        {"start only up to a minute before midnight",
         lessons(22, 59, 60, {0}, 2),
         {"22:59:00", "23:59:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EditPlan plan = planSeries(schedule, 1, c.plan);
        ASSERT_FALSE(plan.refused()) << plan.refusal;
        EXPECT_EQ(startsOf(plan), c.starts);
        // The count is of timers, not lessons: two lessons with rings at start and end make 4.
        EXPECT_EQ(plan.stepName, "生成系列（" + std::to_string(c.starts.size()) + " 条）");
    }
}

// Each timer carries the content, with its own slot's number and a moment's end left at zero.
TEST_F(Series, TimersCarryTheContent) {
    SeriesPlan plan = lessons(8, 0, 45, {10}, 2);
    plan.content.type = TimerType::Segment;
    plan.content.segment = 2;
    plan.content.weekDays = Mon | Wed;
    plan.content.zones[0] = 0x30;
    applyPlan(planSeries(schedule, 3, plan), schedule);
    // Program 3 is empty, so the two timers land in slots 1 and 2.
    for (int slot : {1, 2}) {
        const Timer t = at(slot, 3);
        EXPECT_EQ(t.number, slot);
        EXPECT_EQ(t.type, TimerType::Segment);
        EXPECT_EQ(t.segment, 2);
        EXPECT_EQ(t.weekDays, Mon | Wed);
        EXPECT_EQ(t.zones[0], 0x30);
        EXPECT_EQ(end(t), "00:00:00");
    }
    EXPECT_EQ(start(at(2, 3)), "08:55:00");
    EXPECT_TRUE(isFreeSlot(schedule, 1, 1)) << "other programs stay";
}

// Content that plays over a period makes one period per lesson, whatever rings are asked for.
TEST_F(Series, APeriodContentSpansEachLesson) {
    SeriesPlan plan = lessons(7, 30, 20, {40}, 2, Rings::AtStartAndEnd);
    plan.content.type = TimerType::Radio;
    plan.content.station = 3;
    plan.content.modes = ModeFlag::Period;
    const EditPlan edit = planSeries(schedule, 1, plan);
    // Rings at both ends would make four moments from two lessons; a period already holds both
    // times. The first runs 07:30 + 20 = 07:50, and the second starts 40 minutes later, at 08:30.
    ASSERT_EQ(edit.writes.size(), 2u);
    EXPECT_EQ(start(edit.writes[0].timer), "07:30:00");
    EXPECT_EQ(end(edit.writes[0].timer), "07:50:00");
    EXPECT_EQ(start(edit.writes[1].timer), "08:30:00");
    EXPECT_EQ(end(edit.writes[1].timer), "08:50:00");
}

// Free slots are those without a timer and those only paged past; the earliest timer takes the
// lowest of them.
TEST_F(Series, FillsFreeSlotsInTimeOrder) {
    put(1, bell(6, 0));
    // A blank record must not block its slot: with 1, 3 and 5 taken, the free ones are 2, 4, 6 and
    // 7.
    putBlank(2);
    put(3, bell(6, 30));
    put(5, bell(6, 40));
    const EditPlan plan = planSeries(schedule, 1, lessons(8, 0, 45, {10}, 2, Rings::AtStartAndEnd));
    EXPECT_EQ(slotsOf(plan), (std::vector<int>{2, 4, 6, 7}));
    EXPECT_EQ(startsOf(plan),
              (std::vector<std::string>{"08:00:00", "08:45:00", "08:55:00", "09:40:00"}));
    const auto kept = bytes(3);
    applyPlan(plan, schedule);
    EXPECT_EQ(bytes(3), kept);
    EXPECT_EQ(at(4).number, 4);
}

TEST_F(Series, TooFewFreeSlotsMakeNothing) {
    // Slots 97 to 99 remain, three for the four rings asked for.
    fill(1, 96);
    const EditPlan plan = planSeries(schedule, 1, lessons(8, 0, 45, {10}, 2, Rings::AtStartAndEnd));
    EXPECT_EQ(plan.refusal, "程序（1）只有 3 个空闲序号，这个系列需要 4 个，没有生成任何定时。");
    EXPECT_TRUE(plan.writes.empty());
    // Applying a refused plan must leave the schedule untouched.
    const Schedule before = schedule;
    applyPlan(plan, schedule);
    EXPECT_TRUE(schedule == before);
    // Three rings for the three free slots: an exact fit is accepted.
    EXPECT_FALSE(planSeries(schedule, 1, lessons(8, 0, 45, {10}, 3)).refused());
}

TEST_F(Series, RefusesWhatCannotBeMade) {
    // Rings are at the start only, yet a period needs its end too: 23:00 + 45 + 10 = 23:55 for the
    // second lesson, and 45 more is 24:40.
    SeriesPlan radio = lessons(23, 0, 45, {10}, 2);
    radio.content.type = TimerType::Radio;
    radio.content.modes = ModeFlag::Period;
    const struct {
        const char* what;
        SeriesPlan plan;
        std::string refusal;
    } cases[] = {
        {"breaks that do not fit", lessons(8, 0, 45, {10, 10}, 4),
         "课间填了 2 个值：4 节课之间有 3 个课间，请填一个值或 3 个值。"},
        {"too many breaks", lessons(8, 0, 45, {10, 10, 10, 10}, 4),
         "课间填了 4 个值：4 节课之间有 3 个课间，请填一个值或 3 个值。"},
        {"an end ring past midnight", lessons(23, 0, 45, {10}, 2, Rings::AtStartAndEnd),
         "系列越过了午夜：第 2 节课的结束时间是 24:40:00。请提前第一节的开始时间，或减少节数。"},
        {"a start past midnight", lessons(23, 0, 45, {20}, 2),
         "系列越过了午夜：第 2 节课的开始时间是 24:05:00。请提前第一节的开始时间，或减少节数。"},
        {"a period past midnight", radio,
         "系列越过了午夜：第 2 节课的结束时间是 24:40:00。请提前第一节的开始时间，或减少节数。"},
        {"a lesson ending at midnight", lessons(23, 15, 45, {10}, 1, Rings::AtStartAndEnd),
         "系列越过了午夜：第 1 节课的结束时间是 24:00:00。请提前第一节的开始时间，或减少节数。"},
    };
    // Four lessons have three gaps, so one value or three will do, and two or four are refused.
    // 23:15 + 45 is exactly 24:00, which already counts as past midnight; 23:59 is the latest
    // start accepted above.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EditPlan plan = planSeries(schedule, 1, c.plan);
        EXPECT_EQ(plan.refusal, c.refusal);
        EXPECT_TRUE(plan.writes.empty());
    }
}

}  // namespace
