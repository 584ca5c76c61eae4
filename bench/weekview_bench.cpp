// What the week view does on every step of a drag, over a dense program (99 periods on every
// day, each overlapping the next): the analysis with the picture and its layout, and a full
// repaint of a window's canvas; each beside the plain weekly run order. A frame is 16 ms: both
// must stay within a quarter of one. --benchmark_repetitions=10 steadies it on a busy machine.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DenseProgram.h"
#include "TimesReporter.h"
#include "analysis/RunOrder.h"
#include "analysis/WeekAnalysis.h"
#include "analysis/WeekPicture.h"
#include "print/WeekPicturePainter.h"

namespace {

constexpr int Prog = DenseProgramNumber;
constexpr double QuarterFrameUs = 4000;
// A canvas as the window shows it at first: the whole day in its height.
constexpr int CanvasWidth = 940, CanvasHeight = 640, HeadHeight = 24, AxisWidth = 48;

WeekPictureLayout canvasLayout() {
    const double hourHeight = (CanvasHeight - HeadHeight - 8) / 24.0;
    return WeekPictureLayout(QRectF(AxisWidth, HeadHeight, CanvasWidth - AxisWidth - 4, 0),
                             hourHeight, 15);
}

void WeeklyOrder(benchmark::State& state) {
    const Schedule schedule = denseProgram();
    for (auto _ : state) {
        auto entries = weeklyRunOrder(playableTimers(schedule, Prog));
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(WeeklyOrder)->Unit(benchmark::kMicrosecond);

// A drag step: the week analysed again, as a picture laid out on the canvas.
void AnalysisAndLayout(benchmark::State& state) {
    const Schedule schedule = denseProgram();
    if (analyzeWeek(schedule, Prog).entries.size() != 693) state.SkipWithError("not 693 entries");
    const WeekPictureLayout layout = canvasLayout();
    for (auto _ : state) {
        const WeekPicture picture = weekPicture(analyzeWeek(schedule, Prog));
        auto pieces = layOutPicture(picture, layout);
        benchmark::DoNotOptimize(pieces.data());
    }
}
BENCHMARK(AnalysisAndLayout)->Unit(benchmark::kMicrosecond);

void FullRepaint(benchmark::State& state) {
    const Schedule schedule = denseProgram();
    const WeekPicture picture = weekPicture(analyzeWeek(schedule, Prog));
    const WeekPictureLayout layout = canvasLayout();
    const auto pieces = layOutPicture(picture, layout);
    QImage canvas(CanvasWidth, CanvasHeight, QImage::Format_ARGB32_Premultiplied);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    PictureStyle style;
    style.selectedSlot = 50;
    style.now = std::pair(3, 12 * 3600);
    for (auto _ : state) {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.fillRect(canvas.rect(), style.background);
        paintWeekPicture(painter, layout, picture, pieces, style, QRectF(canvas.rect()));
        paintTimeAxis(painter, layout, QRectF(0, HeadHeight, AxisWidth, CanvasHeight), style);
        paintDayHeads(painter, layout, QRectF(0, 0, CanvasWidth, HeadHeight), style, 3);
    }
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond);

void printFrameRatio(const TimesReporter& reporter, const char* op, const char* floor) {
    const BenchTimes* a = reporter.times(op);
    const BenchTimes* b = reporter.times(floor);
    if (!a || !b || b->cpu <= 0) return;
    std::printf("%s %.1f us, %s %.1f us: x%.1f; %s a quarter frame (%.0f us)\n", op, a->cpu, floor,
                b->cpu, a->cpu / b->cpu, a->cpu <= QuarterFrameUs ? "within" : "OVER",
                QuarterFrameUs);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printFrameRatio(reporter, "AnalysisAndLayout", "WeeklyOrder");
    printFrameRatio(reporter, "FullRepaint", "WeeklyOrder");
    benchmark::Shutdown();
    return 0;
}
