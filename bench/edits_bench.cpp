// The previews of the commands on many timers over a full program (99 timers), and the live
// verdict of the timer being edited, each beside the week analysis of that program alone: a
// preview applies the plan to a copy, analyses the week before and after and writes the rows
// with their marks; the verdict puts the edited timer into a copy of the program and analyses it.
// Prints each ratio and time at the end (the medians when repeated: --benchmark_repetitions=10
// steadies them on a busy machine).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "TimesReporter.h"
#include "analysis/SlotVerdict.h"
#include "analysis/WeekAnalysis.h"
#include "edits/BulkChange.h"
#include "edits/CopyTimer.h"
#include "edits/Preview.h"
#include "edits/Series.h"

namespace {

constexpr int Program = 1;

// A school day of bells and periods from 06:00 on, every 8 minutes, Monday to Friday; every
// fourth timer a 20-minute period of tracks, so that some starts fall inside a period.
Schedule schoolDay(int timers) {
    Schedule schedule;
    schedule.clear();
    for (int slot = 1; slot <= timers; ++slot) {
        Timer t;
        t.number = static_cast<std::uint8_t>(slot);
        t.type = TimerType::Tracks;
        t.tracks[0] = static_cast<std::uint16_t>(slot);
        t.weekDays = 0x1F;
        t.devices = AllDevices;
        t.zones[0] = 0x0F;
        const int start = (6 * 60 + slot * 8) * 60;
        setStart(t, start);
        if (slot % 4 == 0) {
            t.modes = ModeFlag::Period;
            setEnd(t, start + 20 * 60);
        }
        std::uint8_t p = Program;
        storeTimer(t, schedule, p, slot);
    }
    return schedule;
}

SeriesPlan sixteenBells() {
    SeriesPlan plan;
    plan.firstStart = 7 * 3600 + 55 * 60;
    plan.lessonMinutes = 45;
    plan.breakMinutes = {10, 10, 20, 10, 60, 10, 10};
    plan.lessons = 8;
    plan.rings = Rings::AtStartAndEnd;
    plan.content = decodeTimer(schoolDay(1).record(Program, 1));
    return plan;
}

void analyse(benchmark::State& state, const Schedule& schedule) {
    for (auto _ : state) {
        WeekAnalysis a = analyzeWeek(schedule, Program);
        benchmark::DoNotOptimize(a.entries.data());
    }
}

void preview(benchmark::State& state, const Schedule& schedule, const EditPlan& plan) {
    const Preview check = previewPlan(schedule, plan, Program);
    if (check.rows.empty() || check.freeSlots != 0) state.SkipWithError("not a full program");
    for (auto _ : state) {
        Preview p = previewPlan(schedule, plan, Program);
        benchmark::DoNotOptimize(p.rows.data());
    }
}

// The program once full, which is what the preview analyses.
void WeekAnalysisFullProgram(benchmark::State& state) {
    analyse(state, schoolDay(TimersPerProgram));
}
BENCHMARK(WeekAnalysisFullProgram)->Unit(benchmark::kMicrosecond);

void PreviewSeries(benchmark::State& state) {
    const Schedule schedule = schoolDay(TimersPerProgram - 16);
    preview(state, schedule, planSeries(schedule, Program, sixteenBells()));
}
BENCHMARK(PreviewSeries)->Unit(benchmark::kMicrosecond);

// Monday to Thursday 8 lessons and Friday 6, track 2 at each end: 16 timers too, in two sets of
// weekdays and with two sounds.
void PreviewSchoolWeekSeries(benchmark::State& state) {
    const Schedule schedule = schoolDay(TimersPerProgram - 16);
    SeriesPlan plan = sixteenBells();
    plan.firstStart = 8 * 3600;
    plan.breakMinutes = {10, 10, 20, 10, 10, 60, 10};
    plan.dayLessons[4] = 6;
    Timer endBell = plan.content;
    endBell.tracks[0] = 2;
    plan.endSound = endBell;
    preview(state, schedule, planSeries(schedule, Program, plan));
}
BENCHMARK(PreviewSchoolWeekSeries)->Unit(benchmark::kMicrosecond);

void PreviewCopy(benchmark::State& state) {
    const Schedule schedule = schoolDay(TimersPerProgram - 1);
    preview(state, schedule, planCopy(schedule, Program, 8, CopyRequest{}));
}
BENCHMARK(PreviewCopy)->Unit(benchmark::kMicrosecond);

void PreviewBulkChange(benchmark::State& state) {
    const Schedule schedule = schoolDay(TimersPerProgram);
    std::vector<int> all;
    for (int slot = 1; slot <= TimersPerProgram; ++slot) all.push_back(slot);
    BulkChange change;
    change.shiftMinutes = 5;
    change.weekDays.set = 0x20;
    preview(state, schedule, planBulkChange(schedule, Program, all, change));
}
BENCHMARK(PreviewBulkChange)->Unit(benchmark::kMicrosecond);

// The editor's verdict of its shown timer, moved onto the start of the timer before it, as a box
// changes: what the strip shows at every keystroke.
void ShownTimerVerdict(benchmark::State& state) {
    const Schedule schedule = schoolDay(TimersPerProgram);
    Timer edited = decodeTimer(schedule.record(Program, 50));
    const Timer before = decodeTimer(schedule.record(Program, 49));
    edited.startHour = before.startHour;
    edited.startMinute = before.startMinute;
    EditedTimerJudge judge;
    if (judge.judgeEdited(schedule, Program, 50, edited).mark == Mark::None)
        state.SkipWithError("no clash to tell");
    for (auto _ : state) {
        SlotVerdict v = judge.judgeEdited(schedule, Program, 50, edited);
        benchmark::DoNotOptimize(v.line.data());
    }
}
BENCHMARK(ShownTimerVerdict)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const char* op : {"PreviewSeries", "PreviewSchoolWeekSeries", "PreviewCopy",
                           "PreviewBulkChange", "ShownTimerVerdict"})
        printRatio(reporter, op, "WeekAnalysisFullProgram");
    benchmark::Shutdown();
    return 0;
}
