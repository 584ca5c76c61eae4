#pragma once
// "复制定时": copies of the shown timer to the next free slot, to chosen slots or to another
// program, or a split by weekday. The preview lists the timers with the marks the week would then
// show; copying onto a timer asks first.

#include <QDialog>
#include <memory>

#include "editdialogs/DialogParts.h"
#include "edits/CopyTimer.h"
#include "platform/Dialogs.h"
#include "schedule/Schedule.h"

namespace Ui {
class CopyTimerDialog;
}

class CopyTimerDialog final : public QDialog {
    Q_OBJECT

public:
    // Copies of the timer in (program, slot) of the schedule.
    CopyTimerDialog(const Schedule& schedule, int program, int slot, Dialogs& dialogs,
                    QWidget* parent = nullptr);
    ~CopyTimerDialog() override;

    // The copy as the form describes it; meaningful once accepted.
    CopyRequest request() const;

private:
    CopyRequest readForm(BoxChecks& checks) const;
    void layOut();
    void updatePreview();
    void showReason();
    void confirm();

    std::unique_ptr<Ui::CopyTimerDialog> m_ui;
    const Schedule& m_schedule;
    int m_program;
    int m_slot;
    Dialogs& m_dialogs;
    Preview m_preview;
    WeekdayBoxes m_weekdayBoxes{};
};
