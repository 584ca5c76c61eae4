// The editor started on a dense program (99 periods every day), written first into FILE: as
// soon as the editor is up, its week view opens with a click on "周视图", and the program ends
// once the week view is on the screen and the event loop has nothing left to do, printing how
// long that took as "weekview_ms N". Only for timing:  startup-weekview FILE
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "DenseProgram.h"
#include "app/RunEditor.h"
#include "editor/EditorWindow.h"
#include "platform/LockedFile.h"
#include "schedule/TimerFile.h"
#include "weekview/WeekViewWindow.h"

namespace {

bool writeDenseFile(const char* path) {
    LockedFile file;
    return file.create(path) && writeTimerFile(file, denseProgram());
}

void exitWhenShownAndIdle(QWidget& view, const QElapsedTimer& clock) {
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &view, [&view, &clock] {
                         if (!view.windowHandle() || !view.windowHandle()->isExposed()) return;
                         std::printf("weekview_ms %.1f\n", clock.nsecsElapsed() / 1e6);
                         QCoreApplication::exit(0);
                     });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !writeDenseFile(argv[1])) {
        std::fprintf(stderr, "usage: startup-weekview FILE (written, then opened)\n");
        return 2;
    }
    QElapsedTimer clock;
    return runEditor(argc, argv, [&clock](EditorWindow& editor) {
        QTimer::singleShot(0, &editor, [&editor, &clock] {
            clock.start();
            editor.findChild<QAbstractButton*>("weekViewButton")->click();
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* view = qobject_cast<WeekViewWindow*>(window)) {
                    exitWhenShownAndIdle(*view, clock);
                    return;
                }
            std::fprintf(stderr, "the week view did not open\n");
            QCoreApplication::exit(1);
        });
    });
}
