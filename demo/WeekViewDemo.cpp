// Opens the week view of a timer file without the editor, to look at it. "weekview-demo FILE"
// shows the file's run program; further arguments: "dark" gives the program a dark desktop
// palette, "select" selects the first entry that is marked (or the first of all), "program N"
// shows program N. Changes are not applied: the demo has no editor behind it.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DarkPalette.h"
#include "document/Document.h"
#include "weekview/WeekCanvas.h"
#include "weekview/WeekViewWindow.h"

namespace {

bool hasArgument(int argc, char** argv, const char* word) {
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], word) == 0) return true;
    return false;
}

int programArgument(int argc, char** argv) {
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "program") == 0) return std::atoi(argv[i + 1]);
    return 0;
}

int firstMarked(const WeekAnalysis& analysis) {
    for (std::size_t i = 0; i < analysis.entries.size(); ++i)
        if (analysis.entries[i].mark != Mark::None) return static_cast<int>(i);
    return analysis.entries.empty() ? -1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "weekview-demo FILE [dark] [select] [program N]\n");
        return 2;
    }
    if (hasArgument(argc, argv, "dark")) QApplication::setPalette(darkPalette());
    Document document;
    if (document.open(argv[1]) == Document::OpenResult::Failed) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    WeekViewWindow window(document);
    if (const int program = programArgument(argc, argv)) window.canvas().showProgram(program);
    window.show();
    if (hasArgument(argc, argv, "select"))
        window.canvas().selectEntry(firstMarked(window.canvas().analysis()));
    return app.exec();
}
