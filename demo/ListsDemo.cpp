// Opens the check list ("check") or the weekly run order ("week") of a school's week, to look at
// both lists without the editor; a second argument "end" focuses the last row.
#include <QApplication>
#include <QTableWidget>
#include <cstring>

#include "ListBuilders.h"
#include "QtDialogs.h"
#include "Schedule.h"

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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtDialogs dialogs;
    Schedule schedule;
    fillSchoolWeek(schedule);

    Timer timer;
    std::uint8_t program = 1, timerNumber = 1;
    bool modified = false;
    const bool week = argc > 1 && std::strcmp(argv[1], "week") == 0;
    auto form =
        week ? openRunOrder(schedule, program, dialogs, [] { QApplication::quit(); })
             : openCheckList({dialogs, schedule, timer, program, timerNumber, modified, {}, {}},
                             [] { QApplication::quit(); });
    if (!form) return 0;
    // "end" shows the last row, to see the end of the list.
    if (argc > 2 && std::strcmp(argv[2], "end") == 0)
        form->findChild<QTableWidget*>("grid")->setCurrentCell(form->rowCount() - 1, 0);
    return QApplication::exec();
}
