#pragma once
// A program the year plan needs, made from the schedule with its preview: for a make-up day, a
// copy of the day's program whose own weekday runs the weekday the day behaves as; for silent
// dates, a program emptied. The user chooses which program it goes into and sees what that
// program becomes, with the week's marks; the owner applies the copy and the plan's entry that
// names the program as one step.

#include <QDialog>
#include <memory>
#include <optional>

#include "document/Document.h"
#include "edits/Preview.h"
#include "edits/TimerEdits.h"
#include "platform/Dialogs.h"
#include "yearplan/PlanEdits.h"

namespace Ui {
class ProgramDialog;
}

class ProgramDialog final : public QDialog {
    Q_OBJECT

public:
    ProgramDialog(const Document& document, Dialogs& dialogs, QWidget* parent = nullptr);
    ~ProgramDialog() override;

    // The program for the make-up day at `date` of `plan` (the plan as it is to be), which its
    // day then names; stepName, when given, says what made the day (its addition).
    void makeCarrier(const YearPlan& plan, Date date, const std::string& stepName = {});
    // The silent program, which the plan then names.
    void makeSilent(const YearPlan& plan);
    int target() const;

signals:
    void chosen(const EditPlan& timers, const PlanEdit& edit);

private:
    enum class Purpose { Carrier, Silent };
    void fillTargets(int exclude);
    void showTarget();
    std::string usesOf(int program) const;
    void tryAccept();

    std::unique_ptr<Ui::ProgramDialog> m_ui;
    const Document& m_document;
    Dialogs& m_dialogs;
    Purpose m_purpose = Purpose::Carrier;
    YearPlan m_plan;
    Date m_date;
    int m_from = 0;
    int m_weekday = 0;
    int m_asWeekday = 0;
    std::string m_stepName;
    EditPlan m_timers;
    PlanEdit m_edit;
    Preview m_preview;
};
