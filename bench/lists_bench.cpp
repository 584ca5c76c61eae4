// Cost of building both lists into the list window's grid, each beside filling the same grid
// with the same texts as constants, without and with every timer named; prints the ratios at
// the end (of the medians when repeated: --benchmark_repetitions=5).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TimesReporter.h"
#include "analysis/ListRows.h"
#include "analysis/RunOrder.h"
#include "analysis/WeekAnalysis.h"
#include "lists/ListContents.h"
#include "schedule/Schedule.h"

namespace {

// Both fullWeek and namesOf write under this program number, and each benchmark reads it back, so
// the records, the name keys and the analysis have to agree on it.
constexpr std::uint8_t Prog = 1;

// Packs two decimal digits into one byte, tens in the high half: 47 gives 0x47. It holds for 0 to
// 99 only.
std::uint8_t bcd(int v) {
    return static_cast<std::uint8_t>((v / 10) << 4 | v % 10);
}

// The weekly list's worst case: 100 valid timers, every day, all at different times.
Schedule fullWeek() {
    Schedule schedule;
    schedule.clear();
    for (int slot = 1; slot <= SlotsPerProgram; ++slot) {
        // The pointer leads into the schedule itself, so the writes below fill the slot in place.
        std::uint8_t* r = schedule.record(Prog, slot);
        std::memset(r, 0, RecordSize);
        r[Field::Number] = static_cast<std::uint8_t>(slot);
        // slot % 4 spreads the slots evenly over four consecutive type values starting at Tracks,
        // 25 timers each.
        r[Field::Type] = static_cast<std::uint8_t>(toByte(TimerType::Tracks) + slot % 4);
        r[Field::Modes] = ModeFlag::Period;
        // Slots in descending time order, so each pass finds its choice late.
        const int minutes = (SlotsPerProgram - slot) * 13;
        // Slot 1 starts at 99 * 13 = 1287 minutes, 21:27, and slot 100 at 0:00. The 13 minute step
        // keeps all starts different and within one day; a step of 15 would run past 23:59.
        r[Field::StartHour] = bcd(minutes / 60);
        r[Field::StartMinute] = bcd(minutes % 60);
        r[Field::EndHour] = bcd(minutes / 60);
        r[Field::EndMinute] = bcd(minutes % 60 + 1 > 59 ? 0 : minutes % 60 + 1);
        r[Field::EndSecond] = 0x30;
        // Seven set bits, one per day, turn the 100 timers into the 700 entries that WeeklyList
        // checks for.
        r[Field::WeekDays] = 0x7F;
        r[Field::Devices] = 0x07;
        r[Field::TypeArea] = 3;
        writeWord(r + Field::TypeArea + 2, 200);
        writeWord(r + Field::Zones, 0x3F);
    }
    return schedule;
}

// Every timer named, as a school names its bells; a few names out of date.
Names namesOf(const Schedule& schedule) {
    Names names;
    for (int slot = 1; slot <= TimersPerProgram; ++slot) {
        NameEntry entry;
        entry.name = "第" + std::to_string(slot) + "节 上课";
        // Slots 10, 20 and so on up to 90 keep the default fingerprint, so 9 of the 99 names do
        // not carry their record's. The others match only a schedule with the same records, which
        // fullWeek gives on each call.
        if (slot % 10) entry.fingerprint = recordFingerprint(schedule.record(Prog, slot));
        names.set(timerKey(Prog, slot), entry);
    }
    return names;
}

constexpr int Columns = 6;
using Texts = std::vector<std::array<std::string, Columns>>;

// The texts a list wrote, read back once, so that the baseline writes exactly the same.
Texts textsOf(const ListWindow& form) {
    Texts texts(static_cast<std::size_t>(form.rowCount()));
    for (std::size_t r = 0; r < texts.size(); ++r)
        for (int c = 0; c < Columns; ++c) texts[r][c] = form.cell(c, static_cast<int>(r));
    return texts;
}

// Writes the cells without any analysis or formatting. An empty text in the last column makes no
// setCell call, while the other columns are written even when empty.
void fillConstant(ListWindow& form, const Texts& texts) {
    form.setRowCount(static_cast<int>(texts.size()));
    for (std::size_t r = 0; r < texts.size(); ++r)
        for (int c = 0; c < Columns; ++c)
            if (c < Columns - 1 || !texts[r][c].empty())
                form.setCell(c, static_cast<int>(r), texts[r][c]);
}

// Each iteration starts from an empty grid, as a newly opened list does.
template <typename Fill>
void onEmptyGrid(benchmark::State& state, Fill fill) {
    // Built once, ahead of the loop, so constructing the window is not part of the measured time.
    ListWindow form;
    for (auto _ : state) {
        // The clearing between the pause and the resume is left out of the time, so only the fill
        // counts.
        state.PauseTiming();
        // clearContents drops the items but keeps the rows, so later iterations start with the row
        // count of the fill before. The grid is found by its object name, so renaming it in the
        // form breaks this at run time and not at compile time.
        form.findChild<QTableWidget*>("grid")->clearContents();
        state.ResumeTiming();
        fill(form);
    }
}

// Times choosing and sorting the timers alone, with no grid, to show how much of WeeklyList could
// come from that step.
void WeeklyFilterAndOrder(benchmark::State& state) {
    const Schedule week = fullWeek();
    for (auto _ : state) {
        auto entries = weeklyRunOrder(playableTimers(week, Prog));
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(WeeklyFilterAndOrder)->Unit(benchmark::kMicrosecond);

void WeeklyList(benchmark::State& state) {
    const Schedule week = fullWeek();
    // 100 timers on 7 days. After SkipWithError the loop in onEmptyGrid runs no iterations, so a
    // wrong week yields an error in place of a time.
    if (weeklyRunOrder(playableTimers(week, Prog)).size() != 700)
        state.SkipWithError("not 700 entries");
    // analyzeWeek runs inside the fill, so its cost is part of the list's time; the baseline has
    // no such part.
    onEmptyGrid(state, [&](ListWindow& form) { fillRunOrder(form, analyzeWeek(week, Prog)); });
}
BENCHMARK(WeeklyList)->Unit(benchmark::kMicrosecond);

void WeeklyBaselineConstantTexts(benchmark::State& state) {
    const Schedule week = fullWeek();
    ListWindow built;
    // The real list is built once, untimed, and only its texts go on to the timed loop, which
    // writes them to another window.
    fillRunOrder(built, analyzeWeek(week, Prog));
    const Texts texts = textsOf(built);
    onEmptyGrid(state, [&](ListWindow& form) { fillConstant(form, texts); });
}
BENCHMARK(WeeklyBaselineConstantTexts)->Unit(benchmark::kMicrosecond);

void CheckList(benchmark::State& state) {
    Schedule week = fullWeek();
    Timer timer;
    std::uint8_t prog = Prog;
    // The captures are by reference, so the same week, timer and program number serve each
    // iteration; the rows and the analysis are made anew each time.
    onEmptyGrid(state, [&](ListWindow& form) {
        fillCheckList(form, checkListRows(week, timer, prog), analyzeWeek(week, prog));
    });
}
BENCHMARK(CheckList)->Unit(benchmark::kMicrosecond);

void CheckBaselineConstantTexts(benchmark::State& state) {
    Schedule week = fullWeek();
    ListWindow built;
    Timer timer;
    std::uint8_t prog = Prog;
    fillCheckList(built, checkListRows(week, timer, prog), analyzeWeek(week, prog));
    const Texts texts = textsOf(built);
    onEmptyGrid(state, [&](ListWindow& form) { fillConstant(form, texts); });
}
BENCHMARK(CheckBaselineConstantTexts)->Unit(benchmark::kMicrosecond);

// The same with the name column: the names looked up and judged for each fill.
void WeeklyListNamed(benchmark::State& state) {
    const Schedule week = fullWeek();
    // Made before the loop, so computing the fingerprints stored with the names is not timed;
    // programTimerNames, inside the fill, is.
    const Names names = namesOf(week);
    onEmptyGrid(state, [&](ListWindow& form) {
        fillRunOrder(form, analyzeWeek(week, Prog), programTimerNames(names, week, Prog));
    });
}
BENCHMARK(WeeklyListNamed)->Unit(benchmark::kMicrosecond);

void WeeklyNamedBaselineConstantTexts(benchmark::State& state) {
    const Schedule week = fullWeek();
    const Names names = namesOf(week);
    ListWindow built;
    // Filled with the names as well, so that the baseline writes the same texts as
    // WeeklyListNamed, not those of the unnamed list.
    fillRunOrder(built, analyzeWeek(week, Prog), programTimerNames(names, week, Prog));
    const Texts texts = textsOf(built);
    onEmptyGrid(state, [&](ListWindow& form) { fillConstant(form, texts); });
}
BENCHMARK(WeeklyNamedBaselineConstantTexts)->Unit(benchmark::kMicrosecond);

void CheckListNamed(benchmark::State& state) {
    Schedule week = fullWeek();
    const Names names = namesOf(week);
    Timer timer;
    std::uint8_t prog = Prog;
    onEmptyGrid(state, [&](ListWindow& form) {
        fillCheckList(form, checkListRows(week, timer, prog), analyzeWeek(week, prog),
                      programTimerNames(names, week, prog));
    });
}
BENCHMARK(CheckListNamed)->Unit(benchmark::kMicrosecond);

void CheckNamedBaselineConstantTexts(benchmark::State& state) {
    Schedule week = fullWeek();
    const Names names = namesOf(week);
    ListWindow built;
    Timer timer;
    std::uint8_t prog = Prog;
    fillCheckList(built, checkListRows(week, timer, prog), analyzeWeek(week, prog),
                  programTimerNames(names, week, prog));
    const Texts texts = textsOf(built);
    onEmptyGrid(state, [&](ListWindow& form) { fillConstant(form, texts); });
}
BENCHMARK(CheckNamedBaselineConstantTexts)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt reads the platform settings while QApplication is constructed, so they must be set before
    // it. A platform chosen by the caller is kept; the theme is overwritten in any case.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QPA_PLATFORMTHEME", "", 1);
    // Must exist before any ListWindow is made. It also takes Qt's own options out of argv, so
    // that the check for unrecognized arguments below does not reject them.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // The names must be those of the functions given to BENCHMARK, and the reporter has their
    // times only after the run above.
    printRatio(reporter, "WeeklyList", "WeeklyBaselineConstantTexts");
    printRatio(reporter, "CheckList", "CheckBaselineConstantTexts");
    printRatio(reporter, "WeeklyListNamed", "WeeklyNamedBaselineConstantTexts");
    printRatio(reporter, "CheckListNamed", "CheckNamedBaselineConstantTexts");
    benchmark::Shutdown();
    return 0;
}
