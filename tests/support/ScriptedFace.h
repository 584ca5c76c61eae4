#pragma once
// The editor's face for tests of a command: it stands where the test puts it, answers each
// commit from a script (accepted unless a refusal is queued), and records every request of the
// command in words, in order, so that a test sees what the command asked and nothing else.

#include <QString>
#include <QWidget>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorFace.h"

class ScriptedFace final : public EditorFace {
public:
    // Where the editor stands, and what its boxes hold beyond the shown timer's slot.
    int program = 1;
    int number = 1;
    Timer timer;
    bool edits = false;
    std::optional<Timer> asStored;

    // The next commit refuses, as a box that refuses its text makes it.
    void refuseNextCommit() { m_refusals.push_back(true); }

    // "commit", "commit refused", "show P N", "changed P N", "deleted N N ...", "undo", "redo",
    // "say TEXT" and "help" (the window is in helpWindows), in the order asked.
    const std::vector<std::string>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // What the status line shows after the editor's own text.
    const QString& note() const { return m_note; }
    const std::vector<QWidget*>& helpWindows() const { return m_helpWindows; }

    int shownProgram() const override { return program; }
    int shownNumber() const override { return number; }
    const Timer& shownTimer() const override { return timer; }
    bool commitShownTimer() override;
    void showTimer(int program, int number) override;
    void showChangedTimer(int program, int number) override;
    void takeDeletedTimers(const std::vector<int>& numbers) override;
    void stepHistory(bool forward) override;
    bool hasEdits() const override { return edits; }
    std::optional<Timer> shownTimerAsStored() override { return asStored; }
    void sayInStatusLine(const QString& note) override;
    QWidget& window() override { return m_window; }
    void addHelpKey(QWidget& commandWindow) override;

private:
    std::deque<bool> m_refusals;
    std::vector<std::string> m_requests;
    QString m_note;
    std::vector<QWidget*> m_helpWindows;
    QWidget m_window;
};
