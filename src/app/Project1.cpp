#include "Project1.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include "AppIcon.h"
#include "Dialogs.h"
#include "QtDialogs.h"
#include "Unit1.h"

int RunProgram(int argc, char** argv, const std::function<void(TForm1&)>& beforeLoop) {
    QApplication app(argc, argv);
    // The name, not the display name: Qt would append a display name to every window title.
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
    if (beforeLoop) beforeLoop(Form1);
    int rc = QApplication::exec();
    SetDialogs(nullptr);
    return rc;
}
