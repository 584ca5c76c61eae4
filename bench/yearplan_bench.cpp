// The year plan's calendar of a whole year (366 days: what runs, why, overlaps, make-up days,
// the days the stick changes) and the answer to "what sounds on this date", each beside the
// week analysis of one full program alone, which the answer is made of. The schedule is the
// worst case: eight programs of 99 timers; the plan a school year of terms, exam weeks,
// holidays and make-up Saturdays. Prints each ratio and its share of a quarter of a 16 ms frame
// at the end (the medians when repeated: --benchmark_repetitions=10 steadies them).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "TimesReporter.h"
#include "analysis/WeekAnalysis.h"
#include "schedule/Timer.h"
#include "yearplan/StickPlan.h"

namespace {

constexpr double QuarterFrameMicroseconds = 4000.0;

Date on(int year, int month, int day) {
    return *Date::fromParts(year, month, day);
}

// Every program a school day of 99 bells and periods from 06:00 on, every 8 minutes, Monday
// to Friday, with an extra Friday afternoon; every fourth a 20-minute period.
Schedule fullSchool() {
    Schedule schedule;
    schedule.clear();
    for (int program = 1; program <= ProgramCount; ++program) {
        for (int slot = 1; slot <= TimersPerProgram; ++slot) {
            Timer t;
            t.number = static_cast<std::uint8_t>(slot);
            t.type = TimerType::Tracks;
            t.tracks[0] = static_cast<std::uint16_t>(slot);
            t.weekDays = slot % 10 == 0 ? 0x10 : 0x1F;
            t.devices = AllDevices;
            t.zones[0] = 0x0F;
            const int start = (6 * 60 + slot * 8 + program) * 60;
            t.startHour = toBcd(start / 3600);
            t.startMinute = toBcd(start / 60 % 60);
            if (slot % 4 == 0) {
                t.modes = ModeFlag::Period;
                const int end = start + 20 * 60;
                t.endHour = toBcd(end / 3600);
                t.endMinute = toBcd(end / 60 % 60);
            }
            auto p = static_cast<std::uint8_t>(program);
            storeTimer(t, schedule, p, slot);
        }
    }
    return schedule;
}

PlanPeriod period(Date first, Date last, int program, bool silent = false) {
    PlanPeriod p;
    p.first = first;
    p.last = last;
    p.program = program;
    p.silent = silent;
    p.name = "时段";
    return p;
}

// Two terms with four exam weeks, the holidays silent (on a program the plan names), and a
// make-up Saturday every month, none of whose programs fits: each looks through all eight.
YearPlan schoolYear() {
    YearPlan plan;
    plan.silentProgram = 8;
    plan.periods = {period(on(2027, 9, 1), on(2028, 1, 20), 1),
                    period(on(2028, 2, 20), on(2028, 7, 10), 1),
                    period(on(2027, 11, 8), on(2027, 11, 12), 2),
                    period(on(2028, 1, 10), on(2028, 1, 14), 3),
                    period(on(2028, 4, 24), on(2028, 4, 28), 2),
                    period(on(2028, 6, 26), on(2028, 6, 30), 3),
                    period(on(2027, 10, 1), on(2027, 10, 7), 1, true),
                    period(on(2028, 1, 21), on(2028, 2, 19), 1, true),
                    period(on(2028, 7, 11), on(2028, 8, 31), 1, true),
                    period(on(2028, 5, 1), on(2028, 5, 5), 1, true)};
    for (int month = 1; month <= 12; ++month) {
        PlanDay day;
        day.date = on(2028, month, 1);
        while (day.date.weekday() != 6) day.date = *day.date.plus(1);
        day.behavesAs = 5;
        plan.days.push_back(day);
    }
    sortPlan(plan);
    return plan;
}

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
