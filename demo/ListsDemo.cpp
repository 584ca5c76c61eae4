// Opens the check list ("check") or the weekly run order ("week") of a school's week, to look at
// both lists without the editor. Further arguments: "end" focuses the last row, "select" selects
// three rows of the check list, marked ones among them, "clash" adds timers that clash or never
// run, "dark" gives the program a dark desktop palette, "print" presses "打印…" of the weekly
// list, "file PATH" shows the timer file at PATH with the names of its companion instead of the
// school's week, "right" scrolls the grid across to its last column. "lists-demo sheet OUT.pdf
// [clash] [file PATH]" writes the week sheet as PDF instead, without a window.
#include <QApplication>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstring>

#include "DarkPalette.h"
#include "analysis/WeekSheet.h"
#include "lists/CheckList.h"
#include "lists/WeeklyList.h"
#include "print/WeekSheetPainter.h"
#include "schedule/Schedule.h"
#include "widgets/QtDialogs.h"

namespace {

struct DemoTimer {
    TimerType type;
    std::uint8_t mode, days;
    std::uint8_t start[3], end[3];
    std::uint16_t content[3];  // tracks, or a range, or the segment or station
    std::uint16_t zones;
};

constexpr std::uint8_t Weekdays = 0x1F, Saturday = 0x20, Sunday = 0x40;
constexpr std::uint16_t AllZones = 0x3F, Classrooms = 0x0F, Hall = 0x30;

// Lessons of 45 minutes with a bell (recorded segment) at each start and end.
const DemoTimer SchoolWeek[] = {
    {TimerType::Tracks,
     ModeFlag::Period,
     Weekdays,
     {0x07, 0x00, 0x00},
     {0x07, 0x25, 0x00},
     {1, 2, 3},
     AllZones},
    {TimerType::Segment, 0, Weekdays, {0x07, 0x55, 0x00}, {}, {1}, AllZones},
    {TimerType::Segment, 0, Weekdays, {0x08, 0x00, 0x00}, {}, {2}, Classrooms},
    {TimerType::Segment, 0, Weekdays, {0x08, 0x45, 0x00}, {}, {3}, Classrooms},
    {TimerType::Tracks,
     ModeFlag::Period | ModeFlag::Range,
     Weekdays,
     {0x08, 0x50, 0x00},
     {0x08, 0x55, 0x00},
     {10, 12},
     Classrooms},
    {TimerType::Segment, 0, Weekdays, {0x08, 0x55, 0x00}, {}, {2}, Classrooms},
    {TimerType::Segment, 0, Weekdays, {0x09, 0x40, 0x00}, {}, {3}, Classrooms},
    {TimerType::Tracks,
     ModeFlag::Period | ModeFlag::Range | ModeFlag::Random,
     Weekdays,
     {0x09, 0x45, 0x00},
     {0x10, 0x10, 0x00},
     {20, 35},
     AllZones},
    {TimerType::Segment, 0, Weekdays, {0x10, 0x15, 0x00}, {}, {2}, Classrooms},
    {TimerType::Segment, 0, Weekdays, {0x11, 0x00, 0x00}, {}, {3}, Classrooms},
    {TimerType::Radio,
     ModeFlag::Period,
     Weekdays,
     {0x12, 0x00, 0x00},
     {0x12, 0x30, 0x00},
     {7},
     Hall},
    {TimerType::Segment, 0, Weekdays, {0x13, 0x30, 0x00}, {}, {2}, Classrooms},
    {TimerType::Segment, 0, Weekdays, {0x14, 0x15, 0x00}, {}, {3}, Classrooms},
    {TimerType::Device,
     ModeFlag::Period,
     Weekdays | Saturday,
     {0x17, 0x30, 0x00},
     {0x18, 0x00, 0x00},
     {},
     AllZones},
    {TimerType::Tracks,
     ModeFlag::Period,
     Saturday,
     {0x09, 0x00, 0x00},
     {0x10, 0x00, 0x00},
     {101, 102, 1000},
     Hall},
    {TimerType::Radio,
     ModeFlag::Period,
     Sunday,
     {0x08, 0x00, 0x00},
     {0x09, 0x00, 0x00},
     {12},
     Hall},
};

void fillSchoolWeek(Schedule& schedule) {
    schedule.clear();
    std::uint8_t point = 1;
    for (const DemoTimer& t : SchoolWeek) {
        std::uint8_t* r = schedule.record(1, point);
        std::memset(r, 0, RecordSize);
        r[Field::Number] = point;
        std::memcpy(r + Field::StartHour, t.start, 3);
        std::memcpy(r + Field::EndHour, t.end, 3);
        for (int i = 0; i < 3; ++i) writeWord(r + Field::TypeArea + 2 * i, t.content[i]);
        r[Field::WeekDays] = t.days;
        r[Field::Devices] = 0x07;
        r[Field::Modes] = t.mode;
        r[Field::Type] = toByte(t.type);
        writeWord(r + Field::Zones, t.zones);
        // Leave a gap now and then, as a real program has.
        point = static_cast<std::uint8_t>(point + (point % 5 == 0 ? 2 : 1));
    }
}

void put(Schedule& schedule, int slot, std::uint8_t days, std::uint8_t mode,
         std::array<std::uint8_t, 6> times, std::uint8_t track) {
    std::uint8_t* r = schedule.record(1, slot);
    std::memset(r, 0, RecordSize);
    r[Field::Number] = static_cast<std::uint8_t>(slot);
    std::memcpy(r + Field::StartHour, times.data(), 6);
    r[Field::TypeArea] = track;
    r[Field::WeekDays] = days;
    r[Field::Devices] = 0x07;
    r[Field::Modes] = mode;
    r[Field::Type] = toByte(TimerType::Tracks);
    writeWord(r + Field::Zones, AllZones);
}

// A morning march that runs into the first bells, a second bell at the same time as the first,
// a night programme across midnight, one in slot 100, and two that never run.
void addClashes(Schedule& schedule) {
    put(schedule, 40, Weekdays, ModeFlag::Period, {0x07, 0x50, 0x00, 0x08, 0x05, 0x00}, 5);
    put(schedule, 41, Weekdays, 0, {0x08, 0x00, 0x00, 0, 0, 0}, 6);
    put(schedule, 42, Saturday, ModeFlag::Period, {0x23, 0x00, 0x00, 0x01, 0x00, 0x00}, 7);
    put(schedule, 43, Sunday, 0, {0x00, 0x30, 0x00, 0, 0, 0}, 8);
    put(schedule, 100, Sunday, 0, {0x06, 0x00, 0x00, 0, 0, 0}, 9);
    put(schedule, 44, 0, 0, {0x09, 0x00, 0x00, 0, 0, 0}, 9);
    put(schedule, 45, Weekdays, ModeFlag::Period, {0x09, 0x00, 0x00, 0x09, 0x00, 0x00}, 0);
}

bool hasArgument(int argc, char** argv, const char* word) {
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], word) == 0) return true;
    return false;
}

const char* fileArgument(int argc, char** argv) {
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "file") == 0) return argv[i + 1];
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtDialogs dialogs;
    Schedule schedule;
    fillSchoolWeek(schedule);
    if (const char* path = fileArgument(argc, argv)) {
        Document file;
        if (file.open(path) == Document::OpenResult::Failed) {
            std::fprintf(stderr, "cannot open %s\n", path);
            return 1;
        }
        schedule = file.schedule();
    }
    if (hasArgument(argc, argv, "clash")) addClashes(schedule);
    if (hasArgument(argc, argv, "dark")) QApplication::setPalette(darkPalette());

    const int program = 1;
    if (argc > 2 && std::strcmp(argv[1], "sheet") == 0) {
        const WeekSheet sheet =
            buildWeekSheet(analyzeWeek(schedule, program), "tltiming.mtf", 1, "2026-12-16");
        return writeWeekSheetPdf(sheet, argv[2]) ? 0 : 1;
    }
    const bool week = argc > 1 && std::strcmp(argv[1], "week") == 0;
    Document document;
    if (const char* path = fileArgument(argc, argv); path && !hasArgument(argc, argv, "clash")) {
        document.open(path);
    } else {
        document.startNew();
        document.change(
            "demo", [&](Schedule& s) { s.image() = schedule.image(); }, Document::StepKind::Quiet);
    }
    Timer scratch;
    std::uint8_t loaded = program;
    auto form = week ? openWeeklyListWindow(document, dialogs, program, "/home/school/tltiming.mtf")
                     : openCheckListWindow(
                           document, program,
                           checkListRows(
                               [&](Timer& t, int number) { document.loadTimer(t, loaded, number); },
                               scratch));
    if (!form) return 0;
    QObject::connect(form.get(), &ListWindow::closed, &QApplication::quit);
    // "end" shows the last row, to see the end of the list.
    if (hasArgument(argc, argv, "end"))
        form->findChild<QTableWidget*>("grid")->setCurrentCell(form->rowCount() - 1, 0);
    if (hasArgument(argc, argv, "right"))
        QTimer::singleShot(300, form.get(), [&form] {
            QScrollBar* across = form->findChild<QTableWidget*>("grid")->horizontalScrollBar();
            across->setValue(across->maximum());
        });
    if (hasArgument(argc, argv, "select")) {
        auto* grid = form->findChild<QTableWidget*>("grid");
        grid->setCurrentCell(1, 0);
        for (int row : {2, 6})
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // "lastpage" then shows the preview's last page, to see a page painted as it comes into view.
    if (hasArgument(argc, argv, "lastpage"))
        QTimer::singleShot(500, [] {
            if (QWidget* preview = QApplication::activeModalWidget())
                if (auto* pages = preview->findChild<QPrintPreviewWidget*>())
                    pages->setCurrentPage(pages->pageCount());
        });
    if (hasArgument(argc, argv, "print"))
        QTimer::singleShot(0, form.get(),
                           [&form] { form->findChild<QPushButton*>("printButton")->click(); });
    return QApplication::exec();
}
