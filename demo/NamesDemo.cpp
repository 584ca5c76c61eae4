// Opens "名称…" over the names of a timer file's companion, to look at the window without the
// editor: "names-demo FILE". What it changes goes nowhere.
#include <QApplication>
#include <cstdio>

#include "document/Document.h"
#include "namesedit/NamesDialog.h"
#include "widgets/QtDialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: names-demo FILE\n");
        return 2;
    }
    Document document;
    if (document.open(argv[1]) == Document::OpenResult::Failed) return 1;
    QtDialogs dialogs;
    NamesDialog dialog(document.names(), dialogs);
    dialog.show();
    QObject::connect(&dialog, &QDialog::finished, &QApplication::quit);
    return QApplication::exec();
}
