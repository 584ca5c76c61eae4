// Opening the list, help and About windows from the editor, and what the lists ask of it.
#include <QShortcut>
#include <QStatusBar>
#include <algorithm>

#include "analysis/ListRows.h"
#include "analysis/ListTexts.h"
#include "editor/EditorWindow.h"
#include "info/AboutWindow.h"
#include "info/HelpWindow.h"
#include "lists/CheckList.h"
#include "lists/ListWindow.h"
#include "lists/WeeklyList.h"
#include "platform/TextFormat.h"
#include "ui_EditorWindow.h"

void EditorWindow::listWindowClosed() {
    loadCurrentTimer();
    showTimer();
    layOutForTimer();
    updateStatusLine();
    updateValidityIndicator();
    setEnabled(true);
}

// A new list window for each opening; the one before, hidden since it closed, goes now.
ListWindow& EditorWindow::adoptListWindow(std::unique_ptr<ListWindow> window) {
    m_listWindow = std::move(window);
    connect(m_listWindow.get(), &ListWindow::closed, this, [this] { listWindowClosed(); });
    connect(m_listWindow.get(), &ListWindow::undoRequested, this,
            [this] { moveInHistoryFromList(false); });
    connect(m_listWindow.get(), &ListWindow::redoRequested, this,
            [this] { moveInHistoryFromList(true); });
    updateHistoryButtons();
    setEnabled(false);
    return *m_listWindow;
}

// The rows come from loading each timer in turn into the working timer, which afterwards holds
// the last of them: a delete in the list stores what it holds.
void EditorWindow::openCheckList() {
    commitShownTimer();
    const std::vector<ListRow> rows = checkListRows(
        [this](Timer& timer, int number) { m_document.loadTimer(timer, m_program, number); },
        m_timer);
    ListWindow& window = adoptListWindow(openCheckListWindow(m_document, m_program, rows));
    connect(&window, &ListWindow::deleteRequested, this, &EditorWindow::deleteListedTimer);
    connect(&window, &ListWindow::editRequested, this, &EditorWindow::editListedTimer);
    emit checkListOpened(&window);
}

void EditorWindow::openRunOrder() {
    commitShownTimer();
    // The file name outlives New; only a file document's sheet is named after it.
    const std::string sheetFile =
        m_document.state() == DocumentState::File ? m_document.path() : std::string();
    auto window = openWeeklyListWindow(m_document, m_dialogs, m_program, sheetFile);
    if (!window) return;
    const auto* list = window->findChild<WeeklyList*>();
    connect(list, &WeeklyList::timerActivated, this, &EditorWindow::editActivatedTimer);
    adoptListWindow(std::move(window));
}

// "删除定时": whatever the working timer holds, number 0 stores it as an empty slot.
void EditorWindow::deleteListedTimer(int row) {
    setStatusNote({});
    if (m_dialogs.ask("确认清除本条定时的设置？", MessageKind::Confirmation,
                      Button::Yes | Button::No) != Answer::Yes)
        return;
    const int number = row + 1;
    m_timer.number = 0;
    m_document.change(timerStepName("删除定时", number), [&](Schedule& schedule) {
        storeTimer(m_timer, schedule, m_program, number);
    });
    showUnsavedMark();  // an empty slot deleted again changes no byte, yet counts as an edit
    holdDeletedTimers({number});
}

// After a delete from the list, the working timer holds the last record emptied, which the next
// delete stores; the boxes show it when the shown timer was deleted.
void EditorWindow::holdDeletedTimers(const std::vector<int>& numbers) {
    if (numbers.empty()) return;
    m_document.loadTimer(m_timer, m_program, numbers.back());
    if (std::find(numbers.begin(), numbers.end(), m_timerNumber) == numbers.end()) return;
    showTimer();
    layOutForTimer();
    updateStatusLine();
    updateValidityIndicator();
}

// "编辑定时": the row's timer becomes the one shown once the list has closed.
void EditorWindow::editListedTimer(int row) {
    setStatusNote({});
    m_timerNumber = static_cast<std::uint8_t>(row + 1);
    m_ui->timerNumberLabel->setText(QString::fromStdString(checkListLabel(row)));
    m_listWindow->close();
}

// A double-clicked row of the weekly list, as "编辑定时" does; slot 100 is beyond the editor's
// reach.
void EditorWindow::editActivatedTimer(int slot) {
    if (slot < 1 || slot > TimersPerProgram) return;
    setStatusNote({});
    m_timerNumber = static_cast<std::uint8_t>(slot);
    m_ui->timerNumberLabel->setText(QString::fromStdString(twoDigits(slot)));
    m_listWindow->close();
}

// One help window and one About window at a time: asked for again, the open one comes to the
// front.
void EditorWindow::openHelp() {
    if (m_helpWindow && m_helpWindow->isVisible()) {
        m_helpWindow->raise();
        m_helpWindow->activateWindow();
        return;
    }
    m_helpWindow = HelpWindow::open(m_ui->helpButton, [this] { openAbout(); });
}

void EditorWindow::openAbout() {
    if (m_aboutWindow && m_aboutWindow->isVisible()) {
        m_aboutWindow->raise();
        m_aboutWindow->activateWindow();
        return;
    }
    m_aboutWindow = AboutWindow::open(m_ui->aboutButton, m_ui->statusBar);
}

void EditorWindow::addHelpKey(QWidget* window) {
    connect(new QShortcut(QKeySequence(Qt::Key_F1), window), &QShortcut::activated, this,
            [this] { openHelp(); });
}
