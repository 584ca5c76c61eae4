#include "Project1.h"

#include <QApplication>
#include <QTranslator>

#include "AppIcon.h"
#include "AppLook.h"
#include "EditorWindow.h"
#include "QtDialogs.h"

int RunProgram(int argc, char** argv, const std::function<void(EditorWindow&)>& beforeLoop) {
    QApplication app(argc, argv);
    // The name, not the display name: Qt would append a display name to every window title.
    QApplication::setApplicationName(QStringLiteral("VA3zavez"));
    QTranslator qtTexts;
    SetAppFontAndTexts(qtTexts);
    QApplication::setWindowIcon(appIcon());

    QtDialogs dialogs;
    EditorWindow Form1(dialogs);
    Form1.show();
    if (beforeLoop) beforeLoop(Form1);
    return QApplication::exec();
}
