// Program start.
#include "app/RunEditor.h"

// Passes the arguments on without a beforeLoop hook; runEditor's result becomes the exit code.
int main(int argc, char** argv) {
    return runEditor(argc, argv);
}
