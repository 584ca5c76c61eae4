// The editor's program start, ending as soon as its window is on the screen and the event
// loop has nothing left to do. Only for timing the start-up: the editor takes no command line.
#include "EditorWindow.h"
#include "IdleExit.h"
#include "RunEditor.h"

int main(int argc, char** argv) {
    int rc = runEditor(argc, argv, [](EditorWindow& window) { quitWhenShownAndIdle(window); });
    printPeakMemory();
    return rc;
}
