// The analysis of a week beside the plain weekly run order it is built on, over the worst case:
// every program full of valid timers active every day. Prints the ratio at the end, of the
// medians when repeated: --benchmark_repetitions=10 steadies it on a busy machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "OnePassRunOrder.h"
#include "TimesReporter.h"
#include "analysis/RunOrder.h"
#include "analysis/WeekAnalysis.h"
#include "schedule/Schedule.h"

namespace {

std::uint8_t bcd(int v) {
    return static_cast<std::uint8_t>((v / 10) << 4 | v % 10);
}

// 100 periods per program, every day, in descending slot order; each lasts 20 minutes and
// starts 13 minutes after the next slot's, so every other start falls inside a period.
Schedule fullSchedule() {
    Schedule schedule;
    for (int p = 1; p <= ProgramCount; ++p) {
        for (int slot = 1; slot <= SlotsPerProgram; ++slot) {
            std::uint8_t* r = schedule.record(p, slot);
            std::memset(r, 0, RecordSize);
            r[Field::Number] = static_cast<std::uint8_t>(slot);
            r[Field::Type] = static_cast<std::uint8_t>(toByte(TimerType::Tracks) + slot % 4);
            r[Field::Modes] = ModeFlag::Period;
            const int start = (SlotsPerProgram - slot) * 13 + p;
            const int end = (start + 20) % (24 * 60);
            r[Field::StartHour] = bcd(start / 60);
            r[Field::StartMinute] = bcd(start % 60);
            r[Field::EndHour] = bcd(end / 60);
            r[Field::EndMinute] = bcd(end % 60);
            r[Field::WeekDays] = 0x7F;
            r[Field::Devices] = 0x07;
            r[Field::TypeArea] = 3;
            writeWord(r + Field::TypeArea + 2, 200);
            writeWord(r + Field::Zones, 0x3F);
        }
    }
    return schedule;
}

void RunOrderAllPrograms(benchmark::State& state) {
    const Schedule schedule = fullSchedule();
    for (auto _ : state)
        for (int p = 1; p <= ProgramCount; ++p) {
            auto entries = weeklyRunOrder(playableTimers(schedule, p));
            benchmark::DoNotOptimize(entries.data());
        }
}
BENCHMARK(RunOrderAllPrograms)->Unit(benchmark::kMicrosecond);

// The same order found with one pass over the records per entry, as it once was.
void OnePassOrderAllPrograms(benchmark::State& state) {
    const Schedule schedule = fullSchedule();
    for (auto _ : state)
        for (int p = 1; p <= ProgramCount; ++p) {
            auto entries = onePassRunOrder(playableTimers(schedule, p));
            benchmark::DoNotOptimize(entries.data());
        }
}
BENCHMARK(OnePassOrderAllPrograms)->Unit(benchmark::kMicrosecond);

void WeekAnalysisAllPrograms(benchmark::State& state) {
    const Schedule schedule = fullSchedule();
    const WeekAnalysis check = analyzeWeek(schedule, 1);
    if (check.entries.size() != 700 || check.summary.clashes == 0)
        state.SkipWithError("not the worst case");
    for (auto _ : state)
        for (int p = 1; p <= ProgramCount; ++p) {
            WeekAnalysis a = analyzeWeek(schedule, p);
            benchmark::DoNotOptimize(a.entries.data());
        }
}
BENCHMARK(WeekAnalysisAllPrograms)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "WeekAnalysisAllPrograms", "RunOrderAllPrograms");
    printRatio(reporter, "OnePassOrderAllPrograms", "RunOrderAllPrograms");
    benchmark::Shutdown();
    return 0;
}
