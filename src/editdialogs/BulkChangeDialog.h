#pragma once
// "批量修改": a change of the timers selected in the check list, of the fields the user fills
// only. The preview lists the changed timers with the marks the week would then show.

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

#include "editdialogs/DialogParts.h"
#include "edits/BulkChange.h"
#include "platform/Dialogs.h"
#include "schedule/Schedule.h"

namespace Ui {
class BulkChangeDialog;
}

class BulkChangeDialog final : public QDialog {
    Q_OBJECT

public:
    // A change of the slots of the schedule's program.
    BulkChangeDialog(const Schedule& schedule, int program, std::vector<int> selected,
                     Dialogs& dialogs, QWidget* parent = nullptr);
    ~BulkChangeDialog() override;

    // The change as the form describes it; meaningful once accepted.
    BulkChange change() const;

private:
    BulkChange readForm(BoxChecks& checks) const;
    std::optional<TrackChoice> readTracks(BoxChecks& checks) const;
    void updatePreview();
    void showReason();
    void confirm();

    std::unique_ptr<Ui::BulkChangeDialog> m_ui;
    const Schedule& m_schedule;
    int m_program;
    std::vector<int> m_slots;
    Dialogs& m_dialogs;
    Preview m_preview;
    WeekdayBoxes m_weekdayBoxes{};
    std::array<QCheckBox*, 6> m_zoneBoxes{};
    std::array<QCheckBox*, 3> m_deviceBoxes{};
    std::array<QCheckBox*, 2> m_ampBoxes{};
};
