// What the week view does on every step of a drag, over a dense program (99 periods on every
// day, each overlapping the next, every label beside its block): the analysis with the picture
// and its layout, a full repaint of a window's canvas, and both together as one step of a drag
// that changes every day; each beside the plain weekly run order. A frame is 16 ms: each must
// stay within a quarter of one. --benchmark_repetitions=10 steadies it on a busy machine.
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
#include "analysis/TimerMove.h"
#include "analysis/WeekAnalysis.h"
#include "analysis/WeekPicture.h"
#include "print/WeekPicturePainter.h"

namespace {

constexpr int Prog = DenseProgramNumber;
constexpr double QuarterFrameUs = 4000;
// A canvas as the window shows it at first: the whole day in its height.
constexpr int CanvasWidth = 940, CanvasHeight = 640, HeadHeight = 24, AxisWidth = 48;

QFont canvasFont() {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    return font;
}

// The labels measured in the canvas's font, as the window lays them out.
WeekPictureLayout canvasLayout() {
    const double hourHeight = (CanvasHeight - HeadHeight - 8) / 24.0;
    return WeekPictureLayout(QRectF(AxisWidth, HeadHeight, CanvasWidth - AxisWidth - 4, 0),
                             hourHeight, QFontMetricsF(canvasFont()));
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
    for (auto _ : state) {
        const WeekPicture picture = weekPicture(analyzeWeek(schedule, Prog));
        WeekPictureLayout layout = canvasLayout();
        layout.narrowEmptyDays(picture);
        auto pieces = layOutPicture(picture, layout);
        benchmark::DoNotOptimize(pieces.data());
    }
}
BENCHMARK(AnalysisAndLayout)->Unit(benchmark::kMicrosecond);

void paintCanvas(QImage& canvas, const WeekPictureLayout& layout, const WeekPicture& picture,
                 const std::vector<PicturePiece>& pieces) {
    PictureStyle style;
    style.selectedSlot = 50;
    style.now = std::pair(3, 12 * 3600);
    QPainter painter(&canvas);
    painter.setFont(canvasFont());
    painter.fillRect(canvas.rect(), style.background);
    paintWeekPicture(painter, layout, picture, pieces, style, QRectF(canvas.rect()));
    paintTimeAxis(painter, layout, QRectF(0, HeadHeight, AxisWidth, CanvasHeight), style);
    paintDayHeads(painter, layout, QRectF(0, 0, CanvasWidth, HeadHeight), style, 3);
}

void FullRepaint(benchmark::State& state) {
    const Schedule schedule = denseProgram();
    const WeekPicture picture = weekPicture(analyzeWeek(schedule, Prog));
    const WeekPictureLayout layout = canvasLayout();
    const auto pieces = layOutPicture(picture, layout);
    QImage canvas(CanvasWidth, CanvasHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) paintCanvas(canvas, layout, picture, pieces);
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond);

// The timer in slot 50 moved a minute further at each step, on every day.
void DragPreview(benchmark::State& state) {
    Schedule schedule = denseProgram();
    QImage canvas(CanvasWidth, CanvasHeight, QImage::Format_ARGB32_Premultiplied);
    int minutes = 0;
    for (auto _ : state) {
        Schedule moved = schedule;
        moveTimer(moved.record(Prog, 50), MoveEdge::Start, ++minutes % 30);
        const WeekPicture picture = weekPicture(analyzeWeek(moved, Prog));
        WeekPictureLayout layout = canvasLayout();
        layout.narrowEmptyDays(picture);
        paintCanvas(canvas, layout, picture, layOutPicture(picture, layout));
    }
}
BENCHMARK(DragPreview)->Unit(benchmark::kMicrosecond);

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
    printFrameRatio(reporter, "DragPreview", "WeeklyOrder");
    benchmark::Shutdown();
    return 0;
}
