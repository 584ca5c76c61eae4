#pragma once
// "生成系列": a series of timers for a day of lessons, made in the program's free slots. The
// preview lists the timers with the marks the week would then show; the editor applies the
// plan once the user confirms.

#include <QDialog>
#include <array>
#include <memory>

#include "editdialogs/ContentBoxes.h"
#include "editdialogs/DialogParts.h"
#include "edits/Series.h"
#include "platform/Dialogs.h"
#include "schedule/Schedule.h"

namespace Ui {
class SeriesDialog;
}

class QLineEdit;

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
    void connectBoxes();
    void showPlan(const SeriesPlan& plan);
    SeriesPlan readForm(BoxChecks& checks) const;
    void dropLargerDayCounts();
    void readDayCounts(BoxChecks& checks, SeriesPlan& plan) const;
    std::optional<Timer> readEndSound(BoxChecks& checks) const;
    void checkDaysAndZones(BoxChecks& checks, const Timer& content) const;
    void endGroupClicked(bool checked);
    void layOut();
    void updatePreview();
    void showReason();
    void confirm();
    QLineEdit* boxOf(SeriesBox box) const;

    std::unique_ptr<Ui::SeriesDialog> m_ui;
    const Schedule& m_schedule;
    int m_program;
    Dialogs& m_dialogs;
    Timer m_content;  // what the form does not show: other units' zones, amplifiers
    Preview m_preview;
    std::unique_ptr<ContentBoxes> m_contentBoxes;
    std::unique_ptr<ContentBoxes> m_endBoxes;
    // Once the user has chosen the end bell's sound, switching it off and on keeps it.
    bool m_endSoundChosen = false;
    WeekdayBoxes m_weekdayBoxes{};
    std::array<QLineEdit*, DaysPerWeek> m_dayCountEdits{};
    std::array<QCheckBox*, 6> m_zoneBoxes{};
};
