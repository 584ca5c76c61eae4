#pragma once
// The program's start: the command line, the application object with its title, font, icon and
// Chinese standard buttons, the Qt dialogs, and the editor window shown, with the file given on
// the command line opened; then the event loop until it closes.

#include <functional>

class EditorWindow;

// beforeLoop runs once the editor is shown, just before the event loop starts.
int runEditor(int argc, char** argv, const std::function<void(EditorWindow&)>& beforeLoop = {});
