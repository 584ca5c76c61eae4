// Opens one of the dialogs of the commands on many timers over a short school morning, to look
// at it without the editor: "series", "copy" (of the bell in slot 2) or "bulk" (of slots 1 to
// 5). The morning has a second bell at 08:00 in slot 5, so that the previews show a clash, and a
// bell in slot 3 with devices 1 and 3 only. The series rings track 2 at each lesson's end and
// gives Friday one lesson less, and names its timers "第{n}节 上课" and "第{n}节 下课".
#include <QApplication>
#include <QDialog>
#include <cstring>
#include <memory>

#include "editdialogs/BulkChangeDialog.h"
#include "editdialogs/CopyTimerDialog.h"
#include "editdialogs/SeriesDialog.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"
#include "widgets/QtDialogs.h"

namespace {

constexpr int Program = 1;

Timer bell(int hour, int minute, std::uint16_t track) {
    Timer t;
    t.type = TimerType::Tracks;
    t.tracks[0] = track;
    t.weekDays = WorkDays;
    t.devices = AllDevices;
    t.zones[0] = 0x0F;
    setStart(t, (hour * 60 + minute) * 60);
    return t;
}

void put(Schedule& schedule, int slot, Timer t) {
    t.number = static_cast<std::uint8_t>(slot);
    std::uint8_t program = Program;
    storeTimer(t, schedule, program, slot);
}

Schedule morning() {
    Schedule schedule;
    schedule.clear();
    Timer radio = bell(7, 20, 0);
    radio.type = TimerType::Radio;
    radio.station = 3;
    radio.modes = ModeFlag::Period;
    setEnd(radio, (7 * 60 + 50) * 60);
    put(schedule, 1, radio);
    put(schedule, 2, bell(7, 55, 1));
    put(schedule, 3, bell(8, 40, 2));
    put(schedule, 4, bell(8, 50, 1));
    put(schedule, 5, bell(8, 0, 5));
    // As a file from elsewhere may hold it: devices 1 and 3 only.
    schedule.record(Program, 3)[Field::Devices] = 0x05;
    return schedule;
}

std::unique_ptr<QDialog> open(const char* which, const Schedule& schedule, Dialogs& dialogs) {
    if (std::strcmp(which, "copy") == 0)
        return std::make_unique<CopyTimerDialog>(schedule, Program, 2, dialogs);
    if (std::strcmp(which, "bulk") == 0)
        return std::make_unique<BulkChangeDialog>(schedule, Program,
                                                  std::vector<int>{1, 2, 3, 4, 5}, dialogs);
    SeriesPlan plan;
    plan.firstStart = 9 * 3600 + 45 * 60;
    plan.lessons = 4;
    plan.rings = Rings::AtStartAndEnd;
    plan.content = bell(0, 0, 1);
    plan.endSound = bell(0, 0, 2);
    plan.dayLessons[4] = 3;  // Friday only the first three
    plan.startName = "第{n}节 上课";
    plan.endName = "第{n}节 下课";
    return std::make_unique<SeriesDialog>(schedule, Program, plan, dialogs);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtDialogs dialogs;
    const Schedule schedule = morning();
    std::unique_ptr<QDialog> dialog = open(argc > 1 ? argv[1] : "series", schedule, dialogs);
    QObject::connect(dialog.get(), &QDialog::finished, &QApplication::quit);
    dialog->show();
    return QApplication::exec();
}
