// The document's history: the memory a full history keeps (a clear of a full program and single-
// timer commits up to the limit of steps), and undo and redo of that clear beside copying the
// program's bytes, the least any undo of it could cost. Prints the figures at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "TimesReporter.h"
#include "document/Document.h"

namespace {

std::uint8_t bcd(int v) {
    return static_cast<std::uint8_t>((v / 10) << 4 | v % 10);
}

// Program 1 full of valid timers, as a busy school's program is.
void fillProgram(Schedule& schedule) {
    for (int slot = 1; slot <= SlotsPerProgram; ++slot) {
        std::uint8_t* r = schedule.record(1, slot);
        std::memset(r, 0, RecordSize);
        r[Field::Number] = static_cast<std::uint8_t>(slot);
        r[Field::Type] = toByte(TimerType::Tracks);
        r[Field::StartHour] = bcd(slot % 24);
        r[Field::StartMinute] = bcd(slot % 60);
        r[Field::WeekDays] = 0x1F;
        r[Field::TypeArea] = 1;
        writeWord(r + Field::Zones, 0x0F);
    }
}

// A commit of one timer whose start minute and a track changed, as the editor stores an edit.
void commitOneTimer(Document& document, int i) {
    document.change("修改定时", [i](Schedule& s) {
        std::uint8_t* r = s.record(2, i % TimersPerProgram + 1);
        r[Field::StartMinute] = bcd(i % 60);
        r[Field::TypeArea + 2] = static_cast<std::uint8_t>(i);
    });
}

void fillHistory(Document& document) {
    document.startNew();
    document.change("prepare", fillProgram, Document::StepKind::Quiet);
    document.change("清除程序 1", [](Schedule& s) { s.clearProgram(1); });
    for (int i = 0; document.history().stepCount() < History::MaxSteps; ++i)
        commitOneTimer(document, i);
}

void HistoryOfClearAndCommits(benchmark::State& state) {
    std::size_t kept = 0;
    for (auto _ : state) {
        Document document;
        fillHistory(document);
        kept = document.history().bytesKept();
        benchmark::DoNotOptimize(kept);
    }
    state.counters["KiB kept"] = static_cast<double>(kept) / 1024.0;
    state.counters["steps"] = History::MaxSteps;
}
BENCHMARK(HistoryOfClearAndCommits)->Unit(benchmark::kMillisecond)->Iterations(3);

void UndoRedoClearProgram(benchmark::State& state) {
    Document document;
    document.startNew();
    document.change("prepare", fillProgram, Document::StepKind::Quiet);
    document.change("清除程序 1", [](Schedule& s) { s.clearProgram(1); });
    for (auto _ : state) {
        document.undo();
        document.redo();
        benchmark::DoNotOptimize(document.schedule().image().data());
    }
}
BENCHMARK(UndoRedoClearProgram)->Unit(benchmark::kMicrosecond);

// Two copies of the program's bytes, as the least an undo and a redo must write.
void CopyProgramTwice(benchmark::State& state) {
    Schedule schedule;
    fillProgram(schedule);
    std::vector<std::uint8_t> saved(ProgramSize);
    for (auto _ : state) {
        std::memcpy(saved.data(), schedule.record(1, 1), ProgramSize);
        benchmark::ClobberMemory();
        std::memcpy(schedule.record(1, 1), saved.data(), ProgramSize);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyProgramTwice)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Document document;
    fillHistory(document);
    std::printf(
        "\nhistory of %zu steps (a clear of a full program, then single-timer commits): "
        "%zu bytes kept (%.2f MiB)\n",
        document.history().stepCount(), document.history().bytesKept(),
        static_cast<double>(document.history().bytesKept()) / (1024.0 * 1024.0));
    const BenchTimes* undo = reporter.times("UndoRedoClearProgram");
    const BenchTimes* copy = reporter.times("CopyProgramTwice");
    if (undo && copy && copy->cpu > 0)
        std::printf(
            "undo and redo of a clear program %.2f us, two copies of its bytes %.2f us: "
            "x%.1f\n",
            undo->cpu, copy->cpu, undo->cpu / copy->cpu);
    benchmark::Shutdown();
    return 0;
}
