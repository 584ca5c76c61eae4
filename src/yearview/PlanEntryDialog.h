#pragma once
// A period or a single day of the year plan, new or changed: its dates, what it runs and its
// name, with what the entry would mean as the fields stand (the dates it covers, the periods it
// overlaps, what the schedule lacks for it) and why it cannot be made. OK on fields that make
// an accepted change hands the change on; the owner applies it.

#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "document/Document.h"
#include "platform/Dialogs.h"
#include "yearplan/PlanEdits.h"

namespace Ui {
class PlanEntryDialog;
}

class QLineEdit;

class PlanEntryDialog final : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Period, Day };

    // Against the document's plan, schedule and names as they are while the dialog is open.
    PlanEntryDialog(const Document& document, Dialogs& dialogs, QWidget* parent = nullptr);
    ~PlanEntryDialog() override;

    // The fields of a period or a day, a new one for index -1, else the plan's entry there.
    void editPeriod(const PlanPeriod& period, int index);
    void editDay(const PlanDay& day, int index);
    Kind kind() const { return m_kind; }
    // What the dialog says the fields mean, as shown under them.
    QString meaning() const;

signals:
    // The change the fields make; for a day, its date.
    void editChosen(const PlanEdit& edit, PlanEntryDialog::Kind kind, Date date);

private:
    // The entry as the fields hold it, or the first field that holds no date.
    struct Fields {
        PlanPeriod period;
        PlanDay day;
        QLineEdit* wrongBox = nullptr;
        std::string problem;
    };

    void showKind(Kind kind);
    void fillRunChoices();
    void showDayChoices();
    Fields readFields() const;
    PlanEdit editOf(const Fields& fields) const;
    void showMeaning();
    std::string periodMeaning(const PlanPeriod& period, const PlanEdit& edit) const;
    std::string dayMeaning(const PlanDay& day, const PlanEdit& edit) const;
    std::vector<std::string> newWarnings(const YearPlan& after) const;
    void tryAccept();

    std::unique_ptr<Ui::PlanEntryDialog> m_ui;
    const Document& m_document;
    Dialogs& m_dialogs;
    Kind m_kind = Kind::Period;
    int m_index = -1;
};
