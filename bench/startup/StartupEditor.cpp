// The editor's program start, ending as soon as its window is on the screen and the event
// loop has nothing left to do. Only for timing the start-up: the editor takes no command line.
#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include "AppIcon.h"
#include "Dialogs.h"
#include "IdleExit.h"
#include "QtDialogs.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    // The same steps as the program's own start.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VA3zavez"));
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    QApplication::setWindowIcon(AppIcon());

    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_zh_CN"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    TQtDialogs dialogs;
    SetDialogs(&dialogs);

    TForm1 Form1;
    Form1.show();
    QuitWhenShownAndIdle(Form1);
    int rc = QApplication::exec();
    SetDialogs(nullptr);
    PrintPeakMemory();
    return rc;
}
