// The import's preview of 500 pasted rows (a week of 99 bells, a row per bell and day, and a
// few rows of words), from the clipboard's text to the rows with their marks, beside the week
// analysis of the program it fills. The preview has to fit in a frame (16 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "PastedRows.h"
#include "TimesReporter.h"
#include "analysis/WeekAnalysis.h"
#include "edits/Preview.h"
#include "import/ImportPlan.h"
#include "import/ImportPreview.h"

namespace {

constexpr int Program = 1;
constexpr int Bells = TimersPerProgram;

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

// The same as the import window shows it: a line for each row beside the timers it makes.
void ImportPreviewLines500Rows(benchmark::State& state) {
    const Schedule schedule = erased();
    const std::string text = pastedRows();
    for (auto _ : state) {
        const Table table = readTable(text, guessSeparator(text));
        ImportOptions options = suggestedOptions(table);
        options.defaults.devices = AllDevices;
        const ImportPlan plan = planImport(schedule, table, options);
        ImportPreview p = previewImport(schedule, table, plan, Program);
        benchmark::DoNotOptimize(p.lines.data());
    }
}
BENCHMARK(ImportPreviewLines500Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "ImportPreview500Rows", "WeekAnalysisImportedProgram");
    printRatio(reporter, "ImportPreviewLines500Rows", "WeekAnalysisImportedProgram");
    for (const char* name : {"ImportPreview500Rows", "ImportPreviewLines500Rows"})
        if (const BenchTimes* preview = reporter.times(name))
            std::printf("%s: %.1f%% of a 16 ms frame\n", name, preview->cpu / 160.0);
    benchmark::Shutdown();
    return 0;
}
