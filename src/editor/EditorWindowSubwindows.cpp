// Opening the list, help and About windows from the editor.
#include <QStatusBar>

#include "AboutWindow.h"
#include "EditorWindow.h"
#include "HelpWindow.h"
#include "ListBuilders.h"
#include "ListWindow.h"

void EditorWindow::listWindowClosed() {
    LoadBuftoCP(0);
    showTimer();
    layOutForTimer();
    updateStatusLine();
    updateValidityIndicator();
    setEnabled(true);
}

void EditorWindow::openCheckList() {
    commitShownTimer();
    EditorLink editor{dialogs,
                      schedule,
                      CP,
                      CurProg,
                      CurPoint,
                      DataChanged,
                      [this] {
                          showTimer();
                          layOutForTimer();
                          updateStatusLine();
                          updateValidityIndicator();
                      },
                      [this](const std::string& text) {
                          timerNumberLabel->setText(QString::fromStdString(text));
                      }};
    Form2 = ::openCheckList(std::move(editor), [this] { listWindowClosed(); });
    setEnabled(false);
}

void EditorWindow::openRunOrder() {
    commitShownTimer();
    auto list = ::openRunOrder(schedule, CurProg, dialogs, [this] { listWindowClosed(); });
    if (!list) return;
    Form2 = std::move(list);
    setEnabled(false);
}

void EditorWindow::openHelp() {
    HelpWindow::open(helpButton);
}

void EditorWindow::openAbout() {
    AboutWindow::open(aboutButton, statusBar);
}
