#include "editdialogs/CommandParts.h"

#include <QDialog>

// Modal for the whole program, the week view included: the dialog shows what it will make of
// the schedule and the program as they are, so nothing may change them while it is open.
void openOverOwner(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

bool applyEdit(Document& document, const EditPlan& plan) {
    if (plan.refused() || plan.writes.empty()) return false;
    return document.change(plan.stepName, [&](Schedule& schedule, NameEdits& names) {
        applyPlan(plan, schedule);
        carryNames(plan, names);
    });
}

void carryNames(const EditPlan& plan, NameEdits& names) {
    for (const TimerWrite& w : plan.writes) {
        switch (w.name.kind) {
            case NameCarry::Kind::Drop:
                names.remove(timerKey(w.program, w.slot));
                break;
            case NameCarry::Kind::Keep:
                names.follow(w.program, w.slot);
                break;
            case NameCarry::Kind::CopyFrom:
                names.copyTimer(w.name.fromProgram, w.name.fromSlot, w.program, w.slot);
                break;
            case NameCarry::Kind::Give:
                names.set(timerKey(w.program, w.slot), w.name.name);
                break;
        }
    }
}

std::vector<int> slotsOfRows(const QList<int>& rows) {
    std::vector<int> numbers;
    for (int row : rows) numbers.push_back(row + 1);
    return numbers;
}
