// Opening and saving a full timer file through the document, with a companion that names all
// 792 timers and 999 tracks, beside the same without a companion: as it is (the names unchanged,
// so the companion is read but not written), and with one change before the save (a name, which
// writes the companion whole, beside a timer's start, which writes only the timer file). Prints
// each pair's times and ratio at the end. The files go to a fresh folder under FILE_BENCH_DIR
// (default /tmp): point it at the disk whose speed matters.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchDir.h"
#include "TimesReporter.h"
#include "document/Document.h"

namespace {

const BenchDir& benchDir() {
    static BenchDir dir("names_bench");
    return dir;
}

// Every slot of every program a timer, each named, and every track named.
void fill(Schedule& s, NameEdits* names) {
    for (int p = 1; p <= ProgramCount; ++p)
        for (int slot = 1; slot <= TimersPerProgram; ++slot) {
            std::uint8_t* r = s.record(p, slot);
            std::fill(r, r + RecordSize, 0);
            r[Field::Number] = static_cast<std::uint8_t>(slot);
            r[Field::Type] = toByte(TimerType::Tracks);
            r[Field::StartHour] = toBcd(slot % 24);
            r[Field::StartMinute] = toBcd((slot * 7) % 60);
            r[Field::WeekDays] = 0x1F;
            r[Field::Devices] = AllDevices;
            r[Field::Zones] = 0x3F;
            if (!names) continue;
            names->set(timerKey(p, slot), "第" + std::to_string(slot) + "节 上课铃");
        }
    if (!names) return;
    for (int track = 1; track <= MaxTrackNumber; ++track)
        names->set(trackKey(track), "眼保健操音乐 " + std::to_string(track));
}

const std::string& plainFile() {
    static const std::string path = [] {
        const std::string file = benchDir().path("plain.mtf");
        Document d;
        d.startNew();
        d.change("fill", [](Schedule& s) { fill(s, nullptr); });
        return d.save(file) == Document::SaveResult::Saved ? file : std::string();
    }();
    return path;
}

const std::string& namedFile() {
    static const std::string path = [] {
        const std::string file = benchDir().path("named.mtf");
        Document d;
        d.startNew();
        d.change("fill", [](Schedule& s, NameEdits& n) { fill(s, &n); });
        const bool saved = d.save(file) == Document::SaveResult::Saved &&
                           d.namesSave() == Document::NamesSave::Written;
        return saved ? file : std::string();
    }();
    return path;
}

constexpr std::size_t AllNames = ProgramCount * TimersPerProgram + MaxTrackNumber;

template <typename Change>
void openChangeSave(benchmark::State& state, const std::string& path, std::size_t names,
                    Change change) {
    if (path.empty()) return state.SkipWithError("cannot write the files");
    int round = 0;
    for (auto _ : state) {
        Document d;
        if (d.open(path) != Document::OpenResult::Opened) return state.SkipWithError("open failed");
        if (d.names().entries().size() != names) return state.SkipWithError("names not read");
        change(d, ++round);
        if (d.save() != Document::SaveResult::Saved || d.isModified())
            return state.SkipWithError("save failed");
        benchmark::DoNotOptimize(d.names().entries().size());
    }
}

void OpenSave(benchmark::State& state) {
    openChangeSave(state, plainFile(), 0, [](Document&, int) {});
}

void OpenSaveNamed(benchmark::State& state) {
    openChangeSave(state, namedFile(), AllNames, [](Document&, int) {});
}

void OpenMoveSave(benchmark::State& state) {
    openChangeSave(state, plainFile(), 0, [](Document& d, int round) {
        d.change("move", [&](Schedule& s) {
            s.record(1, 1)[Field::StartSecond] = toBcd(round % 2 ? 30 : 0);
        });
    });
}

void OpenRenameSaveNamed(benchmark::State& state) {
    openChangeSave(state, namedFile(), AllNames, [](Document& d, int round) {
        d.change("name", [&](Schedule&, NameEdits& n) {
            n.set(timerKey(1, 1), round % 2 ? "第一节 上课铃" : "第1节 上课铃");
        });
    });
}

BENCHMARK(OpenSave)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(OpenSaveNamed)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(OpenMoveSave)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(OpenRenameSaveNamed)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRealAndCpuRatio(reporter, "open+save", "OpenSaveNamed", "OpenSave", "without");
    printRealAndCpuRatio(reporter, "open+change+save", "OpenRenameSaveNamed", "OpenMoveSave",
                         "without");
    benchmark::Shutdown();
    return 0;
}
