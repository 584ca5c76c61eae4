// Undo and redo: the commands, their keys, and the editor showing what a step touched.
#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>

#include "editor/EditorWindow.h"
#include "lists/ListWindow.h"
#include "platform/TextFormat.h"
#include "ui_EditorWindow.h"

namespace {

QString historyTip(const char* verb, const std::string& step) {
    return QString::fromUtf8(verb) + QStringLiteral("：") + QString::fromStdString(step);
}

}  // namespace

// Enabled while there is a step to move over; the tool tip names it, then the keys.
void EditorWindow::updateHistoryButtons() {
    const bool document = m_document.state() != DocumentState::None;
    const bool canUndo = document && (m_document.canUndo() || m_formEdited);
    const bool canRedo = document && m_document.canRedo();
    m_ui->undoButton->setEnabled(canUndo);
    m_ui->redoButton->setEnabled(canRedo);
    const std::string nextUndo =
        m_formEdited ? (m_pendingStep.empty() ? timerStepName("修改定时") : m_pendingStep)
        : canUndo    ? m_document.undoName()
                     : std::string();
    m_ui->undoButton->setToolTip(withShortcutLine(
        canUndo ? historyTip("撤销", nextUndo) : QStringLiteral("撤销"), m_ui->undoButton));
    m_ui->redoButton->setToolTip(withShortcutLine(
        canRedo ? historyTip("重做", m_document.redoName()) : QStringLiteral("重做"),
        m_ui->redoButton));
    showUnsavedMark();
    // The list's own buttons: its opener has committed, so only the document's steps count.
    if (m_listWindow)
        m_listWindow->showHistory(document && m_document.canUndo() ? m_document.undoName() : "",
                                  document && canRedo ? m_document.redoName() : "");
}

void EditorWindow::noteTyping() {
    if (m_formEdited) return;
    m_formEdited = true;
    updateHistoryButtons();
}

void EditorWindow::undoStep() {
    moveInHistory(false);
}

void EditorWindow::redoStep() {
    moveInHistory(true);
}

// An edit in the boxes is committed first, so that undo takes back the latest edit too; a timer
// only shown is not stored, which would cost the redo. The editor then shows the first timer
// the step touched.
void EditorWindow::moveInHistory(bool forward) {
    if (m_document.state() == DocumentState::None) return;
    if (m_formEdited || !m_pendingStep.empty()) commitShownTimer();
    if (forward ? !m_document.canRedo() : !m_document.canUndo()) return;
    const std::string step = forward ? m_document.redoName() : m_document.undoName();
    const std::optional<ScheduleChange> change = forward ? m_document.redo() : m_document.undo();
    if (change) showTouched(*change);
    setStatusNote(historyTip(forward ? "已重做" : "已撤销", step));
}

// While a list has the editor disabled, its opener has committed and the working timer is the
// list's scratch: the list follows the document, and the editor shows its timer on return.
void EditorWindow::moveInHistoryFromList(bool forward) {
    if (forward ? !m_document.canRedo() : !m_document.canUndo()) return;
    const std::string step = forward ? m_document.redoName() : m_document.undoName();
    if (forward)
        m_document.redo();
    else
        m_document.undo();
    const QString note = historyTip(forward ? "已重做" : "已撤销", step);
    setStatusNote(note);
    if (m_listWindow) m_listWindow->sayHistoryNote(note.toStdString());
}

// A step's first timer with the layout of its type; a step of slot 100 or of the run program
// alone leaves the editor where it is.
void EditorWindow::showTouched(const ScheduleChange& change) {
    if (const auto first = change.firstSlot(); first && first->second <= TimersPerProgram) {
        m_program = static_cast<std::uint8_t>(first->first);
        m_timerNumber = static_cast<std::uint8_t>(first->second);
    }
    checkProgramRadio();
    showTimerNumber();
    m_ui->runProgramCombo->setCurrentIndex(m_document.schedule().runProgram() - 1);
    showCurrentTimer();
}

// While a box has typed text it can take back, Ctrl+Z is the box's, as in every text box; only
// then does the key reach the document's undo.
bool EditorWindow::boxKeepsKey(QObject* watched, QEvent* event) const {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return true;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo)) return box->isUndoAvailable();
    if (key->matches(QKeySequence::Redo) ||
        key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y))
        return box->isRedoAvailable();
    // A box would take some of the editor's keys for itself where the desktop's key scheme
    // gives them a meaning in text (Ctrl+E, Ctrl+D on X11); the editor's command wins.
    const QKeySequence pressed(key->keyCombination());
    for (const QShortcut* shortcut : findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        if (shortcut->isEnabled() && shortcut->key() == pressed) return false;
    return true;
}
