// What the commands beyond the form ask of the editor. Each request runs as the editor's own
// handlers do: a conversion error ends it with the error box and the refused box in reach.
#include "editor/EditorWindowFace.h"

#include <QLineEdit>

#include "lists/ListWindow.h"
#include "platform/Convert.h"

EditorFace& EditorWindow::face() {
    return *m_face;
}

bool EditorWindow::Face::commitShownTimer() {
    bool committed = false;
    m_editor.runGuardedCall([&] {
        // The list's opener has committed, and the working timer is the list's now.
        if (!m_editor.isEnabled()) {
            committed = true;
            return;
        }
        if (!focusedBoxAccepts()) return;
        m_editor.commitShownTimer();
        committed = true;
    });
    return committed;
}

void EditorWindow::Face::showTimer(int program, int number) {
    if (program < 1 || program > ProgramCount || number < 1 || number > TimersPerProgram) return;
    EditorWindow& editor = m_editor;
    editor.runGuardedCall([&] {
        editor.m_program = static_cast<std::uint8_t>(program);
        editor.m_timerNumber = static_cast<std::uint8_t>(number);
        editor.checkProgramRadio();
        editor.showTimerNumber();
        // Closing the list shows the timer.
        if (!editor.isEnabled()) {
            if (editor.m_listWindow) editor.m_listWindow->close();
            return;
        }
        editor.showCurrentTimer();
    });
}

void EditorWindow::Face::showChangedTimer(int program, int number) {
    EditorWindow& editor = m_editor;
    if (!editor.isEnabled() || program != editor.m_program || number != editor.m_timerNumber)
        return;
    editor.runGuardedCall([&] { editor.showCurrentTimer(); });
}

void EditorWindow::Face::takeDeletedTimers(const std::vector<int>& numbers) {
    m_editor.holdDeletedTimers(numbers);
}

void EditorWindow::Face::stepHistory(bool forward) {
    EditorWindow& editor = m_editor;
    editor.runGuardedCall([&] {
        if (!editor.isEnabled()) {
            editor.moveInHistoryFromList(forward);
            return;
        }
        if (focusedBoxAccepts()) editor.moveInHistory(forward);
    });
}

bool EditorWindow::Face::hasEdits() const {
    return m_editor.m_formEdited || !m_editor.m_pendingStep.empty();
}

std::optional<Timer> EditorWindow::Face::shownTimerAsStored() {
    if (!m_editor.focusedBoxPassesItsCheck()) return std::nullopt;
    Timer timer = m_editor.m_timer;
    try {
        m_editor.readControlsInto(timer);
    } catch (const ConversionError&) {
        m_editor.m_refusedBox = nullptr;
        return std::nullopt;
    }
    return timer;
}

bool EditorWindow::Face::focusedBoxAccepts() {
    QWidget* box = m_editor.focusWidget();
    if (!m_editor.isEnabled() || !m_editor.isNumberBox(box)) return true;
    m_editor.m_exitRefused = false;
    m_editor.checkOnLeave(static_cast<QLineEdit*>(box));
    return !m_editor.m_exitRefused;
}
