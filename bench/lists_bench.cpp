// Cost of building both lists into the list window's grid, each beside filling the same grid
// with the same texts as constants.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ListBuilders.h"
#include "RunOrder.h"
#include "TimerBuf.h"

namespace {

constexpr std::uint8_t Prog = 1;

std::uint8_t bcd(int v) {
    return static_cast<std::uint8_t>((v / 10) << 4 | v % 10);
}

// The weekly list's worst case: 100 valid timers, every day, all at different times.
void fillWeek() {
    ClearBuf();
    for (int slot = 1; slot <= SlotCount; ++slot) {
        std::uint8_t* r = SlotOf(Prog, slot);
        std::memset(r, 0, PointSize);
        r[ofsPointNo] = static_cast<std::uint8_t>(slot);
        r[ofsPointType] = static_cast<std::uint8_t>(ptMemSong + slot % 4);
        r[ofsModeFlags] = mfPeriod;
        // Slots in descending time order, so each pass finds its choice late.
        const int minutes = (SlotCount - slot) * 13;
        r[ofsStartHour] = bcd(minutes / 60);
        r[ofsStartMin] = bcd(minutes % 60);
        r[ofsEndHour] = bcd(minutes / 60);
        r[ofsEndMin] = bcd(minutes % 60 + 1 > 59 ? 0 : minutes % 60 + 1);
        r[ofsEndSec] = 0x30;
        r[ofsWeekDays] = 0x7F;
        r[ofsExtDevices] = 0x07;
        r[ofsSongs] = 3;
        PutWord(r + ofsSongs + 2, 200);
        PutWord(r + ofsZones, 0x3F);
    }
}

using TTexts = std::vector<std::array<std::string, 5>>;

// The texts a list wrote, read back once, so that the baseline writes exactly the same.
TTexts textsOf(const TForm2& form) {
    TTexts texts(static_cast<std::size_t>(form.StringGrid1->rowCount()));
    for (std::size_t r = 0; r < texts.size(); ++r)
        for (int c = 0; c < 5; ++c) texts[r][c] = form.Cell(c, static_cast<int>(r));
    return texts;
}

void fillConstant(TForm2& form, const TTexts& texts) {
    form.StringGrid1->setRowCount(static_cast<int>(texts.size()));
    for (std::size_t r = 0; r < texts.size(); ++r)
        for (int c = 0; c < 5; ++c) form.SetCell(c, static_cast<int>(r), texts[r][c]);
}

// Each iteration starts from an empty grid, as a newly opened list does.
template <typename Fill>
void onEmptyGrid(benchmark::State& state, Fill fill) {
    TForm2 form;
    for (auto _ : state) {
        state.PauseTiming();
        form.StringGrid1->clearContents();
        state.ResumeTiming();
        fill(form);
    }
}

void WeeklyFilterAndOrder(benchmark::State& state) {
    fillWeek();
    for (auto _ : state) {
        const int n = TransEffectPiont(Prog);
        auto entries = OrderRunList(n);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(WeeklyFilterAndOrder)->Unit(benchmark::kMicrosecond);

void WeeklyList(benchmark::State& state) {
    fillWeek();
    if (OrderRunList(TransEffectPiont(Prog)).size() != 700) state.SkipWithError("not 700 entries");
    onEmptyGrid(state, [](TForm2& form) { CreatListTS(form, TransEffectPiont(Prog)); });
}
BENCHMARK(WeeklyList)->Unit(benchmark::kMicrosecond);

void WeeklyBaselineConstantTexts(benchmark::State& state) {
    fillWeek();
    TForm2 built;
    CreatListTS(built, TransEffectPiont(Prog));
    const TTexts texts = textsOf(built);
    onEmptyGrid(state, [&](TForm2& form) { fillConstant(form, texts); });
}
BENCHMARK(WeeklyBaselineConstantTexts)->Unit(benchmark::kMicrosecond);

void CheckList(benchmark::State& state) {
    fillWeek();
    TWorkPoint CP;
    std::uint8_t prog = Prog;
    onEmptyGrid(state, [&](TForm2& form) { CreatList(form, CP, prog, 1); });
}
BENCHMARK(CheckList)->Unit(benchmark::kMicrosecond);

void CheckBaselineConstantTexts(benchmark::State& state) {
    fillWeek();
    TForm2 built;
    TWorkPoint CP;
    std::uint8_t prog = Prog;
    CreatList(built, CP, prog, 1);
    const TTexts texts = textsOf(built);
    onEmptyGrid(state, [&](TForm2& form) { fillConstant(form, texts); });
}
BENCHMARK(CheckBaselineConstantTexts)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QPA_PLATFORMTHEME", "", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
