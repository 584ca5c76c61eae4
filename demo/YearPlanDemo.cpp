// Opens the year plan's window of a timer file without the editor, to look at it; the changes it
// asks for are applied to the document, which is never saved.
//   yearplan-demo FILE [today YYYY-MM-DD] [date YYYY-MM-DD] [dark] [add-period] [add-day]
//                      [carrier] [silent]
// "today" fixes the date the window takes for today; "date" shows that date's day; "add-period"
// and "add-day" open the entry dialog for the focused date, "carrier" the program dialog of the
// selected make-up day, "silent" the one that empties a program for silence.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "DarkPalette.h"
#include "document/Document.h"
#include "widgets/QtDialogs.h"
#include "yearview/YearPlanWindow.h"

namespace {

bool hasArgument(int argc, char** argv, const char* word) {
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], word) == 0) return true;
    return false;
}

std::optional<Date> dateArgument(int argc, char** argv, const char* word) {
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], word) == 0) return readDate(argv[i + 1]).date;
    return std::nullopt;
}

void click(QWidget& window, const char* button) {
    if (auto* b = window.findChild<QPushButton*>(QLatin1String(button))) b->click();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "yearplan-demo FILE [today D] [date D] [dark] [add-period] "
                     "[add-day] [carrier] [silent]\n");
        return 2;
    }
    if (hasArgument(argc, argv, "dark")) QApplication::setPalette(darkPalette());
    Document document;
    if (document.open(argv[1]) == Document::OpenResult::Failed) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const Date today = dateArgument(argc, argv, "today").value_or(*Date::fromParts(2027, 6, 9));
    PlanClock clock{[today] { return today; }, [today] { return UtcTime{today, 8 * 3600}; }};
    QtDialogs dialogs;
    YearPlanWindow window(document, dialogs, clock);
    QObject::connect(&window, &YearPlanWindow::planEditRequested, [&](const PlanEdit& edit) {
        document.change(edit.stepName,
                        [&](Schedule&, NameEdits&, YearPlan& plan) { plan = edit.plan; });
    });
    QObject::connect(&window, &YearPlanWindow::programRequested,
                     [&](const EditPlan& timers, const PlanEdit& edit) {
                         document.change(timers.stepName,
                                         [&](Schedule& s, NameEdits&, YearPlan& plan) {
                                             applyPlan(timers, s);
                                             plan = edit.plan;
                                         });
                     });
    window.show();
    if (const std::optional<Date> date = dateArgument(argc, argv, "date")) window.showDate(*date);
    QTimer::singleShot(300, &window, [&] {
        if (hasArgument(argc, argv, "add-period")) click(window, "addPeriodButton");
        if (hasArgument(argc, argv, "add-day")) click(window, "addDayButton");
        if (hasArgument(argc, argv, "carrier")) click(window, "makeProgramButton");
        if (hasArgument(argc, argv, "silent")) click(window, "clearProgramButton");
    });
    return app.exec();
}
