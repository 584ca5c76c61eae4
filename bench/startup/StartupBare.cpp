// The floor of a Qt program's start: an empty window of the editor's size, ending as soon as
// it is on the screen and the event loop has nothing left to do.
#include <QApplication>
#include <QWidget>

#include "IdleExit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(688, 610);
    window.setWindowTitle(QStringLiteral("bare"));
    window.show();
    quitWhenShownAndIdle(window);
    int rc = QApplication::exec();
    printPeakMemory();
    return rc;
}
