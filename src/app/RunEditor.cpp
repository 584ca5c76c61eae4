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
#include "platform/FileNames.h"
#include "qtfiles/QtFileNames.h"
#include "widgets/QtDialogs.h"

namespace {

EditorCommandLine parseArguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseEditorCommandLine(args);
}

// The file to open, as a whole path. On Windows argv is in the ANSI code page, which has no
// character for most names, so the name comes from Qt's arguments, which are Unicode there
// (and hold no option of Qt's own any more); on POSIX it is argv's bytes as they are.
std::string fileToOpen([[maybe_unused]] const EditorCommandLine& command) {
#ifdef _WIN32
    std::vector<std::string> args;
    const QStringList words = QCoreApplication::arguments();
    for (qsizetype i = 1; i < words.size(); ++i) args.push_back(fileNameOf(words[i]));
    const std::string file = parseEditorCommandLine(args).file;
#else
    const std::string& file = command.file;
#endif
    if (file.empty()) return file;
    return fileNameText(std::filesystem::absolute(fileSystemPath(file)));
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
    if (const std::string file = fileToOpen(command); !file.empty()) editor.openFile(file);
    if (beforeLoop) beforeLoop(editor);
    return QApplication::exec();
}
