#pragma once
// The console report that also keeps each benchmark's real and CPU time per iteration (the
// median when the benchmark is repeated), so that a program can print ratios to its floor.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

struct BenchTimes {
    double real = 0;
    double cpu = 0;
};

class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !m_medians.count(name))) {
                m_times[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
                if (median) m_medians.insert(name);
            }
        }
    }

    // Null for a benchmark that did not run (filtered out, or failed).
    const BenchTimes* times(const std::string& name) const {
        const auto it = m_times.find(name);
        return it == m_times.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, BenchTimes> m_times;
    std::set<std::string> m_medians;
};

// CPU time of the operation beside its floor, and their ratio.
inline void printRatio(const TimesReporter& reporter, const char* op, const char* floor) {
    const BenchTimes* a = reporter.times(op);
    const BenchTimes* b = reporter.times(floor);
    if (!a || !b || b->cpu <= 0) return;
    std::printf("%s %.1f us, %s %.1f us: x%.2f\n", op, a->cpu, floor, b->cpu, a->cpu / b->cpu);
}

// Real and CPU time of the operation beside its floor, in one line; the flush of a file makes
// real time noisy, CPU time shows the calls' own cost.
inline void printRealAndCpuRatio(const TimesReporter& reporter, const char* what, const char* op,
                                 const char* floor, const char* floorWord = "floor") {
    const BenchTimes* a = reporter.times(op);
    const BenchTimes* b = reporter.times(floor);
    if (!a || !b || b->real <= 0 || b->cpu <= 0) return;
    std::printf("%-17s real %8.1f us, %s %8.1f us: x%.2f   cpu %8.1f us, %s %8.1f us: x%.2f\n",
                what, a->real, floorWord, b->real, a->real / b->real, a->cpu, floorWord, b->cpu,
                a->cpu / b->cpu);
}
