// Opens "写入U盘" with one stick that holds last week's timer file beside a spare one: this
// week's bells start five minutes later in the morning and the lunch music is gone. The stick is
// a folder under /tmp, removed when the window closes; "写入" writes into it, "安全弹出" only
// says what the desktop would.
#include <QApplication>

#include "TempDir.h"
#include "TimerFiles.h"
#include "qtfiles/QtFileNames.h"
#include "stick/StickDialog.h"
#include "widgets/QtDialogs.h"

namespace {

// One stick, as the disk service would describe it.
class DemoMedia final : public MediaSource {
public:
    explicit DemoMedia(const std::string& root) : m_root(root) {}
    MediaList list() override {
        Medium stick;
        stick.volume = {qtFileName(m_root),     "/dev/sdb1", QStringLiteral("WEEK"),
                        QStringLiteral("vfat"), 3900000000,  false};
        stick.block.driveName = QStringLiteral("Kingston DataTraveler");
        stick.device = deviceOf(m_root, realSystemCalls()).value_or(0);
        stick.files = findMediumFiles(m_root, realSystemCalls());
        return {true, {stick}};
    }
    EjectResult eject(const Medium&) override { return {EjectOutcome::PoweredOff, {}}; }

private:
    std::string m_root;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    TempDir stick("stick-demo");
    const TimerFileContent lastWeek = schoolWeek();
    lastWeek.write(stick.file("TLTIMING.MTF"));
    lastWeek.write(stick.file("backup.mtf"));

    TimerFileContent thisWeek = schoolWeek();
    thisWeek.schedule.record(1, 3)[Field::StartMinute] = 0x05;
    thisWeek.schedule.record(1, 4)[Field::StartMinute] = 0x50;
    std::fill_n(thisWeek.schedule.record(1, 19), RecordSize, 0);

    DemoMedia media(stick.path());
    QtDialogs dialogs;
    StickDialog dialog(thisWeek.schedule, media, dialogs, realSystemCalls());
    dialog.show();
    return app.exec();
}
