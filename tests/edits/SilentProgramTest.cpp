// A program emptied for the year plan's silent dates, which need one without a valid timer.
#include "edits/SilentProgram.h"

#include "EditsFixture.h"
#include "analysis/RunOrder.h"

namespace {

class SilentProgramTest : public EditsTest {};

TEST_F(SilentProgramTest, AProgramMadeSilentLosesItsTimersAndSaysWhich) {
    fill(1, 12, 5);
    put(3, bell(), 1);
    const EditPlan plan = planSilentProgram(schedule, 5);
    ASSERT_FALSE(plan.refused());
    EXPECT_EQ(plan.stepName, "清空程序 5 作静音程序");
    EXPECT_EQ(plan.notes, std::vector<std::string>{"程序 5 的定时 01、02、03 等 12 条 被清除"});
    applyPlan(plan, schedule);
    EXPECT_TRUE(playableTimers(schedule, 5).empty());
    EXPECT_FALSE(isFreeSlot(schedule, 1, 3)) << "other programs stay";
    EXPECT_TRUE(planSilentProgram(schedule, 5).notes.empty());
    EXPECT_EQ(planSilentProgram(schedule, 9).refusal, "没有程序 9。");
}

}  // namespace
