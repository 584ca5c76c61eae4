// The year plan's window as a user waits on it, over the worst case (eight programs of 99
// timers, a school year with make-up Saturdays none of whose programs fits): the twelve months
// coloured anew and painted, as after each change of the plan, and a day's click answered and
// its column painted. Each beside the week analysis of one full program alone. Prints each ratio
// and its share of a quarter of a 16 ms frame (the medians when repeated:
// --benchmark_repetitions=10 steadies them). On Qt's offscreen platform unless told otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "TimesReporter.h"
#include "YearPlanBenchData.h"
#include "analysis/WeekAnalysis.h"
#include "document/Document.h"
#include "widgets/QtDialogs.h"
#include "yearview/DayColumn.h"
#include "yearview/YearCalendar.h"
#include "yearview/YearPlanWindow.h"

namespace {

using namespace yearbench;

constexpr double QuarterFrameMicroseconds = 4000.0;

// The document as if the file held the schedule and the plan.
struct PlannedDocument {
    PlannedDocument() {
        document.startNew();
        const Schedule schedule = fullSchool();
        const YearPlan plan = schoolYear();
        document.change(
            "prepare",
            [&](Schedule& s, NameEdits&, YearPlan& p) {
                s = schedule;
                p = plan;
            },
            Document::StepKind::Quiet);
    }
    Document document;
};

struct OpenWindow {
    OpenWindow() : window(planned.document, dialogs, clock()) {
        window.resize(1240, 760);
        window.show();
        QApplication::processEvents();
    }
    static PlanClock clock() {
        PlanClock c;
        c.today = [] { return on(2027, 10, 12); };
        c.now = [] { return UtcTime{on(2027, 10, 12), 0}; };
        return c;
    }
    // Paints the widget whole into an image of its size, as a frame would.
    static void paint(QWidget& widget, QImage& image) {
        if (image.size() != widget.size())
            image = QImage(widget.size(), QImage::Format_ARGB32_Premultiplied);
        widget.render(&image);
    }
    PlannedDocument planned;
    QtDialogs dialogs;
    YearPlanWindow window;
};

void WeekAnalysisOneProgram(benchmark::State& state) {
    const Schedule schedule = fullSchool();
    for (auto _ : state) {
        WeekAnalysis a = analyzeWeek(schedule, 1);
        benchmark::DoNotOptimize(a.entries.data());
    }
}
BENCHMARK(WeekAnalysisOneProgram)->Unit(benchmark::kMicrosecond);

// The plan against the schedule made anew, its twelve months coloured and the calendar painted.
void CalendarColouredAndPainted(benchmark::State& state) {
    OpenWindow open;
    YearCalendar& calendar = open.window.calendar();
    QImage image;
    if (open.window.page().days.size() < 365) state.SkipWithError("not the year meant");
    for (auto _ : state) {
        const YearPage page = open.window.page();
        calendar.setDays(page.first, page.days, page.legend);
        OpenWindow::paint(calendar, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(CalendarColouredAndPainted)->Unit(benchmark::kMicrosecond);

// A click on a date: what sounds then found, the day's column laid out and painted. Alternates
// between two school days of different programs, so that each click shows another day.
void DaysClickAnsweredAndPainted(benchmark::State& state) {
    OpenWindow open;
    DayColumn& column = open.window.dayColumn();
    QImage image;
    const Date days[] = {on(2027, 11, 9), on(2027, 11, 16)};
    open.window.showDate(days[0]);
    if (column.picture().entries.empty()) state.SkipWithError("nothing sounds on the day meant");
    int k = 0;
    for (auto _ : state) {
        open.window.showDate(days[++k % 2]);
        OpenWindow::paint(column, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(DaysClickAnsweredAndPainted)->Unit(benchmark::kMicrosecond);

void printShare(const TimesReporter& reporter, const char* name) {
    if (const BenchTimes* t = reporter.times(name))
        std::printf("%s: %.1f%% of a quarter frame (4 ms)\n", name,
                    100.0 * t->cpu / QuarterFrameMicroseconds);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "CalendarColouredAndPainted", "WeekAnalysisOneProgram");
    printRatio(reporter, "DaysClickAnsweredAndPainted", "WeekAnalysisOneProgram");
    printShare(reporter, "CalendarColouredAndPainted");
    printShare(reporter, "DaysClickAnsweredAndPainted");
    benchmark::Shutdown();
    return 0;
}
