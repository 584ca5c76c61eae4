// timer-file check over a batch of varied timer files, beside the floor of reading the same
// files into memory: open, one read of the first 81,922 bytes, close. Prints the cost per file
// of each, their ratio and the files checked per second. The batch (TOOL_BENCH_FILES, 10,000 by
// default, about 800 MB; TOOL_BENCH_DENSE=1 for full files only) goes to a fresh folder under
// TOOL_BENCH_DIR (default /tmp); having just been written, it is in the page cache for all.
// With TOOL_BENCH_KEEP=1 the folder stays and its path is printed ("kept in PATH"), for other
// builds of the tool to check the same files (bench/tool-windows.sh).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "TimesReporter.h"
#include "schedule/RecordLayout.h"
#include "schedule/Schedule.h"
#include "schedule/TimerFile.h"
#include "tool/CheckReport.h"

namespace {

using Random = std::mt19937;

int uniform(Random& random, int from, int to) {
    return std::uniform_int_distribution<int>(from, to)(random);
}

bool chance(Random& random, int percent) {
    return uniform(random, 1, 100) <= percent;
}

std::uint8_t bcd(int n) {
    return static_cast<std::uint8_t>((n / 10) << 4 | n % 10);
}

std::uint8_t weekdays(Random& random) {
    const int roll = uniform(random, 1, 100);
    if (roll <= 5) return 0;
    if (roll <= 60) return 0x1F;
    if (roll <= 75) return 0x7F;
    return static_cast<std::uint8_t>(uniform(random, 1, 127));
}

// A period of a few minutes to an hour and a half, sometimes across midnight.
void setPeriod(Random& random, std::uint8_t* r, int startMinutes) {
    r[Field::Modes] |= ModeFlag::Period;
    const int end = (startMinutes + uniform(random, 1, 90)) % (24 * 60);
    r[Field::EndHour] = bcd(end / 60);
    r[Field::EndMinute] = bcd(end % 60);
}

void setTracks(Random& random, std::uint8_t* r) {
    if (chance(random, 15)) {
        r[Field::Modes] |= ModeFlag::Range;
        writeWord(r + Field::TypeArea, static_cast<std::uint16_t>(uniform(random, 0, 500)));
        writeWord(r + Field::TypeArea + 2, static_cast<std::uint16_t>(uniform(random, 1, 1000)));
        return;
    }
    const int tracks = uniform(random, 0, 10);
    for (int i = 0; i < tracks; ++i)
        writeWord(r + Field::TypeArea + 2 * i,
                  static_cast<std::uint16_t>(uniform(random, 0, 1100)));
}

// Mostly well-formed timers as the editor writes them, some with faults the analysis reports.
void randomTimer(Random& random, std::uint8_t* r, int slot) {
    r[Field::Number] = static_cast<std::uint8_t>(slot);
    r[Field::Type] = static_cast<std::uint8_t>(chance(random, 3) ? uniform(random, 5, 255)
                                                                 : uniform(random, 1, 4));
    const int start = uniform(random, 6 * 12, 22 * 12) * 5;
    r[Field::StartHour] = chance(random, 2) ? 0x24 : bcd(start / 60);
    r[Field::StartMinute] = bcd(start % 60);
    if (chance(random, 35)) setPeriod(random, r, start);
    setTracks(random, r);
    if (chance(random, 30)) r[Field::Modes] |= ModeFlag::Random;
    r[Field::WeekDays] = weekdays(random);
    r[Field::Devices] = static_cast<std::uint8_t>(uniform(random, 0, 7));
    r[Field::Amps] = static_cast<std::uint8_t>(uniform(random, 0, 3));
    for (std::size_t u = 0; u < ZoneUnitCount; ++u)
        writeWord(r + Field::Zones + 2 * u, static_cast<std::uint16_t>(uniform(random, 0, 65535)));
}

// How many programs a file uses and how many timers each holds: most files as a school or a
// shop keeps them (one to three programs of a few dozen timers), some full ones; with dense,
// every file is the worst case, eight programs of 99 timers.
int programsInUse(Random& random, bool dense) {
    if (dense) return ProgramCount;
    const int roll = uniform(random, 1, 100);
    return roll <= 50 ? 1 : roll <= 85 ? uniform(random, 2, 3) : uniform(random, 4, ProgramCount);
}

int timersInProgram(Random& random, bool dense) {
    if (dense) return TimersPerProgram;
    return chance(random, 85) ? uniform(random, 5, 40) : uniform(random, 41, TimersPerProgram);
}

// A few files are short or long.
std::vector<std::uint8_t> randomFile(Random& random, bool dense) {
    Schedule schedule = scheduleBeforeReading();
    schedule.setRunProgram(static_cast<std::uint8_t>(uniform(random, 0, 9)));
    const int programs = programsInUse(random, dense);
    for (int p = 1; p <= programs; ++p) {
        const int timers = timersInProgram(random, dense);
        for (int slot = 1; slot <= timers; ++slot) {
            std::uint8_t* r = schedule.record(p, slot);
            std::fill(r, r + RecordSize, 0);
            randomTimer(random, r, slot);
        }
    }
    std::vector<std::uint8_t> file(TimerFileSize, 0);
    for (int k = 0; k < SectorCount; ++k)
        std::copy_n(schedule.image().data() + k * SectorDataSize, SectorDataSize,
                    file.data() + k * SectorSize);
    file[RunProgramOffset] = schedule.runProgram();
    if (chance(random, 2)) file.resize(static_cast<std::size_t>(uniform(random, 0, TimerFileSize)));
    if (chance(random, 2))
        file.resize(TimerFileSize + static_cast<std::size_t>(uniform(random, 1, 4096)));
    return file;
}

class Batch {
public:
    Batch() {
        const char* base = std::getenv("TOOL_BENCH_DIR");
        const char* count = std::getenv("TOOL_BENCH_FILES");
        const char* dense = std::getenv("TOOL_BENCH_DENSE");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tool_bench-XXXXXX";
        if (!mkdtemp(tmpl.data())) return;
        m_dir = tmpl;
        Random random(2026);
        const int n = count && *count ? std::atoi(count) : 10000;
        for (int i = 0; i < n; ++i) {
            const std::vector<std::uint8_t> bytes = randomFile(random, dense && *dense == '1');
            m_bytes += bytes.size();
            m_paths.push_back(m_dir + "/" + std::to_string(i) + ".mtf");
            std::ofstream(m_paths.back(), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    ~Batch() {
        std::error_code ignored;
        if (!m_dir.empty() && !kept()) std::filesystem::remove_all(m_dir, ignored);
    }
    static bool kept() {
        const char* keep = std::getenv("TOOL_BENCH_KEEP");
        return keep && *keep == '1';
    }
    const std::string& folder() const { return m_dir; }
    const std::vector<std::string>& paths() const { return m_paths; }
    std::size_t bytes() const { return m_bytes; }

private:
    std::string m_dir;
    std::vector<std::string> m_paths;
    std::size_t m_bytes = 0;
};

const Batch& batch() {
    static Batch b;
    return b;
}

void perFile(benchmark::State& state) {
    const auto files = static_cast<std::int64_t>(batch().paths().size());
    state.SetItemsProcessed(state.iterations() * files);
    state.counters["files"] = static_cast<double>(files);
}

// The floor: each file's bytes into memory, as few calls as that takes.
void ReadFloor(benchmark::State& state) {
    std::vector<std::uint8_t> buffer(TimerFileSize + 1);
    for (auto _ : state) {
        for (const std::string& path : batch().paths()) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            const ssize_t n = fd >= 0 ? ::pread(fd, buffer.data(), buffer.size(), 0) : -1;
            if (fd >= 0) ::close(fd);
            if (n < 0) state.SkipWithError("read failed");
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    perFile(state);
}

// What check does for each file: read it, analyse all eight programs, word the report.
void Check(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& path : batch().paths()) {
            const FileCheck check = checkFile(path, realSystemCalls());
            if (!check.file.readable()) state.SkipWithError("unreadable");
            const std::string text = checkText(check);
            benchmark::DoNotOptimize(text.data());
        }
    }
    perFile(state);
}

// Reading and the analysis, without wording the report.
void Analyse(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& path : batch().paths()) {
            const FileCheck check = checkFile(path, realSystemCalls());
            benchmark::DoNotOptimize(check.programs.data());
        }
    }
    perFile(state);
}

// Reading alone, by the editor's rules, without the analysis.
void Load(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& path : batch().paths()) {
            const LoadedFile file = loadTimerFile(path, realSystemCalls());
            benchmark::DoNotOptimize(file.schedule.image().data());
        }
    }
    perFile(state);
}

BENCHMARK(ReadFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Load)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Analyse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Check)->Unit(benchmark::kMillisecond)->UseRealTime();

// A batch's real time per file, in files per second and as a multiple of the read floor.
void printPerFile(const TimesReporter& reporter, const char* what, const char* name,
                  std::size_t files) {
    const BenchTimes* batch = reporter.times(name);
    if (!batch || files == 0) return;
    const double us = batch->real * 1000.0 / static_cast<double>(files);
    const BenchTimes* floor = reporter.times("ReadFloor");
    const double ratio = floor ? batch->real / floor->real : 0.0;
    std::printf("%-10s %8.2f us per file, %9.0f files/s, x%.2f the read floor\n", what, us,
                1e6 / us, ratio);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::size_t files = batch().paths().size();
    std::printf("%zu timer files, %.1f MB\n", files, static_cast<double>(batch().bytes()) / 1e6);
    if (Batch::kept()) std::printf("kept in %s\n", batch().folder().c_str());
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printPerFile(reporter, "read floor", "ReadFloor", files);
    printPerFile(reporter, "load", "Load", files);
    printPerFile(reporter, "analyse", "Analyse", files);
    printPerFile(reporter, "check", "Check", files);
    benchmark::Shutdown();
    return 0;
}
