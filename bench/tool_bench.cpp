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

#include "RandomTimerFiles.h"
#include "TimesReporter.h"
#include "schedule/RecordLayout.h"
#include "schedule/Schedule.h"
#include "schedule/TimerFile.h"
#include "tool/CheckReport.h"

namespace {

using namespace bench_files;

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
