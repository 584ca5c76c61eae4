// The year plan's calendar of a whole year (366 days: what runs, why, overlaps, make-up days,
// the days the stick changes) and the answer to "what sounds on this date", each beside the
// week analysis of one full program alone, which the answer is made of. The schedule is the
// worst case: eight programs of 99 timers; the plan a school year of terms, exam weeks,
// holidays and make-up Saturdays. Prints each ratio and its share of a quarter of a 16 ms frame
// at the end (the medians when repeated: --benchmark_repetitions=10 steadies them).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "TimesReporter.h"
#include "YearPlanBenchData.h"
#include "analysis/WeekAnalysis.h"
#include "schedule/Timer.h"
#include "yearplan/StickPlan.h"

namespace {

using namespace yearbench;

constexpr double QuarterFrameMicroseconds = 4000.0;

void WeekAnalysisOneProgram(benchmark::State& state) {
    const Schedule schedule = fullSchool();
    for (auto _ : state) {
        WeekAnalysis a = analyzeWeek(schedule, 1);
        benchmark::DoNotOptimize(a.entries.data());
    }
}
BENCHMARK(WeekAnalysisOneProgram)->Unit(benchmark::kMicrosecond);

// As the calendar window would after each change: the plan against the schedule made anew.
void ColourYear(benchmark::State& state) {
    const Schedule schedule = fullSchool();
    const YearPlan plan = schoolYear();
    const Names names;
    const StickPlan check(plan, schedule, names);
    if (yearDays(check, 2028).size() != 366 || !check.run(on(2028, 3, 4)).unmet)
        state.SkipWithError("not the year meant");
    for (auto _ : state) {
        const StickPlan stick(plan, schedule, names);
        std::vector<YearDay> days = yearDays(stick, 2028);
        benchmark::DoNotOptimize(days.data());
    }
}
BENCHMARK(ColourYear)->Unit(benchmark::kMicrosecond);

void SoundsOnDate(benchmark::State& state) {
    const Schedule schedule = fullSchool();
    const YearPlan plan = schoolYear();
    const Names names;
    for (auto _ : state) {
        const StickPlan stick(plan, schedule, names);
        DaySounds sounds = soundsOn(stick, on(2028, 3, 10));
        benchmark::DoNotOptimize(sounds.entries.data());
    }
}
BENCHMARK(SoundsOnDate)->Unit(benchmark::kMicrosecond);

void printShare(const TimesReporter& reporter, const char* name) {
    if (const BenchTimes* t = reporter.times(name))
        std::printf("%s: %.1f%% of a quarter frame (4 ms)\n", name,
                    100.0 * t->cpu / QuarterFrameMicroseconds);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "ColourYear", "WeekAnalysisOneProgram");
    printRatio(reporter, "SoundsOnDate", "WeekAnalysisOneProgram");
    printShare(reporter, "ColourYear");
    printShare(reporter, "SoundsOnDate");
    benchmark::Shutdown();
    return 0;
}
