// A program copied with its weekdays remapped, for a make-up Saturday that runs a Friday: the
// copy's Saturday runs the original's Friday timers, its other days as the original, the
// original untouched, and what it replaces or leaves out said in the preview.
#include "edits/WeekdayCopy.h"

#include "EditsFixture.h"
#include "analysis/RunOrder.h"
#include "edits/Preview.h"

namespace {

class WeekdayCopyTest : public EditsTest {};

TEST_F(WeekdayCopyTest, TheCopysSaturdayRunsTheFridayAndItsOtherDaysTheOriginals) {
    put(1, bell(8, 0));  // Monday to Friday
    put(2, [] {
        Timer t = bell(14, 0);
        t.weekDays = Fri;
        return t;
    }());
    put(3, [] {
        Timer t = bell(9, 0);
        t.weekDays = Sat | Sun;
        return t;
    }());
    put(4, [] {
        Timer t = bell(10, 0);
        t.weekDays = Sat;
        return t;
    }());
    put(7, bell(7, 0), 3);  // what program 3 held
    const Schedule original = schedule;
    const EditPlan plan = planWeekdayCopy(schedule, 1, 3, weekdayAs(6, 5));
    ASSERT_FALSE(plan.refused()) << plan.refusal;
    EXPECT_EQ(plan.stepName, "按星期复制程序 1 到程序 3（星期六按星期五）");
    EXPECT_EQ(plan.clearedPrograms, std::vector<int>{3});
    EXPECT_EQ(plan.notes, (std::vector<std::string>{"程序 3 原有的 1 条定时被替换",
                                                    "定时 04 在副本中不在任何一天运行，没有复制"}));
    applyPlan(plan, schedule);
    EXPECT_EQ(at(1, 3).weekDays, MonToFri | Sat);
    EXPECT_EQ(at(2, 3).weekDays, Fri | Sat);
    EXPECT_EQ(at(3, 3).weekDays, Sun) << "its own Saturday gives way to the Friday";
    EXPECT_TRUE(isFreeSlot(schedule, 3, 4));
    EXPECT_TRUE(isFreeSlot(schedule, 3, 7));
    for (int slot = 1; slot <= SlotsPerProgram; ++slot)
        ASSERT_TRUE(std::equal(original.record(1, slot), original.record(1, slot) + RecordSize,
                               schedule.record(1, slot)));
    // Apart from their days the copies are the timers they copy.
    for (int slot : {1, 2, 3}) {
        std::vector<std::uint8_t> copy = bytes(slot, 3), source = bytes(slot, 1);
        copy[Field::WeekDays] = source[Field::WeekDays] = 0;
        EXPECT_EQ(copy, source) << slot;
    }
}

TEST_F(WeekdayCopyTest, ThePreviewShowsTheCopyWithTheWeeksMarks) {
    put(1, bell(8, 0));
    put(2, [] {
        Timer t = bell(8, 0);
        t.weekDays = Fri;
        return t;
    }());
    const Preview preview =
        previewPlan(schedule, planWeekdayCopy(schedule, 1, 2, weekdayAs(6, 5)), 2);
    ASSERT_EQ(preview.rows.size(), 2u);
    EXPECT_EQ(preview.rows[0].program, 2);
    EXPECT_EQ(preview.rows[0].row.texts.detail->days, "1-2-3-4-5-6- ");
    // Both ring at 08:00 on Friday and on the copy's Saturday: every start of the second is
    // hidden behind the first.
    EXPECT_EQ(preview.rows[1].mark, Mark::Silent);
}

TEST_F(WeekdayCopyTest, ACopyOntoItselfOrOfNothingIsRefused) {
    put(1, bell());
    EXPECT_EQ(planWeekdayCopy(schedule, 1, 1, weekdayAs(6, 5)).refusal,
              "按星期复制要复制到另一个程序。");
    EXPECT_EQ(planWeekdayCopy(schedule, 2, 3, weekdayAs(6, 5)).refusal,
              "程序 2 没有定时可以复制。");
    WeekdayMap broken = weekdayAs(6, 5);
    broken[0] = 8;
    EXPECT_EQ(planWeekdayCopy(schedule, 1, 3, broken).refusal, "星期的对应不完整。");
    EXPECT_EQ(weekdayMapText(weekdayAs(6, 6)), "");
}

}  // namespace
