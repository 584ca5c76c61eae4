// Saving and opening a full timer file, each beside its floor: the bare system calls that move
// the same 51,201 bytes (and flush them) without the file functions around them. The save the
// editor does replaces the file whole (a new file beside it over a copy of the old bytes,
// flushed, renamed over it, the folder flushed), beside the same calls bare; the write alone in
// place is kept beside it. Prints each operation's time as a multiple of its floor at the end. The
// files go to a fresh folder under FILE_BENCH_DIR (default /tmp): point it at the disk whose speed
// matters.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BenchDir.h"
#include "TimesReporter.h"
#include "platform/LockedFile.h"
#include "schedule/Schedule.h"
#include "schedule/TimerFile.h"

namespace {

const BenchDir& benchDir() {
    static BenchDir dir("file_bench");
    return dir;
}

Schedule& schedule() {
    static Schedule s;
    return s;
}

void fillImage() {
    for (std::size_t i = 0; i < ImageSize; ++i)
        schedule().image()[i] = static_cast<std::uint8_t>(i * 13);
}

// A full timer file at path, written by the file functions.
bool makeTimerFile(const std::string& path) {
    fillImage();
    LockedFile file;
    schedule().setRunProgram(3);
    return file.create(path) && writeTimerFile(file, schedule());
}

void Save(benchmark::State& state) {
    fillImage();
    LockedFile file;
    if (!file.create(benchDir().path("save.mtf")))
        return state.SkipWithError("cannot create the file");
    for (auto _ : state)
        if (!writeTimerFile(file, schedule())) state.SkipWithError("save failed");
}

void SaveFloor(benchmark::State& state) {
    fillImage();
    int fd = ::open(benchDir().path("save-floor.mtf").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return state.SkipWithError("cannot create the file");
    const std::uint8_t runProg = 3;
    for (auto _ : state) {
        bool ok = true;
        for (int k = 0; k < SectorCount; ++k)
            ok = ::pwrite(fd, schedule().image().data() + k * SectorDataSize, SectorDataSize,
                          k * SectorSize) == SectorDataSize &&
                 ok;
        ok = ::pwrite(fd, &runProg, 1, RunProgramOffset) == 1 && ok;
        ok = ::fsync(fd) == 0 && ok;
        if (!ok) state.SkipWithError("write failed");
    }
    ::close(fd);
}

// What the editor's Save does with the file it holds.
void SaveReplace(benchmark::State& state) {
    fillImage();
    LockedFile file;
    if (!makeTimerFile(benchDir().path("replace.mtf")) ||
        !file.open(benchDir().path("replace.mtf")))
        return state.SkipWithError("cannot create the file");
    for (auto _ : state)
        if (!replaceTimerFile(file, schedule(), true).done()) state.SkipWithError("save failed");
}

// The same replacement in bare calls: the old bytes read once, written under the new name with
// the records over them, flushed, renamed, the folder flushed.
void SaveReplaceFloor(benchmark::State& state) {
    const std::string path = benchDir().path("replace-floor.mtf");
    const std::string part = path + ".part";
    if (!makeTimerFile(path)) return state.SkipWithError("cannot write the file");
    std::vector<std::uint8_t> old(TimerFileSize);
    const std::uint8_t runProg = 3;
    for (auto _ : state) {
        int from = ::open(path.c_str(), O_RDONLY);
        int to = ::open(part.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
        bool ok = from >= 0 && to >= 0 && ::pread(from, old.data(), old.size(), 0) == TimerFileSize;
        ok = ok && ::pwrite(to, old.data(), old.size(), 0) == TimerFileSize;
        for (int k = 0; ok && k < SectorCount; ++k)
            ok = ::pwrite(to, schedule().image().data() + k * SectorDataSize, SectorDataSize,
                          k * SectorSize) == SectorDataSize;
        ok = ok && ::pwrite(to, &runProg, 1, RunProgramOffset) == 1 && ::fsync(to) == 0;
        ok = ok && ::rename(part.c_str(), path.c_str()) == 0;
        int folder = ::open(benchDir().path("").c_str(), O_RDONLY | O_DIRECTORY);
        ok = ok && folder >= 0 && ::fsync(folder) == 0;
        for (int fd : {from, to, folder})
            if (fd >= 0) ::close(fd);
        if (!ok) state.SkipWithError("replace failed");
    }
}

void OpenLoad(benchmark::State& state) {
    std::string path = benchDir().path("load.mtf");
    if (!makeTimerFile(path)) return state.SkipWithError("cannot write the file");
    for (auto _ : state) {
        std::uint8_t runProg = 1;
        LockedFile file;
        if (!file.open(path) || readTimerFile(file, schedule()) != ReadResult::Complete)
            state.SkipWithError("load failed");
        runProg = schedule().runProgram();
        file.close();
        benchmark::DoNotOptimize(runProg);
    }
}

// The least an open can do: one read of the whole file, its sectors' records into the image.
void OpenLoadFloor(benchmark::State& state) {
    std::string path = benchDir().path("load-floor.mtf");
    if (!makeTimerFile(path)) return state.SkipWithError("cannot write the file");
    std::vector<std::uint8_t> file(TimerFileSize);
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDWR);
        bool ok = fd >= 0 && ::pread(fd, file.data(), file.size(), 0) == TimerFileSize;
        for (int k = 0; k < SectorCount; ++k)
            std::memcpy(schedule().image().data() + k * SectorDataSize,
                        file.data() + k * SectorSize, SectorDataSize);
        std::uint8_t runProg = file[RunProgramOffset];
        ::close(fd);
        if (!ok) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(runProg);
    }
}

BENCHMARK(Save)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(SaveFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(SaveReplace)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(SaveReplaceFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(OpenLoad)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(OpenLoadFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRealAndCpuRatio(reporter, "save", "SaveReplace", "SaveReplaceFloor");
    printRealAndCpuRatio(reporter, "in place", "Save", "SaveFloor");
    printRealAndCpuRatio(reporter, "safe/old", "SaveReplace", "SaveFloor");
    printRealAndCpuRatio(reporter, "open+load", "OpenLoad", "OpenLoadFloor");
    benchmark::Shutdown();
    return 0;
}
