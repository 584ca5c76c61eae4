#include "edits/Preview.h"

#include "EditsFixture.h"
#include "edits/BulkChange.h"
#include "edits/Series.h"

#include <functional>

namespace {

using PreviewTest = EditsTest;

SeriesPlan twoBells(int hour, int minute) {
    SeriesPlan plan;
    plan.firstStart = (hour * 60 + minute) * 60;
    plan.lessonMinutes = 45;
    plan.breakMinutes = {10};
    plan.lessons = 2;
    plan.content = bell();
    return plan;
}

// The rows of the new timers with the marks the week would give them, and the rows of timers
// already there whose mark changes; the schedule itself stays as it was.
TEST_F(PreviewTest, ShowsTheMarksTheWeekWouldShow) {
    Timer music = periodOf(bell(7, 50), 8, 30);
    music.weekDays = Mon;
    put(1, music);  // plays over Monday's first bell
    put(2, bell(10, 0));
    const Schedule before = schedule;
    const EditPlan plan = planSeries(schedule, 1, twoBells(8, 0));
    const Preview preview = previewPlan(schedule, plan, 1);
    EXPECT_TRUE(schedule == before);
    ASSERT_EQ(preview.rows.size(), 3u);
    EXPECT_EQ(preview.freeSlots, 95);

    const PreviewRow& first = preview.rows[0];
    EXPECT_TRUE(first.written);
    EXPECT_EQ(first.slot, 3);
    EXPECT_EQ(first.row.label, "03");
    EXPECT_EQ(first.row.texts.content,
              "内存曲目: 001 000 000 000 000 000 000 000 000 000 顺序播放");
    ASSERT_TRUE(first.row.texts.detail);
    EXPECT_EQ(first.row.texts.detail->time, "08:00:00");
    EXPECT_EQ(first.mark, Mark::NotExecuted);
    EXPECT_EQ(first.explanations, (std::vector<std::string>{
                                      "星期一：开始时定时 01 的时段（07:50:00-08:30:00）仍在播放，"
                                      "本次被跳过"}));

    EXPECT_EQ(preview.rows[1].slot, 4);
    EXPECT_EQ(preview.rows[1].mark, Mark::None);

    const PreviewRow& blocking = preview.rows[2];
    EXPECT_FALSE(blocking.written);
    EXPECT_EQ(blocking.slot, 1);
    EXPECT_EQ(blocking.mark, Mark::Clash);
}

// Two timers at one start: the one in the later slot is hidden, whichever is new; hidden on
// every day, it is silent.
TEST_F(PreviewTest, MarksAHiddenStart) {
    put(9, bell(8, 55));
    const Preview preview = previewPlan(schedule, planSeries(schedule, 1, twoBells(8, 0)), 1);
    ASSERT_EQ(preview.rows.size(), 3u);
    EXPECT_EQ(preview.rows[1].slot, 2);
    EXPECT_EQ(preview.rows[1].mark, Mark::Clash);
    EXPECT_EQ(preview.rows[2].slot, 9);
    EXPECT_EQ(preview.rows[2].mark, Mark::Silent) << "every start of it is hidden";
    EXPECT_FALSE(preview.rows[2].written);
}

// Each changed timer's row says what changes in it, before → after, fields the row's columns do
// not show included; a new timer in a free slot is no change of one.
TEST_F(PreviewTest, ChangedTimersSayWhatChanges) {
    Timer bell12 = bell(8, 0);
    bell12.amps = 0x03;
    put(2, bell12);
    Timer fromFile = periodOf(bell(9, 0), 9, 45);
    fromFile.devices = 0x05;
    put(3, fromFile);
    const struct {
        const char* what;
        std::function<void(BulkChange&)> fill;
        std::vector<std::vector<std::string>> changes;  // of the timers that change, in order
    } cases[] = {
        {"amplifiers",
         [](BulkChange& c) {
             c.amps = {0, 0x01};
         },
         {{"功放 功放1/2、功放3/4 → 功放3/4"}}},
        {"devices", [](BulkChange& c) { c.devicesOn = AllDevices; }, {{"外设 1、3 → 1、2、3"}}},
        {"zones of unit 2",
         [](BulkChange& c) {
             c.zoneUnit = 2;
             c.zones = {0x0003, 0};
         },
         {{"分区（从机 02） 无 → 1、2"}, {"分区（从机 02） 无 → 1、2"}}},
        {"later by 5 minutes",
         [](BulkChange& c) { c.shiftMinutes = 5; },
         {{"开始时间 08:00:00 → 08:05:00"},
          {"开始时间 09:00:00 → 09:05:00", "结束时间 09:45:00 → 09:50:00"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BulkChange change;
        c.fill(change);
        const Preview preview =
            previewPlan(schedule, planBulkChange(schedule, 1, {2, 3}, change), 1);
        std::vector<std::vector<std::string>> changes;
        for (const PreviewRow& row : preview.rows)
            if (row.written) changes.push_back(row.changes);
        EXPECT_EQ(changes, c.changes);
    }
    const Preview series = previewPlan(schedule, planSeries(schedule, 1, twoBells(10, 0)), 1);
    ASSERT_FALSE(series.rows.empty());
    EXPECT_TRUE(series.rows[0].changes.empty());
}

TEST_F(PreviewTest, ARefusedPlanPreviewsNothing) {
    SeriesPlan plan = twoBells(23, 30);
    plan.rings = Rings::AtStartAndEnd;
    const Preview preview = previewPlan(schedule, planSeries(schedule, 1, plan), 1);
    EXPECT_TRUE(preview.rows.empty());
    EXPECT_EQ(preview.freeSlots, 99);
}

}  // namespace
