// The import's preview of 500 pasted rows (a week of 99 bells, a row per bell and day, and a
// few rows of words), from the clipboard's text to the rows with their marks, beside the week
// analysis of the program it fills. The preview has to fit in a frame (16 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "TimesReporter.h"
#include "analysis/WeekAnalysis.h"
#include "edits/Preview.h"
#include "import/ImportPlan.h"

namespace {

constexpr int Program = 1;
constexpr int Bells = TimersPerProgram;
constexpr const char* Days[] = {"周一", "周二", "周三", "周四", "周五"};

std::string twoDigitText(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Bells every eight minutes from 06:00, listed day by day, with a lunch row each day.
std::string pastedRows() {
    std::string text = "星期\t节次\t上课时间\t铃声\t分区\r\n";
    for (const char* day : Days) {
        for (int bell = 1; bell <= Bells; ++bell) {
            const int minutes = 6 * 60 + bell * 8;
            text += std::string(day) + "\t第" + std::to_string(bell) + "节\t" +
                    std::to_string(minutes / 60) + ":" + twoDigitText(minutes % 60) + "\t" +
                    std::to_string(bell % 3 + 1) + "\t1、2、3\r\n";
        }
        text += std::string(day) + "\t午休\t\t\t\r\n";
    }
    return text;
}

Schedule erased() {
    Schedule schedule;
    schedule.clear();
    return schedule;
}

Preview importPreview(const Schedule& schedule, const std::string& text) {
    const Table table = readTable(text, guessSeparator(text));
    ImportOptions options = suggestedOptions(table);
    options.program = Program;
    options.defaults.devices = AllDevices;
    const ImportPlan plan = planImport(schedule, table, options);
    return previewPlan(schedule, plan.edit, Program);
}

void WeekAnalysisImportedProgram(benchmark::State& state) {
    Schedule schedule = erased();
    const std::string text = pastedRows();
    const Table table = readTable(text, '\t');
    ImportOptions options = suggestedOptions(table);
    options.defaults.devices = AllDevices;
    applyPlan(planImport(schedule, table, options).edit, schedule);
    for (auto _ : state) {
        WeekAnalysis a = analyzeWeek(schedule, Program);
        benchmark::DoNotOptimize(a.entries.data());
    }
}
BENCHMARK(WeekAnalysisImportedProgram)->Unit(benchmark::kMicrosecond);

void ImportPreview500Rows(benchmark::State& state) {
    const Schedule schedule = erased();
    const std::string text = pastedRows();
    const Preview check = importPreview(schedule, text);
    if (check.rows.size() != static_cast<std::size_t>(Bells) || check.freeSlots != 0)
        state.SkipWithError("the rows do not fill the program");
    for (auto _ : state) {
        Preview p = importPreview(schedule, text);
        benchmark::DoNotOptimize(p.rows.data());
    }
}
BENCHMARK(ImportPreview500Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "ImportPreview500Rows", "WeekAnalysisImportedProgram");
    if (const BenchTimes* preview = reporter.times("ImportPreview500Rows"))
        std::printf("ImportPreview500Rows: %.1f%% of a 16 ms frame\n", preview->cpu / 160.0);
    benchmark::Shutdown();
    return 0;
}
