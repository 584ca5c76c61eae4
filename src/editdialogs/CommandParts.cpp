#include "editdialogs/CommandParts.h"

#include <QDialog>

void openOverOwner(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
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
