#include "RunEditor.h"

#include <QApplication>
#include <QTranslator>

#include "AppIcon.h"
#include "AppLook.h"
#include "EditorWindow.h"
#include "QtDialogs.h"

int runEditor(int argc, char** argv, const std::function<void(EditorWindow&)>& beforeLoop) {
    QApplication app(argc, argv);
    // The name, not the display name: Qt would append a display name to every window title.
    QApplication::setApplicationName(QStringLiteral("VA3zavez"));
    QTranslator qtTexts;
    applyAppLook(qtTexts);
    QApplication::setWindowIcon(appIcon());

    QtDialogs dialogs;
    EditorWindow editor(dialogs);
    editor.show();
    if (beforeLoop) beforeLoop(editor);
    return QApplication::exec();
}
