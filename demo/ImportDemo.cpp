// Opens the import dialog over a school's morning broadcast, to look at it without the editor:
// with a school's timetable on the clipboard as a spreadsheet copies it (lesson names, start
// and end, the weekdays in a merged cell, a lunch break without times), or with FILE read as
// the dialog's "打开文件…" reads it (a CSV table or a text form).
#include <QApplication>
#include <QClipboard>
#include <QTranslator>
#include <memory>

#include "app/AppLook.h"
#include "edits/TimerEdits.h"
#include "importer/ImportDialog.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"
#include "widgets/QtDialogs.h"

namespace {

constexpr const char* SchoolTimetable =
    "XX中学作息时间表（秋季）\t\t\t\n"
    "节次\t上课\t下课\t星期\n"
    "早读\t7:20\t7:50\t一至五\n"
    "第一节\t8:00\t8:45\t\n"
    "第二节\t8:55\t9:40\t\n"
    "第三节\t10:10\t10:55\t\n"
    "第四节\t11:05\t11:50\t\n"
    "午休\t\t\t\n"
    "第五节\t14:00\t14:45\t\n"
    "第六节\t14:55\t15:40\t\n"
    "第七节\t15:50\t16:35\t\n";

// The radio's morning broadcast runs until 08:05, so the first lesson's bell is skipped.
Schedule morningBroadcast() {
    Schedule schedule;
    schedule.clear();
    Timer radio;
    radio.number = 1;
    radio.type = TimerType::Radio;
    radio.station = 3;
    radio.modes = ModeFlag::Period;
    radio.weekDays = 0x1F;
    radio.devices = AllDevices;
    radio.zones[0] = 0x3F;
    setStart(radio, 7 * 3600 + 55 * 60);
    setEnd(radio, 8 * 3600 + 5 * 60);
    std::uint8_t program = 1;
    storeTimer(radio, schedule, program, 1);
    return schedule;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTranslator qtTexts;
    applyAppLook(qtTexts);
    QtDialogs dialogs;
    const Schedule schedule = morningBroadcast();
    auto dialog = std::make_unique<ImportDialog>(schedule, ImportSettings{}, dialogs);
    if (argc > 1) {
        dialog->readFile(argv[1]);
    } else {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(SchoolTimetable));
        dialog->pasteClipboard();
    }
    QObject::connect(dialog.get(), &QDialog::finished, &QApplication::quit);
    dialog->show();
    return QApplication::exec();
}
