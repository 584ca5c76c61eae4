#pragma once
// The "周视图" window: the week of one program as a picture, the run program unless the user
// shows another, with zoom and the selected entry in words. It follows the document and asks
// its owner, by its signals, to open or move a timer; it changes nothing itself.

#include <QWidget>
#include <memory>

#include "analysis/TimerMove.h"
#include "document/Document.h"

namespace Ui {
class WeekViewWindow;
}

class WeekCanvas;

class WeekViewWindow final : public QWidget {
    Q_OBJECT

public:
    explicit WeekViewWindow(const Document& document, QWidget* parent = nullptr);
    ~WeekViewWindow() override;

    WeekCanvas& canvas() const { return *m_canvas; }
    // Before it is first shown: beside `other` on its screen, never over it where the screen
    // has room for both (other moving aside if it must).
    void placeBeside(QWidget* other);

signals:
    // Double-click or Enter on an entry: show the timer in the editor.
    void timerActivated(int program, int slot);
    // A drop or Alt+arrow: one step of the document's history.
    void moveRequested(int program, int slot, MoveEdge edge, int minutes);
    // Ctrl+Z; Ctrl+Y or Ctrl+Shift+Z: the document's undo and redo, the view follows.
    void undoRequested();
    void redoRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProgramChoice();
    void showWeekInWords();
    void pickProgram(int index);

    std::unique_ptr<Ui::WeekViewWindow> m_ui;
    const Document& m_document;
    WeekCanvas* m_canvas;
};
