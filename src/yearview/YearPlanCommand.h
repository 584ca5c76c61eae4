#pragma once
// "学年安排…" beside the editor: opens the year plan's window, applies the changes it asks for to
// the document as steps of history (a change of the plan, or a program made for it with the
// entry that names it, as one), and asks the editor to show the timers it opens. The window
// goes when the editor's document or the editor does.

#include <QObject>
#include <memory>

#include "document/Document.h"
#include "editor/EditorFace.h"
#include "edits/TimerEdits.h"
#include "platform/Dialogs.h"
#include "yearplan/PlanClock.h"

class YearPlanWindow;
struct PlanEdit;

class YearPlanCommand final : public QObject {
public:
    YearPlanCommand(Document& document, Dialogs& dialogs, EditorFace& editor, PlanClock clock);
    ~YearPlanCommand() override;

    void run();
    // The window once opened; closed, it stays hidden.
    YearPlanWindow* window() const;

    // What the editor tells: it shows no document any more; it closes.
    void closeWindow();
    void hideWindow();

private:
    void applyPlanEdit(const PlanEdit& edit);
    void makeProgram(const EditPlan& timers, const PlanEdit& edit);
    void showTimer(int program, int slot);

    Document& m_document;
    Dialogs& m_dialogs;
    EditorFace& m_editor;
    PlanClock m_clock;
    std::unique_ptr<YearPlanWindow> m_window;
};
