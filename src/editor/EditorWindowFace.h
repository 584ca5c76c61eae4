#pragma once
// The editor's face for the commands beyond its form: the one implementation of EditorFace,
// reaching into the editor for what the face offers and no further.

#include "editor/EditorFace.h"
#include "editor/EditorWindow.h"

class EditorWindow::Face final : public EditorFace {
public:
    explicit Face(EditorWindow& editor) : m_editor(editor) {}

    int shownProgram() const override { return m_editor.m_program; }
    int shownNumber() const override { return m_editor.m_timerNumber; }
    const Timer& shownTimer() const override { return m_editor.m_timer; }

    bool commitShownTimer() override;
    void showTimer(int program, int number) override;
    void showChangedTimer(int program, int number) override;
    void takeDeletedTimers(const std::vector<int>& numbers) override;
    void stepHistory(bool forward) override;

    bool hasEdits() const override;
    std::optional<Timer> shownTimerAsStored() override;

    void sayInStatusLine(const QString& note) override { m_editor.setStatusNote(note); }
    QWidget& window() override { return m_editor; }
    void addHelpKey(QWidget& commandWindow) override { m_editor.addHelpKey(&commandWindow); }

private:
    // As a click in the editor would: the focused number box is checked first, and a box that
    // refuses its text stops the command.
    bool focusedBoxAccepts();

    EditorWindow& m_editor;
};
