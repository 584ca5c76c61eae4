#include "app/RunEditor.h"

#include <QApplication>
#include <QTranslator>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/AppLook.h"
#include "app/EditorCommandLine.h"
#include "app/EditorCommands.h"
#include "editor/EditorWindow.h"
#include "info/AppIcon.h"
#include "widgets/QtDialogs.h"

namespace {

EditorCommandLine parseArguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseEditorCommandLine(args);
}

// Answers --help and --version, or reports a bad command line; nullopt to go on.
std::optional<int> answerWithoutWindow(const EditorCommandLine& command) {
    switch (command.action) {
        case EditorCommandLine::Action::Help:
            std::fputs(editorHelpText().c_str(), stdout);
            return 0;
        case EditorCommandLine::Action::Version:
            std::fputs(editorVersionText().c_str(), stdout);
            return 0;
        case EditorCommandLine::Action::Error:
            std::fprintf(stderr, "timer-editor: %s\n", command.error.c_str());
            return 2;
        case EditorCommandLine::Action::Run:
            break;
    }
    return std::nullopt;
}

}  // namespace

int runEditor(int argc, char** argv, const std::function<void(EditorWindow&)>& beforeLoop) {
    // Help, version and every mistake need no display, so they answer before the application
    // object exists; the parse knows the options that Qt takes for itself.
    const EditorCommandLine command = parseArguments(argc, argv);
    if (auto rc = answerWithoutWindow(command)) return *rc;
    QApplication app(argc, argv);

    // The name, not the display name: Qt would append a display name to every window title.
    QApplication::setApplicationName(QStringLiteral("VA3zavez"));
    QTranslator qtTexts;
    applyAppLook(qtTexts);
    QApplication::setWindowIcon(appIcon());

    QtDialogs dialogs;
    Document document;
    EditorWindow editor(dialogs, document);
    EditorCommands commands(editor, document, dialogs);
    editor.show();
    // As the file dialog would give it: a whole path, which the title then shows.
    if (!command.file.empty()) editor.openFile(std::filesystem::absolute(command.file).string());
    if (beforeLoop) beforeLoop(editor);
    return QApplication::exec();
}
