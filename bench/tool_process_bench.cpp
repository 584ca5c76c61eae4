// timer-file check as a user runs it, a whole process over many files, beside the floor of a
// plain C program that reads the same files (bench/read_floor.c). Two batches, made with a
// fixed seed in a fresh folder under TOOL_BENCH_DIR (default /tmp), and so in the page cache:
// copies of a school's week (TOOL_PROCESS_SCHOOL, 2,000 by default) and dense files of eight
// full programs (TOOL_PROCESS_DENSE, 300); TOOL_PROCESS_VARIED=N adds N varied files, damaged
// ones among them, all on one command line; and the same dense files beside companions that
// name all 792 timers, each with the record it named (TOOL_PROCESS_NAMED, as many as the dense
// files by default). The output goes to /dev/null. Prints the medians when repeated
// (--benchmark_repetitions=5) and each batch's ratio to its floor, the named one's to the same
// files without names too.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RandomTimerFiles.h"
#include "TimerFiles.h"
#include "TimesReporter.h"
#include "names/CompanionJson.h"

// Times whole child processes over batches of timer files that are written once, before any
// timing. The batches are built on the first call of batches() and go away with their folder at
// exit; each benchmark picks one list of paths and hands it to run, which starts the program
// through runOver once per iteration. The reporter collects the times under the benchmarks' names,
// and printBatch looks them up in pairs afterwards. main therefore has to build the batches first,
// run the benchmarks next and print the ratios last.
extern char** environ;

namespace {

// An unset or empty variable gives the fallback. Text that is no number gives 0 through atoi, and
// so an empty batch, as a negative number does in the loops below.
int countFromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// any child process can open it.
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A name for every timer slot, given to the record it holds, as the editor writes it.
std::string companionNaming(const std::vector<std::uint8_t>& file) {
    // The file is taken back into a schedule so that each fingerprint is computed from the record
    // that slot holds in this very file.
    Schedule schedule = scheduleBeforeReading();
    takeTimerFileBytes(file.data(), static_cast<int>(file.size()), schedule);
    Names names;
    for (int p = 1; p <= ProgramCount; ++p)
        for (int slot = 1; slot <= TimersPerProgram; ++slot)
            names.add(timerKey(p, slot),
                      {"第" + std::to_string(slot) + "节 上课（程序 " + std::to_string(p) + "）",
                       "",
                       recordFingerprint(schedule.record(p, slot)),
                       {}});
    return namesText(names);
}

// Owns the folder and the paths of its files. If the folder can't be made, every list stays empty
// and each benchmark is skipped with an error.
class Batches {
public:
    Batches() {
        const char* base = std::getenv("TOOL_BENCH_DIR");
        // mkdtemp replaces the six X in place, so it needs the string's own writable buffer.
        // m_folder is set only once that has succeeded.
        std::string folder = std::string(base && *base ? base : "/tmp") + "/tool_process-XXXXXX";
        if (!mkdtemp(folder.data())) return;
        m_folder = folder;
        const std::vector<std::uint8_t> school = schoolWeek().bytes();
        for (int i = 0; i < countFromEnvironment("TOOL_PROCESS_SCHOOL", 2000); ++i)
            writeBytes(add(m_school, "school", i), school);
        // The dense files are drawn first, from the start of the seed's sequence, so that a second
        // generator with the same seed can draw them again below.
        bench_files::Random random(2026);
        for (int i = 0; i < countFromEnvironment("TOOL_PROCESS_DENSE", 300); ++i)
            writeBytes(add(m_dense, "dense", i), bench_files::randomFile(random, true));
        for (int i = 0; i < countFromEnvironment("TOOL_PROCESS_VARIED", 0); ++i)
            writeBytes(add(m_varied, "varied", i), bench_files::randomFile(random, false));
        // Read after the dense loop, since the fallback is the number of dense files just made.
        const int named =
            countFromEnvironment("TOOL_PROCESS_NAMED", static_cast<int>(m_dense.size()));
        // Restarting from the same seed makes file i here equal to dense file i, as far as the
        // dense batch goes. Each is written twice, with and without a companion, so the two
        // batches differ only in the names.
        bench_files::Random again(2026);
        for (int i = 0; i < named; ++i) {
            const std::vector<std::uint8_t> file = bench_files::randomFile(again, true);
            writeBytes(add(m_unnamed, "unnamed", i), file);
            const std::string path = add(m_named, "named", i);
            writeBytes(path, file);
            // Cuts the four characters of ".mtf": named-7.mtf gets the companion
            // named-7.names.json.
            std::ofstream(path.substr(0, path.size() - 4) + ".names.json") << companionNaming(file);
        }
    }
    // The error_code overload reports a failed removal through its argument, where the other one
    // would throw out of a destructor.
    ~Batches() {
        std::error_code ignored;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
    }
    const std::vector<std::string>& school() const { return m_school; }
    const std::vector<std::string>& dense() const { return m_dense; }
    const std::vector<std::string>& varied() const { return m_varied; }
    const std::vector<std::string>& named() const { return m_named; }
    const std::vector<std::string>& unnamed() const { return m_unnamed; }

private:
    // Only records the path and returns it; the caller writes the file. The kind in the name keeps
    // the batches apart in their one folder.
    std::string add(std::vector<std::string>& batch, const char* kind, int i) {
        batch.push_back(m_folder + "/" + kind + "-" + std::to_string(i) + ".mtf");
        return batch.back();
    }

    std::string m_folder;
    std::vector<std::string> m_school, m_dense, m_varied, m_named, m_unnamed;
};

const Batches& batches() {
    static const Batches b;
    return b;
}

// Runs the program on the files, its output into /dev/null; its exit status, -1 when it did
// not start or end.
int runOver(const char* program, const std::vector<std::string>& head,
            const std::vector<std::string>& files) {
    // The pointers borrow from program, head and files, which all outlive the call. The list must
    // end in a null pointer. The default 2,000 school paths under /tmp take at most 41 bytes each,
    // about 82 KB; a list beyond the system's limit makes the spawn fail.
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& w : head) argv.push_back(const_cast<char*>(w.c_str()));
    for (const std::string& f : files) argv.push_back(const_cast<char*>(f.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens take place in the child alone, so this process keeps its own output for the
    // results.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // Returns an error number and leaves errno out of it; pid counts only when that is 0. The
    // program must be a path, as PATH is not searched.
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // Waiting here puts the child's whole life, from start to exit, inside the timed iteration. A
    // child ended by a signal has no exit status and gives -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void run(benchmark::State& state, const char* program, const std::vector<std::string>& head,
         const std::vector<std::string>& files) {
    // The varied batch is empty by default, so its two benchmarks normally end here.
    if (files.empty()) {
        state.SkipWithError("no files in this batch");
        return;
    }
    for (auto _ : state) {
        const int status = runOver(program, head, files);
        // Only -1 and 2 count as failure; any other status, 1 included, is timed like 0.
        if (status < 0 || status == 2) {
            state.SkipWithError("the program failed");
            return;
        }
    }
    // Counts files, not processes: 10 iterations over 300 files are 3,000 items, so the rate shown
    // is files per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
}

void ReadFloorSchool(benchmark::State& state) {
    run(state, READ_FLOOR, {}, batches().school());
}
void CheckSchool(benchmark::State& state) {
    run(state, TIMER_FILE, {"check"}, batches().school());
}
void ReadFloorDense(benchmark::State& state) {
    run(state, READ_FLOOR, {}, batches().dense());
}
void CheckDense(benchmark::State& state) {
    run(state, TIMER_FILE, {"check"}, batches().dense());
}
void CheckDenseJson(benchmark::State& state) {
    run(state, TIMER_FILE, {"check", "--json"}, batches().dense());
}
void ReadFloorVaried(benchmark::State& state) {
    run(state, READ_FLOOR, {}, batches().varied());
}
void CheckVaried(benchmark::State& state) {
    run(state, TIMER_FILE, {"check"}, batches().varied());
}
// The floor for the two named benchmarks: the same bytes, with no companions beside them.
void CheckUnnamed(benchmark::State& state) {
    run(state, TIMER_FILE, {"check"}, batches().unnamed());
}
void CheckNamed(benchmark::State& state) {
    run(state, TIMER_FILE, {"check"}, batches().named());
}
// The companions still lie beside the files, so against CheckUnnamed this shows what remains of
// their cost when names are turned off.
void CheckNamedWithoutNames(benchmark::State& state) {
    run(state, TIMER_FILE, {"check", "--no-names"}, batches().named());
}
// Real time is needed here: the work happens in a child, whose processor time is not in this
// process's own. The millisecond unit is what printBatch reckons with.
BENCHMARK(ReadFloorSchool)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckSchool)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadFloorDense)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckDense)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckDenseJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadFloorVaried)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckVaried)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckUnnamed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckNamed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckNamedWithoutNames)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints nothing when either benchmark has no times or the batch is empty, which also keeps both
// divisions from a zero. The aim is only printed, never compared. The time per file is the check's
// in full, floor included: 600 ms over 300 files is 2,000 us.
void printBatch(const TimesReporter& reporter, const char* what, const char* check,
                const char* floor, std::size_t files, const char* aim,
                const char* floorName = "read floor") {
    const BenchTimes* c = reporter.times(check);
    const BenchTimes* f = reporter.times(floor);
    if (!c || !f || f->real <= 0 || files == 0) return;
    std::printf("%-28s %8.2f ms, %s %7.2f ms: x%.2f (aim %s), %.1f us per file\n", what, c->real,
                floorName, f->real, c->real / f->real, aim,
                c->real * 1000 / static_cast<double>(files));
}

}  // namespace

// Flags are checked before the batches are built, so a mistyped one ends the run without writing
// any files.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const Batches& b = batches();
    std::printf("%zu copies of a school week, %zu dense files, %zu varied files, %zu named\n",
                b.school().size(), b.dense().size(), b.varied().size(), b.named().size());
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // The names are looked up as strings and must match the registered functions exactly;
    // otherwise the line is silently left out.
    printBatch(reporter, "check, school week copies", "CheckSchool", "ReadFloorSchool",
               b.school().size(), "x3");
    printBatch(reporter, "check, dense files", "CheckDense", "ReadFloorDense", b.dense().size(),
               "x6");
    printBatch(reporter, "check --json, dense files", "CheckDenseJson", "ReadFloorDense",
               b.dense().size(), "x6");
    printBatch(reporter, "check, varied files", "CheckVaried", "ReadFloorVaried", b.varied().size(),
               "x3");
    // Set against the unnamed twins in place of the read floor, so the ratio is the cost of the
    // names alone. Both batches hold the same number of files.
    printBatch(reporter, "check, dense files named", "CheckNamed", "CheckUnnamed", b.named().size(),
               "-", "without names");
    printBatch(reporter, "check --no-names, named", "CheckNamedWithoutNames", "CheckUnnamed",
               b.named().size(), "-", "without names");
    benchmark::Shutdown();
    return 0;
}
