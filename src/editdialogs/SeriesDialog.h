#pragma once
// "生成系列": a series of timers for a day of lessons, made in the program's free slots. The
// preview lists the timers with the marks the week would then show; the editor applies the
// plan once the user confirms.

#include <QDialog>
#include <array>
#include <memory>

#include "editdialogs/DialogParts.h"
#include "edits/Series.h"
#include "platform/Dialogs.h"
#include "schedule/Schedule.h"

namespace Ui {
class SeriesDialog;
}

class QLabel;
class QLineEdit;
class QRadioButton;

class SeriesDialog final : public QDialog {
    Q_OBJECT

public:
    // The schedule and program the series is for; the form starts from initial.
    SeriesDialog(const Schedule& schedule, int program, const SeriesPlan& initial, Dialogs& dialogs,
                 QWidget* parent = nullptr);
    ~SeriesDialog() override;

    // The series as the form describes it; meaningful once accepted.
    SeriesPlan plan() const;

private:
    void showPlan(const SeriesPlan& plan);
    SeriesPlan readForm(BoxChecks& checks) const;
    Timer readContent(BoxChecks& checks) const;
    TimerType chosenType() const;
    void chooseType(TimerType type);
    void layOutContent();
    void updatePreview();
    void showReason();
    void confirm();

    std::unique_ptr<Ui::SeriesDialog> m_ui;
    const Schedule& m_schedule;
    int m_program;
    Dialogs& m_dialogs;
    Timer m_content;  // what the form does not show: other units' zones, amplifiers
    Preview m_preview;
    std::array<QLineEdit*, TrackCount> m_trackEdits{};
    std::array<QLabel*, TrackCount> m_trackLabels{};
    std::array<QRadioButton*, 4> m_typeRadios{};
    WeekdayBoxes m_weekdayBoxes{};
    std::array<QCheckBox*, 6> m_zoneBoxes{};
};
