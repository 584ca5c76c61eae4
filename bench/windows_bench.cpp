// Opening the windows as a user feels it: from the click on the editor's button (or the list's)
// to the new window's first painted frame, once the event loop has nothing left to do; under a
// private X server where the machine has one (PrivateDisplay.h). Each beside the floor of an
// empty window of the same size opened by a click the same way. The lists, the dialogs and the
// print preview of the weekly list, over a school's week and over a dense program (99 periods
// every day). Prints each opening's median in milliseconds, against its aim (16 ms, 33 ms for
// the preview of a dense program) and as a ratio to its floor; --benchmark_repetitions=5 steadies
// the medians.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "DenseProgram.h"
#include "PastedRows.h"
#include "PrivateDisplay.h"
#include "TimerFiles.h"
#include "TimesReporter.h"
#include "app/AppLook.h"
#include "app/EditorCommands.h"
#include "editor/EditorWindow.h"
#include "lists/ListWindow.h"
#include "widgets/QtDialogs.h"

namespace {

// The aims: a frame, and two for the preview of a dense program.
constexpr double Frame = 16;
constexpr double TwoFrames = 33;

// Which windows have been painted since the last reset.
class PaintWatch final : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType())
            m_painted.insert(static_cast<QWidget*>(object)->window());
        return false;
    }
    bool painted(QWidget* window) const { return m_painted.contains(window); }
    void reset() { m_painted.clear(); }

private:
    QSet<QWidget*> m_painted;
};

PaintWatch& paintWatch() {
    static PaintWatch watch;
    return watch;
}

QSet<QWidget*> visibleWindows() {
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown.insert(w);
    return shown;
}

void closeWindow(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Milliseconds from the input to the first moment the loop is idle with a new window exposed
// and painted; the window is closed afterwards (inside its own loop when it is modal). -1 when
// none came.
double openToPainted(const std::function<void()>& input) {
    const QSet<QWidget*> before = visibleWindows();
    paintWatch().reset();
    QElapsedTimer clock;
    double elapsed = -1;
    QEventLoop wait;
    const auto idle = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &wait, [&] {
            if (elapsed >= 0) return;
            for (QWidget* w : visibleWindows()) {
                if (before.contains(w) || !w->windowHandle() || !w->windowHandle()->isExposed() ||
                    !paintWatch().painted(w))
                    continue;
                elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                QMetaObject::invokeMethod(
                    w, [w] { closeWindow(w); }, Qt::QueuedConnection);
                wait.quit();
                return;
            }
        });
    clock.start();
    input();
    if (elapsed < 0) wait.exec();
    QObject::disconnect(idle);
    settle();
    return elapsed;
}

QAbstractButton* button(const QWidget& window, const char* name) {
    return window.findChild<QAbstractButton*>(name);
}

void click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
}

// The editor shown over a document holding the week, with the commands of its strip tied as the
// program ties them.
class Editor final {
public:
    explicit Editor(const Schedule& week) {
        m_document.startNew();
        m_document.change("bench", [&week](Schedule& s) { s = week; });
        m_window = std::make_unique<EditorWindow>(m_dialogs, m_document);
        m_commands = std::make_unique<EditorCommands>(*m_window, m_document, m_dialogs);
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowExposed(m_window.get())) std::printf("editor not exposed\n");
        settle();
    }
    EditorWindow& window() { return *m_window; }

private:
    QtDialogs m_dialogs;
    Document m_document;
    std::unique_ptr<EditorWindow> m_window;
    std::unique_ptr<EditorCommands> m_commands;
};

using Input = std::function<void(Editor&)>;

void measure(benchmark::State& state, const Schedule& week, const Input& input) {
    Editor editor(week);
    for (auto _ : state) {
        const double ms = openToPainted([&] { input(editor); });
        if (ms < 0) {
            state.SkipWithError("no window came");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
}

void clickEditor(Editor& e, const char* name) {
    click(button(e.window(), name));
}

// A window opened from a button of a list window, which stays open while it is measured.
void fromListWindow(benchmark::State& state, const Schedule& week, const char* listButton,
                    const char* button) {
    Editor editor(week);
    click(::button(editor.window(), listButton));
    settle();
    ListWindow* list = editor.window().listWindow();
    if (!list) {
        state.SkipWithError("no list window");
        return;
    }
    for (auto _ : state) {
        const double ms = openToPainted([&] { click(::button(*list, button)); });
        if (ms < 0) {
            state.SkipWithError("no window came");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
    list->close();
    settle();
}

// The check list's bulk dialog.
void bulkFromCheckList(benchmark::State& state, const Schedule& week) {
    fromListWindow(state, week, "checkListButton", "bulkChangeButton");
}

// The preview of the weekly list's sheet, from its print button.
void preview(benchmark::State& state, const Schedule& week) {
    fromListWindow(state, week, "runOrderButton", "printButton");
}

// "导入…" with 500 rows on the clipboard, from the strip's button to the window painted with
// its preview.
void importWindow(benchmark::State& state, const Schedule& week) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(pastedRows()));
    Editor editor(week);
    for (auto _ : state) {
        const double ms = openToPainted([&] { clickEditor(editor, "importButton"); });
        if (ms < 0) {
            state.SkipWithError("no window came");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
}

// Milliseconds from the input to the first moment the loop is idle with the window painted
// again; -1 when it was not.
double changeToPainted(QWidget& window, const std::function<void()>& input) {
    paintWatch().reset();
    QElapsedTimer clock;
    double elapsed = -1;
    QEventLoop wait;
    const auto idle = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &wait, [&] {
            if (elapsed >= 0 || !paintWatch().painted(&window)) return;
            elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            wait.quit();
        });
    clock.start();
    input();
    if (elapsed < 0) wait.exec();
    QObject::disconnect(idle);
    return elapsed;
}

// A change of the mapping in the import window over 500 rows, from the key to the preview
// painted anew: what a row with two times makes, picked with the arrow keys.
void importRemap(benchmark::State& state, const Schedule& week) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(pastedRows()));
    Editor editor(week);
    clickEditor(editor, "importButton");
    settle();
    QWidget* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == "ImportDialog") dialog = w;
    if (!dialog) {
        state.SkipWithError("no import window");
        return;
    }
    auto* twoTimes = dialog->findChild<QWidget*>("twoTimesCombo");
    twoTimes->setFocus();
    bool down = true;
    for (auto _ : state) {
        const double ms = changeToPainted(
            *dialog, [&] { QTest::keyClick(twoTimes, down ? Qt::Key_Down : Qt::Key_Up); });
        down = !down;
        if (ms < 0) {
            state.SkipWithError("no repaint");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
    closeWindow(dialog);
    settle();
}

// The first preview of a weekly list: the list opened anew for each, untimed.
void firstPreview(benchmark::State& state, const Schedule& week) {
    Editor editor(week);
    for (auto _ : state) {
        state.PauseTiming();
        click(button(editor.window(), "runOrderButton"));
        settle();
        ListWindow* list = editor.window().listWindow();
        if (!list) {
            state.SkipWithError("no weekly list");
            return;
        }
        state.ResumeTiming();
        const double ms = openToPainted([&] { click(button(*list, "printButton")); });
        if (ms < 0) {
            state.SkipWithError("no window came");
            return;
        }
        state.SetIterationTime(ms / 1000);
        state.PauseTiming();
        list->close();
        settle();
        state.ResumeTiming();
    }
}

// The floor: a click that shows an empty window of the given size, or opens an empty modal
// dialog of it.
void emptyWindow(benchmark::State& state, QSize size, bool modal) {
    QWidget host;
    auto* open = new QPushButton("open", &host);
    host.show();
    if (!QTest::qWaitForWindowExposed(&host)) state.SkipWithError("host not exposed");
    std::unique_ptr<QWidget> shown;
    QObject::connect(open, &QPushButton::clicked, [&] {
        if (modal) {
            QDialog dialog(&host);
            dialog.resize(size);
            dialog.exec();
            return;
        }
        shown = std::make_unique<QWidget>();
        shown->resize(size);
        shown->show();
    });
    for (auto _ : state) {
        const double ms = openToPainted([&] { click(open); });
        if (ms < 0) {
            state.SkipWithError("no window came");
            return;
        }
        state.SetIterationTime(ms / 1000);
        shown.reset();
    }
}

QSize listWindowSize() {
    ListWindow list;
    return list.size();
}

QSize previewSize() {
    return QGuiApplication::primaryScreen()->availableGeometry().size() * 0.9;
}

void registerAll() {
    static const Schedule school = schoolWeek().schedule;
    static const Schedule dense = denseProgram();
    const auto add = [](const char* name, auto fn) {
        benchmark::RegisterBenchmark(name, fn)->UseManualTime()->Unit(benchmark::kMillisecond);
    };
    add("EmptyWindow", [](benchmark::State& s) { emptyWindow(s, listWindowSize(), false); });
    add("EmptyDialog", [](benchmark::State& s) { emptyWindow(s, QSize(560, 520), true); });
    add("EmptyLargeDialog", [](benchmark::State& s) { emptyWindow(s, previewSize(), true); });
    add("EmptyImportDialog", [](benchmark::State& s) { emptyWindow(s, QSize(1160, 700), true); });
    for (const auto& [suffix, week] : {std::pair{"School", &school}, std::pair{"Dense", &dense}}) {
        const Schedule* w = week;
        const std::string s = suffix;
        const auto editorButton = [w](const char* name) {
            return [w, name](benchmark::State& st) {
                measure(st, *w, [name](Editor& e) { clickEditor(e, name); });
            };
        };
        add(("CheckList" + s).c_str(), editorButton("checkListButton"));
        add(("WeeklyList" + s).c_str(), editorButton("runOrderButton"));
        add(("SeriesDialog" + s).c_str(), editorButton("seriesButton"));
        add(("CopyDialog" + s).c_str(), editorButton("copyTimerButton"));
        add(("WeekView" + s).c_str(), editorButton("weekViewButton"));
        add(("Help" + s).c_str(), editorButton("helpButton"));
        add(("BulkDialog" + s).c_str(), [w](benchmark::State& st) { bulkFromCheckList(st, *w); });
        add(("Preview" + s).c_str(), [w](benchmark::State& st) { preview(st, *w); });
        add(("PreviewFirst" + s).c_str(), [w](benchmark::State& st) { firstPreview(st, *w); });
        add(("Import500Rows" + s).c_str(), [w](benchmark::State& st) { importWindow(st, *w); });
        add(("ImportRemap500Rows" + s).c_str(), [w](benchmark::State& st) { importRemap(st, *w); });
    }
}

void printLine(const TimesReporter& r, const std::string& name, const char* floor, double aim) {
    const BenchTimes* t = r.times(name);
    const BenchTimes* f = r.times(floor);
    if (!t) return;
    std::printf("%-22s %7.2f ms  (aim %4.1f ms, %s)", name.c_str(), t->real, aim,
                t->real <= aim ? "met" : "not met");
    if (f && f->real > 0) std::printf("  x%.2f %s %.2f ms", t->real / f->real, floor, f->real);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const PrivateDisplay display;
    QApplication app(argc, argv);
    QTranslator qtTexts;
    applyAppLook(qtTexts);
    app.installEventFilter(&paintWatch());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerAll();
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const char* floor :
         {"EmptyWindow", "EmptyDialog", "EmptyLargeDialog", "EmptyImportDialog"})
        if (const BenchTimes* t = reporter.times(floor))
            std::printf("%-22s %7.2f ms  (floor)\n", floor, t->real);
    for (const char* week : {"School", "Dense"}) {
        const std::string w = week;
        printLine(reporter, "CheckList" + w, "EmptyWindow", Frame);
        printLine(reporter, "WeeklyList" + w, "EmptyWindow", Frame);
        printLine(reporter, "WeekView" + w, "EmptyWindow", Frame);
        printLine(reporter, "Help" + w, "EmptyWindow", Frame);
        printLine(reporter, "SeriesDialog" + w, "EmptyDialog", Frame);
        printLine(reporter, "CopyDialog" + w, "EmptyDialog", Frame);
        printLine(reporter, "BulkDialog" + w, "EmptyDialog", Frame);
        printLine(reporter, "Preview" + w, "EmptyLargeDialog", w == "School" ? Frame : TwoFrames);
        printLine(reporter, "PreviewFirst" + w, "EmptyLargeDialog",
                  w == "School" ? Frame : TwoFrames);
        printLine(reporter, "Import500Rows" + w, "EmptyImportDialog", Frame);
        printLine(reporter, "ImportRemap500Rows" + w, "EmptyImportDialog", Frame);
    }
    benchmark::Shutdown();
    return 0;
}
