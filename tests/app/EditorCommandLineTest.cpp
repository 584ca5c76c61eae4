// The editor's command line: what each form of it asks for, and a file given there opened by
// the real program start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <fstream>
#include <vector>

#include "TempDir.h"
#include "app/EditorCommandLine.h"
#include "app/RunEditor.h"
#include "editor/EditorWindow.h"
#include "schedule/TimerFile.h"

namespace {

using Action = EditorCommandLine::Action;

TEST(EditorCommandLine, Forms) {
    // Help wins over version and over a file, and the file stays empty for every action but Run.
    // After a bare -- even --help is a file name.
    const struct {
        std::vector<std::string> args;
        Action action;
        std::string file;
    } cases[] = {
        {{}, Action::Run, ""},
        {{"week.mtf"}, Action::Run, "week.mtf"},
        {{"--", "-odd name.mtf"}, Action::Run, "-odd name.mtf"},
        {{"-"}, Action::Run, "-"},
        {{"--help"}, Action::Help, ""},
        {{"week.mtf", "-h"}, Action::Help, ""},
        {{"-platform", "offscreen", "--version"}, Action::Version, ""},
        {{"--version", "--help"}, Action::Help, ""},
        {{"--", "--help"}, Action::Run, "--help"},
        {{"--bogus"}, Action::Error, ""},
        {{"a.mtf", "b.mtf"}, Action::Error, ""},
        {{""}, Action::Error, ""},
        // Qt's own options, with their values, are not the file.
        {{"-platform", "offscreen", "week.mtf"}, Action::Run, "week.mtf"},
        {{"--style", "fusion", "-reverse", "--style=fusion", "week.mtf"}, Action::Run, "week.mtf"},
        {{"-display", ":1", "-geometry", "800x600", "week.mtf"}, Action::Run, "week.mtf"},
        {{"-style", "fusion", "a.mtf", "b.mtf"}, Action::Error, ""},
        {{"week.mtf", "-platform"}, Action::Error, ""},
        {{"-platform", "xcb", "-bogus"}, Action::Error, ""},
    };
    for (const auto& c : cases) {
        const EditorCommandLine command = parseEditorCommandLine(c.args);
        // The arguments are printed with each failure, as the cases have no names of their own.
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(command.action, c.action) << shown;
        EXPECT_EQ(command.file, c.file) << shown;
        // An error text is present exactly when the action is Error, so a caller can rely on
        // either.
        EXPECT_EQ(command.error.empty(), c.action != Action::Error) << shown;
    }
}

TEST(EditorCommandLine, HelpIsBilingualAndVersionIsTheProjects) {
    EXPECT_NE(editorHelpText().find("用法：timer-editor [文件]"), std::string::npos);
    EXPECT_NE(editorHelpText().find("Usage: timer-editor [FILE]"), std::string::npos);
    EXPECT_EQ(editorVersionText(), std::string("timer-editor ") + TE_EXPECTED_VERSION + "\n");
}

TEST(EditorProgram, OpensTheFileNamedOnItsCommandLine) {
    TempDir temp("command-line");
    const std::string file = temp.file("given.mtf");
    // The image is all 0xFF apart from the run program byte. The 5 is what later proves that this
    // file was read and not a new document shown.
    std::vector<char> bytes(TimerFileSize, '\xFF');
    bytes[RunProgramOffset] = 5;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the editor opens the file.
    std::ofstream(file, std::ios::binary).write(bytes.data(), bytes.size());

    // Qt's option and its value go to Qt, not to the file's place.
    std::string arg0 = "timer-editor", arg1 = "-platform", arg2 = "offscreen", arg3 = file;
    // The pointers lead into the strings above, which must outlive runEditor. The closing nullptr
    // is not counted in the 4.
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), arg3.data(), nullptr};
    DocumentState state = DocumentState::None;
    std::string fileName;
    int runProgram = 0;
    // State, path and run program are copied out inside the callback, while the editor window is
    // at hand.
    const int rc = runEditor(4, argv, [&](EditorWindow& editor) {
        state = editor.document().state();
        fileName = editor.document().path();
        runProgram = editor.document().schedule().runProgram();
        // A zero timer fires only once the event loop runs, so the window closes after start-up is
        // complete. Without it the program would wait for a user and the test would hang.
        QTimer::singleShot(0, &editor, &QWidget::close);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(state, DocumentState::File);
    EXPECT_EQ(fileName, file);
    EXPECT_EQ(runProgram, 5);
}

}  // namespace
