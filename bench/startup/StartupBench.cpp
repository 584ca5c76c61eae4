// Start-up of the editor beside two floors: its own form alone, shown without the editor class
// and its handlers (the cost of the window as designed), and any Qt program (an empty window of
// the same size). In-process, building and showing each window in a running application; and
// whole processes from start to the first shown window, with their peak memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QTranslator>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "DenseProgram.h"
#include "app/AppLook.h"
#include "app/EditorCommands.h"
#include "editor/EditorWindow.h"
#include "schedule/TimerFile.h"
#include "ui_EditorWindow.h"
#include "widgets/QtDialogs.h"

// POSIX leaves this declaration to the program. Passing environ to posix_spawn hands the child
// programs the Qt settings that main makes.
extern char** environ;

namespace {

// Runs the event loop until the window is exposed and nothing is left to do.
void waitShownAndIdle(QWidget& window) {
    // The dispatcher emits aboutToBlock when it has run out of pending events and is about to
    // sleep. A local loop lets each iteration wait for that without ending the application.
    QEventLoop loop;
    auto connection = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            // The handle is null until the native window exists. An idle moment before the window
            // is exposed is ignored, and the loop sleeps until more events come.
            if (window.windowHandle() && window.windowHandle()->isExposed()) loop.quit();
        });
    loop.exec();
    // The lambda refers to this call's window and loop, so it must not stay connected; the next
    // iteration makes its own connection.
    QObject::disconnect(connection);
}

// The editor as the program makes it: the window with the commands beyond its form tied to it.
struct Editor {
    Editor(Dialogs& dialogs, Document& document)
        : window(dialogs, document), commands(window, document, dialogs) {}
    EditorWindow window;
    EditorCommands commands;
};

QWidget& windowOf(QWidget& window) {
    return window;
}
QWidget& windowOf(Editor& editor) {
    return editor.window;
}

template <typename Make>
void showUntilIdle(benchmark::State& state, Make make) {
    for (auto _ : state) {
        auto made = make();
        QWidget& window = windowOf(*made);
        window.show();
        waitShownAndIdle(window);
        state.PauseTiming();
        made.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void EditorWindowShown(benchmark::State& state) {
    QtDialogs dialogs;  // never shown: the window only opens
    Document document;
    showUntilIdle(state,
                  [&dialogs, &document] { return std::make_unique<Editor>(dialogs, document); });
}
BENCHMARK(EditorWindowShown)->Unit(benchmark::kMillisecond);

void FormWindowShown(benchmark::State& state) {
    showUntilIdle(state, [] {
        auto w = std::make_unique<QWidget>();
        // The form holds only pointers; setupUi makes the widgets children of w, so they outlive
        // this local and go with the window.
        Ui_EditorWindow form;
        form.setupUi(w.get());
        return w;
    });
}
BENCHMARK(FormWindowShown)->Unit(benchmark::kMillisecond);

void BareWindowShown(benchmark::State& state) {
    showUntilIdle(state, [] {
        auto w = std::make_unique<QWidget>();
        w->setFixedSize(688, 610);
        return w;
    });
}
BENCHMARK(BareWindowShown)->Unit(benchmark::kMillisecond);

// One whole process per iteration, with the file it opens if given; the program reports its own
// peak resident memory.
void wholeProcess(benchmark::State& state, const char* path, const std::string& file = {}) {
    long peakKiB = 0;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        pid_t pid;
        char* argv[] = {const_cast<char*>(path),
                        file.empty() ? nullptr : const_cast<char*>(file.c_str()), nullptr};
        int rc = posix_spawn(&pid, path, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string text;
        char buf[256];
        for (ssize_t n; rc == 0 && (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, n);
        close(out[0]);
        if (rc != 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        auto at = text.find("peak_rss_kib ");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
            state.SkipWithError("the program failed");
            return;
        }
        peakKiB = std::max(peakKiB, std::atol(text.c_str() + at + 13));
    }
    state.counters["peak_RSS_KiB"] = static_cast<double>(peakKiB);
}

void EditorProcess(benchmark::State& state) {
    wholeProcess(state, STARTUP_EDITOR);
}
// The work happens in another process, which this one's CPU time does not show, so real time is
// used. It also adds "/real_time" to the name, which the lookups in Finalize must include.
BENCHMARK(EditorProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// A full timer file, every program as dense as the week view's benchmarks make one, in a
// folder of its own that goes with the program.
const std::string& fullTimerFile() {
    static const struct File {
        std::string folder, path;
        File() {
            char name[] = "/tmp/startup_bench-XXXXXX";
            if (!mkdtemp(name)) return;
            folder = name;
            path = folder + "/full.mtf";
            Schedule schedule = denseProgram();
            for (int program = 2; program <= ProgramCount; ++program)
                for (int slot = 1; slot <= TimersPerProgram; ++slot)
                    std::memcpy(schedule.record(program, slot),
                                schedule.record(DenseProgramNumber, slot), RecordSize);
            const std::vector<std::uint8_t> bytes = newTimerFileBytes(schedule);
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        ~File() {
            std::error_code ignored;
            if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
        }
    } file;
    return file.path;
}

void EditorProcessWithFile(benchmark::State& state) {
    if (fullTimerFile().empty()) return state.SkipWithError("no temporary folder");
    wholeProcess(state, STARTUP_EDITOR, fullTimerFile());
}
BENCHMARK(EditorProcessWithFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void FormProcess(benchmark::State& state) {
    wholeProcess(state, STARTUP_FORM);
}
BENCHMARK(FormProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareProcess(benchmark::State& state) {
    wholeProcess(state, STARTUP_BARE);
}
BENCHMARK(BareProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints each measurement beside its floor once the run is over.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour codes are written only to a terminal, so redirected output stays plain text.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // Repetitions share one name, so the last one stands; aggregates such as the mean
            // carry a suffix and get entries of their own.
            time[run.benchmark_name()] = run.GetAdjustedRealTime();
            if (auto c = run.counters.find("peak_RSS_KiB"); c != run.counters.end())
                memory[run.benchmark_name()] = c->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        ratio("in-process start-up, editor / form only", time, "EditorWindowShown",
              "FormWindowShown");
        ratio("in-process start-up, editor / bare window", time, "EditorWindowShown",
              "BareWindowShown");
        ratio("whole process to first shown window, editor / form only", time,
              "EditorProcess/real_time", "FormProcess/real_time");
        ratio("whole process to first shown window, editor / bare", time, "EditorProcess/real_time",
              "BareProcess/real_time");
        ratio("whole process with a full file, editor / form only", time,
              "EditorProcessWithFile/real_time", "FormProcess/real_time");
        ratio("whole process with a full file / without", time, "EditorProcessWithFile/real_time",
              "EditorProcess/real_time");
        ratio("peak resident memory, editor / form only", memory, "EditorProcess/real_time",
              "FormProcess/real_time");
        ratio("peak resident memory with a full file, editor / form only", memory,
              "EditorProcessWithFile/real_time", "FormProcess/real_time");
        ratio("peak resident memory, editor / bare", memory, "EditorProcess/real_time",
              "BareProcess/real_time");
    }

private:
    static void ratio(const char* what, const std::map<std::string, double>& values,
                      const std::string& measured, const std::string& floor) {
        auto m = values.find(measured), f = values.find(floor);
        // A benchmark that was filtered out or failed has no entry, and its line is left out; a
        // zero floor is not divided by. For 90 beside 60 the line shows 1.50.
        if (m == values.end() || f == values.end() || f->second == 0) return;
        std::printf("%-55s %8.2f  (%.4g / %.4g)\n", what, m->second / f->second, m->second,
                    f->second);
    }

    std::map<std::string, double> time, memory;
};

}  // namespace

int main(int argc, char** argv) {
    // The environment is changed before QApplication reads it, and the spawned programs inherit
    // it, so both kinds of measurement use the same platform.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QPA_PLATFORMTHEME", "", 1);
    QApplication app(argc, argv);
    // As the program sets them up; the form-only floor is shown with them too.
    QTranslator qtTexts;
    applyAppLook(qtTexts);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
