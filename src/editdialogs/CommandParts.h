#pragma once
// What the commands on many timers share: a dialog opened over its owner, a plan applied to the
// document as one step, and the check list's rows as the slots they show.

#include <QList>
#include <vector>

#include "document/Document.h"
#include "edits/TimerEdits.h"

class QDialog;

// Window-modal, so that the schedule it previews cannot change from its owner while it is open;
// the dialog deletes itself once closed.
void openOverOwner(QDialog* dialog);
// One step of the document's history, named by the plan, the names carried as it says; false
// for a refused or empty plan.
bool applyEdit(Document& document, const EditPlan& plan);
// What each write of the plan does to its slot's name.
void carryNames(const EditPlan& plan, NameEdits& names);
// Row 0 shows slot 1.
std::vector<int> slotsOfRows(const QList<int>& rows);
