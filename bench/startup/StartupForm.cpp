// The floor of the editor's own window: its form as designed, with the program's font and Qt's
// Chinese texts, shown by a program without the editor class and its handlers; ends as soon as
// it is on the screen and the event loop has nothing left to do.
#include <QApplication>
#include <QTranslator>
#include <QWidget>

#include "IdleExit.h"
#include "app/AppLook.h"
#include "ui_EditorWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTranslator qtTexts;
    applyAppLook(qtTexts);
    QWidget window;
    Ui_EditorWindow form;
    form.setupUi(&window);
    window.show();
    quitWhenShownAndIdle(window);
    int rc = QApplication::exec();
    printPeakMemory();
    return rc;
}
