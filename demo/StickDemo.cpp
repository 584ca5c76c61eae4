// Opens "写入U盘" with one stick that holds last week's timer file beside a spare one: this
// week's bells start five minutes later in the morning and the lunch music is gone. The stick is
// a folder under /tmp, removed when the window closes; "写入" writes into it, "安全弹出" only
// says what the desktop would and takes the stick from the list.
//   stick-demo              the stick, as the disk service describes it
//   stick-demo no-service   without the disk service: the volume is listed, not confirmed
//   stick-demo read-only    the stick mounted read-only
//   stick-demo ejected      the window just after "安全弹出"
//   stick-demo busy         "安全弹出" while two programs hold files on the stick
//   stick-demo plan         the year plan proposing an exam week's program for the stick
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <cstring>

#include "TempDir.h"
#include "TimerFiles.h"
#include "stick/StickDialog.h"
#include "widgets/QtDialogs.h"

namespace {

enum class Mode { Stick, NoService, ReadOnly, Ejected, Busy, Plan };

Mode modeOf(int argc, char** argv) {
    if (argc < 2) return Mode::Stick;
    if (std::strcmp(argv[1], "no-service") == 0) return Mode::NoService;
    if (std::strcmp(argv[1], "read-only") == 0) return Mode::ReadOnly;
    if (std::strcmp(argv[1], "ejected") == 0) return Mode::Ejected;
    if (std::strcmp(argv[1], "busy") == 0) return Mode::Busy;
    if (std::strcmp(argv[1], "plan") == 0) return Mode::Plan;
    return Mode::Stick;
}

// One stick, as the disk service would describe it, or as the mount table alone does.
class DemoMedia final : public MediaSource {
public:
    DemoMedia(const std::string& root, Mode mode) : m_root(root), m_mode(mode) {}
    MediaList list() override {
        const bool service = m_mode != Mode::NoService;
        if (m_ejected) return {service, {}};
        return {service, {describe(QFile::decodeName(m_root.c_str()))}};
    }
    std::optional<Medium> mediumAt(const QString& folder) override { return describe(folder); }
    EjectResult eject(const Medium&) override {
        if (m_mode == Mode::Busy)
            return {EjectOutcome::Busy,
                    QStringLiteral("Error unmounting /dev/sdb1: target is busy"),
                    {QStringLiteral("gedit"), QStringLiteral("nautilus")}};
        m_ejected = true;
        emit changed();
        return {EjectOutcome::PoweredOff, {}, {}};
    }

private:
    Medium describe(const QString& root) const {
        Medium stick;
        stick.volume = {root,
                        "/dev/sdb1",
                        QStringLiteral("WEEK"),
                        QStringLiteral("vfat"),
                        3900000000,
                        m_mode == Mode::ReadOnly};
        if (m_mode == Mode::NoService) {
            stick.confirmed = false;
            stick.ejectable = false;
        } else {
            stick.block.driveName = QStringLiteral("Kingston DataTraveler");
        }
        const std::string path = QFile::encodeName(root).toStdString();
        stick.device = deviceOf(path, realSystemCalls()).value_or(0);
        stick.files = findMediumFiles(path, realSystemCalls());
        return stick;
    }

    std::string m_root;
    Mode m_mode;
    bool m_ejected = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    const Mode mode = modeOf(argc, argv);
    TempDir stick("stick-demo");
    const TimerFileContent lastWeek = schoolWeek();
    lastWeek.write(stick.file("TLTIMING.MTF"));
    lastWeek.write(stick.file("backup.mtf"));

    TimerFileContent thisWeek = schoolWeek();
    thisWeek.schedule.record(1, 3)[Field::StartMinute] = 0x05;
    thisWeek.schedule.record(1, 4)[Field::StartMinute] = 0x50;
    std::fill_n(thisWeek.schedule.record(1, 19), RecordSize, 0);

    DemoMedia media(stick.path(), mode);
    QtDialogs dialogs;
    StickDialog dialog(thisWeek.schedule, media, dialogs, realSystemCalls());
    if (mode == Mode::Plan)
        dialog.offerRunProgram(
            {2, QStringLiteral("程序 2（期中考试周）"),
             QStringLiteral("今天 2027-06-21 星期一：程序 2（期中考试周）\n"
                            "下次更换：2027-06-26，程序 1（第二学期），还有 5 天")});
    dialog.show();
    if (mode == Mode::Ejected || mode == Mode::Busy)
        QTimer::singleShot(0, &dialog,
                           [&dialog] { dialog.findChild<QPushButton*>("ejectButton")->click(); });
    return app.exec();
}
