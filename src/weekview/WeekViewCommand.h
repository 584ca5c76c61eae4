#pragma once
// "周视图" beside the editor: opens the week view, applies the moves it asks for to the document
// as steps of history, and asks the editor to show the timers it opens. The view draws the
// editor's shown timer as the boxes hold it, and goes when the editor's document or the editor
// does.

#include <QObject>
#include <memory>

#include "analysis/TimerMove.h"
#include "document/Document.h"
#include "editor/EditorFace.h"

class WeekViewWindow;

class WeekViewCommand final : public QObject {
public:
    WeekViewCommand(Document& document, EditorFace& editor);
    ~WeekViewCommand() override;

    void run();
    // The view once opened; closed, it stays hidden.
    WeekViewWindow* window() const;

    // What the editor tells: a handler of its form has run its course, so the boxes may hold
    // other edits; it shows no document any more; it closes.
    void drawShownTimer();
    void closeWindow();
    void hideWindow();

private:
    void showTimer(int program, int slot);
    void moveTimer(int program, int slot, MoveEdge edge, int minutes);

    Document& m_document;
    EditorFace& m_editor;
    std::unique_ptr<WeekViewWindow> m_window;
};
