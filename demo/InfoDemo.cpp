// info-demo help | help-end | help-added | about [dark]: shows the help or the About window next to
// a stand-in of the editor's buttons and status bar; "dark" gives the program a dark desktop
// palette.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cstring>

#include "DarkPalette.h"
#include "info/AboutWindow.h"
#include "info/AppIcon.h"
#include "info/HelpWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setWindowIcon(appIcon());
    const bool about = argc > 1 && std::strcmp(argv[1], "about") == 0;
    if (argc > 2 && std::strcmp(argv[2], "dark") == 0) QApplication::setPalette(darkPalette());

    QWidget editor;
    editor.setWindowTitle(QStringLiteral("editor stand-in"));
    auto* layout = new QVBoxLayout(&editor);
    auto* help = new QPushButton(QStringLiteral("帮助"));
    auto* aboutButton = new QPushButton(QStringLiteral("关于"));
    auto* statusBar = new QStatusBar;
    statusBar->addWidget(new QLabel(QStringLiteral("此定时无效")));
    statusBar->addWidget(new QLabel(QStringLiteral("正在编辑：程序（1）  定时序号：01")), 1);
    layout->addWidget(help);
    layout->addWidget(aboutButton);
    layout->addWidget(statusBar);
    const auto showAbout = [aboutButton, statusBar] { AboutWindow::open(aboutButton, statusBar); };
    QObject::connect(help, &QPushButton::clicked,
                     [help, showAbout] { HelpWindow::open(help, showAbout); });
    QObject::connect(aboutButton, &QPushButton::clicked, showAbout);
    editor.resize(400, 120);
    editor.move(20, 20);
    editor.show();

    if (about) {
        AboutWindow::open(aboutButton, statusBar);
    } else {
        HelpWindow* form = HelpWindow::open(help, showAbout);
        // "help-end" shows the end of the text, "help-added" the paragraphs after the twenty.
        QTextEdit* text = form->findChild<QTextEdit*>("helpText");
        if (argc > 1 && std::strcmp(argv[1], "help-end") == 0) text->moveCursor(QTextCursor::End);
        if (argc > 1 && std::strcmp(argv[1], "help-added") == 0) {
            text->moveCursor(QTextCursor::End);
            text->find(QStringLiteral("二十一、"), QTextDocument::FindBackward);
        }
    }
    return app.exec();
}
