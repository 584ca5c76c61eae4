#pragma once
// What a command beyond the editor's form may ask of the editor, and nothing more: where the
// editor stands, to leave the shown timer as every command does first, to show a timer, a line
// in the status line, and the window that the command's dialogs open on. The editor is the one
// implementation in the program; a test of a command scripts its own.

#include <QString>
#include <optional>
#include <vector>

#include "schedule/Timer.h"

class QWidget;

class EditorFace {
public:
    // The program (1..8) and the timer (1..99) shown.
    virtual int shownProgram() const = 0;
    virtual int shownNumber() const = 0;
    // The working timer as the boxes last put it; after commitShownTimer, what they show.
    virtual const Timer& shownTimer() const = 0;

    // The exit check of the focused box, then the boxes into the shown timer's slot, as the
    // editor's own commands do first. False when a box refused its text: its error box has been
    // shown and it has the focus again. While a list window has the editor disabled, the list's
    // opener has committed already: nothing is stored, and the answer is true.
    virtual bool commitShownTimer() = 0;
    // Shows the timer (program 1..8, number 1..99) as the document holds it; what the boxes held
    // must have been committed first. While a list window has the editor disabled, the list
    // closes and the editor shows the timer then, as the list's own double-click does.
    virtual void showTimer(int program, int number) = 0;
    // The document changed the timer: shown, the editor shows it again as it is now (behind a
    // list window that has the editor disabled, once the list closes).
    virtual void showChangedTimer(int program, int number) = 0;
    // A list's delete of those slots of the shown program, in order: the working timer holds the
    // last of them as emptied, as deleting them one by one leaves it, and the boxes show it when
    // the shown timer was among them.
    virtual void takeDeletedTimers(const std::vector<int>& numbers) = 0;
    // Undo (or redo) as the editor's keys do it, the focused box's check first; beside a list
    // window that has the editor disabled, as the list's keys do it.
    virtual void stepHistory(bool forward) = 0;

    // The boxes hold edits that the shown timer's slot does not have yet.
    virtual bool hasEdits() const = 0;
    // The shown timer as a commit would store it now; nullopt while a box holds text that its
    // check refuses.
    virtual std::optional<Timer> shownTimerAsStored() = 0;

    // What the command adds to the status line after the editor's own text, in place of what
    // the command before added; "" takes it away.
    virtual void sayInStatusLine(const QString& note) = 0;
    // The editor's window, for a command's dialog to open on.
    virtual QWidget& window() = 0;
    // F1 in a command's window opens the help, as in the editor.
    virtual void addHelpKey(QWidget& commandWindow) = 0;

protected:
    ~EditorFace() = default;
};
