// Opening the list, help and About windows from the editor.
#include <QStatusBar>

#include "editor/EditorWindow.h"
#include "info/AboutWindow.h"
#include "info/HelpWindow.h"
#include "lists/ListBuilders.h"
#include "lists/ListWindow.h"
#include "ui_EditorWindow.h"

void EditorWindow::listWindowClosed() {
    loadCurrentTimer();
    showTimer();
    layOutForTimer();
    updateStatusLine();
    updateValidityIndicator();
    setEnabled(true);
}

// What the lists need of the editor: its documents, position and display.
EditorLink EditorWindow::linkForLists() {
    return {m_dialogs,
            m_schedule,
            m_timer,
            m_program,
            m_timerNumber,
            m_modified,
            [this] {
                showTimer();
                layOutForTimer();
                updateStatusLine();
                updateValidityIndicator();
            },
            [this](const std::string& text) {
                m_ui->timerNumberLabel->setText(QString::fromStdString(text));
            }};
}

void EditorWindow::openCheckList() {
    commitShownTimer();
    m_listWindow = ::openCheckList(linkForLists(), [this] { listWindowClosed(); });
    setEnabled(false);
}

void EditorWindow::openRunOrder() {
    commitShownTimer();
    // The file name outlives New; only a file document's sheet is named after it.
    const std::string sheetFile = m_document == Document::File ? m_fileName : std::string();
    auto list = ::openRunOrder(linkForLists(), sheetFile, [this] { listWindowClosed(); });
    if (!list) return;
    m_listWindow = std::move(list);
    setEnabled(false);
}

void EditorWindow::openHelp() {
    HelpWindow::open(m_ui->helpButton);
}

void EditorWindow::openAbout() {
    AboutWindow::open(m_ui->aboutButton, m_ui->statusBar);
}
