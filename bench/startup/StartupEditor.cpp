// The editor's program start, ending as soon as its window is on the screen and the event
// loop has nothing left to do. Only for timing the start-up: the editor takes no command line.
#include "IdleExit.h"
#include "app/RunEditor.h"
#include "editor/EditorWindow.h"

int main(int argc, char** argv) {
    int rc = runEditor(argc, argv, [](EditorWindow& window) { quitWhenShownAndIdle(window); });
    printPeakMemory();
    return rc;
}
