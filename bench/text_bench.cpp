// timer-file dump and build of a full file (eight programs of 99 timers), each beside its floor:
// reading the file's bytes raw (open, one read, close) for dump, writing them raw (create, one
// write, flush, close) for build. Build writes as the tool does, whole under a temporary name
// that is renamed over the file, and the folder flushed. Prints each ratio and the ratio of the
// round trip, dump and build together beside read and write. The files go to a fresh folder
// under FILE_BENCH_DIR (default /tmp): point it at the disk whose speed matters.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchDir.h"
#include "TimesReporter.h"
#include "platform/FileReplace.h"
#include "platform/ReadOnlyFile.h"
#include "schedule/Timer.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"

namespace {

const BenchDir& benchDir() {
    static BenchDir dir("text_bench");
    return dir;
}

// Every slot of every program a timer: bells, periods, segments and stations.
std::string fullFile() {
    Schedule schedule;
    schedule.clear();
    for (int p = 1; p <= ProgramCount; ++p)
        for (int slot = 1; slot <= TimersPerProgram; ++slot) {
            Timer t;
            t.number = static_cast<std::uint8_t>(slot);
            t.type = static_cast<TimerType>(1 + slot % 4);
            t.tracks[0] = static_cast<std::uint16_t>(slot);
            t.segment = 1;
            t.station = static_cast<std::uint8_t>(slot);
            t.weekDays = 0x1F;
            t.devices = AllDevices;
            t.zones[0] = 0x0F;
            const int minutes = 6 * 60 + slot * 8;
            t.startHour = toBcd(minutes / 60);
            t.startMinute = toBcd(minutes % 60);
            if (slot % 2) {
                t.modes = ModeFlag::Period;
                t.endHour = toBcd(minutes / 60 + 1);
            }
            auto program = static_cast<std::uint8_t>(p);
            storeTimer(t, schedule, program, slot);
        }
    const auto bytes = newTimerFileBytes(schedule);
    return {bytes.begin(), bytes.end()};
}

bool writeRaw(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                    ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

std::string readRaw(const std::string& path) {
    std::string bytes(TimerFileSize + 1, '\0');
    const int fd = ::open(path.c_str(), O_RDONLY);
    const ssize_t n = fd < 0 ? -1 : ::read(fd, bytes.data(), bytes.size());
    if (fd >= 0) ::close(fd);
    bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return bytes;
}

// What dump does: the whole file read without a lock, then its text.
std::string dumpFile(const std::string& path) {
    ReadOnlyFile file;
    if (!file.open(path)) return {};
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    if (file.readAt(0, bytes.data(), static_cast<int>(bytes.size())) !=
        static_cast<int>(bytes.size()))
        return {};
    return scheduleText(bytes);
}

void ReadRaw(benchmark::State& state) {
    const std::string path = benchDir().path("read.mtf");
    if (!writeRaw(path, fullFile())) return state.SkipWithError("cannot write the file");
    for (auto _ : state) {
        std::string bytes = readRaw(path);
        if (bytes.size() != TimerFileSize) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(bytes.data());
    }
}

void Dump(benchmark::State& state) {
    const std::string path = benchDir().path("dump.mtf");
    if (!writeRaw(path, fullFile())) return state.SkipWithError("cannot write the file");
    for (auto _ : state) {
        std::string text = dumpFile(path);
        if (text.empty()) state.SkipWithError("dump failed");
        benchmark::DoNotOptimize(text.data());
    }
}

void WriteRaw(benchmark::State& state) {
    const std::string bytes = fullFile();
    const std::string path = benchDir().path("write.mtf");
    for (auto _ : state)
        if (!writeRaw(path, bytes)) state.SkipWithError("write failed");
}

void Build(benchmark::State& state) {
    const std::string text = scheduleText(fullFile());
    const std::string path = benchDir().path("build.mtf");
    for (auto _ : state) {
        const BuiltFile built = buildFromText(text);
        if (!built.ok() || !replaceFileContent(path, built.bytes).done())
            state.SkipWithError("build failed");
    }
}

BENCHMARK(ReadRaw)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Dump)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(WriteRaw)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Build)->Unit(benchmark::kMicrosecond)->UseRealTime();

void printRealRatio(const char* what, double op, double floor) {
    if (floor <= 0) return;
    std::printf("%-16s %9.1f us, floor %9.1f us: x%.2f\n", what, op, floor, op / floor);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    const BenchTimes* read = reporter.times("ReadRaw");
    const BenchTimes* dump = reporter.times("Dump");
    const BenchTimes* write = reporter.times("WriteRaw");
    const BenchTimes* build = reporter.times("Build");
    if (read && dump) printRealRatio("dump", dump->real, read->real);
    if (write && build) printRealRatio("build", build->real, write->real);
    if (read && dump && write && build)
        printRealRatio("dump + build", dump->real + build->real, read->real + write->real);
    benchmark::Shutdown();
    return 0;
}
