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
    return document.change(plan.stepName, [&](Schedule& schedule) { applyPlan(plan, schedule); });
}

std::vector<int> slotsOfRows(const QList<int>& rows) {
    std::vector<int> numbers;
    for (int row : rows) numbers.push_back(row + 1);
    return numbers;
}
