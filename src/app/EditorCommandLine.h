#pragma once
// The editor's command line: at most one timer file to open, --help and --version.

#include <string>
#include <vector>

struct EditorCommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // The file to open; empty when none was given.
    std::string file;
    // For Error: what was wrong, for the user.
    std::string error;
};

// args: the arguments after the program's name. --help and --version win wherever they stand
// before "--". Qt's own options (-platform NAME, -style=NAME, ...) are passed over with their
// values, so that whatever else is wrong is found before Qt starts.
EditorCommandLine parseEditorCommandLine(const std::vector<std::string>& args);

std::string editorHelpText();
std::string editorVersionText();
